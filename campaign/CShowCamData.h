#pragma once
// The decisions of "Campaign details" (dialog 278): the campaign's title text, its slot list,
// the highlighted slot's title, text, briefing file and map, moving in the list by keys, and the
// buttons that report, hide the campaign's scenarios and show a slot's prototypes.
#include "campaign/CampaignFlow.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <vector>

class FileCAM;
class ScnSummary;

// Control ids of dialog 278.
enum : int {
    IDC_SC_CAMPAIGN_TEXT = 1064,
    IDC_SC_FILE = 1051,
    IDC_SC_COUNT = 1057,
    IDC_SC_REPORT = 1809,
    IDC_SC_PROTOS = 1862,
    IDC_SC_LIST = 1376,
    IDC_SC_SLOT = 2002,
    IDC_SC_TITLE = 1058,
    IDC_SC_SLOT_TEXT = 1065,
    IDC_SC_BRIEF = 1052,
    IDC_SC_MAP = 1055,
    IDC_SC_PICTURE = 1936,
    IDC_SC_SHOW_PICTURE = 1602,
    IDC_SC_HIDE = 1924,
};

// The keys the list moves by.
enum class EShowCamKey { Home, PageUp, Up, Down, PageDown, End };

class CShowCamData {
public:
    // FALSE (with the message) without a campaign.
    BOOL OnInitDialog();
    void ShowSelectedSlot();
    // A click on a row (0 or more).
    void OnListClick(int row);
    // TRUE when the key moved the highlight.
    BOOL OnListKey(EShowCamKey key);
    void OnShowMapPicture();
    void OnGetReport();
    void OnHideAllScenarios();
    // Reads the slot's and the next scenario's summary and hands it to the prototype list with its
    // two caption lines; nothing when no scenario follows or a file is missing (the user is told).
    using ProtosFn =
        std::function<void(ScnSummary& summary, const CString& caption1, const CString& caption2)>;
    static void InstallProtoList(ProtosFn fn);
    static BOOL HasProtoList();
    void OnShowProtos();

    FileCAM* campaign = nullptr;
    int highlighted = 0;
    int showPicture = 1;

    CString campaignText, campaignFile, campaignFolder, campaignTitle;
    int slotCount = 0;
    std::vector<SCampListRow> rows;
    // The highlighted slot as shown.
    CString slotCaption, slotTitle, slotText, brief, map, picture;
    BOOL protosEnabled = FALSE;
};
