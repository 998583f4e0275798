/*
 * Changes the icon names of many items from a text table, either by item code or by replacing one
 * name with another. Both importers read all lines first, split each with Fields and write through
 * StoreIconName, whose result decides whether the e-file is marked modified. A table that cannot
 * be opened ends the import with -1 before any item is touched.
 */
#include "equipment/EqpIconTables.h"

#include "core/MsgBox.h"
#include "data/EFile.h"
#include "data/SEqp.h"
#include "equipment/EqpEntryZero.h"
#include "equipment/EqpTextLines.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

// The non-empty runs between separators, as the game's own table readers split them, without
// the blanks and tabs around them: tables are written "old ; new", and no icon name holds a blank.
std::vector<CString> Fields(const CString& line)
{
    std::vector<CString> out;
    int start = 0;
    // Tokenize swallows runs of separators, but the trim comes after the split, so a blank field
    // survives as an empty one: "12;;A" gives two fields, "12; ;A" three. That lets a table pass
    // over one set without shifting the sets after it.
    while (start >= 0 && start < line.GetLength()) {
        CString token = line.Tokenize(";", start);
        if (start < 0 && token.IsEmpty())
            break;
        token.Trim(" \t\r\n");
        out.push_back(token);
    }
    return out;
}

} // namespace

bool StoreIconName(char* slot, CString name)
{
    name.MakeUpper();
    char field[kEqpIconChars] = {};
    std::memcpy(field, name.GetString(), static_cast<size_t>(std::min(name.GetLength(), 6)));
    // The whole slot is compared, so stray bytes behind a matching name count as a change and are
    // zeroed.
    if (std::memcmp(slot, field, kEqpIconChars) == 0)
        return false;
    std::memcpy(slot, field, kEqpIconChars);
    return true;
}

BOOL ParseIconSetLine(const CString& line, SIconSetLine& out)
{
    out = SIconSetLine();
    if (line.IsEmpty() || line[0] == '*')
        return FALSE;
    const std::vector<CString> fields = Fields(line);
    if (fields.empty())
        return FALSE;
    CString code = fields[0];
    code.Trim();
    // "E:12", "E12", ":12" and "12" all come down to 12. The digit test below then refuses a
    // heading, which atoi would turn into item 0, and a negative code such as "-3".
    if (!code.IsEmpty() && (code[0] == 'E' || code[0] == 'e'))
        code = code.Mid(1);
    if (!code.IsEmpty() && code[0] == ':')
        code = code.Mid(1);
    if (code.IsEmpty() || !std::isdigit(static_cast<unsigned char>(code[0])))
        return FALSE;
    out.code = std::atoi(code.GetString());
    // Field k fills set k - 1, and fields past the fourth name are ignored. With "12;TIG;TIGW;*;J"
    // sets 0 and 1 are given and the star ends the line before J.
    for (size_t k = 1; k < fields.size() && k <= 4; ++k) {
        CString name = fields[k];
        if (name.Find('*') >= 0)
            break;
        name.Trim();
        out.given[k - 1] = TRUE;
        out.names[k - 1] = name.Left(6);
        out.names[k - 1].MakeUpper();
    }
    return TRUE;
}

int ImportIconSets(EFile& efile, const CString& path)
{
    std::vector<CString> lines;
    if (!ReadTextLines(path, lines)) {
        MsgNotice("%s not found!", path.GetString());
        return -1;
    }
    int stored = 0;
    bool changed = false;
    for (const CString& line : lines) {
        SIconSetLine parsed;
        if (!ParseIconSetLine(line, parsed) || parsed.code < 0 || parsed.code >= efile.count ||
            !efile.entries || EqpRefusesEntry0(parsed.code, EEqpEntry0Use::BulkChange))
            continue;
        SEqp& e = efile.entries[parsed.code];
        // StoreIconName stands to the left of || so that it still runs for the later sets once an
        // earlier one has changed.
        for (int set = 0; set < 4; ++set)
            if (parsed.given[set] && !parsed.names[set].IsEmpty())
                changed = StoreIconName(e.IconField(set), parsed.names[set]) || changed;
        if (parsed.given[0] && !parsed.names[0].IsEmpty())
            ++stored;
    }
    // Any name changed marks the file, a snow or desert icon alone too.
    if (changed)
        efile.SetModified(1);
    return stored;
}

BOOL ReadIconReplaceTable(const CString& path, std::map<CString, CString>& table)
{
    table.clear();
    std::vector<CString> lines;
    if (!ReadTextLines(path, lines))
        return FALSE;
    for (const CString& line : lines) {
        if (line.IsEmpty() || line[0] == '*')
            continue;
        const std::vector<CString> fields = Fields(line);
        // A line with one name names no replacement.
        if (fields.size() < 2)
            continue;
        CString from = fields[0], to = fields[1];
        if (from.IsEmpty() || to.IsEmpty())
            continue;
        from.MakeUpper();
        to.MakeUpper();
        table.emplace(from, to);
    }
    return TRUE;
}

int ReplaceIconsFromTable(EFile& efile, const CString& path)
{
    std::map<CString, CString> table;
    if (!ReadIconReplaceTable(path, table)) {
        MsgNotice("%s not found!", path.GetString());
        return -1;
    }
    int replaced = 0;
    // Having no items is a result of 0; -1 is kept for a table that cannot be opened.
    if (!efile.entries)
        return 0;
    for (int i = 0; i < efile.count; ++i) {
        if (EqpRefusesEntry0(i, EEqpEntry0Use::BulkChange))
            continue;
        SEqp& e = efile.entries[i];
        for (int set = 0; set < 4; ++set) {
            CString name = e.GetIcon(set);
            name.MakeUpper();
            // Each slot is looked up once and its new name is not looked up again: with "A;B" and
            // "B;C" an A becomes B, not C, and "A;B" with "B;A" swaps the two.
            const auto it = table.find(name);
            if (it == table.end())
                continue;
            // A match is counted even if the slot already held the new name, but only changed
            // bytes mark the file.
            if (StoreIconName(e.IconField(set), it->second))
                efile.SetModified(1);
            ++replaced;
        }
    }
    return replaced;
}
