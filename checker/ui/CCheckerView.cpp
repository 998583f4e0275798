/*
 * Shows the result of a campaign or scenario scan as a tree, with a picture preview, the missing
 * maps and a separate list of map files. Controls are known by number: their events go to
 * OnCommand, which reads the controls and starts a scan, report, download or editor. A scan fills
 * m_checker, the tree builders flatten it into m_rows, and m_items holds the tree item of the same
 * index; the selected row sets the current campaign and scenario that most later actions use. The
 * view's folders are for the next scan, while m_checker keeps those of the scan held, so actions
 * on scanned rows build their paths from m_checker.
 */
#include "checker/ui/CCheckerView.h"

#include "app/AppGlobals.h"
#include "platform/ui/ScrolledForm.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/EditorLinks.h"
#include "app/FileSelect.h"
#include "app/FolderSelect.h"
#include "app/FrameServices.h"
#include "app/ui/CLabel.h"
#include "app/ui/ViewFactory.h"
#include "checker/CRepoClient.h"
#include "checker/CampaignReportOptions.h"
#include "checker/MapSizeReports.h"
#include "checker/MissingMapCommands.h"
#include "checker/ScenariosDataTable.h"
#include "checker/ui/CLstCamReport.h"
#include "core/CFileLog.h"
#include "core/CFixedStr.h"
#include "core/CSet.h"
#include "core/MediaPlayback.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "core/WaitCursor.h"
#include "data/CampaignReports.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"
#include "platform/ui/BgrSurface.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/FormWheel.h"
#include "platform/ui/WxText.h"
#include "platform/ui/ScrollBars.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <new>

namespace {

// The panel is made 4 pixels larger than this in both directions and the picture is drawn at 2, 2,
// which leaves a narrow margin around it.
constexpr int kPreviewBox = 192;
const wxColour kEmptyPreview(236, 233, 216);

// The eleven pictures of the tree's lines, drawn here: branch, campaign file, scenario,
// scenario file, map, intro text, (unused), names, (unused), music, video.
wxImageList* TreeImages()
{
    struct Look {
        wxColour colour;
        const char* letter;
    };
    // A row's icon number is the position in this array, so the order must not change. The two
    // blank entries at 6 and 8 keep the names picture at 7, music at 9 and video at 10.
    const Look looks[11] = {
        {wxColour(70, 110, 180), "B"}, {wxColour(40, 140, 60), "C"},  {wxColour(120, 80, 160), "S"},
        {wxColour(150, 100, 40), "F"}, {wxColour(30, 130, 140), "M"}, {wxColour(90, 90, 90), "T"},
        {wxColour(160, 160, 160), ""}, {wxColour(180, 120, 30), "N"}, {wxColour(160, 160, 160), ""},
        {wxColour(190, 60, 120), "m"}, {wxColour(200, 60, 40), "V"},
    };
    // The caller takes over this list: the tree receives it through AssignImageList and deletes it
    // with itself.
    auto* list = new wxImageList(16, 16, true, 11);
    for (const Look& l : looks) {
        wxBitmap bmp(16, 16);
        {
            // The drawing context has a block of its own because a bitmap must be released from it
            // before the image list can use the bitmap.
            wxMemoryDC dc(bmp);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetBrush(wxBrush(l.colour));
            dc.SetPen(wxPen(l.colour.ChangeLightness(70)));
            dc.DrawRoundedRectangle(1, 1, 14, 14, 3);
            dc.SetTextForeground(*wxWHITE);
            dc.SetFont(wxFont(wxFontInfo(8).Bold()));
            // The letter is centred by its measured size: one 6 pixels wide starts at (16 - 6) / 2
            // = 5.
            const wxSize t = dc.GetTextExtent(l.letter);
            dc.DrawText(l.letter, (16 - t.x) / 2, (16 - t.y) / 2);
        }
        // White becomes the transparent colour, so the corners outside the rounded box show the
        // tree's background.
        list->Add(bmp, *wxWHITE);
    }
    return list;
}

// The tips are matched to controls by number at the end of BuildControls, when the controls are
// there. A number without a control is passed over.
const struct {
    int id;
    const char* text;
} kTips[] = {
    {1001, "Double click to download the map from HV map repository this maps as jpg"},
    // The box is labelled "Mapfiles" but takes the scenario folder for .mapx maps, which lie
    // beside their scenarios: the tip says which folder it wants.
    {1003, "Folder of the map files: the scenario folder for .mapx maps (they lie beside the scenarios), "
           "the MAPFILES folder for .map maps"},
    {1015,
     "Shows the flow (scenario secuence depending on each type of result) and all the texts for selected "
     "campaign"},
    {1016, "Jump to Scenario Editor View with selected SCN loaded to edit it."},
    {1017, "Jump to Campaing Editor View with selected CAM loaded to edit it."},
    {1162, "Scan all scenarios in folder, checking for missing files"},
    {1416, "Select a different map folder"},
    {1417, "Select a different working folder"},
    {1506,
     "Allow selecting different report options to include campaign files or just missing files. Can check if "
     "a cmapaign is playable"},
    {1602, "Toggles to see map picture (slower) or the files will make it (faster)"},
    {1734, "Show the map picture (real size) on a new scrollable window. Can save it as bitmap file"},
    {1905, "Reset campaign trees - clear the list"},
    {1924, "Will launch your default internet explorer to the web you selected on the next combo"},
    {2229, "Downloaded all mising maps from HV map repository as jpg"},
    {2230, "Show all missing maps needed filtered in MapFinder (where you can download manually also)"},
    {2231, "Scan all campaigns in folder, checking for missing files"},
    {2521, "Scan all maps based on PG2's .Map files"},
    {2522, "Scan all maps based on Halvard's .MapX files"},
    {2526, "Scan only cam/scn using G2 format"},
    {2527, "Scan only xcam/xscn using HV format"},
    {2528, "Download all missing maps from HV map repository as jpg"},
    {2529, "Show all maps needed filtered in MapFinder"},
    {2639,
     "Quick report including all maps needed for data shown or for all scenarios in folder if list is not "
     "updated yet"},
    {2640, "Scan all Halvard's .Xscn files, in the selected folder, to create a CSV (Excel compatible "
           "file),to compare "
           "map size accoring picture size, stored size and external text file"},
    {32951, "Wiew and Report mapfiles by name, number or both"},
    {32952, "Scan all Halvard .MapX files in the selected folder, to create a CSV (Excel compatible file),to "
            "compare "
            "map size accoring picture size, stored size and external text file"},
};

} // namespace

// The vector of tree items belongs to the view and is deleted in the destructor. It must always be
// filled and cleared together with m_rows, as an index into one is used in the other.
CCheckerView::CCheckerView() : m_items(new std::vector<wxTreeItemId>)
{
}

CCheckerView::~CCheckerView()
{
    delete m_items;
}

