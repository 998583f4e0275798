// The commands on the unit-name table of a game: clean out unused names, remove all, and the
// round trip through an editable text file ("<game>_names.log") of "number; name; comment"
// lines.
#include "data/CGame.h"

#include "core/AppServices.h"
#include "core/CSet.h"
#include "core/DelimitedText.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/FileGUI.h"
#include "data/GameLinks.h"
#include "data/GameTexts.h"
#include "data/SEqp.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

bool HasNameTable(const CGame& g)
{
    return g.unitNames.size() > 1;
}

// Lines of a text file, each without its line end; a last line without one is a line too.
std::vector<std::string> ReadLines(FILE* f)
{
    std::vector<std::string> lines;
    std::string line;
    bool any = false;
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(std::move(line));
            line.clear();
            any = false;
        } else {
            line += static_cast<char>(c);
            any = true;
        }
    }
    if (any) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

int CGame::CleanUnitNames()
{
    if (!HasNameTable(*this)) {
        MsgInfo(" No unit names to clean \n");
        return 0;
    }
    if (!MsgYesNo("Will remove all unassigned unit's names....\nAre you sure you want to continue ?\n"))
        return 0;

    CUnitsInUseScope inUse(this);
    const std::vector<CString> old = std::move(unitNames);
    unitNames.assign(1, CString("No name"));
    nameCount = 1;
    for (int i = 1; i <= unitCount; ++i) {
        CUnit& u = units[i];
        if (!u.HasCustomName() || u.nameIndex == 0)
            continue;
        const CString name = u.nameIndex < old.size() ? old[u.nameIndex] : CString();
        const int idx = CGameUnits::AddName(name);
        // A unit whose name is empty or lies past the old table would keep an index into the
        // new table that names another unit's entry: it shows its equipment name instead.
        if (idx != 0)
            u.SetNameIndex(idx);
        else
            u.ClearName();
    }
    nameCount = static_cast<uint16_t>(unitNames.size());

    const int cleaned = static_cast<int>(old.size()) - static_cast<int>(unitNames.size());
    if (cleaned < 1) {
        MsgInfo(" None unused name found. Nothing to clean \n");
    } else {
        MsgInfo(" Cleaned %d unused names \n", cleaned);
        SetModified(1);
        InvalidateOtherViews(FALSE);
    }
    return 1;
}

int CGame::RemoveAllUnitNames()
{
    if (!HasNameTable(*this)) {
        MsgInfo(" No unit names to remove \n");
        return 0;
    }
    if (!MsgYesNo("Will remove all unit's names....\nAre you sure you want to continue ?\n"))
        return 0;
    unitNames.assign(1, CString("No name"));
    nameCount = 1;
    for (int i = 1; i <= unitCount; ++i)
        units[i].ClearName();
    modified = 1;
    if (IDocHost* doc = GetDocHost())
        doc->SetModifiedFlag(TRUE);
    return 1;
}

CString CGame::UnitNamesFilePath() const
{
    return SplitPath(path, 4) + "_names.log";
}

