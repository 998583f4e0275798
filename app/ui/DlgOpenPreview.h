#pragma once
// The map-file and map-picture pickers (DlgOpenMAP and DlgOpenPic): a file list on the left,
// on the right the tick box "Show map picture when available", a 240 x 240 box with the
// picture of the highlighted file and a line describing it; the title line above names the
// folder. What is shown for a file is decided by app/MapFileSelect.h.
#include "app/MapFileSelect.h"
#include "graphics/CDibPic.h"
#include "platform/ui/CDialog.h"

#include <vector>
#include <wx/image.h>

class wxCheckBox;
class wxChoice;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

class DlgOpenPreview : public plat::CDialog {
public:
    enum : int {
        IDC_TITLE_LINE = 1661,
        IDC_DESCRIPTION = 1011,
        IDC_PREVIEW = 1716,
        IDC_SHOW_PICTURE = 2095,
        IDC_FILE_LIST = 1120,
        IDC_FILE_NAME = 1152,
        IDC_FILE_TYPE = 1136,
        IDC_CURRENT = 1088,
        IDC_UP = 1089,
    };
    explicit DlgOpenPreview(const SMapPick& pick, wxWindow* owner = nullptr);
    ~DlgOpenPreview() override;

    // The chosen file after OK.
    const CString& GetPathName() const { return m_pathName; }
    const CString& GetCurrentFolder() const { return m_current; }

    // Shows the files of folder (a folder change). FALSE when it is no folder.
    BOOL NavigateTo(const CString& folder);
    // Highlights an entry of the list by name as a click would (a file: its preview).
    void HighlightFile(const CString& name);
    CString GetTitleLine() const;
    CString GetDescription() const;
    // The preview as painted: the picture fitted into its box (invalid without a picture).
    wxImage PreviewImage() const;
    CSize PreviewSize() const { return m_previewSize; }
    int ShowPictureFlag() const { return m_showPicture; }
    void OnOK() override;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;

private:
    void Refill();
    void OnFileNameChange(const CString& path);
    void OnListSelect(wxCommandEvent& e);
    void OnListOpen(wxCommandEvent& e);
    void OnPaintPreview(wxPaintEvent& e);
    CString HighlightedName(bool* isFolder) const;

    SMapPick m_pick;
    CString m_pathName;
    CString m_current;
    int m_showPicture = 1;
    CDibPic m_picture;
    CSize m_previewSize{kPreviewBox, kPreviewBox};
    std::vector<CString> m_folders;
    std::vector<CString> m_files;
    wxListBox* m_list = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxChoice* m_type = nullptr;
    wxStaticText* m_titleLine = nullptr;
    wxStaticText* m_currentLine = nullptr;
    wxStaticText* m_description = nullptr;
    wxWindow* m_preview = nullptr;
};

// The two pickers by their own names.
class DlgOpenMAP : public DlgOpenPreview {
public:
    DlgOpenMAP(const CString& path, const CString& title, wxWindow* owner = nullptr)
        : DlgOpenPreview(MapFilePick(path, title), owner)
    {
    }
};
class DlgOpenPic : public DlgOpenPreview {
public:
    DlgOpenPic(const CString& path, const CString& title, wxWindow* owner = nullptr)
        : DlgOpenPreview(PictureFilePick(path, title), owner)
    {
    }
};

// The picker SelectMapFile and SelectPictureFile run (installed by the application).
CString RunMapPicker(const SMapPick& pick);
