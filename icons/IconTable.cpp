/*
 * Joins the icon libraries' directory with text descriptions and usage counts, filters the result
 * into sorted rows, and writes edited descriptions back to one file per library. LoadTable fills
 * the map, FillRows copies matching records out of it, and SetRowTexts puts edits back and notes
 * the icon name. The save functions use those noted names to decide which libraries to write, and
 * MarkSaved drops them once a file is written. Typed filter texts must go through Prepare first,
 * because matching expects upper case.
 */
#include "IconTable.h"

#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/DelimitedText.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "core/ValueExpr.h"
#include "data/FileEQP.h"
#include "icons/CDat2.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>

// The trailing space belongs to the marker. IconDescriptionLine compares the whole text before
// trimming it, so a placeholder without that space would be saved as a real description.
const char kNoTextFound[] = "# no text found ";

const char* const kIconTableHeadings[kIconTableColumns] = {
    " Icon  ",  "S",         "Used",      " Description / Equipment ", " Color   ",
    " Type   ", " Country ", " Chassis ", " Style / Family ",
};

void SIconTableFilter::Prepare()
{
    name.MakeUpper();
    for (CString& t : texts)
        t.MakeUpper();
    // Typing tank$ heavy$$ gives the terms TANK and, with its leading space, HEAVY; the empty
    // pieces are dropped. Old terms go first, so calling Prepare again does not double them.
    terms.clear();
    int start = 0;
    const CString& d = texts[0];
    while (start <= d.GetLength()) {
        int dollar = d.Find('$', start);
        if (dollar < 0)
            dollar = d.GetLength();
        CString piece = d.Mid(start, dollar - start);
        if (!piece.IsEmpty())
            terms.push_back(piece);
        start = dollar + 1;
    }
}

void SIconTableFilter::Clear()
{
    name.Empty();
    usage.Empty();
    for (CString& t : texts)
        t.Empty();
    terms.clear();
}

CString SIconRow::Column(int column) const
{
    switch (column) {
    case 0: return name;
    case 1: return CString(rec.mark == 'E' ? "E" : " ");
    case 2: return IconUsedText(rec.count, name);
    default: return column >= 3 && column < kIconTableColumns ? rec.texts[column - 3] : CString();
    }
}

CString IconUsedText(int count, const CString& name)
{
    return FormatStr("%d%s", count, name.GetLength() > 6 ? " [>5]" : "");
}

namespace {

// "{}" empty, "!" not empty, else the text (upper case, trimmed) holds the term.
bool TextPasses(const CString& term, const CString& text)
{
    // Both special terms test the text untrimmed, so a text of blanks counts as not empty. The
    // term has to arrive in upper case, because only the text is converted below.
    if (term == "{}")
        return text.IsEmpty();
    if (term == "!")
        return !text.IsEmpty();
    return UpperTrimmed(text).Find(term) >= 0;
}

} // namespace

// Every test has to pass, so the first failure rejects the row. The name is searched as stored,
// without conversion, so it has to be upper case to match a prepared filter.
BOOL IconRowPasses(const CString& name, const SIconCSV& rec, const SIconTableFilter& f)
{
    if (f.source == 1 && rec.mark != 'E')
        return FALSE;
    if (f.source == 2 && rec.mark == 'E')
        return FALSE;
    for (CString term : f.terms) {
        term.Trim();
        if (!TextPasses(term, rec.texts[0]))
            return FALSE;
    }
    if (!f.name.IsEmpty()) {
        if (f.name == "{}" ? !name.IsEmpty() : name.Find(f.name) < 0)
            return FALSE;
    }
    // Starts at 1 because texts[0] was already tested through its terms.
    for (int i = 1; i < kIconTextCount; ++i)
        if (!f.texts[i].IsEmpty() && !TextPasses(f.texts[i], rec.texts[i]))
            return FALSE;
    return TestValueCond(f.usage, rec.count) ? TRUE : FALSE;
}

CString IconDescriptionLine(const SIconRow& row)
{
    // The name and each text end in ';' even when empty, so the fields keep their places: an icon
    // T34 with the placeholder and no other texts gives T34;;;;;;; with seven separators.
    CString line = UpperTrimmed(SplitPath(row.name, 1)) + ";";
    for (int i = 0; i < kIconTextCount; ++i) {
        CString t = row.rec.texts[i];
        // The placeholder is no description: saving it would make it one.
        if (i == 0 && t == kNoTextFound)
            t.Empty();
        // The reader knows no quoting and ends a text at ';', '|' or a tab: typed ones are
        // written as ','.
        line += PlainField(t.Trim(), ";|\t", ',');
        line += ';';
    }
    return line;
}

