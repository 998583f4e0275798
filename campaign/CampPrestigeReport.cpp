/*
 * Writes a campaign's prestige figures as plain text, one block of lines for each slot, and saves
 * them to a file the user picks. The text is built in memory from the campaign and the .xscn files
 * of its folder, while remarks on what could not be counted gather in a separate list. The path is
 * asked for before any of this work. The notes are logged and the report is opened only after the
 * file is written, so a cancelled or failed save does neither.
 */
#include "campaign/CampPrestigeReport.h"

#include "app/FileSelect.h"
#include "campaign/ScnPrestigeTotals.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileCAM.h"
#include "map/MapId.h"
#include "platform/base/AtomicFile.h"

#include <cstring>

namespace {

void Put(std::string& out, const CString& text)
{
    out.append(text.GetString(), static_cast<size_t>(text.GetLength()));
}

} // namespace

std::string CampaignPrestigeReportText(const FileCAM& cam, std::vector<CString>* notes)
{
    std::string out;
    const CString folder = cam.Folder();
    Put(out, FormatStr("CAM folder............: %s\n", folder.GetString()));
    Put(out, FormatStr("CAM file..............: %s *  %s\n", SplitPath(cam.path, 3).GetString(),
                       cam.titleText.IsEmpty() ? "( no title)" : cam.titleText.GetString()));
    Put(out, FormatStr("Start prestige........: %d\n", cam.startPrestige));
    // One object serves all slots. Its figures are read only after Evaluate succeeds, so a slot
    // that fails prints "?" and not the numbers of the slot before.
    ScnPrestigeTotals totals;
    for (int slot = 0; slot < cam.EntryCount(); ++slot) {
        const SCamScenario& e = cam.scenario[slot];
        const CString name = FieldText(e.name, sizeof e.name);
        out.append(60, '-');
        out += '\n';
        Put(out, FormatStr("Scen #%-2d               %s *  %s  (%s)\n", slot, name.GetString(),
                           cam.GetScenarioTitle(slot).GetString(), cam.GetScenarioDate(slot).GetString()));
        // The campaign's first slot alone shows the player's starting prestige.
        if (slot == 0)
            Put(out, FormatStr("Start Player prestige.: %d\n", e.playerPrestige));
        if (e.capDisabled)
            out += " - Cap disabled - \n";
        else
            Put(out, FormatStr("Max prestige cap......: %d\n", e.prestigeCap));
        Put(out, FormatStr("Start AI prestige.....: %d\n", e.aiPrestige));
        // The AI's cap has no flag of its own here: 0 means it is disabled, unlike the player's,
        // which has capDisabled.
        if (e.aiPrestigeCap != 0)
            Put(out, FormatStr("Max AI prestige cap...: %d\n", e.aiPrestigeCap));
        else
            out += "- AI cap disabled -\n";
        // A choice slot names no scenario: its .xscn does not exist and its lines show "?".
        const CString base = StoredBaseName(name);
        // The base is tested first, as an empty one would ask for a file named just ".xscn". Only
        // the .xscn is tried; a slot with nothing but a .scn gets the "?" lines.
        if (!base.IsEmpty() && totals.Evaluate(folder + base + ".xscn", notes)) {
            Put(out, FormatStr("Available on Map......: %-6d    No-prestige hexes on map: %d \n",
                               totals.available, totals.noPrestige));
            out += "....................... BV......  V.......  TV......  LS......\n";
            Put(out, FormatStr("Turn prestige.........: %-10d%-10d%-10d%-10d\n", totals.turnBV, totals.turnV,
                               totals.turnTV, totals.turnLS));
        } else {
            out += "Available on Map....: ?\n";
            out += "....................... BV......  V.......  TV......  LS......\n";
            out += "Turn prestige.......: ?         ?         ?         ?\n";
        }
        // Each number is padded to 10 characters, the width of a heading such as "BV......  ", so
        // outcomes 0 to 3 stand under BV, V, TV and LS. A longer number would push the rest of its
        // line to the right.
        Put(out, FormatStr("Result prestige.......: %-10d%-10d%-10d%-10d\n", e.outcome[0].prestige,
                           e.outcome[1].prestige, e.outcome[2].prestige, e.outcome[3].prestige));
        Put(out, FormatStr("        Next scenario # %-10d%-10d%-10d%-10d\n", e.branch[0].next,
                           e.branch[1].next, e.branch[2].next, e.branch[3].next));
        // One alternative that is not 0 brings in both lines for all four branches, so the others
        // may show 0 there.
        if (e.branch[0].alternative || e.branch[1].alternative || e.branch[2].alternative ||
            e.branch[3].alternative) {
            Put(out, FormatStr("      * if not played # %-10d%-10d%-10d%-10d\n", e.branch[0].ifNotPlayed,
                               e.branch[1].ifNotPlayed, e.branch[2].ifNotPlayed, e.branch[3].ifNotPlayed));
            Put(out, FormatStr("      * then Goto to  # %-10d%-10d%-10d%-10d\n", e.branch[0].alternative,
                               e.branch[1].alternative, e.branch[2].alternative, e.branch[3].alternative));
        }
    }
    out.append(69, '-');
    out += '\n';
    return out;
}

BOOL RunCampaignPrestigeReport()
{
    if (!theCampaign.loaded)
        return FALSE;
    // Folder and name are joined with nothing between, so LogFolder must end in a separator. A
    // campaign "desert.cam" is offered as "desert_prestige.txt".
    const CString start = FormatStr("%s%s_prestige.txt", theSettings.LogFolder.GetString(),
                                    SplitPath(theCampaign.path, 1).GetString());
    const CString path = SelectSaveFile(start, "Select text file", "TXT Files |*.txt|", ".txt");
    if (path.IsEmpty())
        return FALSE;
    std::vector<CString> notes;
    const std::string text = CampaignPrestigeReportText(theCampaign, &notes);
    // Written as the game's text files are: every line end CR LF.
    std::string crlf;
    // Room for about one line end in 16 characters: 1600 characters reserve 1700. With more line
    // ends the string simply grows.
    crlf.reserve(text.size() + text.size() / 16);
    // The report's own lines end in a bare '\n'; a '\r' is put before each, so "a\nb" grows from 3
    // to 4 bytes. Text that already held CR LF would get a second CR.
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    if (!plat::WriteWholeFile(path.GetString(), crlf.data(), crlf.size())) {
        MsgErrorCreating(path);
        return FALSE;
    }
    // What could not be counted (a note per hex, possibly hundreds) is shown once, as a log.
    theMainLog.WriteNotes(SplitPath(theCampaign.path, 1) + "_prestige", notes);
    ShowTextFile(path, TRUE);
    return TRUE;
}
