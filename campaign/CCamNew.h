#pragma once
// The decisions of "New Cam Settings" (dialog 302): the values the user sets for a new
// campaign, the examples of the file names they give, and the campaign built from them in
// memory. No file is written: the campaign is saved like any other.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class FileCAM;

// Control ids of dialog 302.
enum : int {
    IDC_CN_NAME = 1489,
    IDC_CN_FOLDER = 1619,
    IDC_CN_FOLDER_PICK = 1449,
    IDC_CN_TITLE = 1061,
    IDC_CN_FLAG = 1579,
    IDC_CN_LOSE_ENDS = 1494,
    IDC_CN_COUNT = 1490,
    IDC_CN_PAD = 1628,
    IDC_CN_PREFIX = 1620,
    IDC_CN_INTRO_SUFFIX = 1491,
    IDC_CN_BV_SUFFIX = 1492,
    IDC_CN_V_SUFFIX = 1500,
    IDC_CN_TV_SUFFIX = 1501,
    IDC_CN_LOSS_SUFFIX = 1502,
    IDC_CN_CAP = 1444,
    IDC_CN_NO_CAP = 2470,
    IDC_CN_PLAYER_PRESTIGE = 1442,
    IDC_CN_AI_PRESTIGE = 1445,
    IDC_CN_AI_CAP = 1443,
    IDC_CN_BV = 1496,
    IDC_CN_V = 1497,
    IDC_CN_TV = 1498,
    IDC_CN_LOSS = 1499,
    // Example labels.
    IDC_CN_EX_INTRO = 1627,
    IDC_CN_EX_PREFIX = 1626,
    IDC_CN_EX_I = 1621,
    IDC_CN_EX_BV = 1622,
    IDC_CN_EX_V = 1623,
    IDC_CN_EX_TV = 1624,
    IDC_CN_EX_L = 1625,
};

class CCamNew {
public:
    CCamNew();

    // The folder the dialog starts in and the country list of its flag combo.
    void OnInitDialog(const FileCAM& loaded);
    // The example labels from the members.
    void UpdateExamples();
    // "CAM FileName" left: a prefix still "New" follows the campaign's name.
    void OnCamNameChanged();
    // The values a number edit accepts (the 16 bits they are stored in; the count of
    // scenarios the slots the campaign has room for). FALSE for a control without a number.
    static BOOL FieldRange(int id, int& low, int& high);
    // What a number edit says of a value it cannot take (the range it takes, by its label).
    static CString FieldRefusal(int id);
    // Checks the members: an empty text when they can build a campaign, else the message.
    CString Validate() const;
    // OK's question about a campaign file of the new name that is already there (the name as
    // the file system resolves it); FALSE on No, and the dialog stays.
    BOOL ConfirmTarget() const;
    // The new campaign's file.
    CString TargetPath() const;
    // Builds the campaign into cam (the folder gets its closing separator). FALSE, with
    // nothing changed, when Validate refuses.
    BOOL Build(FileCAM& cam);

    CString name = "New", folder, title;
    int flagSel = 0;
    int loseEnds = 1;
    int count = 10;
    int pad = 0;
    CString prefix = "New", introSuffix = "i", bvSuffix = "bv", vSuffix = "v", tvSuffix = "tv",
            lossSuffix = "l";
    int cap = 0, noCap = 0, playerPrestige = 0, aiPrestige = 100, aiCap = 0;
    int bv = 200, v = 150, tv = 100, loss = 50;

    std::vector<CString> flagItems;
    CString exIntro, exPrefix, exI, exBv, exV, exTv, exL;
};