int CIconTable::LoadTable()
{
    LoadIconDescriptions(&map);
    for (const auto& [key, entry] : theIconLib.GetDirectory()) {
        // try_emplace leaves an existing record alone, so a description read above survives and
        // only a new record gets the placeholder. Described names missing from the directory stay
        // in the map, where ReportIconOrphans can find them.
        auto [it, added] = map.try_emplace(CString(key));
        if (added)
            it->second.texts[0] = kNoTextFound;
        it->second.mark = entry.archive == kDatMain ? 'E' : ' ';
    }
    if (theFileEQP.HasEntries()) {
        std::map<CString, int> counts;
        CountIconUses(&counts);
        for (const auto& [name, count] : counts) {
            // FindIcon receives a modifiable copy, and whatever name it leaves there is the key
            // that gets the count. Names it does not find are skipped, so no record is made for
            // them.
            CString found = name;
            if (theIconLib.FindIcon(found, TRUE))
                map[found].count = count;
        }
    } else {
        MsgNotice("No efile is loaded, so cannot figure how many times each icon is used");
    }
    return theIconLib.GetIconCount();
}

std::vector<SIconRow> CIconTable::FillRows(const SIconTableFilter& filter)
{
    std::vector<SIconRow> rows;
    // Walks the directory and not the map, so descriptions without an icon never become rows. The
    // record and mark are set up again here, which covers icons that joined the directory after
    // LoadTable.
    for (const auto& [key, entry] : theIconLib.GetDirectory()) {
        const CString name(key);
        auto [it, added] = map.try_emplace(name);
        if (added)
            it->second.texts[0] = kNoTextFound;
        it->second.mark = entry.archive == kDatMain ? 'E' : ' ';
        if (IconRowPasses(name, it->second, filter))
            rows.push_back(SIconRow{name, it->second});
    }
    std::sort(rows.begin(), rows.end(), [](const SIconRow& a, const SIconRow& b) { return a.name < b.name; });
    return rows;
}

void CIconTable::SetRowTexts(const CString& name, const CString values[kIconTextCount])
{
    // Makes a record if the name has none. Rows from FillRows are copies, so changing one does not
    // change the map.
    SIconCSV& rec = map[name];
    for (int i = 0; i < kIconTextCount; ++i)
        rec.texts[i] = values[i];
    edited.insert(name);
    modified = 1;
}

int CIconTable::SourceOf(const CString& name) const
{
    const auto it = map.find(name);
    return it != map.end() && it->second.mark == 'E' ? 1 : 2;
}

bool CIconTable::HasEditsIn(int source) const
{
    for (const CString& name : edited)
        if (SourceOf(name) == source)
            return true;
    return false;
}

void CIconTable::MarkSaved(int source)
{
    // erase returns the next element, so the loop header must not step as well; incrementing an
    // erased iterator is undefined.
    for (auto it = edited.begin(); it != edited.end();)
        it = SourceOf(*it) == source ? edited.erase(it) : std::next(it);
    modified = edited.empty() ? 0 : 1;
}

CString ProposedDescriptionFile(int* source)
{
    const CString& efolder = theSettings.EFileFolder;
    // The folder is joined to the file name with nothing between, so EFileFolder has to end in its
    // separator, and it has to equal the folder part of the library's path.
    const BOOL local =
        !theIconLib.GetSecondPath().IsEmpty() && SplitPath(theIconLib.GetSecondPath(), 0) == efolder;
    if (source)
        *source = local ? 2 : 1;
    return efolder + (local ? "HalvIconsLoc.csv" : "EquipIcons.csv");
}

CString DescriptionFileFor(int source)
{
    int proposedSource = 1;
    const CString proposed = ProposedDescriptionFile(&proposedSource);
    if (source == proposedSource)
        return proposed;
    if (source == 1)
        return theSettings.EFileFolder + "EquipIcons.csv";
    // Reached for source 2 when the second library lies outside the equipment folder or has no
    // path; an empty base falls back to the fixed name.
    const CString base = SplitPath(theIconLib.GetSecondPath(), 4);
    return base.IsEmpty() ? theSettings.EFileFolder + "HalvIconsLoc.csv" : base + ".csv";
}

CString BackupIconFile(const CString& path)
{
    if (path.IsEmpty() || !plat::FileExists(path))
        return CString();
    CString backup = path + "bak";
    while (plat::FileExists(backup))
        backup += "bak";
    return plat::CopyFile(path, backup, true) ? backup : CString();
}

BOOL WriteIconDescriptions(const CString& path, const std::vector<SIconRow>& rows)
{
    plat::CAtomicFile out;
    if (!out.Open(path, "wt"))
        return FALSE;
    std::fprintf(out.fp(), "%s\n", kIconCsvHeader);
    for (const SIconRow& row : rows)
        std::fprintf(out.fp(), "%s\n", IconDescriptionLine(row).GetString());
    return out.Commit() ? TRUE : FALSE;
}

