/*
 * Runs the confirm-and-download steps for map pictures that are missing, either over the view's
 * map files or over the pictures a scan has gathered. The commands return early with zero or false
 * when there is nothing to fetch, the repository address is unusable or the user declines. What a
 * download changes is the checker's own picture list, so MissingMapNames gives the shorter list
 * afterwards.
 */
#include "checker/MissingMapCommands.h"

#include "checker/CRepoClient.h"
#include "checker/CheckerStatus.h"
#include "core/MsgBox.h"

int CheckMissingMaps(const COrderedMap<MAP_Node>& mapFiles, const CString& pictureFolder)
{
    CLstShp pictures;
    pictures.SetFolder(pictureFolder);
    {
        // The bar lives in this block so that it is gone before the download question below is
        // asked.
        CCheckerBar bar("Checking missing maps... ", 0, 0);
        // The map files whose picture is not on disk are the ones whose pictures are wanted.
        for (const auto& [key, node] : mapFiles.Items()) {
            bar.StepText(CString());
            if (!node.picturePresent)
                pictures.AddPg2Map(node);
        }
    }
    const int n = pictures.AskDownloadMissing();
    if (n > 0)
        pictures.WriteLostShpReport(nullptr);
    return n;
}

int DownloadMissingMapsAsJpg(CamChecker& checker)
{
    if (checker.m_campaignCount < 1 || checker.m_pictures.m_missing < 1)
        return 0;
    if (!RepoAddressUsable(true))
        return 0;
    if (!MsgYesNo("Do you want to download %d missing maps from HV map repository (jpg) ?\n",
                  checker.m_pictures.m_missing))
        return 0;
    const int n = checker.m_pictures.DownloadMissing();
    // After a cancel the message is left out, but the number is still returned, so the view
    // rescans for the maps that did arrive.
    if (n > 0 && !checker.m_pictures.m_lastCancelled)
        MsgInfo("%d maps have been downloaded !\n", n);
    return n;
}

bool DownloadMissingMap(CamChecker& checker, const CString& name)
{
    if (name.IsEmpty())
        return false;
    if (!RepoAddressUsable(true))
        return false;
    // The repository keeps its pictures as .jpg, as the other download commands fetch them.
    if (!MsgYesNo("Do you want to download map %s (jpg)\nfrom net repository into your MAP folder",
                  name.GetString()))
        return false;
    if (!RepoDownloadMapJpg(name)) {
        const CString why = RepoLastFailure();
        MsgError("%s could not be downloaded%s%s.\n", name.GetString(), why.IsEmpty() ? "" : ": ",
                 why.GetString());
        return false;
    }
    if (SHP_Node* node = checker.m_pictures.m_entries.Find(name)) {
        checker.m_curShpNode = *node;
        // The counts move once per picture: with 5 missing and 0 downloaded the first success
        // gives 4 and 1, and a repeat finds the entry already marked and changes nothing.
        if (!node->found) {
            node->found = 1;
            node->downloaded = 1;
            checker.m_pictures.m_downloaded += 1;
            checker.m_pictures.m_missing -= 1;
        }
    }
    MsgInfo("%s\nsuccesfully downloaded!\n", name.GetString());
    return true;
}

std::vector<CString> MissingMapNames(const CamChecker& checker)
{
    std::vector<CString> names;
    for (const auto& [key, node] : checker.m_pictures.m_entries.Items())
        if (!node.found)
            names.push_back(node.name);
    return names;
}