// Gives nullptr for a number that was never kept. Callers that cast the result without a test rely
// on BuildControls having kept that number with the same control type, so changing a control's
// type there means changing its casts too.
wxWindow* CCheckerView::Control(int id) const
{
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

// The base has to succeed first: BuildControls puts the form into this window's sizer and uses the
// window as its parent. When the base fails no form is made.
BOOL CCheckerView::Create(wxWindow* parent, int id)
{
    if (!CLstCam::Create(parent, id))
        return FALSE;
    BuildControls();
    return TRUE;
}

void CCheckerView::BuildControls()
{
    // At the size of the frame's client area, not the default 20 x 20: scroll bars in a form that
    // small do not fit (a Gtk-CRITICAL) when GTK lays it out before the frame has sized the view.
    m_form = new plat::CScrolledForm(this, wxID_ANY, wxDefaultPosition,
                                  GetParent() ? GetParent()->GetClientSize() : wxDefaultSize);
    plat::ShowScrollBarsAlways(m_form);
    m_form->SetScrollRate(10, 10);
    GetSizer()->Add(m_form, 1, wxEXPAND);
    wxWindow* form = m_form;
    // Lengths are given in dialog units and converted with the form's font, so gaps and columns
    // grow with larger text.
    auto dlu = [form](int x) { return form->ConvertDialogToPixels(wxSize(x, 0)).x; };
    const int gap = dlu(3);

    auto keep = [this](int id, wxWindow* w) {
        m_controls[id] = w;
        return w;
    };
    // Number 0 marks a fixed caption: it is not kept, because nothing has to find it again to
    // change its text.
    auto label = [&](int id, const char* text) {
        auto* t = new wxStaticText(form, wxID_ANY, plat::ToWx(text));
        if (id)
            keep(id, t);
        return t;
    };
    // The enabled state is asked for again on update events, so no scan, clear or selection has to
    // grey or wake a button itself. The folder buttons and links below have no such check, which
    // is why their commands deal with an empty state themselves.
    auto button = [&](int id, const char* text) {
        auto* b = new wxButton(form, wxID_ANY, plat::ToWx(text));
        b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnCommand(id); });
        b->Bind(wxEVT_UPDATE_UI, [this, id](wxUpdateUIEvent& e) { e.Enable(IsCommandEnabled(id)); });
        keep(id, b);
        return b;
    };
    auto folderButton = [&](int id, const wxArtID& art) {
        auto* b = new wxBitmapButton(form, wxID_ANY, wxArtProvider::GetBitmap(art, wxART_BUTTON));
        b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnCommand(id); });
        keep(id, b);
        return b;
    };
    auto link = [&](int id, const char* text) {
        auto* l = new CLabel(form, wxID_ANY, text);
        l->SetLinkLook(FALSE, FALSE);
        l->SetCursor(wxCursor(wxCURSOR_HAND));
        l->Bind(wxEVT_LEFT_UP, [this, id](wxMouseEvent&) { OnCommand(id); });
        keep(id, l);
        return l;
    };
    // The first button of a pair opens a new group, so choosing a file format does not clear the
    // choice of map format, and the other way round.
    auto radio = [&](int id, const char* text, bool first) {
        auto* r = new wxRadioButton(form, wxID_ANY, plat::ToWx(text), wxDefaultPosition, wxDefaultSize,
                                    first ? wxRB_GROUP : 0);
        r->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) { OnCommand(id); });
        keep(id, r);
        return r;
    };
    auto edit = [&](int id) {
        auto* e = new wxTextCtrl(form, wxID_ANY, "", wxDefaultPosition, wxSize(dlu(150), -1));
        // A typed folder goes through its box's own handler (separator, e-file question, map
        // folder), when the box is left or before any command reads the folder.
        plat::BindPendingValue(e, [this, id] {
            // A refused folder stops the command waiting on it (it would run on the old one).
            if (id == 1067)
                return TakeCheckFolder() != FALSE;
            // This command gives no result to pass on, so a map folder typed here never holds up
            // the command that is waiting for it.
            OnCommand(id);
            return true;
        });
        keep(id, e);
        return e;
    };

    // Left: the check folder and the tree.
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(label(0, "Cam/Scen folder"));
    auto* f1 = new wxBoxSizer(wxHORIZONTAL);
    f1->Add(edit(1067), 1, wxALIGN_CENTER_VERTICAL);
    f1->Add(folderButton(1417, wxART_FOLDER_OPEN), 0, wxLEFT, gap);
    left->Add(f1, 0, wxEXPAND | wxTOP, gap / 2);
    auto* fmt = new wxBoxSizer(wxHORIZONTAL);
    fmt->Add(radio(2526, "P2 Format", true));
    fmt->Add(radio(2527, "HV Format", false), 0, wxLEFT, gap * 2);
    left->Add(fmt, 0, wxTOP, gap);
    // The root is hidden because FillTree needs one parent for its top lines, while the user
    // should see those lines as the first level.
    m_tree = new wxTreeCtrl(form, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
    m_tree->AssignImageList(TreeImages());
    // The event names a tree item but the handlers work on row numbers. The item's position in
    // m_items is its row in m_rows, and an item that is not in the vector is ignored.
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
        for (size_t i = 0; i < m_items->size(); ++i)
            if ((*m_items)[i] == e.GetItem())
                OnTreeSelected(static_cast<int>(i));
    });
    m_tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& e) {
        for (size_t i = 0; i < m_items->size(); ++i)
            if ((*m_items)[i] == e.GetItem())
                OnTreeDoubleClick(static_cast<int>(i));
    });
    keep(2006, m_tree);
    left->Add(m_tree, 1, wxEXPAND | wxTOP, gap);
    left->Add(label(1039, "Campaigns"), 0, wxTOP, gap / 2);
    left->Add(label(1040, "Maps needed"), 0, wxTOP, gap / 2);
    left->Add(link(2529, "Show maps needed In MapFinder"), 0, wxTOP, gap / 2);

    // Middle: the scan buttons, the preview and the missing maps.
    auto* mid = new wxBoxSizer(wxVERTICAL);
    for (auto [id, text] :
         std::initializer_list<std::pair<int, const char*>>{{1905, "Clear"},
                                                            {2231, "&Check Campaigns in folder"},
                                                            {1162, "Check Scenarios in folder"},
                                                            {1924, "Report Missing Files (Html)"},
                                                            {2639, "Show All Maps used"},
                                                            {1506, "More &Reports .."},
                                                            {2640, "MapsSize of Scens in folder"},
                                                            {1015, "CAM &Brief"},
                                                            {1017, "Edit &CAM"},
                                                            {1016, "Edit  &SCN"}})
        mid->Add(button(id, text), 0, wxEXPAND | wxBOTTOM, gap / 2);
    auto* missingTitle = label(1011, "Missing maps");
    missingTitle->Hide();
    missingTitle->Disable();
    mid->Add(label(1041, "Shape"), 0, wxTOP, gap);
    m_picture = new wxPanel(form, wxID_ANY, wxDefaultPosition, wxSize(kPreviewBox + 4, kPreviewBox + 4),
                            wxBORDER_SUNKEN);
    // The buffered paint context used below requires this background style; the paint handler then
    // has to fill the whole panel itself.
    m_picture->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_picture->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(m_picture);
        dc.SetBackground(wxBrush(m_picture->GetBackgroundColour()));
        dc.Clear();
        if (!m_showPicture)
            return;
        // There are three looks: the plain panel colour while the box is off, a pale rectangle
        // when the box is on but no picture is loaded, and otherwise the picture.
        if (!m_preview.m_valid) {
            dc.SetBrush(wxBrush(kEmptyPreview));
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(m_picture->GetClientRect());
            return;
        }
        // ShowPicture works out these two sizes right after loading the picture, so the surface
        // has the fitted size and the picture is scaled to fill it.
        CBgrSurface surface(m_previewW, m_previewH);
        const_cast<CDibPic&>(m_preview).Draw(&surface, 0, 0, m_previewW, m_previewH, 0, 0, 0, 0);
        dc.DrawBitmap(wxBitmap(surface.ToImage()), 2, 2);
    });
    keep(1936, m_picture);
    mid->Add(m_picture, 0, wxTOP, gap / 2);
    auto* show = new wxCheckBox(form, wxID_ANY, "Check to see Picture");
    show->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnCommand(1602); });
    keep(1602, show);
    mid->Add(show, 0, wxTOP, gap / 2);
    mid->Add(button(1734, "View Map"), 0, wxEXPAND | wxTOP, gap / 2);
    mid->Add(label(1778, "No missing maps"), 0, wxTOP, gap);
    m_missing = new wxListBox(form, wxID_ANY, wxDefaultPosition, wxDefaultSize);
    m_missing->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnMissingMapDoubleClick(); });
    keep(1001, m_missing);
    mid->Add(m_missing, 1, wxEXPAND | wxTOP, gap / 2);
    mid->Add(link(2528, "Download missing maps as jpg"), 0, wxTOP, gap / 2);
    mid->Add(link(2230, "Show missing maps in MapFinder"), 0, wxTOP, gap / 2);

    // Right: the map files.
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* mf = new wxBoxSizer(wxHORIZONTAL);
    mf->Add(radio(2521, "PG2's .map", true));
    mf->Add(radio(2522, "HV's .mapx", false), 0, wxLEFT, gap * 2);
    right->Add(mf);
    right->Add(label(0, "Mapfiles"), 0, wxTOP, gap);
    auto* f2 = new wxBoxSizer(wxHORIZONTAL);
    f2->Add(edit(1003), 1, wxALIGN_CENTER_VERTICAL);
    f2->Add(folderButton(1416, wxART_FOLDER_OPEN), 0, wxLEFT, gap);
    right->Add(f2, 0, wxEXPAND | wxTOP, gap / 2);
    m_list = new wxListCtrl(form, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { OnMapListSelected(e.GetIndex()); });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) { OnMapListDoubleClick(e.GetIndex()); });
    m_list->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { OnMapListColumnClick(e.GetColumn()); });
    keep(1000, m_list);
    right->Add(m_list, 1, wxEXPAND | wxTOP, gap / 2);
    auto* rb = new wxBoxSizer(wxHORIZONTAL);
    rb->Add(button(32951, "Report maps"));
    rb->Add(button(32952, "MapxSizes CSV"), 0, wxLEFT, gap);
    right->Add(rb, 0, wxTOP, gap / 2);
    right->Add(label(1009, "Maps"), 0, wxTOP, gap / 2);
    auto* site = new wxChoice(form, wxID_ANY);
    site->Append("Select Map Site to go");
    site->Append("Brennick MapFinder");
    site->SetSelection(0);
    site->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnCommand(2008); });
    keep(2008, site);
    auto* sr = new wxBoxSizer(wxHORIZONTAL);
    sr->Add(site, 1, wxALIGN_CENTER_VERTICAL);
    auto* net = new wxBitmapButton(form, wxID_ANY, wxArtProvider::GetBitmap(wxART_GO_DOWN, wxART_BUTTON));
    net->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCommand(2229); });
    keep(2229, net);
    sr->Add(net, 0, wxLEFT, gap);
    right->Add(sr, 0, wxEXPAND | wxTOP, gap / 2);

    // The columns' widths and the lists' heights come from the sizers: the tree and the lists
    // keep their own best sizes, so GTK's frame around them is never cut.
    left->SetMinSize(wxSize(dlu(200), dlu(300)));
    right->SetMinSize(wxSize(dlu(160), dlu(300)));
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(left, 1, wxEXPAND | wxALL, gap * 2);
    body->Add(mid, 0, wxEXPAND | wxTOP | wxBOTTOM, gap * 2);
    body->Add(right, 1, wxEXPAND | wxALL, gap * 2);
    m_form->SetSizer(body);

    for (const auto& tip : kTips)
        if (wxWindow* w = Control(tip.id))
            w->SetToolTip(plat::ToWx(tip.text));
    plat::KeepWheelForFocusedControls(m_form);
    // The scrollable area is taken from the sizer's needs, so this has to follow SetSizer and the
    // adding of the controls.
    m_form->FitInside();
}