namespace {

// The libraries a save writes: the proposed one first, then the other when it holds edits;
// the proposed one is left out when only the other holds edits.
std::vector<int> SourcesToSave(const CIconTable& table)
{
    int proposed = 1;
    ProposedDescriptionFile(&proposed);
    const int other = 3 - proposed;
    std::vector<int> sources;
    // No edits at all, or edits in the proposed library, put the proposed one in. The list is
    // therefore never empty, which AskSaveIconDescriptions relies on when it calls front.
    if (table.HasEditsIn(proposed) || !table.HasEditsIn(other))
        sources.push_back(proposed);
    if (table.HasEditsIn(other))
        sources.push_back(other);
    return sources;
}

// One library's descriptions with their questions: 1 written, 0 stopped, -1 failed.
int SaveLibraryDescriptions(CIconTable& table, SIconTableFilter& filter, int source, std::vector<SIconRow>* rows)
{
    const CString proposed = DescriptionFileFor(source);
    if (!MsgYesNo(" Will create %s \n(or any other file you prefer)\n with the icons descriptions that you have "
                  "edited\n %s\n Do you want to create/update that new CSV ?  ",
                  proposed.GetString(),
                  source == 1 ? "Only icons marked as 'E' will be included"
                              : "Only icons not marked as 'E' will be included"))
        return 0;
    plat::FilePickRequest req;
    req.path = proposed;
    req.title = "Save file as ";
    req.filter = "As Excel CSV |*.csv|As text |*.txt|";
    req.open = false;
    const CString chosen = plat::UiHost().PickFile(req);
    if (chosen.IsEmpty())
        return 0;
    // The backup is of the file about to be replaced, whichever the user chose.
    if (MsgYesNo("Do you want to back up current file ?\n%s ", chosen.GetString()))
        BackupIconFile(chosen);
    // Emptying the filter makes the file hold every icon of the library, not just the rows on
    // screen. This waits until the questions are answered, so stopping leaves the caller's filter
    // as it was.
    filter.Clear();
    filter.source = source;
    std::vector<SIconRow> written = table.FillRows(filter);
    const BOOL ok = WriteIconDescriptions(chosen, written);
    // Handed over even when the write failed, because the caller's filter has already changed to
    // match these rows.
    if (rows)
        rows->insert(rows->end(), written.begin(), written.end());
    if (!ok) {
        // Returns ahead of MarkSaved, so the edits still count as unsaved.
        MsgErrorCreating(chosen);
        return -1;
    }
    table.MarkSaved(source);
    MsgInfo("Icons descriptions saved as\n%s\n", chosen.GetString());
    return 1;
}

} // namespace

int SaveIconDescriptions(CIconTable& table, SIconTableFilter& filter, std::vector<SIconRow>* rows)
{
    if (rows)
        rows->clear();
    int result = 0, written = 0;
    for (const int source : SourcesToSave(table)) {
        const int r = SaveLibraryDescriptions(table, filter, source, rows);
        // A failure sticks: if the first library fails and the second is written, the result is
        // still -1.
        if (r < 0)
            result = -1;
        else if (r > 0 && result == 0)
            result = 1;
        written += r > 0;
    }
    if (written > 1)
        filter.source = 0; // the table shows both libraries written
    return result;
}

BOOL AskSaveIconDescriptions(CIconTable& table, SIconTableFilter& filter, std::vector<SIconRow>* rows)
{
    if (!table.modified)
        return TRUE;
    const CString proposed = DescriptionFileFor(SourcesToSave(table).front());
    if (MsgYesNo("%s\nIS modified\nSave changes ?", proposed.GetString()))
        return SaveIconDescriptions(table, filter, rows) > 0;
    return TRUE;
}

int ReportIconOrphans(const IconDescMap& map)
{
    const CString path = theSettings.LogFolder + "Icons_not_inDat.txt";
    // Written whole through the atomic writer, and only when it lists something.
    plat::CAtomicFile file;
    if (!file.Open(path, "wt"))
        return -1;
    FILE* f = file.fp();
    std::fputs("Icons without text entries\n", f);
    // The heading is not counted, so zero means every described icon was found and the new file is
    // dropped.
    int lines = 0;
    for (const auto& [name, rec] : map) {
        CString found = name;
        if (theIconLib.FindIcon(found, TRUE))
            continue;
        std::fprintf(f, "%s;%s; %s; %s; %s; %s; %s\n", name.GetString(), rec.texts[0].GetString(),
                     rec.texts[1].GetString(), rec.texts[2].GetString(), rec.texts[3].GetString(),
                     rec.texts[4].GetString(), rec.texts[5].GetString());
        ++lines;
    }
    if (lines > 0) {
        if (!file.Commit())
            return -1;
        plat::UiHost().ShellOpen(path);
    } else {
        // The program's own report of an earlier run would say what is no longer so.
        file.Abort();
        plat::DeleteFile(path);
        MsgInfo("All items found");
    }
    return lines;
}

CString PreselectIconName(int eqpCode, const CString& given)
{
    if (eqpCode == 0 || !theFileEQP.HasEntries() || theFileEQP.count == 0)
        return CString();
    // A given name wins over the equipment's own icon, yet it still needs a nonzero code and
    // loaded equipment to get this far. FindIcon works on name itself, so the spelling it leaves
    // is returned.
    CString name = given.IsEmpty() ? CDat2::EquipmentIconName(eqpCode) : given;
    if (name.IsEmpty() || !theIconLib.FindIcon(name, TRUE))
        return CString();
    return name;
}
