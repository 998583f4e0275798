/*
 * Edits single entries or whole e-files, and keeps two numbers apart: the slot an entry sits in
 * and its ECode. Insert and delete shift slots but leave the other entries' e-codes as they are
 * and set ToFix. EqpMakePlayable closes that gap: it first saves a table of old codes against
 * slots, then gives each entry its slot number as e-code and clears ToFix. Entry 0 is kept out of
 * the single and bulk edits through EqpRefusesEntry0, while the renumbering runs over it too.
 */
#include "equipment/EqpItemCommands.h"

#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"
#include "equipment/EqpEntryZero.h"
#include "icons/CFakefile.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

CString EqpNewEFileText(const CString& today)
{
    return FormatStr("New EQP created on %s VERSION:0 BYEAR:1900", today.GetString());
}

CString EqpAppendPrompt(BOOL clone, int count)
{
    return FormatStr("Number of %s to append to %d existing\nMax: 2000 => 102G\t4000 => 2.x\t>4000 =>Halvard",
                     clone ? "clones" : "empty items", count);
}

BOOL EqpAppend(EFile& efile, int n, const SEqp* model, CString* error)
{
    if (n < 1)
        return FALSE;
    // The sum is taken in 64 bits, so a huge n cannot wrap past the limit test.
    if (efile.shared || static_cast<long long>(efile.count) + n > kEqpMaxItems) {
        if (error)
            *error = FormatStr("An e-file holds at most %d items: %d more cannot be appended to %d.",
                               kEqpMaxItems, n, static_cast<int>(efile.count));
        return FALSE;
    }
    const int before = efile.count;
    efile.AppendEqps(n, model);
    return efile.count == before + n;
}

namespace {

// An e-code no entry holds: one past the highest in use, else the lowest free one. A scenario
// made with the file never names it, so no conversion sends a unit to the entry that gets it.
uint16_t UnusedECode(const EFile& efile)
{
    // One flag per possible 16-bit code, filled in the same pass that finds the highest; the flags
    // are needed only when 65535 itself is taken.
    std::vector<bool> used(0x10000, false);
    int highest = -1;
    for (int i = 0; i < efile.count; ++i) {
        used[efile.entries[i].ECode] = true;
        highest = std::max(highest, static_cast<int>(efile.entries[i].ECode));
    }
    if (highest < 0xFFFF)
        return static_cast<uint16_t>(highest + 1);
    int free = 0;
    // Codes 0, 1, 2 and 65535 in use give 3. A gap is certain as long as the file holds fewer than
    // 65536 entries, which EqpInsert checks beforehand.
    while (free < 0xFFFF && used[static_cast<size_t>(free)])
        ++free;
    return static_cast<uint16_t>(free);
}

} // namespace

BOOL EqpInsert(FileEQP& efile, int code, BOOL clone, CString* error)
{
    if (EqpRefusesEntry0(code, EEqpEntry0Use::Insert, error))
        return FALSE;
    if (!efile.HasEntries() || code < 0 || code >= efile.count)
        return FALSE;
    if (efile.count + 1 > kEqpMaxItems) {
        if (error)
            *error = FormatStr("An e-file holds at most %d items: no item can be inserted.", kEqpMaxItems);
        return FALSE;
    }
    const int before = efile.count;
    // The later entries keep their e-codes, as after a delete: scenarios hold items by e-code,
    // and "Make playable" turns the old codes into a conversion table for them.
    const uint16_t fresh = UnusedECode(efile);
    efile.InsertEqp(code, clone, FALSE);
    if (efile.count != before + 1)
        return FALSE;
    // A clone must not share its model's e-code, or the conversion table would list one old code
    // twice.
    efile.entries[code].ECode = fresh;
    efile.ToFix = 1;
    return TRUE;
}

BOOL EqpInvalidate(EFile& efile, int code, CString* error)
{
    if (!efile.HasEntries() || code < 0 || code >= efile.count)
        return FALSE;
    if (EqpRefusesEntry0(code, EEqpEntry0Use::Invalidate, error))
        return FALSE;
    // The buffer is zeroed and two bytes longer than the copy, so the icon name ends in a zero
    // whatever entry 0 holds.
    char icon[8] = {};
    std::memcpy(icon, efile.entries[0].DefIcon, 6);
    SEqp& e = efile.entries[code];
    const uint16_t ecode = e.ECode;
    efile.ClearEqp(code);
    e.ECode = ecode;
    e.SetName("..None");
    std::memcpy(e.DefIcon, icon, sizeof icon);
    efile.modified = 1;
    return TRUE;
}

