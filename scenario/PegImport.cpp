/*
 * Turns a People's General scenario into the game's own records in two stages. ChooseScenario
 * calls ReadScenario, which copies the file into raw byte blocks, reads the name lists beside it
 * and sets scenarioRead; the target names are derived afterwards. Convert refuses to run without
 * that flag, then empties the given game and decodes the raw blocks into it, passing country codes
 * through the conversion table. Problems that need not stop the conversion gather in warnings and
 * are shown together near its end.
 */
#include "scenario/PegImport.h"

#include "core/CAppState.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameFileHost.h"
#include "data/GameTexts.h"
#include "data/Pg2Formats.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <strings.h>

namespace {

constexpr int kNameLineMax = 254;

// Builds a 16-bit value from two bytes, low byte first, whatever the alignment of p: bytes 34 12
// (hex) give 0x1234.
uint16_t W(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// The lines of a text file, line ends removed, each cut to maxLen characters; nothing when the
// file cannot be opened.
std::optional<std::vector<CString>> ReadLines(const CString& path, int maxLen)
{
    FILE* f = plat::FOpen(path, "rt");
    if (!f)
        return std::nullopt;
    std::vector<CString> lines;
    std::string line;
    int c;
    // Marks a last line that has no line end, so "a\nb" gives two lines and "a\n" gives one. An
    // empty file gives an empty list, which callers can tell from the nullopt of a file that did
    // not open.
    bool any = false;
    while ((c = std::fgetc(f)) != EOF) {
        any = true;
        if (c == '\n') {
            lines.emplace_back(line.c_str(), static_cast<int>(std::min<size_t>(line.size(), maxLen)));
            line.clear();
            any = false;
        } else if (c != '\r')
            line += static_cast<char>(c);
    }
    if (any)
        lines.emplace_back(line.c_str(), static_cast<int>(std::min<size_t>(line.size(), maxLen)));
    std::fclose(f);
    return lines;
}

// Stops at the first zero byte or at size, so a field filled to its last byte needs no terminator.
CString TextField(const uint8_t* p, int size)
{
    int n = 0;
    while (n < size && p[n])
        ++n;
    return CString(reinterpret_cast<const char*>(p), n);
}

// Clears the bit when on is false, so a value left there by an earlier step does not survive; the
// other bits stay.
void SetBit(uint16_t& word, uint16_t bit, bool on)
{
    if (on)
        word |= bit;
    else
        word = static_cast<uint16_t>(word & ~bit);
}

void CopyField(char* field, int size, const CString& text)
{
    // The text limit is one less than the field, which leaves a byte for the terminator.
    CopyTextField(field, size, text.GetString(), size - 1);
}

} // namespace

CPegImport::CPegImport()
{
    targetEFolder = WithTrailingSep(theSettings.EFileFolder);
    targetFolder = targetEFolder + "SCENARIO" + CString(kPathSep);
    const CString def = FormatStr("..%cPeoples%cSCENARIO%c", kPathSep, kPathSep, kPathSep);
    pegFolder = theAppState.GetProfileString("Settings", "PegFolder", def.GetString());
    scenarioPath = pegFolder + "*.scn";
    for (int i = 0; i < kPegCountries; ++i) {
        conversion[i] = i;
        // Placeholders shown until ReadGui97 supplies names. It fills entries from 1 up, so entry
        // 0 keeps "Peg 00".
        pegNames[i] = FormatStr("Peg %02d", i);
    }
}

CString CPegImport::ConvertedListEntry(int i) const
{
    // A row outside the table shows code 0, and the name stays blank while no texts are loaded.
    const int code = i >= 0 && i < kPegCountries ? conversion[i] : 0;
    return FormatStr("%02d %s", code, CurrentTexts ? CurrentTexts->GetCountryName(code).GetString() : "");
}

CString CPegImport::IntroStatus() const
{
    return plat::FileExists(targetIntroPath) ? "Will overwrite existing Intro!" : "New Intro will be created";
}

CString CPegImport::ScenarioStatus() const
{
    return plat::FileExists(targetScenarioPath) ? "Will overwrite existing XSCN !"
                                                : "New XSCN will be created";
}

int CPegImport::ConvertCountry(int code)
{
    // Code 31 is the last one looked up; 32 gives 0 and a warning. Convert clears the warnings at
    // its start, so the list describes one run.
    if (code >= 0 && code < kPegCountries)
        return conversion[code];
    warnings.push_back(FormatStr("Country code %d is out of range (0..31): set to 0", code));
    return 0;
}

BOOL CPegImport::ChooseScenario(const CString& path)
{
    if (path.IsEmpty())
        return FALSE;
    if (!plat::FileExists(path)) {
        MsgError("%s\nnot found, so I can't import", path.GetString());
        return FALSE;
    }
    // Must come before the target names below: ReadScenario sets the introName and introPath they
    // are built from.
    if (!ReadScenario(path))
        return FALSE;
    targetScenarioName = SplitPath(path, 1) + ".xscn";
    targetScenarioPath = targetFolder + targetScenarioName;
    targetIntroName = introName + ".ply";
    targetIntroPath = targetFolder + targetIntroName;
    // The copy is preset only when there is an intro to copy and nothing would be overwritten;
    // replacing an existing intro needs the user to turn it on.
    copyIntro = plat::FileExists(introPath) && !plat::FileExists(targetIntroPath) ? 1 : 0;
    return TRUE;
}

BOOL CPegImport::ReadScenario(const CString& path)
{
    // Reset before anything can fail, and set again only once the file and its names are in, so
    // Convert refuses after a failed read.
    scenarioRead = 0;
    unitRecords.clear();
    unitNameCount = 0;
    mapNameCount = 0;
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes)) {
        MsgError("%s\nnot found, so I can't import", path.GetString());
        return FALSE;
    }
    // The blocks that must be present: 22 + 4 * 97 + 40 * 45 * 6 + 140 = 11350 bytes. A file of
    // exactly that size is accepted and has no units.
    constexpr size_t kFixed =
        kPegHeaderSize + 4 * kPegPlayerSize + kPegRows * kPegCols * kPegHexSize + kPegTrailerSize;
    if (bytes.size() < kFixed) {
        MsgError("%s\nends at byte %zu before its units (%zu), so I can't import", path.GetString(),
                 bytes.size(), kFixed);
        return FALSE;
    }
    scenarioPath = path;
    const uint8_t* p = bytes.data();
    std::memcpy(header, p, sizeof header);
    p += sizeof header;
    std::memcpy(players, p, sizeof players);
    p += sizeof players;
    std::memcpy(hexes, p, sizeof hexes);
    p += sizeof hexes;
    std::memcpy(trailer, p, sizeof trailer);
    p += sizeof trailer;
    // Complete records only, and never more than the game's 400.
    size_t left = bytes.size() - kFixed;
    // With 140 bytes left, two records of 65 are taken and the last 10 bytes are ignored.
    while (left >= kPegUnitSize && unitRecords.size() < kPegMaxUnits) {
        std::array<uint8_t, kPegUnitSize> rec;
        std::memcpy(rec.data(), p, kPegUnitSize);
        unitRecords.push_back(rec);
        p += kPegUnitSize;
        left -= kPegUnitSize;
    }

    // Names beside the scenario.
    const CString base = SplitPath(path, 4);
    // Entry 0 takes the place of the first line of each file, so the name on line n, counted from
    // 0, lands at index n. The loops below therefore start at 1; in the map-name file the first
    // line is the title instead.
    mapNames.assign(1, CString("No name"));
    unitNameList.assign(1, CString("No name"));
    title = "No title";
    unitNamesFile = base + "_u.txt";
    mapNamesFile = base + "_m.txt";
    if (auto lines = ReadLines(unitNamesFile, kNameLineMax))
        for (size_t i = 1; i < lines->size(); ++i)
            unitNameList.push_back((*lines)[i]);
    if (auto lines = ReadLines(mapNamesFile, kNameLineMax)) {
        if (!lines->empty())
            title = (*lines)[0];
        for (size_t i = 1; i < lines->size(); ++i)
            mapNames.push_back((*lines)[i]);
    }
    // The counts leave out the "No name" entry.
    unitNameCount = static_cast<int>(unitNameList.size()) - 1;
    mapNameCount = static_cast<int>(mapNames.size()) - 1;
    scenarioRead = 1;

    // The intro's name comes from the file: only a plain file name is used.
    introName = StoredBaseName(TextField(trailer + 119, 20));
    if (introName.IsEmpty())
        introName = SplitPath(path, 1) + "i";

    const CString folder = SplitPath(path, 0);
    if (folder.CompareNoCase(pegFolder) != 0) {
        pegFolder = folder;
        theAppState.WriteProfileString("Settings", "PegFolder", pegFolder.GetString());
    }
    introPath.Empty();
    const CString upper = WithTrailingSep(GetParentFolder(folder));
    const CString userScen = upper + "USERSCEN" + CString(kPathSep);
    // The first existing file wins: the scenario's own folder comes before the USERSCEN folder
    // next to it, and .txt before .ply. When none exists introPath stays empty and Convert has
    // nothing to copy.
    for (const CString& c : {folder + introName + ".txt", folder + introName + ".ply",
                             userScen + introName + ".txt", userScen + introName + ".ply"})
        if (plat::FileExists(c)) {
            introPath = c;
            break;
        }
    ReadGui97(upper + "GUI97.txt");
    return TRUE;
}

