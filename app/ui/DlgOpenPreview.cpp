/*
 * Runs the file picker with a preview beside the list. NavigateTo sets m_current and calls Refill,
 * which lists all folders first and then the files matching the chosen type, so a row number maps
 * to m_folders or m_files by position. Highlighting a row goes through OnListSelect to
 * OnFileNameChange, which has the file described and m_picture loaded; OnPaintPreview later draws
 * it at m_previewSize. OnOK works from the name box rather than the list, opens folders in place
 * and closes only on a file that exists. The tick box hides the picture but not the description.
 */
#include "DlgOpenPreview.h"

#include "app/PickerFolders.h"
#include "app/ui/CHistoryCombo.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "platform/base/FileSys.h"
#include "platform/ui/BgrSurface.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Left free on each side of the preview, so its window is kPreviewBox + 8 pixels wide and high.
constexpr int kPreviewMargin = 4;
const wxColour kFrameColour(192, 192, 192);
// Folders stand in the list before the files, marked as such.
const char kFolderMark[] = "[%s]";

} // namespace

DlgOpenPreview::DlgOpenPreview(const SMapPick& pick, wxWindow* owner)
    : plat::CDialog(375, owner, CString()), m_pick(pick)
{
}

DlgOpenPreview::~DlgOpenPreview() = default;

void DlgOpenPreview::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_titleLine = new wxStaticText(this, IDC_TITLE_LINE, wxString(), wxDefaultPosition, wxDefaultSize,
                                   wxST_ELLIPSIZE_MIDDLE);
    top->Add(m_titleLine, 0, wxEXPAND | wxALL, 8);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* where = new wxBoxSizer(wxHORIZONTAL);
    m_currentLine = new wxStaticText(this, IDC_CURRENT, wxString(), wxDefaultPosition, wxDefaultSize,
                                     wxST_ELLIPSIZE_START);
    where->Add(m_currentLine, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    where->Add(new wxButton(this, IDC_UP, "&Up"), 0);
    left->Add(where, 0, wxEXPAND | wxBOTTOM, 4);
    m_list = new wxListBox(this, IDC_FILE_LIST, wxDefaultPosition, wxSize(300, 260), 0, nullptr, wxLB_SINGLE);
    left->Add(m_list, 1, wxEXPAND | wxBOTTOM, 6);
    auto* grid = new wxFlexGridSizer(2, 4, 6);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "File &name:"), 0, wxALIGN_CENTER_VERTICAL);
    m_name = new wxTextCtrl(this, IDC_FILE_NAME, wxString());
    grid->Add(m_name, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Files of &type:"), 0, wxALIGN_CENTER_VERTICAL);
    m_type = new wxChoice(this, IDC_FILE_TYPE);
    IgnoreWheelUnlessFocused(m_type);
    grid->Add(m_type, 1, wxEXPAND);
    left->Add(grid, 0, wxEXPAND);
    columns->Add(left, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxCheckBox(this, IDC_SHOW_PICTURE, "Show map picture when available"), 0, wxBOTTOM, 6);
    m_preview = new wxWindow(this, IDC_PREVIEW, wxDefaultPosition,
                             wxSize(kPreviewBox + 2 * kPreviewMargin, kPreviewBox + 2 * kPreviewMargin));
    m_preview->SetMinSize(m_preview->GetSize());
    // wxAutoBufferedPaintDC in OnPaintPreview requires this style; the handler then has to paint
    // the whole background itself.
    m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_preview->Bind(wxEVT_PAINT, &DlgOpenPreview::OnPaintPreview, this);
    right->Add(m_preview, 0, wxBOTTOM, 6);
    m_description = new wxStaticText(this, IDC_DESCRIPTION, "Select any file");
    // Two lines of the longest descriptions, never narrower than the box.
    m_description->SetMinSize(wxSize(kPreviewBox + 2 * kPreviewMargin, 3 * GetCharHeight()));
    right->Add(m_description, 0, wxEXPAND);
    columns->Add(right, 0, wxRIGHT, 8);
    top->Add(columns, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, IDOK, "&Open");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"), 0);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    SetMinSize(GetSize());

    // The choices must keep the order of ParseFileFilter, because Refill parses the same filter
    // string again and uses the selection as an index. The first type is selected here so that the
    // first listing is already filtered.
    for (const SFilterEntry& f : ParseFileFilter(m_pick.filter))
        m_type->Append(plat::ToWx(f.description));
    if (m_type->GetCount() > 0)
        m_type->SetSelection(0);

    m_list->Bind(wxEVT_LISTBOX, &DlgOpenPreview::OnListSelect, this);
    m_list->Bind(wxEVT_LISTBOX_DCLICK, &DlgOpenPreview::OnListOpen, this);
    m_type->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Refill(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { NavigateTo(ParentFolder(m_current)); }, IDC_UP);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            // The tick box takes effect at once: the highlighted file is described again and
            // the preview repainted (with its picture or empty).
            UpdateData(TRUE);
            bool isFolder = false;
            const CString name = HighlightedName(&isFolder);
            if (!name.IsEmpty() && !isFolder)
                OnFileNameChange(m_current + name);
            // Also covers the case without a highlighted file, where OnFileNameChange was not
            // called.
            m_preview->Refresh();
        },
        IDC_SHOW_PICTURE);
}

