#pragma once
// The decisions of the scenario choice editor (dialog 544): one .xsch file's choices, each a
// country flag at a hex of a map picture leading to a campaign slot. The window moves these
// members to and from its controls and paints what Markers() and the geometry say.
//
// Positions are hexes of the picture's own grid (columns 45 px apart, rows 50 px high). A
// picture smaller than the 522 x 385 area is shown at real size; a larger one reduced to hexes
// of 12 x 10 (17 wide), 45/12 across and 50/10 down, so every hex keeps its place on the
// picture either way.
#include "data/FileChoice.h"
#include "graphics/CDibPic.h"
#include "map/CHexMap.h"
#include "platform/base/CString.h"
#include "platform/base/Geom.h"
#include "platform/base/WinTypes.h"

#include <vector>

// Control ids of dialog 544.
enum : int {
    IDC_CH_LIST = 1932,
    IDC_CH_ADD = 1924,
    IDC_CH_DELETE = 2588,
    IDC_CH_PICK = 1211,
    IDC_CH_PICTURE = 1178,
    IDC_CH_MOUSE = 2589,
    IDC_CH_FRAME = 1663,
    IDC_CH_TITLE = 2232,
    IDC_CH_READ_TITLE = 2599,
    IDC_CH_COLUMN = 1182,
    IDC_CH_ROW = 1180,
    IDC_CH_FLAG = 1579,
    IDC_CH_GOTO = 2587,
    IDC_CH_PRESTIGE = 2586,
    IDC_CH_HIDE = 2592,
    IDC_CH_TEXT = 1192,
    IDC_CH_SAVE = 1267,
};

// The reduced view area: 12 x 43 + 6 by 10 x 38 + 5 pixels.
constexpr int kChoiceAreaWidth = 522;
constexpr int kChoiceAreaHeight = 385;

class DlgChoiceData {
public:
    DlgChoiceData();
    DlgChoiceData(const DlgChoiceData&) = delete;
    DlgChoiceData& operator=(const DlgChoiceData&) = delete;

    // The file edited: the data's own unless a caller hands one in (the campaign view does).
    FileChoice& File() { return *m_file; }
    void UseFile(FileChoice* file) { m_file = file ? file : &m_own; }

    // Opening; frame is the map frame's client rectangle.
    void OnInitDialog(const CRect& frame);
    // A number typed into the goto, prestige, column or row edit: FALSE (the member unchanged)
    // with the range message when it is not a number of the field's range. Text equal to the
    // member's value is always taken, so a stored value outside the range does not block
    // other edits.
    BOOL TakeNumber(int id, const CString& text);
    // The range an edit takes: goto a byte, prestige 16 bits, column and row a hex of the largest
    // map (from 1).
    void FieldRange(int id, int& low, int& high) const;

    void UpdateCaption();
    void ShowCurrentChoice();
    void CommitControls();
    void OnSelectChoice(int line);
    void OnAddChoice();
    void OnDeleteChoice();
    void OnTitleChanged();
    void OnTextChanged();
    void OnGotoChanged();
    void OnPrestigeOrHideChanged();
    void OnPositionChanged();
    void OnFlagChanged();
    void OnReadScenarioTitle();
    void OnPickPicture();
    BOOL LoadMapPicture(const CString& path);
    // The mouse at (x, y) of the map frame.
    void OnMouseMove(int x, int y);
    // A click: TRUE when it placed the current choice.
    BOOL OnLButtonDown(int x, int y);
    // Save ...: TRUE when the file was written.
    BOOL OnSave();
    // Exit and Cancel: TRUE when the dialog may close (a save the user asked for that failed
    // or was cancelled keeps it open, so no edit is lost).
    BOOL OnExit();
    BOOL OnCancel();

    // A flag to draw: flag number (from 1) with the marker point, for the choices whose hex
    // lies in the frame; selected marks the selected line's choice.
    struct SMarker {
        int flag = 0;
        int x = 0, y = 0;
        BOOL selected = FALSE;
    };
    std::vector<SMarker> Markers() const;
    // The part of the picture shown (from its top-left) and where it goes.
    CRect PictureSource() const;
    CRect AreaRect() const { return m_area; }

    // --- members bound to controls ---
    int flagSel = 0;
    int gotoSlot = 0;
    int prestige = 0;
    int column = 0, row = 0;
    int hide = 0;
    CString text, title;
    std::vector<CString> lines;
    int selected = -1;
    std::vector<CString> flagItems;
    CString pictureName, pictureLabel, mouseText, caption;

    CHexMap map;
    CRect mapFrame;
    CDibPic picture;
    SChoice current;
    // Raised whenever the map frame has to be painted again.
    int repaint = 0;
    // Raised whenever a new picture was loaded.
    int pictureGeneration = 0;

private:
    void Store();
    void Mark();
    void SetArea(BOOL realSize);
    static CString LineText(int number, int slot);
    [[nodiscard]] BOOL SaveAsked();

    FileChoice m_own;
    FileChoice* m_file = &m_own;
    CRect m_area;
};
