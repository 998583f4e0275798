// One-line texts of equipment entries for the lists, combo boxes, reports and logs, their sort
// keys, and the sounds list ("_Mels.csv") that carries the entries' sound numbers out and in.
#include "data/EFile.h"

#include "core/CFich.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/DelimitedText.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "core/TextScan.h"
#include "data/EqpGameLink.h"
#include "data/FileEQP.h"
#include "data/GameTexts.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

const char* const kSoundsFilter = "As Excel CSV |*.csv|As text |*.txt|";

// A negative iconSet asks for the current game's set, which is 0 while no game link is installed;
// other values pass through unchanged.
int ResolveIconSet(int iconSet)
{
    if (iconSet < 0) {
        IEqpGameLink* game = GetEqpGameLink();
        iconSet = game ? game->IconSet() : 0;
    }
    return iconSet;
}

// The first five characters of the target type's name; nothing for a type outside the table.
CString TargetText(const SEqp& e)
{
    return e.Target < kTargetTypeNameCount ? CString(TargetTypeNames[e.Target]).Left(5) : CString();
}

// The list lines of the two most used sorts are built by hand: a list fill makes one for every
// entry, and formatting them through printf took most of its time. They match the printf forms
// of GetEqpListText byte for byte.
class LineText {
public:
    void Str(const char* p) { Str(p, std::strlen(p)); }
    void Str(const char* p, size_t n)
    {
        std::memcpy(m_buf + m_n, p, n);
        m_n += n;
    }
    template <size_t N> void Lit(const char (&p)[N]) { Str(p, N - 1); }
    // "%d", or "%0*d" with width digits at least.
    void Num(int v, int width = 0)
    {
        // snprintf counts the sign within the width, so Num(-5, 4) gives "-005". Its closing zero
        // is not counted in m_n, and the next append overwrites it.
        if (v < 0) {
            m_n += static_cast<size_t>(std::snprintf(m_buf + m_n, 24, "%0*d", width, v));
            return;
        }
        char digits[12];
        int n = 0;
        unsigned u = static_cast<unsigned>(v);
        do {
            digits[n++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u);
        // The zeros go in before the digits are copied back in reverse: Num(42, 5) stores 2 and 4,
        // pads three zeros, then writes 42, giving 00042. A number longer than width is not cut.
        for (int pad = n; pad < width; ++pad)
            m_buf[m_n++] = '0';
        while (n)
            m_buf[m_n++] = digits[--n];
    }
    // FormatYearMonth's "%04d-%02d" ("%05d-%02d" past year 9999 as base year).
    void YearMonth(int year, int month)
    {
        // The base year, not the year printed, picks the width, as in FormatYearMonth; the two
        // must change together or the hand-built lines stop matching the printf ones.
        Num(year, theSettings.BaseYear > 9999 ? 5 : 4);
        m_buf[m_n++] = '-';
        Num(month, 2);
    }
    CString Take() const { return CString(std::string_view(m_buf, m_n)); }

private:
    // The longest line: a 128-byte name, a 30-byte country, a class and at most seven numbers of
    // eleven characters with their fixed texts.
    char m_buf[384];
    size_t m_n = 0;
};

} // namespace

// A code outside the table, or a table not loaded, falls back to blank, so the caller gets a line
// in the usual form where GetEqpShortText would answer Err. The number shown is the entry's own
// ECode, which can differ from code.
CString EFile::GetEqpDescription(int code)
{
    const SEqp& e = (code < 0 || code >= count || !entries) ? blank : entries[code];
    return FormatStr("E:%05d  %s - %s %s", e.ECode, e.Denomination, e.GetClassAbbrev().GetString(),
                     texts.GetCountryName(e.Country).GetString());
}

CString EFile::GetEqpShortText(int index)
{
    if (!entries || index < 0 || index >= count)
        return "Err";
    const SEqp& e = entries[index];
    return FormatStr("%d  %s - %s %s", e.ECode, e.Denomination, e.GetClassAbbrev().GetString(),
                     texts.GetCountryName(e.Country).GetString());
}

