// Equipment-code conversion tables: reading the table and mapping the equipment, carrier and
// transport codes of every unit through it.
#include "core/CFich.h"
#include "core/CFileLog.h"
#include "core/MsgBox.h"
#include "data/CGameUnits.h"
#include "data/tagEqpTbl.h"
#include "platform/base/AtomicFile.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

uint8_t UndefinedCodeAction = kUndefinedCodeAsk;

void tagEqpTbl::Init(int sourceCode, int destinationCode)
{
    source = static_cast<int16_t>(sourceCode);
    destination = static_cast<int16_t>(destinationCode);
    destTransport = -1;
    srcTransport = -1;
}

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr int kTooBig = -2;

// The run of digits at p (0 when there is none); p moves past it. A number past 65535 is no
// code: kTooBig, never a clamped 65535 that would stand for another item.
int ReadDigits(const char*& p)
{
    long v = 0;
    bool tooBig = false;
    while (IsDigit(*p)) {
        v = v * 10 + (*p - '0');
        if (v > 65535) {
            tooBig = true;
            v = 65535;
        }
        ++p;
    }
    return tooBig ? kTooBig : static_cast<int>(v);
}

void SkipBlanks(const char*& p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
}

// A "-" followed by digits gives a transport ("-" alone gives 0); -1 when there is no "-".
int ReadTransport(const char*& p)
{
    if (*p != '-')
        return -1;
    ++p;
    return ReadDigits(p);
}

} // namespace

namespace {

enum class ELine { Entry, NoLine, NoCode, NoDestination };

ELine ParseLine(const char* line, tagEqpTbl& entry)
{
    if (!line)
        return ELine::NoLine;
    const char* p = line;
    // The leading number may stand right-aligned, as the renumbering log writes it ("%4d").
    // It must be a code of 1..65535 written as digits: "-4,5" or "+4,5" is no line of the
    // table (read as a number it would be an entry for code 0, which is never looked up).
    SkipBlanks(p);
    if (!IsDigit(*p))
        return *p == '-' || *p == '+' ? ELine::NoCode : ELine::NoLine;
    const int source = ReadDigits(p);
    if (source < 1)
        return ELine::NoCode;
    entry.Init(source, 0);
    SkipBlanks(p);
    const int srcTransport = ReadTransport(p);
    // Between the codes only blanks and signs (",", "->", "=>"): a line without destination
    // digits ("12", "12,", "12 ; note") is no entry for code 0 (no equipment), and the digits of
    // a text ("12 Pz 38(t)") are no destination.
    while (*p && !IsDigit(*p)) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x80 || std::isalpha(c))
            return ELine::NoDestination;
        ++p;
    }
    if (!IsDigit(*p))
        return ELine::NoDestination;
    const int destination = ReadDigits(p);
    SkipBlanks(p);
    const int destTransport = ReadTransport(p);
    if (srcTransport == kTooBig || destination == kTooBig || destTransport == kTooBig)
        return ELine::NoCode;
    entry.srcTransport = static_cast<int16_t>(srcTransport);
    entry.destination = static_cast<int16_t>(destination);
    entry.destTransport = static_cast<int16_t>(destTransport);
    return ELine::Entry;
}

} // namespace

bool ParseCodeTableLine(const char* line, tagEqpTbl& entry)
{
    return ParseLine(line, entry) == ELine::Entry;
}

void ReadCodeTableEFiles(const CString& file, CString& from, CString& to)
{
    from.Empty();
    to.Empty();
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(file.GetString(), bytes))
        return;
    // The editor's tables say "From: EQP:" and "To  : EQP:", the export's code logs "Base EQP:"
    // and "Created EQP:".
    static const std::pair<std::string_view, bool> kHeads[] = {
        {"From: EQP:", true}, {"Base EQP:", true}, {"To  : EQP:", false}, {"Created EQP:", false}};
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        for (const auto& [head, isFrom] : kHeads) {
            if (line.substr(0, head.size()) != head)
                continue;
            std::string_view name = line.substr(head.size());
            while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
                name.remove_prefix(1);
            CString& out = isFrom ? from : to;
            if (out.IsEmpty())
                out = CString(name.data(), static_cast<int>(name.size()));
        }
    }
}