// Asked again and again by the buttons' update events, so it must stay quick and change nothing.
// Numbers not listed are always enabled.
BOOL CCheckerView::IsCommandEnabled(int id) const
{
    switch (id) {
    case 1734: return FrameServices().viewMapPictureFile ? TRUE : FALSE;
    case 1924: return m_checker.m_campaignCount > 0 ? TRUE : FALSE;
    // A scenario line must be selected: a campaign line names no scenario.
    case 1016: return m_checker.m_campaignCount > 0 && !CurrentRowFile().IsEmpty() ? TRUE : FALSE;
    case 1015:
    // Campaign commands need a campaign scan (mode 0): in a scenario folder scan the record stands
    // for the folder and there is no campaign file behind it.
    case 1017: return m_checker.m_campaignCount > 0 && m_scanMode == 0 ? TRUE : FALSE;
    case 32951: return m_mapFiles.m_count > 0 ? TRUE : FALSE;
    default: return TRUE;
    }
}

// Brings the members up to date before a command uses them. The folder members can change during
// this call, because taking a pending value runs the box's own handler, so code that needs the
// earlier folder must copy it before calling.
void CCheckerView::ReadControls()
{
    if (!m_form)
        return;
    // The folders are the boxes' own handlers' business: a folder typed and not yet taken is
    // taken through them first, never copied here raw.
    plat::TakePendingValues();
    m_showPicture = static_cast<wxCheckBox*>(Control(1602))->GetValue() ? 1 : 0;
    m_mapFormat = static_cast<wxRadioButton*>(Control(2522))->GetValue() ? 1 : 0;
    m_checker.m_xcam = static_cast<wxRadioButton*>(Control(2527))->GetValue() ? 1 : 0;
}

// The opposite direction of ReadControls: the boxes are overwritten from the members. This is also
// how a refused folder is undone, since the box then shows the folder still in force.
void CCheckerView::WriteControls()
{
    if (!m_form)
        return;
    // ChangeValue sends no text event, so filling the box from here is not taken for typing by the
    // user.
    static_cast<wxTextCtrl*>(Control(1067))->ChangeValue(plat::ToWx(m_checkFolder));
    static_cast<wxTextCtrl*>(Control(1003))->ChangeValue(plat::ToWx(m_mapFolder));
    static_cast<wxCheckBox*>(Control(1602))->SetValue(m_showPicture != 0);
    static_cast<wxRadioButton*>(Control(m_mapFormat ? 2522 : 2521))->SetValue(true);
    static_cast<wxRadioButton*>(Control(m_checker.m_xcam ? 2527 : 2526))->SetValue(true);
    static_cast<wxStaticText*>(Control(1041))->SetLabel(plat::ToWx(m_previewLabel));
    // The labels may have become longer or shorter, so the sizers place everything again.
    m_form->Layout();
}

// The preview text is changed in the member alone; its label on the form follows at the next
// WriteControls, which the callers reach after this.
void CCheckerView::ResetCountLabels()
{
    static_cast<wxStaticText*>(Control(1039))->SetLabel("Campaigns");
    static_cast<wxStaticText*>(Control(1040))->SetLabel("Maps needed");
    m_previewLabel = "Map picture";
    static_cast<wxStaticText*>(Control(1778))->SetLabel("Missing Maps");
}

void CCheckerView::SetStatus(bool scanned)
{
    theStatusText0.Set(scanned ? "<F> some fault, <NoP> not playable" : "");
    theStatusText1.Set(scanned ? "Double Click on any CAM, SCN, MAP or Text file to edit it"
                               : "Click on Check Campaigns in folder or Check Scenarios in folder to make files "
                                 "list (will check for missing files)");
}

void CCheckerView::OnInitialUpdate()
{
    m_listsFilled = 0;
    ResetCountLabels();
    // Set before SyncFolders, which already writes the format buttons from this value.
    m_checker.m_xcam = 1;
    SyncFolders();
    CLstCam::OnInitialUpdate();
    WriteControls();
    // The frame's keys (its accelerators) reach it through the focused window: the tree has the
    // focus from the start.
    m_tree->SetFocus();
}

// Settles which folders are in force. Remembered folders stay until settings are committed again;
// empty ones are filled from the settings. The check folder follows the settings while nothing is
// scanned and the user has chosen none, so an update never replaces a folder the user picked
// unless new settings came in.
void CCheckerView::SyncFolders()
{
    // New settings (another game folder, say) make the remembered map folders stale: they are
    // taken from the settings again.
    CString pictureFolder = m_pictureFolder;
    // The new values are worked out in local copies because TakeMapFolders compares them with the
    // members to see whether the map list has to be read again. Writing the members here would
    // hide the change and leave the old list standing.
    CString mapFolder = m_mapFolder;
    // The counter is compared with the one seen last time, so several calls after one commit drop
    // the folders once.
    if (m_settingsCommit != SettingsCommitCount()) {
        m_settingsCommit = SettingsCommitCount();
        pictureFolder.Empty();
        mapFolder.Empty();
        m_checkFolderChosen = false;
    }
    if (m_checker.m_campaignCount == 0 && !m_checkFolderChosen)
        m_checkFolder = theSettings.GetScenarioFolder(TRUE);
    const CString game = WithTrailingSep(theSettings.GameFolder);
    // Without a game folder the picture folder is left empty, so no path is built on an empty
    // base.
    if (pictureFolder.IsEmpty() && !theSettings.GameFolder.IsEmpty())
        pictureFolder = game + "MAP" + kPathSep;
    if (mapFolder.IsEmpty())
        mapFolder = m_mapFormat == 1 ? (theSettings.GameFolder.IsEmpty() ? CString() : game + "MAP" + kPathSep)
                                     : theSettings.GetScenarioFolder(TRUE);
    TakeMapFolders(mapFolder, pictureFolder);
    HandFoldersToChecker();
    // With no remembered name, the next selection loads its picture again even if it is the same
    // one, since it may now come from another folder.
    m_previewedName.Empty();
    m_folder = m_checkFolder;
    WriteControls();
}