// Modes 0 and 1 return early from the LineText branch, with a negative mode taken as 0; the others
// go through the switch. iconSet matters to mode 7 alone, where a negative value means the current
// game's set.
CString EFile::GetEqpListText(int index, int listMode, int iconSet)
{
    if (!entries || index < 0 || index >= count)
        return "Err";
    SEqp& e = entries[index];
    if (listMode < 0)
        listMode = 0;
    if (listMode <= 1) {
        // "E:%05d%s  %s - %s  %s  A:%s" and "%s  E:%d%s  %s  %s  A:%s".
        const char* country = texts.countries[e.Country];
        const size_t countryLen = e.Country < kCountrySlots ? strnlen(country, sizeof texts.countries[0]) : 0;
        const char* cls = e.Class < kEqpClassCount ? EqpClassAbbrev[e.Class] : " ??";
        const size_t nameLen = strnlen(e.Denomination, sizeof e.Denomination);
        LineText t;
        if (listMode == 0) {
            t.Lit("E:");
            t.Num(e.ECode, 5);
            // Mode 0 flags an entry that does not sit at its own code: index 12 holding code 15
            // starts with E:00015 <>Idx:0012 ! before the name.
            if (index != e.ECode) {
                t.Lit(" <>Idx:");
                t.Num(index, 4);
                t.Lit(" ! ");
            }
            t.Lit("  ");
            t.Str(e.Denomination, nameLen);
            t.Lit(" - ");
        } else {
            t.Str(e.Denomination, nameLen);
            t.Lit("  E:");
            t.Num(e.ECode);
            t.Lit("  ");
        }
        t.Str(cls);
        t.Lit("  ");
        t.Str(country, countryLen);
        t.Lit("  A:");
        // Years are stored as offsets: with a base year of 1900, YearAvail 39 and MonthAvail 9
        // give 1939-09.
        t.YearMonth(theSettings.BaseYear + e.YearAvail, e.MonthAvail);
        t.Lit(" > ");
        t.YearMonth(theSettings.BaseYear + e.YearExpired, e.MonthExpired);
        if (BaseValuesMode && e.BaseStrength != 10) {
            t.Lit("  [base=");
            t.Num(e.BaseStrength);
            t.Lit("]");
        }
        return t.Take();
    }
    CString m = (listMode == 0 && index != e.ECode) ? FormatStr(" <>Idx:%04d ! ", index) : CString();
    const char* M = m.GetString();
    const char* name = e.Denomination;
    // These strings are kept as locals because cls, ctry and range point into their buffers until
    // the last FormatStr of the switch; taking GetString from a temporary here would leave the
    // pointers dangling.
    CString clsText = e.GetClassAbbrev();
    CString ctryText = texts.GetCountryName(e.Country);
    CString rangeText = e.GetAvailRange();
    const char* cls = clsText.GetString();
    const char* ctry = ctryText.GetString();
    const char* range = rangeText.GetString();
    int code = e.ECode;

    CString s;
    // Forms 2 to 20 open with what GetEqpModeValue takes as key for the same mode, so a change to
    // one belongs in the other too. Mode 23 and modes past 24 have no form and leave s empty.
    switch (listMode) {
    case 0: s = FormatStr("E:%05d%s  %s - %s  %s  A:%s", code, M, name, cls, ctry, range); break;
    case 1: s = FormatStr("%s  E:%d%s  %s  %s  A:%s", name, code, M, cls, ctry, range); break;
    case 2: s = FormatStr("%3s  E:%d%s  %s - %s  %s", e.CustomName, code, M, name, cls, ctry); break;
    case 3:
        s = FormatStr("%s --> %s  E:%d%s  %s - %s  %s", e.GetAvailDate().GetString(),
                      e.GetExpireDate().GetString(), code, M, name, cls, ctry);
        break;
    case 4:
        s = FormatStr("%s <-- %s  E:%d%s  %s - %s  %s", e.GetExpireDate().GetString(),
                      e.GetAvailDate().GetString(), code, M, name, cls, ctry);
        break;
    case 5:
        s = FormatStr("%s  E:%d%s  %s - %s  %s", e.GetMonthsAvailable().GetString(), code, M, name, cls,
                      ctry);
        break;
    case 6:
        s = FormatStr("$:%04d  E:%d%s  %s - %s  %s  A:%s", e.PrestigeCost(nullptr), code, M, name, cls, ctry,
                      range);
        break;
    case 7:
        s = FormatStr("%-6s  E:%d%s  %s - %s  %s  A:%s", e.GetIcon(ResolveIconSet(iconSet)).GetString(), code,
                      M, name, cls, ctry, range);
        break;
    case 8:
        s = FormatStr("%s  E:%d%s  %s - %s  %s  A:%s", TargetText(e).GetString(), code, M, name, cls, ctry,
                      range);
        break;
    case 9:
        s = FormatStr("%-6s  E:%d%s  %s - %s  %s  A:%s", e.GetSpecialLetters().GetString(), code, M, name,
                      cls, ctry, range);
        break;
    case 10:
        s = FormatStr("%-6s  E:%d%s  %s - %s  %s  A:%s", e.GetTransportLetters().GetString(), code, M, name,
                      cls, ctry, range);
        break;
    case 11:
        s = FormatStr("Mv:%03d  E:%d%s  %s - %s  %s  A:%s", e.MovRange, code, M, name, cls, ctry, range);
        break;
    case 12: s = FormatStr("%s %s  %s  E:%d%s  A:%s", ctry, cls, name, code, M, range); break;
    case 13: s = FormatStr("%s %s  %s  E:%d%s  A:%s", cls, ctry, name, code, M, range); break;
    case 14: s = FormatStr("%d.mp3  E:%d%s - %s  %s", e.movMel, code, M, cls, ctry); break;
    case 15: s = FormatStr("%d.mp3  E:%d%s - %s  %s", e.atkMel, code, M, cls, ctry); break;
    case 16: s = FormatStr("%d.mp3  E:%d%s - %s  %s", e.dieMel, code, M, cls, ctry); break;
    case 17:
        s = FormatStr("H:%02d > E:%05d%s  %s - %s  %s  A:%s", e.HangarCap, code, M, name, cls, ctry, range);
        break;
    case 18:
        s = FormatStr("%s  [%s<>%s]  E:%d%s %s - %s  %s", BitChars16(e.GtpW, '1', '0').GetString(),
                      e.GetAvailDate().GetString(), e.GetExpireDate().GetString(), code, M, name, cls, ctry);
        break;
    case 19:
    case 20:
        s = FormatStr("Used:%03d  E:%d%s  %s - %s  %s  A:%s", e.UsedCount, code, M, name, cls, ctry, range);
        break;
    case 21: s = FormatStr("E:%d - %s %s", code, cls, ctry); break;
    case 22: s = FormatStr("E:%05d  %s [ %s %s ]", code, name, cls, ctry); break;
    case 24: s = FormatStr("%03d %s %s  %s  E:%d%s  A:%s", e.Country, ctry, cls, name, code, M, range); break;
    default: break;
    }
    if (BaseValuesMode && e.BaseStrength != 10)
        s.AppendFormat("  [base=%d]", e.BaseStrength);
    return s;
}