void CGame::ExportUnitNames(BOOL report)
{
    const CString file = UnitNamesFilePath();
    // The file is the one the user edits by hand for the import: it is replaced only when the
    // user says so.
    if (plat::PathExists(file) && !MsgYesNo("%s already exists.\nDo you want to replace it?", file.GetString()))
        return;
    if (!HasNameTable(*this))
        MsgInfo(" No unit names to export \nA blank log file will be created with just the headers to edit "
                "manually ");

    plat::CAtomicFile out;
    if (!out.Open(file, "wb")) {
        MsgError(" Could not create export file \n");
        return;
    }
    CString text;
    text += "UnitNumber; NewName(leave empty to remove name); comment\n\n";
    text += "only lines starting with a number (no spaces or tabs) are meaningful\n";
    text += "lines starting with text are ignored\n";
    text += "UnitNumber must be the global unit number not the player unit's number\n";
    text += "if you need to add units, can add lines or insert, no need for unit's numbers to be sorted\n";
    text += "NewName can be empty or single space to remove unit's name\n\n";

    CUnitsInUseScope inUse(this);
    for (int i = 1; i <= unitCount; ++i) {
        const CUnit& u = units[i];
        if (!u.HasCustomName())
            continue;
        CString label, eqpName, comment, line;
        u.GetShortLabel(label, FALSE);
        u.GetEqpName(eqpName, kEqpKindEquipment);
        const int cls = u.GetClass(kEqpKindEquipment);
        const char* abbrev = cls >= 0 && cls < kEqpClassCount ? EqpClassAbbrev[cls] : "";
        const CString country = CurrentTexts ? CurrentTexts->GetCountryName(u.country) : CString();
        comment.Format("%s Side:%d%s * E:%d %s - %s %s", label.GetString(), u.side, u.leader ? " +L" : "",
                       u.eqpCode, eqpName.GetString(), abbrev, country.GetString());
        // A name holding a ';' goes between quotes, which the import takes whole.
        line.Format("%d; %s; %s \n", i, CsvField(NameEntry(u.nameIndex)).GetString(), comment.GetString());
        // The import reads the file in text mode, where a Ctrl-Z would end it at this line.
        line.Remove('\x1A');
        text += line;
    }
    const bool ok = std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), out.fp()) ==
                        static_cast<size_t>(text.GetLength()) &&
                    out.Commit();
    if (!ok) {
        out.Abort();
        MsgError(" Could not create export file \n");
        return;
    }
    if (report &&
        MsgYesNo("Names exported succesfully to: \n%s\n  DO you want to edit it now ? \n", file.GetString()))
        ShowTextFile(file, FALSE);
}

void CGame::ImportUnitNames(BOOL report)
{
    const CString file = UnitNamesFilePath();
    FILE* f = plat::FOpen(file, "rt");
    if (!f) {
        MsgError(" Could not find file: \n%s \n to import names\n", file.GetString());
        return;
    }
    const std::vector<std::string> lines = ReadLines(f);
    std::fclose(f);

    // What the names are now, to tell an import that changed nothing.
    const std::vector<CString> namesBefore = unitNames;
    std::vector<std::pair<uint16_t, uint16_t>> unitsBefore;
    for (int i = 1; i <= unitCount; ++i)
        unitsBefore.emplace_back(units[i].nameIndex,
                                 static_cast<uint16_t>(units[i].flagsA & (kUnitA_Named | kUnitA_Named2)));

    CUnitsInUseScope inUse(this);
    for (const std::string& line : lines) {
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0])))
            continue;
        const std::vector<CString> fields = SplitCsvLine(line);
        const int number = std::atoi(fields[0].GetString());
        // Only the game's own units: a number past the unit count names no unit of this game.
        if (number < 1 || number > kMaxUnits || number > unitCount)
            continue;
        CString name;
        if (fields.size() > 1) {
            name = fields[1];
            name.TrimLeft(" \t");
        }
        CUnit& u = units[number];
        if (name.IsEmpty()) {
            u.ClearName();
            continue;
        }
        const bool ownEntry = u.HasCustomName() && u.nameIndex != 0 && u.nameIndex < unitNames.size();
        bool shared = false;
        if (ownEntry)
            for (int j = 1; j <= unitCount && !shared; ++j)
                shared = j != number && units[j].HasCustomName() && units[j].nameIndex == u.nameIndex;
        if (ownEntry && !shared) {
            unitNames[u.nameIndex] = name;
        } else {
            // The entry is another unit's too: this unit gets an entry of its own rather than
            // renaming the others with it.
            const int idx = CGameUnits::AddName(name);
            if (idx > 0)
                u.SetNameIndex(idx);
        }
    }
    nameCount = static_cast<uint16_t>(unitNames.size());

    bool changed = unitNames != namesBefore;
    for (int i = 1; i <= unitCount && !changed; ++i)
        changed = unitsBefore[static_cast<size_t>(i - 1)] !=
                  std::make_pair(units[i].nameIndex,
                                 static_cast<uint16_t>(units[i].flagsA & (kUnitA_Named | kUnitA_Named2)));
    if (!changed) {
        // A file that names every unit as it is named already (or no unit at all) leaves the game
        // as it was: not modified, and the user is told so even when OK-only boxes are skipped,
        // since nothing else would show that the command ran.
        if (report)
            MsgInfo("No unit name changed from:\n%s\n", file.GetString());
        return;
    }
    if (report && !(theSettings.Options2 & kOpt2SkipOKs))
        MsgInfo("Names imported succesfully from:\n%s\n", file.GetString());
    SetModified(1);
}
