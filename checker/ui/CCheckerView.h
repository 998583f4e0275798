#pragma once
// The file checker view (view 1) as the file checker builds it: form 102 over the checker's
// decisions. Left, the check folder and the tree of the last scan; in the middle, the scan
// buttons, the map picture preview and the missing maps; right, the map files of the map-file
// folder. The controls carry the form's ids; the tests call the handlers as the controls do.
#include "app/ui/CLstCam.h"
#include "checker/CamChecker.h"
#include "checker/CheckerTree.h"
#include "checker/MapFileList.h"
#include "core/CRegConfigData.h"
#include "graphics/CDibPic.h"

#include <array>
#include <map>
#include <vector>

class wxTreeCtrl;
class wxTreeItemId;
class wxListBox;
class wxListCtrl;
class wxTextCtrl;
class wxStaticText;
class wxChoice;
class wxCheckBox;
class wxRadioButton;
class wxPanel;
class wxScrolledWindow;
class wxWindow;

class CCheckerView : public CLstCam {
public:
    CCheckerView();
    ~CCheckerView() override;

    BOOL Create(wxWindow* parent, int id) override;
    void OnInitialUpdate() override;
    void OnUpdate(plat::CDocView* sender, long hint) override;
    void OnActivateView(BOOL activate) override;
    void RefreshLists() override;
    void OnMoreReports() override;
    BOOL HasViewTool(UINT command) const override;

    // Handlers, by the form's control ids.
    void OnCommand(int id);
    void OnTreeSelected(int row);
    void OnTreeDoubleClick(int row);
    void OnMapListSelected(int row);
    void OnMapListDoubleClick(int row);
    void OnMapListColumnClick(int column);
    void OnMissingMapDoubleClick();
    BOOL IsCommandEnabled(int id) const;

    // What the form shows.
    wxWindow* Control(int id) const;
    const std::vector<STreeRow>& TreeRows() const { return m_rows; }
    int TreeRowOf(int campaign, int scenario, int kind) const;
    CString PreviewLabel() const;
    const CDibPic& Preview() const { return m_preview; }
    int PreviewWidth() const { return m_previewW; }
    int PreviewHeight() const { return m_previewH; }
    CamChecker& Checker() { return m_checker; }
    CMapFileList& MapFiles() { return m_mapFiles; }

    // The folder the next scan reads; the rows of the scan held (and the reports on it) keep
    // the folder they were scanned in, the checker's check folder, until the next scan.
    CString m_checkFolder;
    // Set while the check folder is one the user took: the view then stops following the
    // e-file's SCENARIO folder, until new settings come.
    bool m_checkFolderChosen = false;
    CString m_mapFolder;
    CString m_pictureFolder;
    int m_settingsCommit = SettingsCommitCount(); // the settings the two folders were taken from
    int m_showPicture = 1;
    int m_mapFormat = 1; // 0: the older game's .map files, 1: .mapx
    int m_scanMode = 0;  // 0: campaigns, 1: scenarios
    int m_listsFilled = 0;
    int m_sortColumn = 0;

private:
    void BuildControls();
    void ReadControls();
    void WriteControls();
    void SyncFolders();
    // The checker keeps the folders of the scan it holds: its rows name files there, and its
    // actions and reports go there. Without a scan it takes the view's folders for the next one.
    void HandFoldersToChecker();
    // The map-file folders taken. A map-file list that shows files is read again from them: the
    // list, its box, its double click and "MapxSizes CSV" speak of one folder.
    void TakeMapFolders(const CString& mapFolder, const CString& pictureFolder);
    void ResetCountLabels();
    void FillTree();
    void FillMissingMapsList();
    void FillMapList(int sortColumn);
    void ScanMapFiles();
    void ShowRowPicture();
    void ShowMapPicture();
    void ShowPicture(const CString& path, const CString& name, bool fromTree);
    void NoPicture();
    // FALSE when the folder was refused (it does not exist, or Cancel at the save question of
    // the equipment file it brings): the box shows the folder kept.
    BOOL ApplyCheckFolder(const CString& folder);
    // The folder typed in box 1067 taken; FALSE when it was refused.
    BOOL TakeCheckFolder();
    void EditScenario();
    void EditCampaign();
    void CampaignBrief();
    void Clear();
    void OpenSearch(bool missingOnly);
    // "View Map": the viewer on the picture of the current tree row or of the selected map
    // file, whichever the preview last showed; view is false when there is nothing to show.
    CString ViewMapPath(bool& view);
    void ViewMap();
    void SetStatus(bool scanned);
    CString CurrentRowFile() const;

    CamChecker m_checker;
    CMapFileList m_mapFiles;
    std::vector<STreeRow> m_rows;
    std::vector<std::array<CString, 3>> m_mapRows;
    int m_curCampaign = 0;
    int m_curScenario = -1;
    bool m_fromTree = true;
    bool m_firstUpdate = true;
    CString m_previewedName;
    // The picture last asked for (a tree line or a map file), shown again when "Check to see
    // Picture" is set.
    CString m_lastPicturePath, m_lastPictureName;
    bool m_lastFromTree = true;
    CString m_previewLabel = "Map picture";
    CDibPic m_preview;
    int m_previewW = 192;
    int m_previewH = 192;

    std::map<int, wxWindow*> m_controls;
    wxScrolledWindow* m_form = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    std::vector<wxTreeItemId>* m_items = nullptr;
    wxListBox* m_missing = nullptr;
    wxListCtrl* m_list = nullptr;
    wxPanel* m_picture = nullptr;
};

// Installs the view as view 1.
void InstallCheckerView();