void CCheckerView::HandFoldersToChecker()
{
    // The rows held are opened as the checker's folder plus their file name. Changing that folder
    // under them would make the same name point to another file or to none, so the new folders
    // wait until RefreshLists starts a scan.
    if (m_checker.m_campaignCount > 0)
        return;
    m_checker.SetFolders(m_checkFolder, m_mapFolder, m_pictureFolder);
}

void CCheckerView::TakeMapFolders(const CString& mapFolder, const CString& pictureFolder)
{
    // Case is ignored, so a folder spelled differently does not count as moved and does not cost
    // another reading of the map files.
    const bool moved =
        mapFolder.CompareNoCase(m_mapFolder) != 0 || pictureFolder.CompareNoCase(m_pictureFolder) != 0;
    m_mapFolder = mapFolder;
    m_pictureFolder = pictureFolder;
    // An empty list is read at the next check.
    if (moved && m_mapFiles.m_count > 0)
        ScanMapFiles();
}

// Runs when the document tells its views of a change. The folders are settled first, because the
// picture reload and the base's update that follow may depend on them.
void CCheckerView::OnUpdate(plat::CDocView* sender, long hint)
{
    SyncFolders();
    const bool first = m_firstUpdate;
    m_firstUpdate = false;
    // SyncFolders has just emptied the previewed name, so ShowRowPicture does not stop at its
    // same-picture test and tries the load again. The first update is left out, as there is no
    // earlier preview to restore.
    if (!first && !m_preview.m_valid && m_curScenario >= 0)
        ShowRowPicture();
    CLstCam::OnUpdate(sender, hint);
    if (hint > 0 && m_checker.m_campaignCount == 0 && !m_checkFolderChosen)
        m_checkFolder = theSettings.GetScenarioFolder(TRUE);
    // The rescan is posted instead of called, so it starts after this update has finished and not
    // in the middle of it.
    if (hint == 2 && m_checker.m_campaignCount > 0 && MsgYesNo("Do you want to reset data in main view ?"))
        PostMessage(WM_TK_RESCAN);
    WriteControls();
}

void CCheckerView::OnActivateView(BOOL activate)
{
    if (activate) {
        // Nothing scanned: the default folder follows the e-file; a folder the user took stays.
        if (m_checker.m_campaignCount == 0 && !m_checkFolderChosen &&
            GetParentFolder(m_checkFolder).CompareNoCase(theSettings.EFileFolder) != 0) {
            m_checkFolder = theSettings.GetScenarioFolder(TRUE);
            WriteControls();
        }
        // The status texts are shared with the rest of the program, so they are written again
        // whenever this view comes to the front.
        SetStatus(m_checker.m_campaignCount > 0);
        // The focus is taken when no window has it, so a box the user is typing in keeps it.
        if (m_tree && !wxWindow::FindFocus())
            m_tree->SetFocus();
    }
    CLstCam::OnActivateView(activate);
}

// Runs a complete scan in the mode set by the caller. Typed folders are taken first, and a missing
// check folder ends the call before anything is cleared, so the earlier scan stays in place. After
// that the old tree, rows and missing maps go, the checker gets the current folders, the scan
// runs, and tree, lists and labels are filled from its result.
void CCheckerView::RefreshLists()
{
    ReadControls();
    // The start folder's SCENARIO folder may not be there (a first start outside a game).
    if (!m_checkFolder.IsEmpty() && !plat::FolderExists(m_checkFolder)) {
        MsgNotice("The folder\n%s\ndoes not exist.", m_checkFolder.GetString());
        WriteControls();
        return;
    }
    wxBusyCursor wait;
    m_tree->DeleteAllItems();
    m_items->clear();
    m_rows.clear();
    m_missing->Clear();
    ResetCountLabels();
    // Zero is what the other methods read as "nothing scanned", so from here on the old records
    // are no longer used for paths, selections or previews.
    m_checker.m_campaignCount = 0;
    // The map files are read when the list is empty; a list already there is kept, as changing its
    // folder or format reads it again on the spot.
    if (m_mapFiles.m_count == 0)
        ScanMapFiles();
    // Called directly instead of through HandFoldersToChecker, as this is the moment when the new
    // folders replace those of the old scan.
    m_checker.SetFolders(m_checkFolder, m_mapFolder, m_pictureFolder);
    bool scanned = false;
    if (m_scanMode == 1) {
        const CString pattern = m_checkFolder + (m_checker.m_xcam ? "*.xscn" : "*.scn");
        scanned = m_checker.ScanScenarioFolder(pattern) != FALSE;
        m_rows = BuildScenarioTree(m_checker, scanned);
    } else {
        m_checker.ScanCampaigns(m_checkFolder + (m_checker.m_xcam ? "*.xcam" : "*.cam"));
        // With no campaign found the tree and missing list stay empty under their default
        // headings, and the status line goes back to the hint on how to start.
        if (m_checker.m_campaignCount < 1) {
            WriteControls();
            SetStatus(false);
            return;
        }
        m_rows = BuildCampaignTree(m_checker);
    }
    FillTree();
    FillMissingMapsList();
    // The first campaign counts as current at once, so the campaign commands work before a line is
    // clicked. Scenario -1 means none, which keeps the scenario edit button grey until a scenario
    // line is selected.
    m_curCampaign = 0;
    m_curScenario = -1;
    m_listsFilled = 1;
    m_rowCount = static_cast<int>(m_rows.size());
    const SCountLabels l = CheckerCountLabels(m_checker, m_scanMode);
    static_cast<wxStaticText*>(Control(1039))->SetLabel(plat::ToWx(l.scans));
    static_cast<wxStaticText*>(Control(1040))->SetLabel(plat::ToWx(l.maps));
    static_cast<wxStaticText*>(Control(1778))->SetLabel(plat::ToWx(l.missing));
    SetStatus(true);
    WriteControls();
    Refresh();
    // Asked last, when tree, lists and labels already show the result, so a refusal leaves a
    // finished view.
    if (m_checker.m_pictures.m_missing > 0 && MsgYesNo("%d critical errors found!\nyou can check by clicking "
                                                       "<Show Html report> at any time\nDo you want "
                                                       "to read that report now ?\n",
                                                       m_checker.m_pictures.m_missing))
        m_checker.WriteHtmlReport();
}

// Needs m_items to be empty and the rows to be ordered with parents before children: a row whose
// parent is 2 reads the third item added, which has to exist by then. Adding one item per row is
// what keeps both vectors in step.
void CCheckerView::FillTree()
{
    m_tree->Freeze();
    const wxTreeItemId root = m_tree->AddRoot("");
    for (const STreeRow& r : m_rows) {
        const wxTreeItemId parent = r.parent < 0 ? root : (*m_items)[static_cast<size_t>(r.parent)];
        m_items->push_back(m_tree->AppendItem(parent, plat::ToWx(r.text), r.icon, r.icon));
    }
    m_tree->Thaw();
}

// The lines hold the bare picture names, because a double click reads the name back from the line
// and uses it for the download. Decorating the text here would break that.
void CCheckerView::FillMissingMapsList()
{
    m_missing->Clear();
    for (const CString& name : MissingMapNames(m_checker))
        m_missing->Append(plat::ToWx(name));
}