void DlgOpenPreview::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Check(pDX, IDC_SHOW_PICTURE, m_showPicture);
}

BOOL DlgOpenPreview::OnInitDialog()
{
    m_previewSize = CSize(kPreviewBox, kPreviewBox);
    // The tick must reach the control before NavigateTo runs, since that reads the control back
    // with UpdateData(TRUE) and would otherwise take over an unticked box.
    m_showPicture = 1;
    UpdateData(FALSE);
    SetTitle("Open");
    CString folder = m_pick.startFolder;
    // Three folders are tried in turn: the start folder, the folder part of the initial path, and
    // the current folder of the process.
    if (!plat::FolderExists(folder))
        folder = SplitPath(m_pick.path, 0);
    if (!NavigateTo(folder))
        NavigateTo(WithTrailingSep(plat::GetCurrentFolder()));
    // The heading names the folder listed, which is not the start folder when that is missing.
    m_titleLine->SetLabel(plat::ToWx(PickTitleLine(m_pick.title, m_current, FALSE)));
    // The initial file, when it names one: highlighted, else its name in the box.
    const CString name = SplitPath(m_pick.path, 3);
    // A name such as "*.bmp" is a pattern, not a file, and goes neither into the box nor to the
    // list.
    if (!name.IsEmpty() && name.Find('*') < 0 && name.Find('?') < 0) {
        m_name->ChangeValue(plat::ToWx(name));
        HighlightFile(name);
    }
    m_list->SetFocus();
    return TRUE;
}

// Returns before touching anything when the folder is empty or missing. The name box is left
// alone, so a typed name survives a move to another folder.
BOOL DlgOpenPreview::NavigateTo(const CString& folder)
{
    if (folder.IsEmpty() || !plat::FolderExists(folder))
        return FALSE;
    m_current = WithTrailingSep(folder);
    m_currentLine->SetLabel(plat::ToWx(m_current));
    // Must follow the change of m_current, which is the folder Refill lists.
    Refill();
    UpdateData(TRUE);
    m_titleLine->SetLabel(plat::ToWx(PickTitleLine(m_pick.title, m_current, TRUE)));
    m_preview->Refresh();
    return TRUE;
}