void CPegImport::ReadGui97(const CString& path)
{
    // Without the file the names already in the list stay.
    auto lines = ReadLines(path, kNameLineMax);
    if (!lines)
        return;
    // Lines count from 1 to match the country codes: a third line "France" becomes "03  France".
    // Lines past 31 are ignored.
    for (int i = 1; i <= 31 && i <= static_cast<int>(lines->size()); ++i) {
        const CString& line = (*lines)[static_cast<size_t>(i - 1)];
        // The game's list stops at 20 countries when the class names follow at once.
        if (i == 21 && line.CompareNoCase("recon") == 0)
            break;
        pegNames[i] = FormatStr("%02d  %s", i, line.GetString());
    }
}

void CPegImport::SetTargetEFolder(const CString& efolder)
{
    if (efolder.IsEmpty())
        return;
    targetEFolder = WithTrailingSep(efolder);
    targetFolder = targetEFolder + "SCENARIO" + CString(kPathSep);
    targetScenarioPath = targetFolder + targetScenarioName;
    targetIntroPath = targetFolder + targetIntroName;
    // A new folder can only turn the copy off, when it already holds an intro of that name; it
    // does not turn it back on.
    if (plat::FileExists(targetIntroPath))
        copyIntro = 0;
}

BOOL CPegImport::Convert(FileGAM& game)
{
    if (!scenarioRead)
        return FALSE;
    // The intro is written under the typed name and the scenario keeps that name in a field of
    // 20 bytes: cut, it would name an intro that does not exist.
    if (!FileNameFitsField(SplitPath(targetIntroName, 1), sizeof game.introName, "intro", "a scenario"))
        return FALSE;
    warnings.clear();
    // Built again from folder and name, because the names may have been edited since
    // ChooseScenario set the paths.
    targetScenarioPath = targetFolder + targetScenarioName;
    targetIntroPath = targetFolder + targetIntroName;

    game.Reset();
    game.m_Names = mapNames;
    game.unitNames = unitNameList;
    game.NameListChanged();
    CopyField(game.introName, sizeof game.introName, SplitPath(targetIntroName, 1));
    game.hidden = setVisible ? 0 : 1;
    game.weather = header[6];
    // The stored value counts from 1 and the game's from 0: 3 becomes 2 and 1 becomes 0. A stored
    // 0 stays 0 instead of wrapping to 255.
    game.latitude = header[7] ? static_cast<uint8_t>(header[7] - 1) : 0;
    game.startDay = W(header + 8);
    game.startMonth = W(header + 10);
    // The file's year is an offset from baseYear: 5 with the default base gives 2005.
    game.startYear = static_cast<uint16_t>(W(header + 12) + baseYear);
    game.victoryTurns[1] = header[14];
    game.victoryTurns[2] = header[15];
    game.victoryTurns[3] = header[1];
    // The file has one set of three victory-hex numbers, and both sides receive it. The flag below
    // is set only when all three are non-zero.
    for (int s = 0; s < 2; ++s) {
        game.victoryHexes[s][1] = header[17];
        game.victoryHexes[s][2] = header[18];
        game.victoryHexes[s][3] = header[19];
    }
    if (header[17] && header[18] && header[19])
        game.victoryFlags |= 0x2;
    game.turnsPerDay = header[20];
    game.ground = header[21];

    for (int p = 0; p < 4; ++p) {
        const uint8_t* r = players[p];
        SPlayer& pl = game.player[p];
        pl.country = static_cast<uint8_t>(ConvertCountry(r[0]));
        for (int k = 0; k < 4; ++k)
            pl.allies[k] = static_cast<uint8_t>(ConvertCountry(r[1 + k]));
        pl.aiStance = r[5];
        pl.transports[0] = r[6];
        pl.transports[1] = r[7];
        pl.side = r[16];
    }

    game.SetPictureName(TextField(trailer, 20).Left(19));
    ReadPg2MapFile(scenarioPath, game);
    // A size already set by the steps above is kept; the old game's fixed size is used only when
    // rows or columns are still 0.
    if (game.m_Rows == 0 || game.m_Cols == 0) {
        // The hex records are the whole of the old game's 40 x 45 map.
        game.m_Rows = kPegRows;
        game.m_Cols = kPegCols;
    }

    for (int r = 0; r < kPegRows; ++r)
        for (int c = 0; c < kPegCols; ++c) {
            // Records run row by row: row 2, column 3 is record 2 * 45 + 3 = 93. The loop covers
            // all 40 x 45 records whatever size the game has now.
            const uint8_t* rec = hexes[r * kPegCols + c];
            const uint16_t w0 = W(rec), w1 = W(rec + 2), w2 = W(rec + 4);
            SHex& h = game.GetCellRC(r, c);
            // The low five bits hold the country, so the code cannot exceed 31 here, and the next
            // three hold the owner. A first word of 0x1147 gives country 7 before conversion,
            // owner 2, the supply bit on and the lowest of the four 0x1000 bits on.
            h.flag = static_cast<uint8_t>(ConvertCountry(w0 & 0x1F));
            h.owner = static_cast<uint8_t>((w0 >> 5) & 7);
            const bool supply = (w0 & 0x100) != 0;
            // One supply bit in the old record sets or clears four in the game's word, 0x100 to
            // 0x800.
            for (uint16_t bit : {0x100, 0x200, 0x400, 0x800})
                SetBit(h.victory, bit, supply);
            for (int b = 0; b < 4; ++b)
                SetBit(h.victory, static_cast<uint16_t>(0x1000 << b), (w0 & (0x1000 << b)) != 0);
            const bool vh = (w1 & 0x2) != 0;
            SetBit(h.victory, 0x1, vh);
            SetBit(h.victory, 0x10, vh);
            SetBit(h.hexFlags, 0x100, (w1 & 0x100) != 0);
            // Moves four neighbouring bits down by ten places: 0x400 becomes 0x1 and 0x2000
            // becomes 0x8.
            for (int b = 0; b < 4; ++b)
                SetBit(h.hexFlags, static_cast<uint16_t>(1 << b), (w1 & (0x400 << b)) != 0);
            // Name numbers are stored one higher than the index: 5 gives index 4. Zero leaves
            // nameIndex as it was.
            if (w2 > 0)
                h.nameIndex = static_cast<uint16_t>(w2 - 1);
            // Clears 0x10, 0x20, 0x40, 0x80 and 0x800, and leaves the bits 0x1 to 0x8 and 0x100
            // just set.
            h.hexFlags = static_cast<uint16_t>(h.hexFlags & ~(0x10 | 0x800 | 0xE0));
        }

    // Record 0 goes to slot 1, as units are numbered from 1. The second test keeps i + 1 inside
    // the unit array.
    for (size_t i = 0; i < unitRecords.size() && i + 1 < static_cast<size_t>(kUnitSlots); ++i) {
        const uint8_t* u = unitRecords[i].data();
        CUnit& unit = game.units[i + 1];
        unit.Clear();
        const uint16_t f = W(u);
        unit.flagsA = 0;
        if (f & 0x0004)
            unit.flagsA |= 0x0004;
        if (f & 0x0400)
            unit.flagsA |= 0x0400;
        // This bit changes its sense as well as its place: 0x1000 is set when the old 0x2000 is
        // clear. Flags of 0x0404 become 0x1404, and 0x2004 becomes 0x0004.
        if (!(f & 0x2000))
            unit.flagsA |= 0x1000;
        unit.flagsB = kUnitB_Valid;
        unit.nameIndex = W(u + 8);
        unit.x = static_cast<int16_t>(W(u + 10));
        unit.y = static_cast<int16_t>(W(u + 12));
        unit.eqpCode = W(u + 18);
        unit.appearanceCode = W(u + 18);
        unit.transportCode = 0;
        unit.carrierCode = 0;
        unit.experience = W(u + 26);
        // Any non-zero leader byte is reduced to 1.
        unit.leader = u[30] > 0 ? 1 : 0;
        unit.leaderChance = u[31];
        unit.bars = u[32];
        // Values above 2 are held at 2, the highest this import passes on.
        unit.deploy = u[33] > 2 ? 2 : u[33];
        unit.player = u[34];
        unit.side = u[35];
        unit.country = static_cast<uint8_t>(ConvertCountry(u[36]));
        unit.suppression = u[37];
        unit.strength = u[38];
        unit.movesLeft = u[39];
        unit.fuel = u[40];
        unit.ammo = u[41];
        unit.entrench = u[42];
        unit.hits = u[49];
        unit.face = u[50];
        unit.reinfTurn = u[52];
        unit.baseStrength = u[53];
        unit.CacheEqp();
        game.unitCount = static_cast<uint16_t>(i + 1);
    }
    // Includes the "No name" entry, so it is one more than unitNameCount.
    game.nameCount = static_cast<uint16_t>(game.unitNames.size());
    game.NameListChanged();

    // Saying no to the overwrite skips the copy without a warning. A copy that fails only adds
    // one, and the conversion goes on.
    if (copyIntro && !introPath.IsEmpty()) {
        BOOL copy = TRUE;
        if (plat::FileExists(targetIntroPath))
            copy = MsgYesNo("%s already exist\n  should I overwrite it ?  ", targetIntroPath.GetString());
        if (copy && !plat::CopyFile(introPath, targetIntroPath, false))
            warnings.push_back(
                FormatStr("Cannot copy [%s] to [%s]", introPath.GetString(), targetIntroPath.GetString()));
    }
    if (!warnings.empty()) {
        CString text;
        // At most 12 lines are shown: 15 warnings give 12 and "... and 3 more". The full list
        // stays in warnings until the next conversion.
        for (size_t i = 0; i < warnings.size() && i < 12; ++i)
            text += warnings[i] + "\n";
        if (warnings.size() > 12)
            text += FormatStr("... and %d more\n", static_cast<int>(warnings.size()) - 12);
        MsgErrorStr(text);
    }
    MsgNotice("%s", "\n   Conversion done!  \n\n   only intro file is saved to disk but xscn file don't...   "
                    "\n\n   so you "
                    "can freely discard after revising or save to keep  \n");

    game.title = title;
    game.saveType = kSaveScenario;
    game.kind = 2;
    game.loaded = 1;
    game.path = targetScenarioPath;
    // The path is only a proposal: the converted battles share names with the game's own
    // scenarios, so the first save asks for a name (and about a file of that name).
    game.neverWritten = 1;
    game.Renumber();
    LoadMapPicture(game, PlainStoredName(game.GetPictureName()));
    GameFileHost().RebuildUnitIcons();
    game.SetModified(1);
    // Equipment that is already loaded is kept; the target path is used to find some only when
    // there is none.
    if (!theFileEQP.loaded)
        theFileEQP.LoadByName(targetScenarioPath);
    game.CountPlayers();
    return TRUE;
}
