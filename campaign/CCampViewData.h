#pragma once
// The decisions of the campaign view (view 2): the view's own copy of the loaded campaign's
// fields and of the selected slot, how it is shown and stored back, the list lines, the choice
// mode, the pickers and the slot list's edits. The window only moves these members to and from
// its controls.
//
// The view owns no campaign data. Every write ends in FileZrv::SetModified on the campaign, so
// the document's flag and title follow. A field is written only when its value differs, so
// bytes the user did not change stay as the file had them.
#include "core/ControlStates.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <map>
#include <vector>

class FileCAM;
class FileChoice;
class CGame;
struct SCamScenario;
struct SCampSlotEdit;

// Control ids of form 281.
enum : int {
    IDC_CV_INTRO = 1394,
    IDC_CV_INTRO_PICK = 1449,
    IDC_CV_INTRO_EDIT = 1452,
    IDC_CV_VICTORY_VIDEO = 1392,
    IDC_CV_VICTORY_PICK = 1450,
    IDC_CV_VICTORY_TEST = 1882,
    IDC_CV_DEFEAT_VIDEO = 1393,
    IDC_CV_DEFEAT_PICK = 1451,
    IDC_CV_DEFEAT_TEST = 1883,
    IDC_CV_TITLE = 1061,
    IDC_CV_START_PRESTIGE = 1441,
    IDC_CV_AI = 1356,
    IDC_CV_FLAG = 1579,
    IDC_CV_FLAG_PLACE = 1757,
    IDC_CV_SUMMARY = 1484,
    IDC_CV_SCENARIOS_CAP = 1446,
    IDC_CV_LIST = 1376,
    IDC_CV_SCN_TITLE = 1721,
    IDC_CV_DATE = 1448,
    IDC_CV_EDIT_CHOICE = 2597,
    IDC_CV_SHOW_PROTOS = 1862,
    IDC_CV_CUSTOM_PROTOS = 1924,
    IDC_CV_WINNABLE = 1581,
    IDC_CV_CAP = 1444,
    IDC_CV_NO_CAP = 2470,
    IDC_CV_PLAYER_PRESTIGE = 1442,
    IDC_CV_AI_CAP = 1443,
    IDC_CV_AI_PRESTIGE = 1445,
    IDC_CV_HQ_FACE = 2498,
    IDC_CV_FILE = 1398,
    IDC_CV_FILE_CAP = 2596,
    IDC_CV_FILE_PICK = 1455,
    IDC_CV_RENSCEN = 3099,
    IDC_CV_TEXT = 1397,
    IDC_CV_TEXT_PICK = 1456,
    IDC_CV_TEXT_EDIT = 1453,
    IDC_CV_MUSIC = 1396,
    IDC_CV_MUSIC_PICK = 1457,
    IDC_CV_MUSIC_TEST = 1479,
    IDC_CV_VIDEO = 1395,
    IDC_CV_VIDEO_PICK = 1454,
    IDC_CV_VIDEO_TEST = 1884,
    // The slot list's buttons and menu commands.
    IDC_CV_ADD_CHOICE = 2598,
    ID_CV_ADD_SCENARIO = 32861,
    ID_CV_INSERT_SCENARIO = 32863,
    ID_CV_DELETE_SCENARIO = 32882,
    ID_CV_ADD_CHOICE = 32883,
    ID_CV_CLEAR_CAMPAIGN = 32862,
    ID_CV_NEW_CAMPAIGN = 32864,
    ID_CV_CAM_GLOBAL = 32912,
    ID_CV_COUNTRY_REPLACE = 33190,
    ID_CV_RESET_FUEL = 33350,
    ID_CV_RESET_AMMO = 33351,
    ID_CV_REMOVE_LEADERS = 33258,
    ID_CV_CONVERT_PROTOS = 33238,
    // The move buttons' own ids (no menu or tool bar command has them).
    IDC_CV_MOVE_UP = 2601,
    IDC_CV_MOVE_DOWN = 2602,
};

// The ids of one outcome's controls (BV, V, TV, Lose).
struct SCampOutcomeIds {
    int prestige, next, ifNotPlayed, gotoSlot;
    int video, videoPick, videoTest;
    int music, musicPick, musicTest;
    int text, textPick, textEdit;
    int videoAfter, videoAfterPick, videoAfterTest;
};
extern const SCampOutcomeIds kCampOutcomeIds[4];

// The nine option check boxes in the form's order, with the bit of the slot's flags each sets.
struct SCampOptionBox {
    int id;
    int bit;
    const char* text;
};
extern const SCampOptionBox kCampOptionBoxes[9];