// Rebuilds the list for m_current and the chosen type. The highlight is lost, while the name box,
// description and preview stay as they were.
void DlgOpenPreview::Refill()
{
    std::vector<CString> files;
    ListFolderEntries(m_current, m_folders, files);
    const std::vector<SFilterEntry> filters = ParseFileFilter(m_pick.filter);
    const int type = m_type->GetSelection();
    m_files.clear();
    // Only files are filtered, so every folder can still be entered. With no type selected, or one
    // past the end of the filter, all files are listed.
    for (const CString& f : files)
        if (type == wxNOT_FOUND || type >= static_cast<int>(filters.size()) ||
            MatchesPatterns(f, filters[static_cast<size_t>(type)].patterns))
            m_files.push_back(f);
    m_list->Clear();
    for (const CString& f : m_folders)
        m_list->Append(plat::ToWx(FormatStr(kFolderMark, f.GetString())));
    for (const CString& f : m_files)
        m_list->Append(plat::ToWx(f));
}

// Returns the bare name, without the brackets the list shows around a folder. isFolder is written
// in every case and must not be null.
CString DlgOpenPreview::HighlightedName(bool* isFolder) const
{
    const int at = m_list->GetSelection();
    const int folders = static_cast<int>(m_folders.size());
    *isFolder = false;
    if (at == wxNOT_FOUND)
        return CString();
    if (at < folders) {
        *isFolder = true;
        return m_folders[static_cast<size_t>(at)];
    }
    // File rows start after the folders: with 3 folders, row 4 is m_files[1].
    if (at - folders < static_cast<int>(m_files.size()))
        return m_files[static_cast<size_t>(at - folders)];
    return CString();
}

// Ignores case, and a folder wins over a file of the same name, because the files are searched
// only while nothing was found. Without a match the highlight is removed and the preview is left
// alone.
void DlgOpenPreview::HighlightFile(const CString& name)
{
    int at = wxNOT_FOUND;
    for (size_t i = 0; i < m_folders.size(); ++i)
        if (m_folders[i].CompareNoCase(name) == 0)
            at = static_cast<int>(i);
    for (size_t i = 0; at == wxNOT_FOUND && i < m_files.size(); ++i)
        if (m_files[i].CompareNoCase(name) == 0)
            at = static_cast<int>(m_folders.size() + i);
    m_list->SetSelection(at);
    if (at == wxNOT_FOUND)
        return;
    // SetSelection sends no event, so the handler is called directly to fill the name box and the
    // preview.
    wxCommandEvent e(wxEVT_LISTBOX, IDC_FILE_LIST);
    e.SetInt(at);
    OnListSelect(e);
}

void DlgOpenPreview::OnListSelect(wxCommandEvent&)
{
    bool isFolder = false;
    const CString name = HighlightedName(&isFolder);
    if (name.IsEmpty())
        return;
    // A folder's name is not copied into the box, so what was typed there stays. ChangeValue sends
    // no text event.
    if (!isFolder)
        m_name->ChangeValue(plat::ToWx(name));
    // A highlighted folder is no file: the panel says so.
    OnFileNameChange(m_current + name);
}

void DlgOpenPreview::OnListOpen(wxCommandEvent&)
{
    bool isFolder = false;
    const CString name = HighlightedName(&isFolder);
    if (name.IsEmpty())
        return;
    // A folder is opened in place. For a file OnOK takes the name box, which OnListSelect filled
    // when the row was highlighted.
    if (isFolder)
        NavigateTo(m_current + name);
    else
        OnOK();
}

void DlgOpenPreview::OnFileNameChange(const CString& path)
{
    // A folder is handed on as an empty path, so the describing functions are never given one as a
    // file.
    const CString file = plat::FolderExists(path) ? CString() : path;
    SPreviewResult r;
    if (m_pick.kind == kPickMapFile) {
        m_titleLine->SetLabel(plat::ToWx(PickTitleLine(m_pick.title, m_current, FALSE)));
        r = DescribeMapFile(file, theSettings.GameFolder, m_picture);
    } else {
        UpdateData(TRUE);
        m_titleLine->SetLabel(plat::ToWx(PickTitleLine(m_pick.title, m_current, TRUE)));
        r = DescribePictureFile(file, m_picture);
    }
    // Must come after the description call, which fills m_picture. Without a valid picture the
    // full square is used, so the grey box keeps its place.
    m_previewSize = m_picture.m_valid ? PreviewFitSize(m_picture.GetWidth(), m_picture.GetHeight())
                                      : CSize(kPreviewBox, kPreviewBox);
    // The description always names the highlighted file; the tick box only hides the picture.
    m_description->SetLabel(plat::ToWx(r.description));
    m_preview->Refresh();
}

