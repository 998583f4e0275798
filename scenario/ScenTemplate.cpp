/*
 * Writes the settings of a game as a fixed run of 823 bytes and reads such a run back into a game.
 * WriteScenTemplate and ReadScenTemplate pass through the fields in the same order with no tags or
 * lengths between them, so a field added, dropped or resized in one must change in the other and
 * in the size constants. Reading checks the length and the ranges first, then fills the game group
 * by group, skipping the bytes of a group that was not chosen. The import dialog is reached
 * through a function pointer held here.
 */
#include "scenario/ScenTemplate.h"

#include "core/CSet.h"
#include "core/TextFormat.h"
#include "data/CGame.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

ScnTemplateAskFn g_ask = nullptr;

// The 18 single bytes of the settings block from turns per day to the prototype time frame, in
// file order (the current turn before them stays out: it belongs to a game being played).
template <class G> auto Run18(G& g)
{
    struct Ref {
        // For a const game this is a pointer to const, otherwise a writable one, so the same list
        // serves writing and reading.
        decltype(&g.turnsPerDay) p;
        size_t n;
    };
    // The sizes add up to 6 + 1 + 3 + 1 + 1 + 2 + 4 = 18. A run longer than one byte that starts
    // at a single member continues into the members declared after it, so their order in the
    // game's class must stay as it is.
    return std::array<Ref, 7>{{{&g.turnsPerDay, 6},
                               {&g.planeMoveBonus, 1},
                               {g.carried745, 3},
                               {&g.lastTriggerTurn, 1},
                               {&g.lastTriggerTurn2, 1},
                               {g.carried750, 2},
                               {&g.baseHexPrestige, 4}}};
}

// Runs of words are stored little-endian: on a little-endian host they go as one copy.
template <class T> void WriteWords(CByteWriter& out, const T* words, size_t n)
{
    if constexpr (std::endian::native == std::endian::little) {
        out.Bytes(words, n * sizeof(T));
    } else {
        for (size_t i = 0; i < n; ++i)
            sizeof(T) == 2 ? out.U16(static_cast<uint16_t>(words[i]))
                           : out.U32(static_cast<uint32_t>(words[i]));
    }
}
template <class T> void ReadWords(CByteReader& in, T* words, size_t n)
{
    if constexpr (std::endian::native == std::endian::little) {
        in.Bytes(words, n * sizeof(T));
    } else {
        for (size_t i = 0; i < n; ++i)
            words[i] = static_cast<T>(sizeof(T) == 2 ? in.U16() : in.U32());
    }
}

void WritePlayerBlock(const SPlayer& p, CByteWriter& out)
{
    out.U8(p.country);
    out.Bytes(p.allies, 4);
    out.U8(p.side);
    out.U8(p.carried6[0]);
    out.U8(p.aiPlayer);
    out.U8(p.aiStance);
    out.U8(p.carried10[1]);
    out.Bytes(p.transports, 4);
    out.U16(p.unitsToBuy);
    out.U16(p.defaultExperience);
    out.U16(p.defaultStrength);
    WriteWords(out, p.turnPrestige, kTurnPrestigeSlots);
}

} // namespace

void WriteScenTemplate(const CGame& g, CByteWriter& out)
{
    out.Data().reserve(out.Size() + kXdefSize);
    out.U8(g.hidden);
    out.Bytes(g.m_PictureName, 20);
    out.Bytes(g.m_OverlayName, 20);
    out.Bytes(g.introName, 20);
    out.Bytes(g.music1, 20);
    out.Bytes(g.music2, 20);
    out.U16(g.startDay);
    out.U16(g.startMonth);
    out.U16(g.startYear);
    for (const auto& r : Run18(g))
        out.Bytes(r.p, r.n);
    WriteWords(out, g.frontsMask, 20);
    WriteWords(out, g.factionsMask, 20);
    out.U16(g.options1);
    out.U32(g.options3);
    out.U32(g.options4);
    out.U32(g.victoryFlags);
    out.Bytes(g.victoryTurns, 4);
    out.Bytes(&g.victoryHexes[0][0], 8);
    out.Bytes(g.retreatUnits, 2);
    out.Bytes(g.msuUnits, 2);
    out.Bytes(g.killUnits, 2);
    WriteWords(out, g.carried952, 4);
    out.U32(g.dword1018);
    out.U8(g.useAi);
    out.Bytes(g.carried1023, 3);
    out.U16(g.word1026);
    for (const SPlayer& p : g.player)
        WritePlayerBlock(p, out);
}