// Gives only the value that a mode stands for, in upper case and without trailing spaces, so keys
// differing just in case compare equal. Modes without a case here, negative ones or those past 20,
// yield an empty key; a bad index yields Err as it stands.
CString EFile::GetEqpModeValue(int index, int listMode, int iconSet)
{
    if (!entries || index < 0 || index >= count)
        return "Err";
    SEqp& e = entries[index];
    CString k;
    switch (listMode) {
    // The position is the key, not ECode; the padding makes text order follow number order, as
    // 0007 sorts before 0012 while 7 would sort after 12.
    case 0: k = FormatStr("%04d", index); break;
    case 1: k = e.Denomination; break;
    case 2: k = e.CustomName; break;
    case 3: k = e.GetAvailRange(); break;
    case 4: k = e.GetExpireDate(); break;
    case 5: k = e.GetMonthsAvailable(); break;
    case 6: k = FormatStr("%04d", e.PrestigeCost(nullptr)); break;
    // Right-aligned here, unlike in the list line: a two-character icon text keeps four leading
    // spaces, as the trim below takes trailing ones only.
    case 7: k = FormatStr("%6s", e.GetIcon(ResolveIconSet(iconSet)).GetString()); break;
    case 8: k = TargetText(e); break;
    case 9: k = e.GetSpecialLetters(); break;
    case 10: k = e.GetTransportLetters(); break;
    case 11: k = FormatStr("Mv:%d", e.MovRange); break;
    case 12: k = texts.GetCountryName(e.Country); break;
    case 13: k = e.GetClassAbbrev(); break;
    // The sound fields hold the sound's own number (SFX/<n>.mp3): 1000s move, 2000s attack,
    // 3000s die.
    case 14: k = FormatStr("%d", e.movMel); break;
    case 15: k = FormatStr("%d", e.atkMel); break;
    case 16: k = FormatStr("%d", e.dieMel); break;
    case 17: k = FormatStr("H:%02d", e.HangarCap); break;
    case 18: k = BitChars16(e.GtpW, '1', '0'); break;
    case 19:
    case 20: k = FormatStr("%03d", e.UsedCount); break;
    default: break;
    }
    k.MakeUpper();
    k.TrimRight(' ');
    return k;
}

