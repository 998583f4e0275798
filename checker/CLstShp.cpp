/*
 * Keeps one entry per distinct map picture key, fed by UseMap and AddPg2Map, which count uses and
 * look at presence only when a key is first seen. The entries, the missing count and the joined
 * missing list are shared state: DownloadMissing turns missing entries into found ones and lowers
 * the count, and AskDownloadMissing then rebuilds the list. The two report writers read that state
 * and change none of it, so they belong after the counting and any download.
 */
#include "checker/CLstShp.h"

#include "checker/CLstMap.h"
#include "checker/CRepoClient.h"
#include "checker/CheckerStatus.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RepoState.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

namespace {

// Empty while no game folder is set; DownloadMissing takes that as having nowhere to put files.
CString GameMapFolder()
{
    if (theSettings.GameFolder.IsEmpty())
        return CString();
    return WithTrailingSep(WithTrailingSep(theSettings.GameFolder) + "MAP");
}

// Adding "12" and then "7" to an empty list gives "12,7". Ids are joined as they are, without
// quoting, because MapSearchLink splits the text at commas again.
void AddToList(CString& list, const CString& id)
{
    if (!list.IsEmpty())
        list += ',';
    list += id;
}

// The report goes into the log given, or into the main log pointed at path.
CFileLog* ReportLog(CFileLog* given, const CString& path)
{
    // A log that was passed in stays the caller's: the report writers neither frame, close nor
    // open it.
    if (given)
        return given;
    theMainLog.SetPath(path, TRUE);
    return &theMainLog;
}

} // namespace

// m_lastCancelled keeps its value here; it is DownloadMissing that clears it.
void CLstShp::Reset()
{
    m_missingList.Empty();
    m_missing = 0;
    m_downloaded = 0;
    m_entries.RemoveAll();
    m_current.Reset();
}

// The fallback is worked out at this moment, so a game folder changed later does not move the
// reports. If no game folder is set either, m_folder stays empty and WriteLostShpReport asks again
// when it runs.
void CLstShp::SetFolder(const CString& folder)
{
    m_folder = folder.IsEmpty() ? GameMapFolder() : WithTrailingSep(folder);
}

// The result refers to m_current, a copy of the stored entry: the next call overwrites it, and
// changes made through it do not reach m_entries. An empty key gives a blank node and counts
// nothing.
SHP_Node& CLstShp::UseMap(const CString& key)
{
    m_current.Reset();
    // SHP_Node::Reset leaves the path and the map id alone, so both are cleared by hand; otherwise
    // the values of the previous key would show through.
    m_current.picturePath.Empty();
    m_current.mapId.Empty();
    if (key.IsEmpty())
        return m_current;
    // A known key only gains a use. The disk is not searched again and m_missing does not grow, so
    // a missing picture used five times counts as one missing map with uses at 5.
    if (SHP_Node* stored = m_entries.Find(key)) {
        stored->uses += 1;
        m_current = *stored;
        return m_current;
    }
    // The test matches "Tiled" anywhere in the key. Such an entry is stored as found without a
    // disk search and so never enters the missing list.
    if (key.Find("Tiled") >= 0) {
        m_current.found = 1;
        m_current.uses = 1;
        m_entries.SetAt(key, m_current);
        return m_current;
    }
    m_current.name = SplitPath(key, 1);
    m_current.mapId = MapIdFromFileName(key);
    m_current.uses = 1;
    // Names from scenario files are looked for only as plain names.
    const CString bare = PlainStoredName(key);
    // An empty bare name skips the search and leaves the path empty, which makes the picture count
    // as missing.
    m_current.picturePath = bare.IsEmpty() ? CString() : FindMapPicture(bare, FALSE, TRUE);
    m_current.found = m_current.picturePath.IsEmpty() ? 0 : (plat::FileExists(m_current.picturePath) ? 1 : 0);
    if (!m_current.found) {
        m_missing += 1;
        AddToList(m_missingList, m_current.mapId);
    }
    m_entries.SetAt(key, m_current);
    return m_current;
}

// Takes presence from the node's picturePresent instead of searching the disk, so the caller must
// have filled in that field and the path first. The number text is the key, and a node without one
// is ignored.
void CLstShp::AddPg2Map(const MAP_Node& node)
{
    const CString& key = node.mapNumberText;
    if (key.IsEmpty())
        return;
    if (SHP_Node* stored = m_entries.Find(key)) {
        stored->uses += 1;
        return;
    }
    SHP_Node n;
    n.name = SplitPath(key, 1);
    n.mapId = key;
    n.picturePath = node.picturePath;
    n.uses = 1;
    if (node.picturePresent) {
        n.found = 1;
    } else {
        m_missing += 1;
        AddToList(m_missingList, n.name);
    }
    m_entries.SetAt(key, n);
}