CString EqpDeleteQuestion(EFile& efile, int code)
{
    if (!efile.HasEntries() || code <= 0 || code >= efile.count)
        return CString();
    return FormatStr("Are you sure to delete Item:\n%s\n\nIf this E-File is already used for any scenario\n"
                     "you must reset units codes in every scenario uses this\nbefore you load the game\n"
                     "Are you really sure this is what you want ?\n",
                     efile.GetEqpListText(code, 0, 0).GetString());
}

// The gap in the e-codes is left for EqpMakePlayable: with codes 0 to 3, deleting slot 1 leaves 0,
// 2, 3, and the table then pairs 2 with 1 and 3 with 2.
BOOL EqpDelete(FileEQP& efile, int code, CString* error)
{
    if (EqpRefusesEntry0(code, EEqpEntry0Use::Delete, error))
        return FALSE;
    if (!efile.HasEntries() || code < 0 || code >= efile.count || efile.shared)
        return FALSE;
    efile.DeleteEqp(code, FALSE);
    efile.ToFix = 1;
    return TRUE;
}

CString EqpPlayableLogPath(const CString& logFolder, const CString& efilePath)
{
    // The log of an earlier run may be the only table left for scenarios not converted yet:
    // a later run takes the next free name, numbered as backups are ("Halv_1.log").
    const CString stem = logFolder + SplitPath(efilePath, 1);
    CString path = stem + ".log";
    // If all 9999 numbered names are taken too, the last one tried is returned although it exists,
    // and EqpMakePlayable then refuses to write there.
    for (int n = 1; plat::PathExists(path) && n <= 9999; ++n)
        path = FormatStr("%s_%d.log", stem.GetString(), n);
    return path;
}

namespace {

// "%4d" of a value 0..65,535 appended without printf.
void AppendPadded(std::string& out, unsigned v)
{
    char digits[8];
    int n = 0;
    // The digits come out last first, so 42 is stored as 2, 4 and written back to front after two
    // blanks. Testing at the end lets 0 give one digit.
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    for (int pad = n; pad < 4; ++pad)
        out.push_back(' ');
    while (n)
        out.push_back(digits[--n]);
}

} // namespace

CString EqpPlayableLog(const EFile& efile)
{
    std::string out = FormatStr("Data changed report.\nBase EQP: %s\n[%d] items\n#Old, #New  Equip\n",
                                efile.path.GetString(), static_cast<int>(efile.count))
                          .GetString();
    out.reserve(out.size() + static_cast<size_t>(efile.count) * 48);
    for (int i = 0; efile.entries && i < efile.count; ++i) {
        const SEqp& e = efile.entries[i];
        AppendPadded(out, e.ECode);
        out += ", ";
        AppendPadded(out, static_cast<unsigned>(i));
        out += "  D: ";
        out.append(e.Denomination, strnlen(e.Denomination, sizeof e.Denomination));
        out.push_back('\n');
    }
    return CString(out.data(), static_cast<int>(out.size()));
}

BOOL EqpMakePlayable(FileEQP& efile, const CString& logPath)
{
    if (!efile.HasEntries())
        return FALSE;
    // The log must be built first: it reads the old e-codes, which the loop below overwrites.
    const CString log = EqpPlayableLog(efile);
    plat::CAtomicFile out;
    // Never over an earlier table (one may appear between the name and the write).
    if (!out.Open(logPath, "wt", plat::WriteMode::MustNotExist))
        return FALSE;
    std::fwrite(log.GetString(), 1, static_cast<size_t>(log.GetLength()), out.fp());
    if (!out.Commit())
        return FALSE;
    // The codes change only once the table that converts the old ones is safely on disk.
    for (int i = 0; i < efile.count; ++i) {
        SEqp& e = efile.entries[i];
        e.ECode = static_cast<uint16_t>(i);
        if (e.Denomination[0] == 0)
            e.SetName(".");
    }
    efile.ToFix = 0;
    efile.modified = 1;
    return TRUE;
}

namespace {

bool IsCodeLetter(char c)
{
    // strchr also finds the string's closing zero, so a zero character is ruled out separately.
    // Case counts: S and s are both listed, but p is not.
    return std::strchr("PAMBERDFC#SsGHYTLm", c) != nullptr && c != 0;
}

} // namespace

