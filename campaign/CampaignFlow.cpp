/*
 * Gathers a campaign's slots into a list in memory, turns that list into a report, and separately
 * marks the campaign's scenario files as hidden. BuildCampaignScenarioList fills
 * CampaignScenarioList, reading each normal slot through FillScnInfoFromScenario and each choice
 * slot from its .xsch file. CampaignFlowReportText takes its rows from that shared list and opens
 * no scenario file, so the list must first be built for the same campaign, as
 * ReportCurrentCampaignFlow does. HideCampaignScenarios doesn't use the list: it works from the
 * campaign's own slot table and rewrites files on disk.
 */
#include "campaign/CampaignFlow.h"

#include "app/CAppDoc.h"
#include "app/FileSelect.h"
#include "core/CSet.h"
#include "core/DelimitedText.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CampSlotScenario.h"
#include "data/FileCAM.h"
#include "data/FileChoice.h"
#include "data/ScenarioTitle.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

// A record's index is its slot number, because the builder adds exactly one record per entry, even
// for a slot whose file is missing.
std::vector<camScnInfo> CampaignScenarioList;

namespace {

// Reads n bytes at offset of an open file; false when the file ends before.
bool ReadAt(FILE* fp, long offset, void* out, size_t n)
{
    // A short read may already have overwritten part of out, so the buffer counts only after a
    // true result.
    return std::fseek(fp, offset, SEEK_SET) == 0 && std::fread(out, 1, n, fp) == n;
}

// The low byte comes first whatever the host's byte order: bytes 2C 01 give 0x012C, which is 300.
// Callers that need a signed value cast the result to int16_t.
uint16_t U16(const uint8_t* b)
{
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

CString MonthText(int month)
{
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? CString(kMonths[month - 1]) : CString("???");
}

bool FileThere(const CString& path)
{
    return plat::FileExists(path.GetString());
}

// Texts from the files go into the report's markup escaped.
CString Html(const CString& s)
{
    // Each source character is handled once and the result goes to a separate string, so the "&"
    // of an inserted "&lt;" is not escaped again.
    CString out;
    for (int i = 0; i < s.GetLength(); ++i) {
        switch (s[i]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += s[i]; break;
        }
    }
    return out;
}

} // namespace

CString OutcomeText(int next)
{
    if (next == 255)
        return "Ls";
    if (next == 254)
        return "Win";
    return FormatStr("%d", next);
}

// The caller sets info->file first, and folder must end with its separator because the two are
// joined directly. A missing map file still gives TRUE, since date and title have been filled in
// by then.
BOOL FillScnInfoFromScenario(camScnInfo* info, CString folder)
{
    if (!info || info->isChoice)
        return FALSE;
    // The extension alone selects the layout: the offsets of the date and of the map name differ
    // between .scn and the other format.
    const bool scn = GetExtLower(info->file) == ".scn";
    FILE* fp = plat::FOpen((folder + info->file).GetString(), "rb");
    if (!fp) {
        info->map = "Scn not found";
        info->title = "not set";
        return FALSE;
    }
    uint8_t date[6] = {};
    char mapField[20] = {};
    // Both fields must be read in full. A .scn therefore needs at least 11230 bytes (11210 + 20);
    // a shorter file is reported with the same texts as a missing one.
    const bool ok =
        ReadAt(fp, scn ? 8 : 819, date, sizeof date) && ReadAt(fp, scn ? 11210 : 67, mapField, 20);
    std::fclose(fp);
    if (!ok) {
        info->map = "Scn not found";
        info->title = "not set";
        return FALSE;
    }
    // Day, month and year are 16-bit words in that order. They are taken as signed, so FF FF is -1
    // and not 65535; a year of -1 means the year before BaseYear.
    const int day = static_cast<int16_t>(U16(date));
    const int month = static_cast<int16_t>(U16(date + 2));
    const int year = static_cast<int16_t>(U16(date + 4));
    info->date = FormatStr("%3s %2d, %4d", MonthText(month).GetString(), day, theSettings.BaseYear + year);
    info->map = StoredBaseName(FieldText(mapField, sizeof mapField));
    info->title = ReadScenarioTitle(info->file, folder);
    if (info->title.IsEmpty())
        info->title = "Title not found!";
    // A .scn leads to its picture through the map file, looked for in the scenario's folder, then
    // MAPFILES, then MAP. The last path is not tested here; opening it decides.
    if (scn) {
        CString mapFile = folder + info->map + ".map";
        if (!FileThere(mapFile))
            mapFile =
                FormatStr("%sMAPFILES/%s.map", theSettings.GameFolder.GetString(), info->map.GetString());
        if (!FileThere(mapFile))
            mapFile = FormatStr("%sMAP/%s.map", theSettings.GameFolder.GetString(), info->map.GetString());
        // Without a map name the path would end in a bare ".map", so nothing is opened and the
        // slot is handled as having no map file.
        FILE* mf = info->map.IsEmpty() ? nullptr : plat::FOpen(mapFile.GetString(), "rb");
        uint8_t number[2] = {};
        const bool read = mf && std::fread(number, 1, 2, mf) == 2;
        if (mf)
            std::fclose(mf);
        if (!read) {
            info->map = "Mapfile not found";
            return TRUE;
        }
        // The first two bytes of the map file are its number, and the picture is looked up by that
        // number as text: bytes 0C 00 ask for "12".
        info->picture = FindMapPicture(FormatStr("%d", static_cast<int16_t>(U16(number))), FALSE, FALSE);
    } else if (!info->map.IsEmpty()) {
        // In the other format the stored map name itself is the key for the picture, so no map
        // file is opened.
        info->picture = FindMapPicture(info->map, FALSE, FALSE);
    }
    info->hasPicture = !info->picture.IsEmpty();
    return TRUE;
}

// The records and rows are filled in step, so rows[i] and CampaignScenarioList[i] describe the
// same slot. When work is given, it holds the last slot's record afterwards.
void BuildCampaignScenarioList(FileCAM* cam, camScnInfo* work, std::vector<SCampListRow>* rows)
{
    if (!cam)
        cam = &theCampaign;
    CampaignScenarioList.clear();
    if (rows)
        rows->clear();
    camScnInfo local;
    if (!work)
        work = &local;
    const CString folder = cam->Folder();
    for (int i = 0; i < cam->EntryCount(); ++i) {
        const SCamScenario& e = cam->scenario[i];
        // Every slot's record starts empty: nothing of the slot before carries over.
        *work = camScnInfo{};
        camScnInfo& info = *work;
        info.isChoice = (e.options & kCamOptChoice) ? TRUE : FALSE;
        const CString name = StoredBaseName(FieldText(e.name, sizeof e.name));
        SCampListRow row;
        row.cells[0] = FormatStr("%d", i);
        if (info.isChoice) {
            info.file = name + ".xsch";
            FileChoice choice;
            // A choice file that is unnamed or won't load still yields a record and a row, with
            // the plain title set in the else branch, so slot numbers stay aligned.
            if (!name.IsEmpty() && choice.Load(folder + info.file)) {
                info.title = FormatStr("%d Choices  ", static_cast<int>(choice.choices.size()));
                info.date = "Goto: ";
                int j = 0;
                // For choices leading to slots 5 and 9, text gets the lines "01 : ... goto #005"
                // and "02 : ... goto #009", and date becomes "Goto: #5, #9, ".
                for (const SChoice& c : choice.choices) {
                    info.text += FormatStr("%02d : ... goto #%03d\r\n", ++j, c.slot);
                    info.date += FormatStr("#%d, ", c.slot);
                }
                const CString pictureName = FieldText(choice.picture, sizeof choice.picture);
                info.picture = pictureName.IsEmpty() ? CString() : FindMapPicture(pictureName, FALSE, FALSE);
                info.hasPicture = !info.picture.IsEmpty();
                info.map = info.hasPicture ? SplitPath(info.picture, 3) : pictureName;
            } else {
                info.title = "Choice scenario";
            }
            // The remaining cells stay empty for a choice slot, which has neither a date of its
            // own nor the four outcome links.
            row.cells[1] = info.file;
        } else {
            // An .xscn wins over a .scn of the same name. If neither exists, file is left with the
            // .scn path, which the record then shows as the path tried last.
            CString file = folder + name + ".xscn";
            if (!FileThere(file))
                file = folder + name + ".scn";
            // The branch order is fixed: 0 to 3 are BV, V, TV and L. The links are copied before
            // the file test, so a slot with a missing scenario still shows where it leads.
            info.nextBV = e.branch[0].next;
            info.nextV = e.branch[1].next;
            info.nextTV = e.branch[2].next;
            info.nextL = e.branch[3].next;
            if (name.IsEmpty() || !FileThere(file)) {
                info.file = file;
                info.title = "Scenario not found";
            } else {
                info.file = SplitPath(file, 3);
                info.text = StoredBaseName(FieldText(e.text, sizeof e.text)) + ".txt";
                FillScnInfoFromScenario(&info, folder);
            }
            row.cells[1] = info.file;
            row.cells[2] = info.date;
            row.cells[3] = OutcomeText(info.nextBV);
            row.cells[4] = OutcomeText(info.nextV);
            row.cells[5] = OutcomeText(info.nextTV);
            row.cells[6] = OutcomeText(info.nextL);
        }
        // The list takes a copy, so resetting *work for the next slot leaves the stored record
        // intact.
        CampaignScenarioList.push_back(info);
        if (rows)
            rows->push_back(row);
    }
}

// The comparison uses the lower-case extension, so "Flow.HTML" is HTML too, while ".htm" or no
// extension falls through to text.
EFlowReportKind FlowReportKindOf(const CString& path)
{
    const CString ext = GetExtLower(path);
    if (ext == ".html")
        return EFlowReportKind::Html;
    if (ext == ".csv")
        return EFlowReportKind::Csv;
    return EFlowReportKind::Text;
}

std::string CampaignFlowReportText(EFlowReportKind kind, const CString& title, FileCAM* cam)
{
    if (!cam)
        cam = &theCampaign;
    const CString name = SplitPath(cam->path, 1);
    std::string out;
    auto put = [&out](const CString& s) { out.append(s.GetString(), static_cast<size_t>(s.GetLength())); };
    // The smaller of the two counts bounds every loop, so a list built for a shorter campaign is
    // not read past its end.
    const int count = std::min<int>(cam->EntryCount(), static_cast<int>(CampaignScenarioList.size()));
    // Map pictures in the order the slots first name them, with their counts.
    std::vector<std::pair<CString, int>> maps;
    // One map cell per slot is kept for the table rows below. Pictures A, B, A give the cells A,
    // B, A and the summary (A, 2), (B, 1); the linear search keeps the order of first mention.
    std::vector<CString> mapCells(count);
    for (int i = 0; i < count; ++i) {
        const camScnInfo& r = CampaignScenarioList[i];
        mapCells[i] = r.picture.IsEmpty() ? CString() : SplitPath(r.picture, 3);
        auto it =
            std::find_if(maps.begin(), maps.end(), [&](const auto& m) { return m.first == mapCells[i]; });
        if (it == maps.end())
            maps.emplace_back(mapCells[i], 1);
        else
            ++it->second;
    }
    if (kind == EFlowReportKind::Html) {
        put("<html> \n<head> \n<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\n"
            "<meta name=ProgId content=FrontPage.Editor.Document>\n"
            "<title>Tesselkit PG2 - Checking files report</title></head>");
        put("<body link=blue vlink=purple lang=ES>");
        put(FormatStr("<H3 align= CENTER>Campaign: %s * %s</H3>\n", Html(name).GetString(),
                      Html(title).GetString()));
        put("<table border=1 cellspacing=0 cellpadding=2 width=\"99%\" height=\"6\">");
        put("<tr>");
        put(" <td width=\"5%\" height=\"31\" bgcolor=\"#C0C0C0\">Scn #</td>");
        put(" <td width=\"14%\" height=\"31\" bgcolor=\"#C0C0C0\"> File</td>");
        put(" <td width=\"25%\" height=\"31\" bgcolor=\"#C0C0C0\"> Scenario title</td>");
        put(" <td width=\"10%\" height=\"31\" bgcolor=\"#C0C0C0\"> Date</td>");
        // This text passes through FormatStr, so a literal percent sign is written "%%"; the
        // headings put directly keep a single one.
        for (const char* h : {" BV", " V", " TV", " L"})
            put(FormatStr(" <td width=\"4%%\" height=\"31\" align=center bgcolor=\"#C0C0C0\">%s</td>", h));
        put(" <td width=\"15%\" height=\"31\" bgcolor=\"#C0C0C0\"> Map</td>");
        for (int i = 0; i < count; ++i) {
            const camScnInfo& r = CampaignScenarioList[i];
            put("<tr>");
            put(FormatStr(" <td height=\"31\">%d</td>", i));
            put(FormatStr(" <td height=\"31\">%s</td>", Html(r.file).GetString()));
            // The joined cell covers title, date and the four links, so the row still fills nine
            // columns: 2 + 6 + 1.
            if (r.isChoice) {
                put(FormatStr(" <td height=\"31\" colspan=\"6\">%s %s</td>", Html(r.title).GetString(),
                              Html(r.date).GetString()));
            } else {
                put(FormatStr(" <td height=\"31\">%s</td>", Html(r.title).GetString()));
                put(FormatStr(" <td height=\"31\">%s</td>", Html(r.date).GetString()));
                for (int next : {r.nextBV, r.nextV, r.nextTV, r.nextL})
                    put(FormatStr(" <td height=\"31\" align=center>%s</td>", OutcomeText(next).GetString()));
            }
            put(FormatStr(" <td height=\"31\">%s</td>", Html(mapCells[i]).GetString()));
        }
        put("</table>");
        put("<p align=left><b>These are the maps needed&nbsp;&nbsp;:</b><br>");
        for (const auto& [map, n] : maps)
            put(FormatStr("%-20s (%d times)<br>", Html(map).GetString(), n));
        put("</p>");
        put("</body> </html>");
    } else {
        const bool csv = kind == EFlowReportKind::Csv;
        put(FormatStr("Campaign: %s * %s\n", name.GetString(), title.GetString()));
        const char* layout = "%2d %-20s %-50s %-12s  %3s %3s %3s %4s  %-s\n";
        if (csv)
            put("#;File;Scenario;Date;BV;V;TV;L;Map\n");
        else
            put(FormatStr("%2s %-20s %-50s %-12s  %3s %3s %3s %4s  %-s\n", "#", "File", "Scenario", "Date",
                          "BV", "V", "TV", "L", "Map"));
        for (int i = 0; i < count; ++i) {
            const camScnInfo& r = CampaignScenarioList[i];
            if (r.isChoice) {
                // The width 81 equals the columns it replaces: 50 for the title, 1 space, 12 for
                // the date, 2 spaces, and 16 for the links (3+1+3+1+3+1+4). The map column stays
                // aligned.
                put(FormatStr("%2d %-20s %-81s  %-s\n", i, r.file.GetString(), (r.title + r.date).GetString(),
                              mapCells[i].GetString()));
                continue;
            }
            const auto cell = [csv](const CString& text) { return csv ? CsvField(text) : text; };
            // Both formats take the same nine arguments in the same order, so a column added to
            // one must be added to the other. The cut at 50 characters fits the title column of
            // the text layout.
            put(FormatStr(csv ? "%2d;%s;%s;%s;%s;%s;%s;%s;%s\n" : layout, i, cell(r.file).GetString(),
                          cell(r.title.Left(50)).GetString(), cell(r.date).GetString(),
                          OutcomeText(r.nextBV).GetString(), OutcomeText(r.nextV).GetString(),
                          OutcomeText(r.nextTV).GetString(), OutcomeText(r.nextL).GetString(),
                          cell(mapCells[i]).GetString()));
        }
        put("\nSummary of maps needed:\n");
        for (const auto& [map, n] : maps)
            put(FormatStr("%-20s  used %-3d times\n", map.GetString(), n));
    }
    // Written in text mode: every line end is CR LF on disk.
    std::string crlf;
    crlf.reserve(out.size() + out.size() / 16);
    // The caller writes the result as raw bytes, so line ends are expanded here: "a\nb" grows from
    // 3 bytes to 4.
    for (char c : out) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return crlf;
}

BOOL WriteCampaignFlowReport(CString title, FileCAM* cam)
{
    if (!cam)
        cam = &theCampaign;
    const CString start =
        FormatStr("%s%s_flow.html", theSettings.LogFolder.GetString(), SplitPath(cam->path, 1).GetString());
    const CString path = SelectSaveFile(start, "Select file HTML, Excel CSV o Text",
                                        "As HTML or Excel CSV |*.csv;*.html|As text file|*.txt|", ".html");
    if (path.IsEmpty())
        return TRUE;
    // The extension of the chosen name sets the format, so the text can only be made after the
    // question.
    const std::string bytes = CampaignFlowReportText(FlowReportKindOf(path), title, cam);
    if (!plat::WriteWholeFile(path.GetString(), bytes.data(), bytes.size())) {
        MsgErrorCreating(path);
        return FALSE;
    }
    plat::UiHost().ShellOpen(path);
    return TRUE;
}

// The list is rebuilt first because the report reads nothing else for its rows. The result tells
// only whether a campaign was loaded, not whether a report was written.
BOOL ReportCurrentCampaignFlow()
{
    if (!theCampaign.loaded)
        return FALSE;
    BuildCampaignScenarioList(&theCampaign, nullptr, nullptr);
    WriteCampaignFlowReport(theCampaign.titleText, &theCampaign);
    return TRUE;
}

int HideCampaignScenarios(FileCAM* cam)
{
    // Declared outside the branch because cam may point to it for the rest of the function.
    FileCAM asked;
    if (!cam) {
        cam = &theCampaign;
        if (!cam->loaded) {
            CString path = SelectCampaignFile(CString(), CString(), CString());
            if (path.IsEmpty())
                return 0;
            asked.Load(path, TRUE);
            if (!asked.loaded)
                return 0;
            cam = &asked;
        }
    }
    const CString folder = cam->Folder();
    // The slots' files, each name a plain file name of the campaign's folder (a slot that would
    // lead elsewhere names no file), known before the first byte changes.
    struct Target {
        CString path;
        long offset;
    };
    std::vector<Target> targets;
    std::vector<CString> paths;
    for (int i = 0; i < cam->EntryCount(); ++i) {
        const SCamScenario& e = cam->scenario[i];
        if (e.options & kCamOptChoice)
            continue;
        // The whole stored name must be a plain file name: "sub\x" is not taken for "x".
        const CString stored = FieldText(e.name, sizeof e.name);
        const CString base = StoredNamePath(folder, stored, "");
        if (base.IsEmpty())
            continue;
        // When neither file exists the .scn path still becomes a target, and the loop below
        // reports it as one that cannot be opened.
        const Target t = FileThere(base + ".xscn") ? Target{base + ".xscn", 15} : Target{base + ".scn", 1};
        // A scenario that several slots play is one file: hidden and counted once.
        if (NamesFileAmong(paths, t.path))
            continue;
        targets.push_back(t);
        paths.push_back(t.path);
    }
    // The batch gets every path before any file is changed. When Go refuses, no file has been
    // patched and 0 is returned.
    CBatchRewriteScope batch(paths);
    if (!batch.Go())
        return 0;
    // Of five files, two already hidden and one unreadable, two are patched: changed ends at 2 and
    // hiddenNow at 4.
    int changed = 0, hiddenNow = 0;
    for (const Target& t : targets) {
        FILE* fp = plat::FOpen(t.path.GetString(), "rb");
        uint8_t hidden = 0;
        const bool read = fp && ReadAt(fp, t.offset, &hidden, 1);
        if (fp)
            std::fclose(fp);
        if (!read) {
            MsgError("Cannot open\n%s\nIs it loaded into the Tesselkit ?\nPress any to skip !\n",
                     t.path.GetString());
            continue;
        }
        // Only the value 1 counts as hidden already, and such a file is not rewritten; any other
        // value is replaced by 1.
        if (hidden == 1) {
            ++hiddenNow;
            continue;
        }
        // One byte changes, through a complete copy that replaces the file.
        hidden = 1;
        if (!batch.PatchFile(t.path, static_cast<size_t>(t.offset), &hidden, 1)) {
            MsgError("Cannot open\n%s\nIs it loaded into the Tesselkit ?\nPress any to skip !\n",
                     t.path.GetString());
            continue;
        }
        ++changed;
        ++hiddenNow;
    }
    // The count is of the files that are hidden now, not of the campaign's entries.
    MsgInfo("Done, %d scenarios changed\nAll %d scenarios are now hidden on game\n", changed, hiddenNow);
    return changed;
}