// Writes a header and one row for each entry, entry 0 included, in the column order that
// ImportSoundsList reads back by position. An empty listPath asks the user; a cancelled dialog
// returns FALSE with nothing written.
BOOL EFile::ExportSoundsList(CString listPath)
{
    if (listPath.IsEmpty()) {
        plat::FilePickRequest req;
        req.path = FormatStr("%s_Mels.csv", SplitPath(path, 4).GetString());
        req.title = "Save E-File sounds as ...";
        req.filter = kSoundsFilter;
        req.open = false;
        listPath = plat::UiHost().PickFile(req);
        if (listPath.IsEmpty())
            return FALSE;
    }
    plat::CAtomicFile out;
    if (!out.Open(listPath, "wt")) {
        MsgErrorCreating(listPath);
        return FALSE;
    }
    // The leading # keeps the importer, which takes only lines that start with a digit, from
    // reading the header as a row.
    std::fprintf(out.fp(),
                 "#Unit;MovMel ;AtkMel ;DieMel ;UnitName                 ; Class      ; Country          \n");
    // The first column is the index i, not ECode, because the importer uses it to index entries.
    // Without entries the list has its header alone.
    for (int i = 0; entries && i < count; ++i) {
        const SEqp& e = entries[i];
        // The names are for the reader's eye (a spreadsheet); a ';' typed into one is quoted so
        // the columns after it stay where the header puts them.
        const CString name(e.Denomination, static_cast<int>(strnlen(e.Denomination, sizeof e.Denomination)));
        std::fprintf(out.fp(), "%d;%4d;%4d;%4d;%s;%s;%s\n", i, e.movMel, e.atkMel, e.dieMel, CsvField(name).GetString(),
                     CsvField(e.GetClassAbbrev()).GetString(), CsvField(texts.GetCountryName(e.Country)).GetString());
    }
    if (!out.Commit()) {
        MsgErrorCreating(listPath);
        return FALSE;
    }
    plat::UiHost().ShellOpen(listPath);
    return TRUE;
}