// Gives the first row where all three values match, or -1. Campaign and scenario alone are not
// enough, since one scenario can have several lines of different kinds.
int CCheckerView::TreeRowOf(int campaign, int scenario, int kind) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].campaign == campaign && m_rows[i].scenario == scenario && m_rows[i].kind == kind)
            return static_cast<int>(i);
    return -1;
}

CString CCheckerView::PreviewLabel() const
{
    return m_previewLabel;
}

void CCheckerView::OnTreeSelected(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || m_checker.m_campaignCount < 1)
        return;
    // Both values change together, so they always describe the same line. On a line without a
    // scenario the second is negative and the preview stays as it was.
    m_curCampaign = m_rows[static_cast<size_t>(row)].campaign;
    m_curScenario = m_rows[static_cast<size_t>(row)].scenario;
    if (m_curScenario >= 0)
        ShowRowPicture();
}

// Both indexes are checked against the real vectors, because they can outlast the scan they were
// set for. An index out of range leaves the preview alone.
void CCheckerView::ShowRowPicture()
{
    if (m_curCampaign < 0 || m_curCampaign >= static_cast<int>(m_checker.m_campaigns.size()))
        return;
    const SCamCheckCam& cam = m_checker.m_campaigns[static_cast<size_t>(m_curCampaign)];
    if (m_curScenario < 0 || m_curScenario >= static_cast<int>(cam.rows.size()))
        return;
    const SCamCheckRow& row = cam.rows[static_cast<size_t>(m_curScenario)];
    // Moving between the lines of one scenario, or between scenarios that share a picture, does
    // not load the file again. An empty remembered name never matches, which is how other methods
    // force a reload.
    if (!m_previewedName.IsEmpty() && m_previewedName == row.pictureFile)
        return;
    // "Tiled" stands in the path field in place of a file name, so it must not reach the loader.
    if ((row.flags & kRowHasPicture) && row.picturePath != "Tiled")
        ShowPicture(row.picturePath, row.pictureFile, true);
    else
        NoPicture();
}

void CCheckerView::ShowPicture(const CString& path, const CString& name, bool fromTree)
{
    // The request is remembered before the box is looked at. With the box off nothing is loaded,
    // and command 1602 repeats the remembered request once the box is set.
    m_lastPicturePath = path;
    m_lastPictureName = name;
    m_lastFromTree = fromTree;
    if (!m_showPicture) {
        // Nothing is loaded: the preview holds no picture of this name, and setting the box
        // again shows it.
        m_preview.m_valid = 0;
        m_previewedName.Empty();
        m_previewLabel = "Picture not loaded";
        static_cast<wxStaticText*>(Control(1041))->SetLabel(plat::ToWx(m_previewLabel));
        return;
    }
    {
        m_preview.Load(path);
        // Changed when a picture is really loaded, not when one is merely asked for. ViewMapPath
        // uses it to decide whether the scan row or the map list names the picture to open.
        m_fromTree = fromTree;
        FitPreview(m_preview.GetWidth(), m_preview.GetHeight(), m_previewW, m_previewH);
        m_picture->Refresh();
    }
    // The size shown is that of the loaded picture, not the reduced size it is drawn at.
    m_previewLabel = FormatString("%s  (%d x %d) ", SplitPath(path, 3).GetString(), m_preview.GetWidth(),
                                  m_preview.GetHeight());
    m_previewedName = name;
    static_cast<wxStaticText*>(Control(1041))->SetLabel(plat::ToWx(m_previewLabel));
}

void CCheckerView::NoPicture()
{
    // The remembered path goes as well, so switching the picture box afterwards does not bring
    // back the picture of an earlier line.
    m_lastPicturePath.Empty();
    m_previewLabel = "No Picture";
    if (m_showPicture) {
        m_preview.m_valid = 0;
        // Without a remembered name no picture was on show, and repainting the panel would change
        // nothing.
        if (!m_previewedName.IsEmpty())
            m_picture->Refresh();
    }
    m_previewedName.Empty();
    static_cast<wxStaticText*>(Control(1041))->SetLabel(plat::ToWx(m_previewLabel));
}

// Gives the file name without a folder, or an empty string when the current line names no
// scenario. The edit button's state and EditScenario both use it, so they agree on when a scenario
// is selected.
CString CCheckerView::CurrentRowFile() const
{
    if (m_curCampaign < 0 || m_curCampaign >= static_cast<int>(m_checker.m_campaigns.size()))
        return CString();
    const SCamCheckCam& cam = m_checker.m_campaigns[static_cast<size_t>(m_curCampaign)];
    if (m_curScenario < 0 || m_curScenario >= static_cast<int>(cam.rows.size()))
        return CString();
    return cam.rows[static_cast<size_t>(m_curScenario)].scenario;
}

void CCheckerView::OnTreeDoubleClick(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    // The row is made current first, as EditCampaign and EditScenario take no argument and work on
    // the current indexes.
    OnTreeSelected(row);
    const STreeRow& r = m_rows[static_cast<size_t>(row)];
    if (m_curCampaign < 0 || m_curCampaign >= static_cast<int>(m_checker.m_campaigns.size()))
        return;
    const SCamCheckCam& cam = m_checker.m_campaigns[static_cast<size_t>(m_curCampaign)];
    // Null on lines that belong to the campaign itself. The scenario cases below test it, so a row
    // with a bad index does nothing.
    const SCamCheckRow* scen = r.scenario >= 0 && r.scenario < static_cast<int>(cam.rows.size())
                                   ? &cam.rows[static_cast<size_t>(r.scenario)]
                                   : nullptr;
    auto showText = [this](const CString& name) {
        // The text is looked up from the folder of the scan held, which may differ from the folder
        // now typed in the box.
        const CString path = TreeTextPath(m_checker.m_checkFolder, name);
        if (path.IsEmpty())
            MsgNotice("%s not found", name.GetString());
        else
            ShowTextFile(path, TRUE);
    };
    auto playVideo = [](const CString& name) {
        const CString path = TreeVideoPath(name);
        if (path.IsEmpty())
            MsgNotice("%s not found", name.GetString());
        else
            plat::UiHost().ShellOpen(path);
    };
    switch (r.kind) {
    case kLineCamFile:
        if (m_scanMode == 0)
            EditCampaign();
        break;
    case kLineScenFile: EditScenario(); break;
    case kLineScenNames:
        if (scen)
            showText(scen->titleText);
        break;
    case kLineCamIntro: showText(cam.introText); break;
    case kLineWinVideo: playVideo(cam.winVideo); break;
    case kLineLossVideo: playVideo(cam.lossVideo); break;
    case kLineScenText:
        if (scen)
            showText(scen->text);
        break;
    case kLineScenMusic:
        if (scen) {
            const CString path = TreeMusicPath(scen->music);
            // The extension is compared in lower case, so SONG.MID is played as .mid. The .mus and
            // .mid files have players of their own, and any other kind goes to the general media
            // player.
            if (path.IsEmpty())
                MsgNotice("%s not found", scen->music.GetString());
            else if (GetExtLower(path) == ".mus")
                PlayMus(path, FALSE);
            else if (GetExtLower(path) == ".mid")
                PlayMci(path, CString(), FALSE);
            else
                PlayMediaFile(path, FALSE);
        }
        break;
    case kLineScenVideo:
        if (scen)
            playVideo(scen->video);
        break;
    default: break;
    }
}

// The checks run from cheap to costly: a scan must be held, a scenario selected and its file still
// on disk before the user is asked about saving. An edit that cannot happen therefore never leads
// to a save question.
void CCheckerView::EditScenario()
{
    if (m_checker.m_campaignCount < 1) {
        MsgInfo("There is nothing to edit");
        return;
    }
    ReadControls();
    if (CurrentRowFile().IsEmpty()) {
        MsgInfo("Select a scenario line first");
        return;
    }
    const CString path = m_checker.m_checkFolder + CurrentRowFile();
    if (!plat::FileExists(path)) {
        MsgError("Error, can't find %s", path.GetString());
        return;
    }
    if (!theDoc)
        return;
    // The question comes when a scenario is loaded. A refusal keeps that scenario open and the new
    // file is not touched.
    if (theGame.loaded && !theDoc->AskSave(1))
        return;
    theDoc->OpenFile(path);
}