BOOL CGameUnits::ReadCodeTable(const CString& file, EqpCodeMap& map)
{
    map.clear();
    CFich f;
    if (!f.OpenFile(file.GetString(), "rt", FALSE)) {
        MsgNotFound(file);
        return FALSE;
    }
    char buffer[256];
    while (f.GetLine(buffer, sizeof buffer)) {
        // Only a real line end is cut off, so a last line without one still counts.
        size_t n = std::strlen(buffer);
        while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r'))
            buffer[--n] = 0;
        tagEqpTbl entry;
        // A line that starts like an entry but is none (a sign, a code past 65535, no
        // destination code) is named in the log; comment lines are passed over silently.
        switch (ParseLine(buffer, entry)) {
        case ELine::Entry: map[static_cast<uint16_t>(entry.source)] = entry; break;
        case ELine::NoLine: break;
        case ELine::NoCode:
            theMainLog.Log("[%s] line skipped, not a code of 1 to 65535: %s", file.GetString(), buffer);
            break;
        case ELine::NoDestination:
            theMainLog.Log("[%s] line skipped, no destination code after the source code: %s", file.GetString(),
                           buffer);
            break;
        }
    }
    f.Close();
    return map.empty() ? FALSE : TRUE;
}

BOOL CGameUnits::UndefinedCodeRule(tagEqpTbl& out)
{
    if (UndefinedCodeAction == kUndefinedCodeAsk)
        UndefinedCodeAction =
            MsgYesNo("  Found a unit with equipment code not defined on the table.       \n"
                     "  and maybe there are many undefined, so I will not ask you again  \n\n"
                     "  You can define what to do by clicking :                      \n"
                     "      YES * Replace codes not found on the table with 0        \n"
                     "       NO * Do not change any code not found on table          \n\n"
                     "  This will apply to any code as for transport or appearance   \n")
                ? kUndefinedCodeToZero
                : kUndefinedCodeKeep;
    if (UndefinedCodeAction == kUndefinedCodeToZero) {
        out.destination = 0;
        return TRUE;
    }
    return FALSE;
}

int CGameUnits::ReplaceCodesFromTable(const CString& file)
{
    EqpCodeMap map;
    if (!ReadCodeTable(file, map) || !units)
        return 0;

    // The new code of a code: its line's destination, 0 for an unlisted code when the rule
    // says so, else none.
    auto destinationOf = [&](int code) -> std::optional<int> {
        auto it = map.find(static_cast<uint16_t>(code));
        if (it != map.end())
            return static_cast<uint16_t>(it->second.destination);
        tagEqpTbl undefined;
        undefined.Init(code, code);
        if (UndefinedCodeRule(undefined))
            return static_cast<uint16_t>(undefined.destination);
        return std::nullopt;
    };

    int changedUnits = 0;
    for (int i = 1; i <= unitCount; ++i) {
        CUnit& u = units[i];
        bool changed = false;

        // The appearance follows the field it showed before any code changed: compared with
        // the old codes, so that a new code that is another field's old code (tables that
        // shift codes up or down) is never converted twice.
        const int shown = u.appearanceCode;
        bool shownDone = false;
        auto follow = [&](int oldCode, int newCode) {
            if (!shownDone && shown == oldCode) {
                u.appearanceCode = static_cast<uint16_t>(newCode);
                shownDone = true;
            }
        };

        // Equipment; the line found for it is the unit's line for the transport.
        const tagEqpTbl* line = nullptr;
        if (auto it = map.find(u.eqpCode); it != map.end())
            line = &it->second;
        const int e = u.eqpCode;
        if (auto d = destinationOf(e); d && *d != e) {
            if (!u.HasCustomName())
                u.nameIndex = static_cast<uint16_t>(*d);
            follow(e, *d);
            u.eqpCode = static_cast<uint16_t>(*d);
            changed = true;
        }

        // Carrier.
        const int c = u.carrierCode;
        if (c != 0) {
            if (auto d = destinationOf(c); d && *d != c) {
                follow(c, *d);
                u.carrierCode = static_cast<uint16_t>(*d);
                changed = true;
            }
        }

        // Organic transport: the line's own transport first, then the transport's own line.
        const int t = u.transportCode;
        if (t != 0 && line && line->destTransport >= 0) {
            follow(t, line->destTransport);
            u.transportCode = static_cast<uint16_t>(line->destTransport);
            changed = true;
        } else if (t != 0 && line && line->srcTransport >= 1 && t != line->srcTransport) {
            u.transportCode = 0;
            changed = true;
        } else if (t != 0) {
            if (auto d = destinationOf(t); d && *d != t) {
                follow(t, *d);
                u.transportCode = static_cast<uint16_t>(*d);
                changed = true;
            }
        } else if (line && line->destTransport >= 0 && line->destTransport != 0) {
            u.transportCode = static_cast<uint16_t>(line->destTransport);
            changed = true;
        }

        u.CacheEqp();
        if (changed)
            ++changedUnits;
    }
    return changedUnits;
}