// Joins the entry keys, whereas UseMap adds map ids and AddPg2Map adds names without extension, so
// the wording of the list can change after a rebuild. m_missing is not touched.
void CLstShp::RebuildMissingList()
{
    m_missingList.Empty();
    for (const auto& [key, node] : m_entries.Items())
        if (!node.found)
            AddToList(m_missingList, key);
}

int CLstShp::AskDownloadMissing()
{
    if (m_missing < 1)
        return 0;
    // Passing true has an unset address reported before the user is asked about a download that
    // could not start.
    if (!RepoAddressUsable(true))
        return 0;
    // The repository keeps its pictures as .jpg: the question names what is fetched.
    if (!MsgYesNo(" %d maps might be downloaded. \n Do you want Tesselkit to download now (as jpg) ? \n",
                  m_missing))
        return 0;
    const int n = DownloadMissing();
    // DownloadMissing updates the entries and the count but not the joined text, which would still
    // name pictures that have just arrived.
    RebuildMissingList();
    return n;
}

int CLstShp::DownloadMissing()
{
    // Cleared before the early returns, so a run that never starts does not report the cancel of
    // an earlier one.
    m_lastCancelled = false;
    if (m_missing < 1 || RepoInternetState == 0 || (theSettings.Options2 & kOpt2DisableInternet))
        return 0;
    if (!RepoAddressUsable(false))
        return 0;
    const CString mapFolder = GameMapFolder();
    if (mapFolder.IsEmpty())
        return 0;
    if (!plat::FolderExists(mapFolder))
        plat::CreateFolder(mapFolder);

    // One window for the connection check and every file; its Cancel ends the whole run.
    const int asked = m_missing;
    // Constructing the batch clears the shared cancel flag, so it has to come before the probe,
    // which may set that flag.
    CRepoBatch batch(asked);
    // A negative state means the connection has not been confirmed yet; with a positive one the
    // probe is skipped.
    if (RepoInternetState < 0 && !ProbeRepository()) {
        m_lastCancelled = batch.Cancelled();
        if (m_lastCancelled)
            MsgInfo("Downloading was cancelled: %d of %d maps were downloaded.\n", 0, asked);
        return 0;
    }
    CCheckerBar bar("Connecting to HV map repository ...", 0, 0);
    CRepoClient client;
    int count = 0;
    CString failure;
    // The node is a reference into the list, so the marks set below stay with the entry.
    for (auto& [key, node] : m_entries.Items()) {
        if (batch.Cancelled())
            break;
        if (node.found)
            continue;
        // Only a plain picture name is fetched, into the MAP folder under that name.
        CString title = StoredBaseName(key);
        title.MakeLower();
        // A key that yields no plain name is passed over and stays missing.
        if (title.IsEmpty())
            continue;
        const CString file = title + ".jpg";
        const CString local = mapFolder + file;
        const CString remote = FormatString("%s/%s", kRepoBasePath, PercentEncode(file).GetString());
        bar.StepText(FormatString("Downloading %s ...", file.GetString()));
        batch.Next(file);
        if (client.Download(remote, local)) {
            node.found = 1;
            node.downloaded = 1;
            node.picturePath = local;
            // The count shrinks with each success while asked stays fixed: with 5 missing and a
            // cancel after 2 files, the message says 2 of 5 and m_missing is 3.
            m_missing -= 1;
            m_downloaded += 1;
            ++count;
        } else if (failure.IsEmpty()) {
            // Only the first failure is kept, as the reason shown when nothing at all arrives.
            failure = RepoLastFailure();
        }
    }
    m_lastCancelled = batch.Cancelled();
    // A run that fetched some pictures and was not cancelled ends without a message, even if
    // others failed.
    if (m_lastCancelled)
        MsgInfo("Downloading was cancelled: %d of %d maps were downloaded.\n", count, asked);
    else if (count == 0)
        MsgNotice("No map could be downloaded (%s).\n", failure.IsEmpty() ? "none to fetch" : failure.GetString());
    return count;
}