void CCheckerView::EditCampaign()
{
    if (m_checker.m_campaignCount < 1) {
        MsgInfo("There is no CAM to edit");
        return;
    }
    // The current index may be left over from a longer list, so it is tested against the vector
    // before the file name is read from it.
    if (m_scanMode == 1 || m_curCampaign < 0 ||
        m_curCampaign >= static_cast<int>(m_checker.m_campaigns.size()))
        return;
    ReadControls();
    const CString path =
        m_checker.m_checkFolder + m_checker.m_campaigns[static_cast<size_t>(m_curCampaign)].fileName;
    if (!plat::FileExists(path)) {
        MsgError("Error, can't find %s", path.GetString());
        return;
    }
    if (!theDoc)
        return;
    // Here the loaded campaign is what would be replaced, so it is asked about, not the scenario.
    if (theCampaign.loaded && !theDoc->AskSave(2))
        return;
    theDoc->OpenFile(path);
}

void CCheckerView::CampaignBrief()
{
    if (m_checker.m_campaignCount < 1) {
        MsgInfo("There is no CAM to edit");
        return;
    }
    if (m_scanMode == 1 || m_curCampaign < 0 ||
        m_curCampaign >= static_cast<int>(m_checker.m_campaigns.size()))
        return;
    ReadControls();
    // A campaign of the view's own, loaded quietly: the document's campaign is not touched.
    FileCAM cam;
    CString path = m_checker.m_checkFolder + m_checker.m_campaigns[static_cast<size_t>(m_curCampaign)].fileName;
    if (!cam.Load(path, TRUE))
        return;
    // With a campaign line selected there is no scenario, and the details start at slot 0, the
    // first one.
    int slot = m_curScenario < 0 ? 0 : m_curScenario;
    if (EditorLinks().runCampaignDetails)
        EditorLinks().runCampaignDetails(cam, slot);
}

// Empties all that a scan filled: checker, tree, both row vectors, missing list, counts and
// preview. The folders and the map-file list on the right stay. With m_listsFilled back at 0, the
// map viewer starts with its file dialog again.
void CCheckerView::Clear()
{
    wxBusyCursor wait;
    m_missing->Clear();
    m_checker.Reset();
    m_checker.m_campaignCount = 0;
    m_curScenario = -1;
    ResetCountLabels();
    m_preview.m_valid = 0;
    m_previewedName.Empty();
    m_tree->DeleteAllItems();
    m_items->clear();
    m_rows.clear();
    m_rowCount = 0;
    m_listsFilled = 0;
    m_picture->Refresh();
    WriteControls();
    theStatusText0.Set("");
    theStatusText1.Set("Click on any Check buttons to make files list (will check for missing files)");
}

// Makes a folder the check folder, or refuses it. TRUE means the folder is in force, also when it
// was so already; FALSE means it does not exist or the user cancelled the save question. Whatever
// can refuse comes before m_checkFolder is written, so after a refusal the old folder and its
// companions still belong together.
BOOL CCheckerView::ApplyCheckFolder(const CString& folder)
{
    if (folder.IsEmpty() || folder == m_checkFolder) {
        // An empty or unchanged entry is no error, but the box may show something else, so it is
        // written back.
        WriteControls();
        return TRUE;
    }
    // A folder typed wrong is said so, rather than counted as a folder of no scenarios.
    if (!plat::FolderExists(folder)) {
        MsgNotice("The folder\n%s\ndoes not exist.", folder.GetString());
        WriteControls();
        return FALSE;
    }
    // Another equipment file comes with the folder: a modified one is offered for saving
    // first, and Cancel keeps both the folder and the file.
    if (FolderChangesEFile(folder, theFileEQP.path)) {
        if (theDoc && !theDoc->AskSave(3)) {
            WriteControls();
            return FALSE;
        }
        // The chooser that follows when there is none says why it comes.
        if (!plat::FileExists(EFileForFolder(folder)))
            MsgNotice("No equipment file found for %s:\nchoose one to check its scenarios.", folder.GetString());
        theFileEQP.LoadByName(folder);
    }
    m_checkFolder = folder;
    // From now on the settings no longer replace this folder on updates, until new settings are
    // committed or a refresh of the settings drops the mark.
    m_checkFolderChosen = true;
    // A map folder that is the one named in the settings is shared by all check folders and stays.
    // Otherwise the maps are looked for in the check folder itself and the pictures in the MAP
    // folder beside it.
    const bool mapFilesFolder = theSettings.HasMapFilesFolder() &&
                                m_mapFolder.CompareNoCase(WithTrailingSep(theSettings.MapFilesFolder)) == 0;
    if (!mapFilesFolder)
        TakeMapFolders(folder, GetParentFolder(folder) + "MAP" + kPathSep);
    // The folder is taken for the next scan: the rows of a scan held still name files of the
    // folder they were scanned in, and their actions and reports go there.
    HandFoldersToChecker();
    m_folder = m_checkFolder;
    WriteControls();
    return TRUE;
}

// Handles the typed check folder and tells a waiting command whether it may go on. A separator is
// added before comparing, so the same folder typed without its last separator is no change.
BOOL CCheckerView::TakeCheckFolder()
{
    // Copied before ReadControls, which may itself take the typed folder. In that case the
    // comparison below sees a difference, ApplyCheckFolder finds the folder already in force, and
    // the result is still TRUE.
    const CString before = m_checkFolder;
    ReadControls();
    const CString typed = FolderWithSeparator(plat::FromWx(static_cast<wxTextCtrl*>(Control(1067))->GetValue()));
    if (typed.CompareNoCase(before) != 0)
        return ApplyCheckFolder(typed);
    WriteControls();
    return TRUE;
}

// Replaces the whole map-file list from the current folder, format and picture folder. The -1 asks
// for the default order without keeping a selection, since the old rows no longer describe the new
// files.
void CCheckerView::ScanMapFiles()
{
    wxBusyCursor wait;
    m_mapFiles.Scan(m_mapFolder, m_mapFormat, m_pictureFolder);
    static_cast<wxStaticText*>(Control(1009))->SetLabel(plat::ToWx(m_mapFiles.CountLabel()));
    FillMapList(-1);
}

// Fills the list control from m_mapFiles, sorted by the column given. A column of 0 or above keeps
// the selected map selected at its new place; a negative one means new contents in the default
// order.
void CCheckerView::FillMapList(int sortColumn)
{
    CString keep;
    const long sel = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // The selected map has to be found before m_sortColumn changes, because the old row texts can
    // be read back only with the column they were laid out for.
    MAP_Node node;
    if (sortColumn >= 0 && sel >= 0 && sel < static_cast<long>(m_mapRows.size()) &&
        m_mapFiles.NodeOfRow(m_mapRows[static_cast<size_t>(sel)], m_sortColumn, node))
        keep = SplitPath(node.mapFile, 1);
    m_sortColumn = sortColumn < 0 ? 0 : sortColumn;
    // The columns are removed together with the rows, as the headings depend on the sort column.
    m_list->ClearAll();
    const std::array<CString, 3> h = CMapFileList::Headings(m_sortColumn);
    for (int c = 0; c < 3; ++c)
        m_list->AppendColumn(plat::ToWx(h[static_cast<size_t>(c)]));
    // The rows are kept beside the control in the same order, so a line number in the list is also
    // an index here.
    m_mapRows = m_mapFiles.Rows(m_sortColumn);
    for (size_t i = 0; i < m_mapRows.size(); ++i) {
        const long item = m_list->InsertItem(static_cast<long>(i), plat::ToWx(m_mapRows[i][0]));
        m_list->SetItem(item, 1, plat::ToWx(m_mapRows[i][1]));
        m_list->SetItem(item, 2, plat::ToWx(m_mapRows[i][2]));
        if (!keep.IsEmpty() && m_mapFiles.NodeOfRow(m_mapRows[i], m_sortColumn, node) &&
            SplitPath(node.mapFile, 1) == keep) {
            // Selecting a line can call OnMapListSelected at once, while later lines are still to
            // be added. That works because the full m_mapRows and the new sort column are already
            // in place.
            m_list->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            m_list->EnsureVisible(item);
        }
    }
    for (int c = 0; c < 3; ++c)
        m_list->SetColumnWidth(c, wxLIST_AUTOSIZE_USEHEADER);
}

