// The missing-files report of a check: an HTML page in the log folder, opened in the browser.
// Every text that comes from the checked files is HTML-escaped, and the map-search links carry
// the map ids percent-encoded.
#include "checker/CRepoClient.h"
#include "checker/CamChecker.h"
#include "checker/CheckerStatus.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

// Runs a whole check in order: SetFolders, then the scan, then the page. The order matters because
// WriteHtmlReport takes everything from the members the scan fills. The count ScanCampaigns
// returns is not looked at here; a scan that leaves no campaign records is caught by the first
// test in WriteHtmlReport.
void CamChecker::ReportMissingFiles(CString folder, CString campaignFile)
{
    if (folder.IsEmpty())
        folder = theSettings.GetScenarioFolder(TRUE);
    // The two empty arguments leave the map file and picture folders to the defaults of
    // SetFolders. This has to come before the pattern is built, which starts from m_checkFolder.
    SetFolders(folder, CString(), CString());
    const char* ext = m_xcam ? ".xcam" : ".cam";
    CString pattern;
    // The format strings put no separator between folder and name, so m_checkFolder must end in
    // one. With m_xcam set and no campaign file, the pattern is the check folder followed by
    // "*.xcam". A given campaign file is looked for in the check folder, with the extension of the
    // current mode.
    if (campaignFile.IsEmpty())
        pattern = FormatString("%s*%s", m_checkFolder.GetString(), ext);
    else
        pattern =
            FormatString("%s%s%s", m_checkFolder.GetString(), SplitPath(campaignFile, 1).GetString(), ext);
    ScanCampaigns(pattern);
    WriteHtmlReport();
}