BOOL ReadScenTemplate(CGame& g, const std::vector<uint8_t>& bytes, const DlgScnTemplateOptions& opt,
                      const CString& fileName, CString& error)
{
    // The format has no signature, so the exact length is what identifies the file. It also
    // guarantees that the fixed offsets read below exist.
    if (bytes.size() != static_cast<size_t>(kXdefSize)) {
        error = FormatStr("%s is not a scenario defaults file: %zu bytes instead of %d", fileName.GetString(),
                          bytes.size(), kXdefSize);
        return FALSE;
    }
    // Values the game reads as indexes or dates are checked before anything is taken, so a
    // damaged file changes nothing.
    auto u16at = [&](size_t o) { return static_cast<unsigned>(bytes[o] | (bytes[o + 1] << 8)); };
    struct Check {
        size_t offset;
        unsigned value, low, high;
        const char* name;
    };
    // Offsets count from the start of the file: the day at 101 follows 1 hidden byte and five
    // names of 20 bytes. Four checks here and two for each of four players fill the 12 places.
    std::array<Check, 12> checks = {{{101, u16at(101), 1, 31, "day"},
                                     {103, u16at(103), 1, 12, "month"},
                                     {111, bytes[111], 0, 3, "weather"},
                                     {112, bytes[112], 0, 2, "ground condition"}}};
    // For the second player base is 343 + 120 = 463, so the side is at 468 and the AI stance at
    // 471. The four blocks are checked even when just two will be applied.
    for (size_t n = 0; n < 4; ++n) {
        const size_t base = kXdefSettingsSize + kXdefPlayerSize * n;
        checks[4 + 2 * n] = {base + 5, bytes[base + 5], 0, 2, "player side"};
        checks[5 + 2 * n] = {base + 8, bytes[base + 8], 0, 1, "AI stance"};
    }
    for (const Check& c : checks)
        if (c.value < c.low || c.value > c.high) {
            error = FormatStr("%s: the %s at offset %zu is %u, outside %u..%u", fileName.GetString(), c.name,
                              c.offset, c.value, c.low, c.high);
            return FALSE;
        }

    CByteReader in(bytes, fileName);
    g.hidden = in.U8();
    in.Skip(60); // picture, map file and intro names belong to the scenario itself
    if (opt.music) {
        in.Bytes(g.music1, 20);
        in.Bytes(g.music2, 20);
        // A name may fill its 20 bytes in the file; forcing the last byte to zero makes it end
        // inside the field.
        g.music1[19] = g.music2[19] = 0;
    } else {
        in.Skip(40);
    }
    if (opt.date) {
        g.startDay = in.U16();
        g.startMonth = in.U16();
        g.startYear = in.U16();
    } else {
        in.Skip(6);
    }
    for (const auto& r : Run18(g))
        in.Bytes(r.p, r.n);
    ReadWords(in, g.frontsMask, 20);
    ReadWords(in, g.factionsMask, 20);
    g.options1 = in.U16();
    g.options3 = in.U32();
    g.options4 = in.U32();
    if (opt.victory) {
        g.victoryFlags = in.U32();
        in.Bytes(g.victoryTurns, 4);
        in.Bytes(&g.victoryHexes[0][0], 8);
        in.Bytes(g.retreatUnits, 2);
        in.Bytes(g.msuUnits, 2);
        in.Bytes(g.killUnits, 2);
        ReadWords(in, g.carried952, 4);
    } else {
        // 4 + 4 + 8 + 2 + 2 + 2 + 16 bytes, the same as the branch above reads; a different count
        // would shift the fields that follow.
        in.Skip(38);
    }
    g.dword1018 = in.U32();
    g.useAi = in.U8();
    in.Bytes(g.carried1023, 3);
    g.word1026 = in.U16();
    // With two players the last 240 bytes stay unread, and players 3 and 4 keep the values they
    // have.
    const int players = opt.fourPlayers ? 4 : 2;
    for (int n = 0; n < players; ++n) {
        SPlayer& p = g.player[n];
        if (opt.countries) {
            p.country = in.U8();
            in.Bytes(p.allies, 4);
        } else {
            in.Skip(5);
        }
        p.side = in.U8();
        p.carried6[0] = in.U8();
        p.aiPlayer = in.U8();
        p.aiStance = in.U8();
        p.carried10[1] = in.U8();
        in.Bytes(p.transports, 4);
        p.unitsToBuy = in.U16();
        p.defaultExperience = in.U16();
        p.defaultStrength = in.U16();
        if (opt.turnPrestige) {
            ReadWords(in, p.turnPrestige, kTurnPrestigeSlots);
        } else {
            in.Skip(100);
        }
    }
    // These calls come after the loop, once the new sides are in place for the units to follow.
    g.CountPlayers();
    g.UnitsFollowPlayerSides();
    return TRUE;
}

CString ScenTemplatePath(const CGame& g)
{
    // One byte longer than the 50 copied, and zeroed first, so a name that fills its field is
    // still terminated.
    char name[51] = {};
    std::memcpy(name, g.scenarioName, 50);
    return theSettings.EFileFolder + FormatStr("SCENARIO\\%s.xdef", name);
}

// Hands back the hook it replaces, so a caller can restore it later. Until one is installed the
// pointer is null, and the import command then stops.
ScnTemplateAskFn InstallScnTemplateAsk(ScnTemplateAskFn fn)
{
    ScnTemplateAskFn old = g_ask;
    g_ask = fn;
    return old;
}

ScnTemplateAskFn GetScnTemplateAsk()
{
    return g_ask;
}