// Changes the entries in memory and marks the file modified; it does not save it. TRUE means the
// list was read, even if nothing changed, so callers wanting to know that use changedSounds, which
// may be null. FALSE means no list was chosen or it could not be opened.
BOOL EFile::ImportSoundsList(CString listPath, int* changedSounds)
{
    if (changedSounds)
        *changedSounds = 0;
    if (listPath.IsEmpty()) {
        plat::FilePickRequest req;
        req.path = FormatStr("%s_Mels.csv", SplitPath(path, 4).GetString());
        req.title = "Read E-File Mels from ...";
        req.filter = kSoundsFilter;
        listPath = plat::UiHost().PickFile(req);
        if (listPath.IsEmpty())
            return FALSE;
    }
    CFich list;
    if (!plat::FileExists(listPath) || !list.OpenFile(listPath, "rt", FALSE))
        return FALSE;

    CFileLog log;
    log.SetPath(SplitPath(listPath, 4) + ".log", TRUE);
    int matched = 0;
    char buf[1024];
    while (list.GetLine(buf, sizeof(buf))) {
        // The cast matters: isdigit is undefined for a negative char, which a byte above 127 is
        // where char is signed.
        if (!std::isdigit(static_cast<unsigned char>(buf[0])))
            continue;
        StripLineEnd(buf);
        if (!buf[0])
            continue;
        // Sound fields missing from the line are not given (-1 in the log line). Each holds a
        // sound's own number, in its row's thousand (0: no sound). Lists written by earlier
        // versions added the row's thousand once more: a number above its row's range loses it
        // once; anything else outside the range changes nothing.
        const char* tok = NextToken(buf, ";");
        uint16_t code = static_cast<uint16_t>(ScanInt(tok ? tok : "0"));
        long long sounds[3];
        bool given[3];
        bool shifted[3] = {false, false, false};
        // Move, attack, die: the order of the list's columns, of sounds and given, and of fields
        // below. All of them share the subscript k.
        static const int kBase[3] = {1000, 2000, 3000};
        for (int k = 0; k < 3; ++k) {
            tok = NextToken(nullptr, ";");
            given[k] = tok != nullptr;
            sounds[k] = given[k] ? ScanInt(tok) : -1;
            // A move sound of 2005 is above 1999 and becomes 1005; an attack sound of 4005 becomes
            // 2005. The thousand comes off once only: 3500 for move becomes 2500 and is then
            // refused below.
            if (given[k] && sounds[k] > kBase[k] + 999) {
                sounds[k] -= kBase[k];
                shifted[k] = true;
            }
            // 0 is let through because it clears the sound; an attack sound of 1500 lies below
            // 2000 and turns into -1, which the store loop skips.
            if (given[k] && sounds[k] != 0 && (sounds[k] < kBase[k] || sounds[k] > kBase[k] + 999))
                sounds[k] = -1;
        }
        CString txt[3];
        for (auto& t : txt) {
            tok = NextToken(nullptr, ";");
            t = tok ? tok : "";
        }
        // Entry 0 is the file's description, not an item: the list's line for it (every written
        // list has one) changes nothing and is no unmatched item.
        if (code == 0 && count > 0 && entries) {
            ++matched;
            continue;
        }
        if (code >= count || !entries) {
            log.Log("Out of range entry [%04d - %lld %lld %lld] ( %s %s %s )", code, sounds[0], sounds[1],
                    sounds[2], txt[0].GetString(), txt[1].GetString(), txt[2].GetString());
            continue;
        }
        ++matched;
        SEqp& e = entries[code];
        uint16_t* fields[3] = {&e.movMel, &e.atkMel, &e.dieMel};
        for (int k = 0; k < 3; ++k) {
            // Equal numbers are skipped as well, so reading back an unchanged list leaves modified
            // and changedSounds alone.
            if (!given[k] || sounds[k] < 0 || sounds[k] == *fields[k])
                continue;
            // sounds[k] has already lost its thousand; adding kBase[k] back gives the number as
            // the list had it: 1005 + 1000 = 2005.
            if (shifted[k])
                log.Log("Read %lld as %lld on item E%04d (a list that added %d)", sounds[k] + kBase[k], sounds[k],
                        code, kBase[k]);
            // Must come before the store, since it prints the old value from *fields[k].
            log.Log("Replaced [ %d with %lld ] on item E%04d - %s %s %s", *fields[k], sounds[k], code,
                    txt[0].GetString(), txt[1].GetString(), txt[2].GetString());
            *fields[k] = static_cast<uint16_t>(sounds[k]);
            modified = 1;
            if (changedSounds)
                ++*changedSounds;
        }
    }
    // A list with a line for each entry brings matched up to count and adds nothing here; with 298
    // of 300 entries listed, the log reports 2.
    if (matched < count) {
        log.Log("----------------------------------");
        log.Log("%d items NOT checked on current E-File (not found on text file)", count - matched);
    }
    list.Close();
    log.CloseEx(TRUE, FALSE);
    return TRUE;
}