// Builds the page from the results of the last scan without changing them. An empty return means
// there was nothing to report or the log could not be closed properly.
CString CamChecker::WriteHtmlReport()
{
    // Both tests are needed: m_campaignCount survives Reset, so a positive count does not prove
    // that there is a record, and m_campaigns[0] is read just below.
    if (m_campaignCount < 1 || m_campaigns.empty()) {
        MsgError("Data not updated yet!");
        return CString();
    }
    // A folder scan yields one pseudo-campaign, so the first record's flag decides the wording and
    // file name for the whole page.
    const bool folderMode = (m_campaigns[0].flags & kCamFolderScan) != 0;
    // A missing map file is one critical file however many scenarios use it: it is counted once
    // among the critical files already, not again per use.
    const int critical = m_criticalMissing + m_pictures.m_missing;
    // With m_criticalMissing 2, 3 missing map pictures and m_otherMissing 4, critical is 5 and
    // total is 9.
    const int total = critical + m_otherMissing;
    const CString logFolder = WithTrailingSep(theSettings.LogFolder);
    // Folder scans share one fixed name. Campaign checks are named after the last item of the
    // check folder, so two folders with the same last item lead to the same path.
    const CString path = folderMode ? logFolder + "LostMapFiles.html"
                                    : FormatString("%s%s_LostFiles.html", logFolder.GetString(),
                                                   GetLastPathItem(m_checkFolder, 0).GetString());
    // A reference to the shared theMainLog, not a log of its own: any other write to it between
    // SetPath and Close would land in the page.
    CFileLog& log = theMainLog;
    log.SetPath(path, TRUE);

    // The page declares windows-1252, so text written to it has to be in that code page to display
    // correctly.
    log.Write(
        FormatString("<html> \n<head> \n<meta http-equiv=Content-Type content=\"text/html; "
                     "charset=windows-1252\">\n<meta name=ProgId content=FrontPage.Editor.Document>\n"
                     "<title>%s - Checking files report</title></head><body link=blue vlink=purple lang=ES>",
                     "Tesselkit "));
    log.Write("<table border=1 cellspacing=1 cellpadding=0 width=\"99%\" height=\"6\"  bgcolor=\"#C0C0C0\">");
    log.Write("<tr><td width=\"36%\" height=\"51\" >");
    // GetCount gives the number of entries in m_scenarioUses, not the sum of their use counts.
    if (!folderMode)
        log.Write(FormatString("<p align=center><b>Checked %d campaigns and %d scenarios</b></p></td>",
                               m_campaignCount, m_scenarioUses.GetCount()));
    else
        log.Write(
            FormatString("<p align=center><b>Checked %d scenarios</b></p></td>", m_scenarioUses.GetCount()));
    log.Write("<td width=\"60%\" height=\"51\" rowspan=\"2\" >");
    if (m_pictures.m_missing > 0) {
        log.Write("<p align=center><b>");
        log.Write("Missing maps can be downloaded manually from Brennick site, using his filter feature, "
                  "just follow "
                  "this link:&nbsp;</b>");
        // MapSearchLink builds the link first and HtmlEscape is applied to the result, because the
        // finished link sits inside a quoted attribute.
        log.Write(FormatString("<a href=\"%s\" target=\"_blank\">Download %d missing maps</a><br>",
                               HtmlEscape(MapSearchLink(m_pictures.m_missingList)).GetString(),
                               m_pictures.m_missing));
        log.Write("You can also wait to be automatically download by Halvard from map repository, when "
                  "needed.</font></b></p>");
    } else {
        log.Write("&nbsp; You have all picture maps needed</b></p>");
    }
    log.Write("<tr>");
    log.Write(" <td width=\"36%\" height=\"51\"> ");
    if (total >= 1) {
        log.Write(FormatString("<p align=center><b>%d files are missing<br>", total));
        if (critical >= 1)
            log.Write(FormatString("<font color=\"#FF0000\">%d are critical (NoP)</font></b></p>", critical));
        else
            log.Write("but none is critical</b></p>");
    } else {
        log.Write("<p align=center><b>You have all files</b></p>");
    }
    log.Write("</td>");
    log.Write("<tr><td width=\"99%\" colspan=\"2\" height=\"51\">");
    if (!folderMode)
        log.Write("<b>Campaigns:</b><br>");
    for (const SCamCheckCam& rec : m_campaigns) {
        const CString name = HtmlEscape(rec.fileName);
        CString line = folderMode ? FormatString("<b>Scenarios in %s </b>&nbsp;(", name.GetString())
                                  : FormatString("%s(", name.GetString());
        // mapIds, maps and mapsWithoutPicture are the figures SummarizeMaps prepares, so it must
        // have run for each record before the page is written.
        const CString link = HtmlEscape(MapSearchLink(rec.mapIds));
        if (rec.mapsWithoutPicture == 0)
            line += FormatString("<a href=\"%s\" target=\"_blank\">Show %d maps needed</a>)&nbsp;&nbsp;",
                                 link.GetString(), rec.maps);
        else
            line +=
                FormatString("<a href=\"%s\" target=\"_blank\">Show %d maps needed - %d without picture!</a>)"
                             "&nbsp;&nbsp;",
                             link.GetString(), rec.maps, rec.mapsWithoutPicture);
        log.Write(line);
    }
    log.Write("</td></tr>");
    log.Write("</tr></table>");

    if (m_pictures.m_missing > 0) {
        log.Write("<table border=1 cellpadding=3 bgcolor=\"#EBE5C3\" width=\"99%\" height=\"5\">");
        log.Write("<tr>");
        // Text that goes through FormatString needs "%%" for a literal percent sign; text handed
        // straight to Write has a single one. Keep this in mind when moving a line from one form
        // to the other.
        log.Write(FormatString("<td width=\"36%%\" height=\"3\"><b>Missing maps: %d <font "
                               "color=\"#FF0000\">(critical)</font></b></td>",
                               m_pictures.m_missing));
        log.Write("<td width=\"36%\" height=\"3\"><b>You should ...</b></td></tr>");
        for (const auto& [key, node] : m_pictures.m_entries.Items()) {
            // m_entries holds the found pictures as well, so they are passed over here.
            if (node.found)
                continue;
            log.Write("<tr>");
            log.Write(FormatString("<td width=\"36%%\" height=\"3\">Map: %s</td>",
                                   HtmlEscape(node.name).GetString()));
            log.Write("<td width=\"60%\" height=\"3\">Download manually from MapFinder or wait to be "
                      "automatically DL "
                      "from game when needed</td>");
            log.Write("</tr>");
        }
        log.Write("</table>");
    }

    if (!m_missingFiles.IsEmpty()) {
        if (m_criticalMissing != 0) {
            log.Write("<table border=1 bgcolor=\"#F0DCD7\" cellpadding=3 width=\"99%\" height=\"5\">");
            log.Write("<tr>");
            log.Write(
                FormatString("<td width=\"36%%\" height=\"3\"><b>Missing files: %d <font color=\"#FF0000\"> "
                             "(critical)</font></b></td>",
                             m_criticalMissing));
            log.Write("<td width=\"24%\" height=\"3\"><b>Used</b></td>");
            log.Write("<td width=\"36%\" height=\"3\"><b>Can play ?</b></td></tr>");
            for (const auto& [file, value] : m_missingFiles.Items()) {
                // The sign of the value carries the criticality and its size the number of uses:
                // -3 is a critical file used three times, printed below as 3 after negation.
                // Values of zero or more belong to the second table.
                if (value >= 0)
                    continue;
                log.Write("<tr>");
                log.Write(
                    FormatString("<td width=\"36%%\" height=\"3\">%s</td>", HtmlEscape(file).GetString()));
                log.Write(FormatString("<td width=\"24%%\" height=\"3\">%3d %s</td>", -value, "times used"));
                log.Write(
                    "<td width=\"36%\" height=\"3\"><font color=\"#FF0000\">NO * it is Critical *</font>");
                log.Write("</td></tr>");
            }
            log.Write("</table>");
        }
        // With 10 entries of which 4 are critical, n is 6. This holds only while m_criticalMissing
        // equals the number of negative entries in m_missingFiles; missing map pictures are
        // counted apart and not subtracted.
        const int n = m_missingFiles.GetCount() - m_criticalMissing;
        if (n > 0) {
            log.Write("<table border=1 cellpadding=3 width=\"99%\" height=\"5\">");
            log.Write("<tr>");
            log.Write(
                FormatString("<td width=\"36%%\" height=\"3\"><b>No critical missing files: %d</b></td>", n));
            log.Write("<td width=\"24%\" height=\"3\"><b>Used</b></td>");
            log.Write("<td width=\"36%\" height=\"3\"><b>Can play ?</b></td></tr>");
            for (const auto& [file, value] : m_missingFiles.Items()) {
                if (value < 0)
                    continue;
                log.Write("<tr>");
                log.Write(
                    FormatString("<td width=\"36%%\" height=\"3\">%s</td>", HtmlEscape(file).GetString()));
                log.Write(FormatString("<td width=\"24%%\" height=\"3\">%3d %s</td>", value, "times used"));
                log.Write("<td width=\"36%\" height=\"3\">YES, can play without this file</td></tr>");
            }
            log.Write("</table>");
        }
    }
    log.Write("</body> </html>");
    // Taken from the log rather than from path, so the file opened and returned is the one the log
    // itself names.
    const CString written = log.GetFileName();
    // A report that could not be written said so; the earlier one of that name is not shown.
    if (!log.Close(FALSE))
        return CString();
    // The existence test only guards the opening; the path is returned either way.
    if (plat::FileExists(written))
        plat::UiHost().ShellOpen(written);
    return written;
}