// With a log given, only the tables are written, so they can sit inside a larger page; the page
// head, summary box and closing tags belong to the stand-alone report.
void CLstShp::WriteLostShpReport(CFileLog* given)
{
    if (!given && m_entries.IsEmpty()) {
        MsgInfo("  No missing maps!  \n");
        return;
    }
    const CString path = (m_folder.IsEmpty() ? GameMapFolder() : m_folder) + "LostShpFiles.html";
    CFileLog* log = ReportLog(given, path);
    // The summary link covers the whole joined list, while each table row below builds a link from
    // its own key.
    const CString link = MapSearchLink(m_missingList);
    if (!given) {
        log->Write(
            "<html> \n<head> \n<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\n"
            "<meta name=ProgId content=FrontPage.Editor.Document>\n"
            "<title>Tesselkit - Checking files report</title></head>");
        log->Write("<body link=blue vlink=purple lang=ES>");
        log->Write(
            "<table border=1 cellspacing=1 cellpadding=0 width=\"99%\" height=\"6\"  bgcolor=\"#C0C0C0\">");
        log->Write("<tr>");
        if (m_missing > 0) {
            log->Write("<td width=\"36%\" height=\"51\"> ");
            log->Write(FormatString(
                "<p align=center><b><font color=\"#FF0000\">%d maps are missing</font></b></p></td>",
                m_missing));
            log->Write("<td width=\"60%\" height=\"51\"> ");
            log->Write(
                "Missing maps can be downloaded very easy from Brennick site, because of his filter feature, "
                "just follow this link:&nbsp;</b>");
            log->Write(FormatString("<a href=\"%s\" target=\"_blank\">Download %d missing maps</a></p>",
                                    HtmlEscape(link).GetString(), m_missing));
        } else {
            log->Write("<td width=\"99%\" height=\"51\"> ");
            log->Write("&nbsp; You have all maps needed</b></p>");
        }
        log->Write("</td></tr></table>");
    }
    if (m_downloaded > 0) {
        log->Write("<br>");
        log->Write("<table border=0 cellpadding=3 width=\"99%\" height=\"5\">");
        log->Write("<tr><td><p align=left><b>These maps has been downloaded from the net:</b<</p></td></tr>");
        log->Write("<tr><td><p align=left>");
        for (const auto& [key, node] : m_entries.Items())
            if (node.downloaded)
                log->Write(HtmlEscape(key) + ".jpg &nbsp;&nbsp;");
        log->Write("</p></td></tr></table>");
    }
    if (m_missing > 0) {
        log->Write("<table border=1 cellpadding=3 bgcolor=\"#CCFEFE\" width=\"99%\" height=\"5\">");
        log->Write("<tr>");
        // Text that goes through FormatString needs its percent signs doubled; text handed
        // straight to Write keeps them single.
        log->Write(FormatString("<td width=\"36%%\" height=\"3\"><b>Missing maps (.shp): %d <font "
                                "color=\"#FF0000\">(critical)</font></b></td>",
                                m_missing));
        log->Write("<td width=\"24%\" height=\"3\"><b>Used</b></td>");
        log->Write("<td width=\"36%\" height=\"3\"><b>Manual download</b></td></tr>");
        for (const auto& [key, node] : m_entries.Items()) {
            if (node.found)
                continue;
            // The escaped key is for display only. The link starts from the raw key, which
            // MapSearchLink percent-encodes, and the finished address is then escaped for the
            // attribute.
            const CString k = HtmlEscape(key);
            log->Write("<tr>");
            log->Write(FormatString("<td width=\"36%%\" height=\"3\">%s.png</td>", k.GetString()));
            log->Write(FormatString("<td width=\"24%%\" height=\"3\">%3d %s</td>", node.uses, "times used"));
            log->Write("<td width=\"36%\" height=\"3\">");
            log->Write(FormatString("<a href=\"%s\" target=\"_blank\">&nbsp;Download %s.png</a>",
                                    HtmlEscape(MapSearchLink(std::vector<CString>{key})).GetString(),
                                    k.GetString()));
            log->Write("</td></tr>");
        }
        log->Write("</table>");
    }
    if (!given) {
        log->Write("</body> </html>");
        const CString written = log->GetFileName();
        if (log->Close(FALSE)) // a report that could not be written said so
            plat::UiHost().ShellOpen(written);
    }
}

// Lists each entry, found or not, in contrast to the other report. A log passed in is left open
// for its owner.
void CLstShp::WriteAllMapPicturesLog(CFileLog* given)
{
    if (!given && m_entries.IsEmpty()) {
        MsgInfo("  Nothing to report!  \n");
        return;
    }
    // Beside the program's other logs (not in whatever folder the process happens to be in).
    CFileLog* log = ReportLog(given, theSettings.LogFolder + "AllMapPictures.log");
    log->Write(FormatString("These are the %d maps needed\n", m_entries.GetCount()));
    log->Write("Status.....  Used  MapPic");
    for (const auto& [key, node] : m_entries.Items()) {
        // A downloaded entry is also marked found, so the downloaded flag has to be tested first
        // or it would show as "Ok".
        const char* status = node.downloaded ? "Downloaded!" : (node.found ? "Ok" : "Missing!");
        // "Downloaded!" fills the 11 columns exactly; shorter words are padded, which keeps the
        // use counts lined up under the heading.
        log->Write(FormatString("%-11s  %-4d  %6s", status, node.uses, key.GetString()));
    }
    log->Write("\n***\n");
    if (m_missing < 1) {
        log->Write("You have all maps needed");
    } else {
        log->Write(FormatString("%d maps are missing! \n", m_missing));
        log->Write(
            FormatString("Missing maps can be downloaded very easy from Brennick site, because of his filter "
                         "feature,\njust follow this link: %s\n",
                         MapSearchLink(m_missingList).GetString()));
    }
    if (!given) {
        const CString written = log->GetFileName();
        if (log->Close(FALSE)) // a report that could not be written said so
            plat::UiHost().ShellOpen(written);
    }
}