// Scales the picture to m_previewSize on a new surface at each call; nothing is cached between
// paints. Returns an empty image when there is no picture or the size is not positive.
wxImage DlgOpenPreview::PreviewImage() const
{
    if (!m_picture.m_valid || m_previewSize.cx <= 0 || m_previewSize.cy <= 0)
        return wxImage();
    CBgrSurface surface(m_previewSize.cx, m_previewSize.cy);
    // The cast is there because the method is const and Draw is called on a non-const picture.
    const_cast<CDibPic&>(m_picture).Draw(&surface, 0, 0, m_previewSize.cx, m_previewSize.cy, 0, 0, 0, 0);
    return surface.ToImage();
}

void DlgOpenPreview::OnPaintPreview(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(m_preview);
    dc.SetBackground(wxBrush(m_preview->GetBackgroundColour()));
    dc.Clear();
    // The background is already cleared, so an unticked box leaves the preview blank, without the
    // grey rectangle.
    if (!m_showPicture)
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kFrameColour));
    // The grey covers exactly the area of the picture, so it is seen only when there is no image
    // to draw over it.
    dc.DrawRectangle(kPreviewMargin, kPreviewMargin, m_previewSize.cx, m_previewSize.cy);
    wxImage img = PreviewImage();
    if (img.IsOk())
        dc.DrawBitmap(wxBitmap(img), kPreviewMargin, kPreviewMargin);
}

CString DlgOpenPreview::GetTitleLine() const
{
    return plat::FromWx(m_titleLine->GetLabel());
}

CString DlgOpenPreview::GetDescription() const
{
    return plat::FromWx(m_description->GetLabel());
}

void DlgOpenPreview::OnOK()
{
    CString name = plat::FromWx(m_name->GetValue());
    name.Trim();
    bool isFolder = false;
    const CString highlighted = HighlightedName(&isFolder);
    // A highlighted folder is opened only when the box is empty or holds that same name; any other
    // typed name takes precedence over the highlight.
    if (isFolder && (name.IsEmpty() || name == highlighted)) {
        NavigateTo(m_current + highlighted);
        return;
    }
    if (name.IsEmpty())
        return;
    // A name starting with a separator is taken as a full path, any other is joined to the listed
    // folder: in "/maps/", "a.bmp" becomes "/maps/a.bmp". The empty name had to be turned away
    // first, as name[0] is read here.
    CString path = (IsPathSep(name[0]) ? CString() : m_current) + name;
    if (plat::FolderExists(path)) {
        NavigateTo(path);
        // The text was relative to the folder just left. If "sub" stayed in the box, the next OK
        // would look for "sub" inside "sub".
        m_name->ChangeValue(wxString());
        return;
    }
    // Done after the folder test, so a folder typed without an extension is opened rather than
    // looked for as a file. defExt is appended as it stands and has to bring its own dot.
    if (SplitPath(path, 2).IsEmpty())
        path += m_pick.defExt;
    // The message leaves the dialog open with the typed name still in the box, ready to be
    // corrected.
    if (!plat::FileExists(path)) {
        MsgInfo("%s\nFile not found.\nCheck the file name and try again.", SplitPath(path, 3).GetString());
        return;
    }
    m_pathName = path;
    EndDialog(IDOK);
}

// An empty string means the user cancelled. The dialog belongs to the application's top window
// when there is one.
CString RunMapPicker(const SMapPick& pick)
{
    DlgOpenPreview dlg(pick, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    return dlg.DoModal() == IDOK ? dlg.GetPathName() : CString();
}
