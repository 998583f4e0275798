#pragma once
// The file checker's "More Reports": the report a user picks on the last scan and, for the
// text report, what it includes; and the texts of the reports written from the scan alone.
#include "checker/CamChecker.h"
#include "platform/base/CString.h"

class CFileLog;

#include <algorithm>
#include <string>
#include <vector>

enum ECamReportType {
    kCamReportMissingHtml = 0,
    kCamReportScenariosTable = 1,
    kCamReportCampaignTable = 2,
    kCamReportCampaignFull = 3,
    kCamReportCampaignMaps = 4,
    kCamReportText = 5,
};

struct SCamReportOptions {
    CString title;
    CString file;
    int header = 1;
    int allMaps = 1;
    int campaigns = 1;
    int detailed = 1;
    int type = kCamReportCampaignMaps;
    CString folder; // the check folder's last item followed by the separator

    // The title is the folder name up to its separator followed by "_CAMS_REPORT".
    void Init(const CString& checkFolder, const CString& logFolder);
    // A typed title (trimmed; the default when empty) names the report file in the log folder.
    // false, with title and file unchanged, when it is not a plain file name.
    [[nodiscard]] bool SetTitle(const CString& typed, const CString& logFolder);
    // Names log (fresh: an old file is replaced) by the report file shown, whatever the title
    // holds: a title with a dot ("Rome v1.2", "Camps.1944_CAMS_REPORT") is not a file name with
    // an extension to be cut off, so the log is named by its full path.
    void NameLog(CFileLog& log) const;
    // The four option boxes apply to the text report only.
    static bool BoxesEnabled(int type) { return type == kCamReportText; }
};

// The maps a campaign needs (report type 4), one line each; empty without a campaign.
std::vector<CString> CampaignMapsLines(const SCamCheckCam* campaign);

// The text report on all scanned campaigns (report type 5). missingMaps: the lines of the
// view's missing-maps list; mapFileCount: the view's map-file count.
std::string CampaignsTextReport(const CamChecker& checker, const SCamReportOptions& options,
                                const std::vector<CString>& missingMaps, int mapFileCount);