void CCheckerView::OnMapListSelected(int row)
{
    if (row < 0 || row >= static_cast<int>(m_mapRows.size()))
        return;
    MAP_Node node;
    if (!m_mapFiles.NodeOfRow(m_mapRows[static_cast<size_t>(row)], m_sortColumn, node))
        return;
    // The remembered name is shared with the tree, so a map whose picture the tree has already put
    // on show is not loaded again.
    if (!m_previewedName.IsEmpty() && m_previewedName == node.mapNumberText)
        return;
    if (node.picturePresent)
        ShowPicture(node.picturePath, node.mapNumberText, false);
    else
        NoPicture();
}

// Opens the map file of a line, after the user has agreed to what AskSave puts to him. The picture
// is tested again on the way, so the line can be brought up to date without reading the whole
// folder.
void CCheckerView::OnMapListDoubleClick(int row)
{
    if (row < 0 || row >= static_cast<int>(m_mapRows.size()))
        return;
    MAP_Node node;
    if (!m_mapFiles.NodeOfRow(m_mapRows[static_cast<size_t>(row)], m_sortColumn, node))
        return;
    if (!theDoc || !theDoc->AskSave(5))
        return;
    // The picture is tested again: it may have come since the scan.
    const CString key = SplitPath(node.mapFile, 1);
    m_mapFiles.Recheck(key);
    MAP_Node now;
    if (m_mapFiles.m_files.Lookup(key, now) && now.picturePresent != node.picturePresent) {
        // The cell lies in column 0 when the list is sorted by column 2, and in column 1
        // otherwise. Both the control and m_mapRows are written, because later lookups read
        // m_mapRows and not the control.
        m_list->SetItem(row, m_sortColumn == 2 ? 0 : 1, "<Ok>");
        m_mapRows[static_cast<size_t>(row)][m_sortColumn == 2 ? 0 : 1] = "<Ok>";
    }
    // The row describes the file of the folder listed; a file of the same name in the check
    // folder is another map. A file gone from the check folder itself is passed over quietly.
    if (m_mapFolder.CompareNoCase(m_checkFolder) == 0 && !FileExistsIn(node.mapFile, m_mapFolder))
        return;
    theDoc->OpenFile(m_mapFolder + node.mapFile);
}

void CCheckerView::OnMapListColumnClick(int column)
{
    // The new sort column depends on the old one as well as on the click. When it comes out the
    // same, the list is left as it is.
    const int next = CMapFileList::SortAfterClick(m_sortColumn, column);
    if (next != m_sortColumn)
        FillMapList(next);
}

void CCheckerView::OnMissingMapDoubleClick()
{
    const int sel = m_missing->GetSelection();
    if (sel == wxNOT_FOUND)
        return;
    // The line goes after a successful download and stays after a failure or a refusal, so it can
    // be tried again. Other lines move up by one, which does no harm since a name is read from its
    // line at the time of the click.
    if (DownloadMissingMap(m_checker, plat::FromWx(m_missing->GetString(static_cast<unsigned>(sel)))))
        m_missing->Delete(static_cast<unsigned>(sel));
}

void CCheckerView::OpenSearch(bool missingOnly)
{
    // The ids come from the scan held, either all the maps it needs or the missing ones. An empty
    // address means there is no page to open.
    const CString url = MapSearchUrl(NeededMapIds(m_checker, missingOnly));
    if (!url.IsEmpty())
        plat::UiHost().ShellOpen(url);
    else
        MsgNotice("No map-search page address is set (setting \"MapSearchPage\").");
}

// The single entry for buttons, links, radio buttons and the two folder boxes. Branches that use a
// folder or an option call ReadControls first, directly or through the method they start, so that
// a value just typed or clicked is the one used.
void CCheckerView::OnCommand(int id)
{
    switch (id) {
    case 1067: TakeCheckFolder(); break;
    case 1417: {
        const CString folder = SelectFolder(m_checkFolder, "Select SCENARIO folder (for .cam & .scn files)");
        if (!folder.IsEmpty())
            ApplyCheckFolder(folder);
        break;
    }
    case 1003: {
        ReadControls();
        // Taken after ReadControls, so a folder that was pending and has just been handled is not
        // counted as a change a second time.
        const CString before = m_mapFolder;
        m_mapFolder = FolderWithSeparator(plat::FromWx(static_cast<wxTextCtrl*>(Control(1003))->GetValue()));
        HandFoldersToChecker();
        // The list, its double click and "MapxSizes CSV" speak of one folder: another folder
        // typed is listed, as one picked with the button is.
        if (m_mapFolder.CompareNoCase(before) != 0)
            ScanMapFiles();
        WriteControls();
        break;
    }
    case 1416: {
        const CString folder = SelectFolder(m_mapFolder, "Select folder for .mapx files (MAP folder)");
        if (folder.IsEmpty())
            break;
        m_mapFolder = folder;
        HandFoldersToChecker();
        // A folder picked with the button is read even if it is the same one, so picking it again
        // refreshes the list.
        ScanMapFiles();
        WriteControls();
        break;
    }
    case 2231:
        // The mode is set before the call, as RefreshLists chooses by it between campaigns and
        // scenarios.
        m_scanMode = 0;
        RefreshLists();
        break;
    case 1162:
        m_scanMode = 1;
        RefreshLists();
        break;
    case 1905: Clear(); break;
    case 2526:
    case 2527:
        ReadControls();
        // Switching the format does not touch the scan held unless the user agrees; the new format
        // then counts from the next scan on.
        if (m_checker.m_campaignCount > 0 && MsgYesNo("Do you want to reset data for this format ?"))
            RefreshLists();
        Refresh();
        break;
    case 1924: m_checker.WriteHtmlReport(); break;
    case 1506: OnMoreReports(); break;
    case 32952:
        // The folder the map-file list shows.
        ReadControls();
        RunMapxSizesCsv(m_mapFolder, m_checker.m_pictureFolder);
        break;
    case 2640: RunScenarioMapSizesCsv(m_checker.m_checkFolder); break;
    case 2639: {
        // Without pictures from the last scan, a quick scan of the folder in a checker of its
        // own: the scan the tree shows stays as it is.
        if (m_checker.m_pictures.GetCount() > 0) {
            m_checker.m_pictures.WriteAllMapPicturesLog(nullptr);
            break;
        }
        ReadControls();
        CamChecker quick;
        // The format goes in before the pattern is built, since the pattern below reads it from
        // this checker.
        quick.m_xcam = m_checker.m_xcam;
        quick.SetFolders(m_checkFolder, m_mapFolder, m_pictureFolder);
        quick.ScanScenarioFolder(m_checkFolder + (quick.m_xcam ? "*.xscn" : "*.scn"));
        if (quick.m_pictures.GetCount() > 0)
            quick.m_pictures.WriteAllMapPicturesLog(nullptr);
        else
            MsgNotice("No data to report!");
        break;
    }
    case 1734: ViewMap(); break;
    case 1017: EditCampaign(); break;
    case 1015: CampaignBrief(); break;
    case 1016: EditScenario(); break;
    case 1602:
        ReadControls();
        // The line or map file last asked for, shown (or not) as the box now says.
        if (!m_lastPicturePath.IsEmpty())
            ShowPicture(m_lastPicturePath, m_lastPictureName, m_lastFromTree);
        m_picture->Refresh();
        break;
    case 2008: {
        auto* site = static_cast<wxChoice*>(Control(2008));
        // Entry 0 is the prompt. Going back to it before the page opens lets the same site be
        // chosen again, which would otherwise send no change.
        if (site->GetSelection() > 0) {
            site->SetSelection(0);
            OpenSearch(false);
        }
        break;
    }
    case 2529: OpenSearch(false); break;
    case 2230: OpenSearch(true); break;
    case 2528:
        // At least one picture arrived, so the scan's result is out of date; the rescan is posted
        // and runs after this command has returned.
        if (DownloadMissingMapsAsJpg(m_checker) > 0)
            PostMessage(WM_TK_RESCAN);
        break;
    case 2229:
        // An empty list would make the check find nothing, so the map files are read first.
        if (m_mapFiles.m_count == 0)
            ScanMapFiles();
        CheckMissingMaps(m_mapFiles.m_files, m_pictureFolder);
        break;
    case 2521:
    case 2522:
        ReadControls();
        // A change of format replaces the map folder by the default for that format, even one the
        // user typed, and the list is read again from there.
        m_mapFolder = m_mapFormat == 1 ? WithTrailingSep(theSettings.GameFolder) + "MAP" + kPathSep
                                       : theSettings.GetScenarioFolder(TRUE);
        HandFoldersToChecker();
        ScanMapFiles();
        WriteControls();
        break;
    case 32951: {
        if (m_mapFiles.m_count == 0) {
            MsgInfo("\n No mapfiles in list to report \n");
            break;
        }
        const CString path =
            SelectSaveFileOfKind(9, theSettings.LogFolder + "MapsReport.log", "Select File for Report");
        // An empty path means the user cancelled. The report gets the sort column of the list on
        // the screen, and it is opened only when it could be written.
        if (!path.IsEmpty() && m_mapFiles.WriteReport(path, m_sortColumn))
            ShowTextFile(path, TRUE);
        break;
    }
    default: break;
    }
}