struct SCampOutcomeFields {
    int prestige = 0, next = 0, ifNotPlayed = 0, gotoSlot = 0;
    CString video, music, text, videoAfter;
};

class CCampViewData : public CControlStates {
public:
    explicit CCampViewData(FileCAM& cam);

    // --- the view's operations ---
    void Refill();
    void FillScenarioList();
    void ShowSlot();
    // Writes the members back where they differ; TRUE when anything was written (and marked).
    BOOL StoreSlot();
    void ClearFields(BOOL slotOnly);
    void ShowChoiceMode(BOOL choice);

    // --- events; each does nothing without a loaded campaign or while the view is not filled ---
    void OnFieldChanged();
    void OnSlotSelected(int index);
    void OnScenarioNameChanged();
    // A "..." button of a movie, music or text name (the ids of the form).
    void OnPickFile(int buttonId);
    void OnPickScenarioFile();
    void OnPickIntroText();
    // The intro text in the text editor: edit runs it on the path and gives the path the text
    // was saved under; FALSE when it was cancelled.
    void OnEditIntroText(const std::function<BOOL(const CString& path, CString& savedAs)>& edit);
    // An "E" button: the slot's or an outcome's text in the text viewer.
    void OnViewText(int buttonId);
    void OnSlotDoubleClick();
    void OnClearCampaign();
    void OnCampaignCreated();

    // --- the slot list's edits ---
    void OnAddScenario();
    void OnAddChoice();
    void OnInsertScenario();
    void OnDeleteScenario();
    void OnMoveUp();
    void OnMoveDown();

    // --- what the view's buttons reach in other editors, installed by them ---
    // The choice editor on a loaded choice file with the campaign's flag.
    using ChoiceEditorFn = std::function<void(FileChoice& choice, int flag)>;
    static void InstallChoiceEditor(ChoiceEditorFn fn);
    static BOOL HasChoiceEditor();
    void OnEditChoice();
    // The prestige calculator on a scenario loaded for it.
    using PrestigeCalcFn = std::function<void(CGame& scenario)>;
    static void InstallPrestigeCalc(PrestigeCalcFn fn);
    static BOOL HasPrestigeCalc();
    void OnWinnablePrestige();
    // The campaign's flow summary on a slot: TRUE (and the slot chosen there) on OK.
    using SummaryFn = std::function<BOOL(FileCAM& cam, int& slot)>;
    static void InstallSummary(SummaryFn fn);
    static BOOL HasSummary();
    void OnSummary();

    BOOL IsLoaded() const;
    int Count() const;
    BOOL IsChoiceSlot() const; // the selected slot
    BOOL HasSlot() const;      // a slot is selected and shown
    FileCAM& Campaign() { return m_cam; }

    static std::vector<CString> AiItems();
    static std::vector<CString> HqFaceItems();
    // The values a number edit accepts: the 16 bits it is stored in (signed for the outcome
    // prestige awards). FALSE for a control that holds no number.
    static BOOL FieldRange(int id, int& low, int& high);


    // --- members bound to controls ---
    int filled = 0;
    CString introName, victoryVideo, defeatVideo, title;
    int startPrestige = 0;
    int flagSel = 0, aiSel = 2;
    int selected = 0;
    CString fileName;
    int prestigeCap = 0, noCap = 0, aiPrestige = 0, playerPrestige = 0, aiPrestigeCap = 0;
    CString slotText, slotVideo, slotMusic;
    SCampOutcomeFields outcome[4];
    int options[9] = {};
    int hqFace = 0;
    CString folder, dateText, titleText;

    std::vector<CString> listLines;
    std::vector<CString> flagItems;
    std::map<int, CString> captions;
    CString status0, status1;

private:
    SCamScenario* Selected();
    CString BaseName() const; // the campaign file's name without folder and extension
    BOOL CampaignDiffers() const;
    void WriteCampaign();
    CString* TextMember(int buttonId);
    // The slot list's line of a slot: "NN  name" with the extension of the file found.
    CString ListLine(int slot) const;
    // Where a bare name of the campaign is looked for: texts, scenarios and choices in the
    // campaign's folder, videos and music in the SMACK and SOUND folders of the e-file or game.
    enum class LookedIn { CampaignFolder, Videos, Music };
    // A file picked or saved for the campaign is named by its bare name in a field of `width`
    // bytes and looked for where `where` says. A name that would not fit, or a file of another
    // folder, would name a file that is not there: the user is told, FALSE.
    BOOL CanNameFile(const CString& path, size_t width, const char* what, const char* holder,
                     LookedIn where) const;
    void MarkModified();
    // The choice files and the status line after an edit of the slot list.
    void FollowSlotEdit(const SCampSlotEdit& edit, int lostConditions);

    FileCAM& m_cam;
};