CString StripSpecialCodes(const CString& name)
{
    const char* s = name.GetString();
    const int n = name.GetLength();
    // The last @ is looked for first, then the last {, [ and ( in turn, and the first kind found
    // decides where the code begins.
    int mark = name.ReverseFind('@');
    if (mark < 0)
        mark = name.ReverseFind('{');
    if (mark < 0)
        mark = name.ReverseFind('[');
    if (mark < 0)
        mark = name.ReverseFind('(');
    // The mark needs a blank before it, so "Gun(A)" is kept whole, and a mark at the very start
    // would leave no name.
    if (mark <= 0 || s[mark - 1] != ' ')
        return name;
    // Every character up to the first closing bracket, of whichever kind, or the end must be a
    // code letter. In "Panzer IV [PAM]" the mark is at 10 and the first 9 characters stay; "Tiger
    // (late)" is kept whole because of its l.
    for (int i = mark + 1; i < n; ++i) {
        const char c = s[i];
        if (c == ']' || c == '}' || c == ')')
            break;
        if (!IsCodeLetter(c))
            return name;
    }
    return name.Left(mark - 1);
}

int EqpRemoveNameCodes(EFile& efile)
{
    int changed = 0;
    for (int i = 0; efile.entries && i < efile.count; ++i) {
        // Entry 0's name ends in its switches ("... BYEAR:1920 (SPBASE)" reads as a code suffix).
        if (EqpRefusesEntry0(i, EEqpEntry0Use::BulkChange))
            continue;
        SEqp& e = efile.entries[i];
        const CString name(e.Denomination, static_cast<int>(strnlen(e.Denomination, sizeof e.Denomination)));
        const CString stripped = StripSpecialCodes(name);
        if (stripped.GetLength() != name.GetLength()) {
            e.SetName(stripped);
            ++changed;
        }
    }
    if (changed)
        efile.modified = 1;
    return changed;
}

int EqpResetExtendedCost(EFile& efile)
{
    int changed = 0;
    for (int i = 0; efile.entries && i < efile.count; ++i) {
        // Entry 0's cost bytes belong to the file's description, not to a unit's price.
        if (EqpRefusesEntry0(i, EEqpEntry0Use::BulkChange))
            continue;
        SEqp& e = efile.entries[i];
        if (e.Cost > 0xFF) {
            // A cost of 276, 0x114, becomes 20, 0x14.
            e.Cost &= 0xFF;
            ++changed;
        }
    }
    if (changed)
        efile.modified = 1;
    return changed;
}

int EqpFindListRow(const std::vector<SEqpListLine>& lines, int code)
{
    for (size_t r = 0; r < lines.size(); ++r)
        if (lines[r].code == code)
            return static_cast<int>(r);
    return -1;
}

bool EqpParseCode(const CString& text, int& code)
{
    // The range is that of the format, not of the open file, so the caller still has to compare
    // the code with the entry count.
    return plat::ParseIntInRange(text, 0, kEqpMaxItems, code);
}

CString EqpCodeRefusal()
{
    return plat::IntegerRangeText(0, kEqpMaxItems);
}

BOOL UsesFakeIcon(const EFile& efile, int index)
{
    if (!efile.entries || index < 0 || index >= efile.count)
        return FALSE;
    const SEqp& e = efile.entries[index];
    CString def = e.GetIcon(0);
    def.MakeUpper();
    if (!def.IsEmpty() && theIconKeep.Contains(def))
        return TRUE;
    // Icons reading A, B, B, A over the sets lead to two lookups, A and B: the third repeats the
    // set before it and the fourth the default.
    CString previous = def;
    for (int s = 1; s < kEqpIconSets; ++s) {
        CString icon = e.GetIcon(s);
        icon.MakeUpper();
        const bool skip = icon.IsEmpty() || icon == def || icon == previous;
        previous = icon;
        if (!skip && theIconKeep.Contains(icon))
            return TRUE;
    }
    return FALSE;
}

CString EqpClearBlockedText(BOOL gameLoaded, BOOL isScenario)
{
    if (!gameLoaded)
        return CString();
    return FormatStr("Cannot unload efile while %s is loaded\n", isScenario ? "a scenario" : "a save-game");
}

namespace {

EqpGlobalChangesFn g_globalChanges = nullptr;

} // namespace

EqpGlobalChangesFn InstallEqpGlobalChanges(EqpGlobalChangesFn fn)
{
    // The former handler goes back to the caller, who can install it again later.
    return std::exchange(g_globalChanges, fn);
}

EqpGlobalChangesFn GetEqpGlobalChanges()
{
    return g_globalChanges;
}