// Finds the picture for the map viewer and tells through view whether to open it at all. An empty
// path with view true means the viewer should start with its file dialog; an empty path with view
// false means there is nothing to show. The last picture loaded decides whether the tree or the
// map list is asked.
CString CCheckerView::ViewMapPath(bool& view)
{
    view = true;
    if (!m_listsFilled)
        return CString(); // the viewer starts with its file dialog
    view = false;
    if (m_fromTree) {
        if (m_checker.m_campaignCount < 1 || m_curCampaign < 0 ||
            m_curCampaign >= static_cast<int>(m_checker.m_campaigns.size()))
            return CString();
        const SCamCheckCam& cam = m_checker.m_campaigns[static_cast<size_t>(m_curCampaign)];
        if (m_curScenario < 0 || m_curScenario >= static_cast<int>(cam.rows.size()))
            return CString();
        const SCamCheckRow& row = cam.rows[static_cast<size_t>(m_curScenario)];
        // A tiled map is drawn from its tiles: there is no picture file to show.
        if (!(row.flags & kRowHasPicture) || row.picturePath == "Tiled")
            return CString();
        view = true;
        return row.picturePath;
    }
    if (m_mapFiles.m_count == 0)
        return CString();
    const long sel = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    MAP_Node node;
    if (sel < 0 || sel >= static_cast<long>(m_mapRows.size()) ||
        !m_mapFiles.NodeOfRow(m_mapRows[static_cast<size_t>(sel)], m_sortColumn, node) ||
        !node.picturePresent)
        return CString();
    // Set at the very end, after the selected line was found and its picture is known to be there.
    view = true;
    return node.picturePath;
}

void CCheckerView::ViewMap()
{
    ReadControls();
    bool view = false;
    const CString path = ViewMapPath(view);
    // The viewer is a service the frame may not have supplied, so it is tested here as well as in
    // the button's state.
    if (view && FrameServices().viewMapPictureFile)
        FrameServices().viewMapPictureFile(path, 640, 480);
}

void InstallCheckerView()
{
    // Registers how a view of kind 1 is made. The new object comes back as nullptr when memory
    // runs out, since this form of new does not throw.
    InstallViewCreator(1, []() -> CKindFormView* { return new (std::nothrow) CCheckerView; });
}

BOOL CCheckerView::HasViewTool(UINT command) const
{
    // Adds the report command to those the base class already answers for.
    return command == ID_REPORT ? TRUE : CLstCam::HasViewTool(command);
}

// Lets the user choose a report and writes it from the scan held, from one of its campaigns, or
// from a campaign file picked for the purpose. Without a scan it stops before the dialog opens.
void CCheckerView::OnMoreReports()
{
    if (m_checker.m_campaignCount < 1) {
        MsgInfo("There are no data in the list to report");
        return;
    }
    ReadControls();
    // The reports are on the scan held: the folder it was scanned in.
    const CString scanned = m_checker.m_checkFolder;
    CLstCamReport dlg(this, scanned, theSettings.LogFolder);
    if (dlg.DoModal() != IDOK)
        return;
    // This refers to the options inside the dialog object, so dlg has to live as long as o is
    // used, which is until this method returns.
    const SCamReportOptions& o = dlg.Options();
    const int campaigns = static_cast<int>(m_checker.m_campaigns.size());
    switch (o.type) {
    case kCamReportMissingHtml: m_checker.WriteHtmlReport(); break;
    case kCamReportScenariosTable: {
        const CString path = ScenariosDataTablePath(scanned, theSettings.LogFolder);
        BOOL written;
        {
            // The wait cursor ends with this block, before an error message is shown or the table
            // is opened.
            CWaitCursor wait;
            FileGUI texts;
            // The result is not needed: without a nations file the texts keep their defaults and
            // the table is still written.
            LoadScenariosTableTexts(scanned, &texts);
            written = WriteScenariosDataTable(path, ScenariosDataTableText(m_checker, texts));
        }
        if (!written) {
            MsgErrorCreating(path);
            break;
        }
        plat::UiHost().ShellOpen(path);
        break;
    }
    case kCamReportCampaignTable:
    case kCamReportCampaignFull: {
        const SCamCheckCam* r =
            m_curCampaign >= 0 && m_curCampaign < campaigns ? &m_checker.m_campaigns[m_curCampaign] : nullptr;
        CString path = scanned + (r ? r->fileName : CString());
        // The current campaign is used when it has a file of its own on disk. With none selected,
        // after a folder scan, or when the file has gone, the user picks one instead.
        if (!r || (r->flags & kCamFolderScan) || !FileExists(path)) {
            path =
                SelectFile(FormatStr("%s*.xcam", scanned.GetString()), "Select a campaign",
                           "Halv Campaign Files (*.XCam)|*.xcam|Pg2 Campaign Files (*.CAM)|*.cam|All Files "
                           "(*.*)|*.*|",
                           ".xcam", TRUE);
            if (path.IsEmpty())
                return;
        }
        FileCAM cam;
        if (!cam.Load(path, TRUE))
            return;
        CFileLog log;
        if (o.type == kCamReportCampaignTable) {
            WriteCampaignScenarioTable(&cam, &log, 0);
        } else {
            // The full report needs its log named from the options and opened before anything is
            // written; the table above is given the log as it is.
            o.NameLog(log);
            log.Open();
            ReportCampaign(&cam, &log, 0);
        }
        break;
    }
    case kCamReportCampaignMaps: {
        CFileLog log;
        o.NameLog(log);
        const SCamCheckCam* r =
            m_curCampaign >= 0 && m_curCampaign < campaigns ? &m_checker.m_campaigns[m_curCampaign] : nullptr;
        // The record may be null here when no campaign is current, and it is passed on as such.
        for (const CString& line : CampaignMapsLines(r))
            log.Log("%s", line.GetString());
        log.Close(TRUE);
        break;
    }
    case kCamReportText: {
        std::vector<CString> missing;
        // The names are taken from the list on the form, so maps downloaded by double click since
        // the scan are no longer reported.
        for (unsigned i = 0; i < m_missing->GetCount(); ++i)
            missing.push_back(plat::FromWx(m_missing->GetString(i)));
        const std::string text = CampaignsTextReport(m_checker, o, missing, m_mapFiles.m_count);
        o.NameLog(theMainLog);
        if (theMainLog.Open()) {
            // The finished text is written as it stands, without passing through a format string,
            // so percent signs in titles or names come out unchanged.
            if (FILE* f = theMainLog.GetStream())
                std::fputs(text.c_str(), f);
        }
        theMainLog.Close(TRUE);
        break;
    }
    default: break;
    }
}
