/*
 * Builds and runs a dialog that loads a palette picture, previews it, and gathers the start pixel
 * and the exclusion flags for turning its pixels into a map. Values move through UpdateData: the
 * controls are read into m_data, m_data.ClampRange settles the range, and ShowFields with
 * UpdateData(FALSE) writes the outcome back. A new picture is read into a local first and is
 * handed to m_data only after it has loaded. OK runs through Accept, which leaves the flags in
 * m_result for the caller and the path in the settings.
 */
#include "mapview/ui/CDlgImportMapTemplate.h"

#include "core/MsgBox.h"

#include "app/FileSelect.h"
#include "app/ui/EmbeddedPictures.h"
#include "core/CAppState.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/GameTexts.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/WxText.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <climits>

namespace {
enum : int {
    IDC_FIRST_ROW = 2902,
    IDC_FIRST_COL = 2903,
    IDC_LAST_COL = 2904,
    IDC_LAST_ROW = 2905,
    IDC_PREVIEW = 2952,
    IDC_FILE = 2953,
    IDC_GET_FILE = 1416,
};

// Codes 0..17 are boxes 1664..1681, code 18 box 1684.
int BoxId(int code)
{
    // Code 17 gives 1664 + 17 = 1681; the same sum would give 1682 for code 18, whose box is 1684,
    // so the last code needs its own case.
    return code < 18 ? 1664 + code : 1684;
}

// The legend picture: each palette index with the terrain hex and code it gives.
constexpr UINT kLegendBitmap = 416;
} // namespace

CDlgImportMapTemplate::CDlgImportMapTemplate(wxWindow* parent)
    : plat::CDialog(586, parent, "Create tiled map from bitmap template  (pix color =  map's terrain )")
{
}

void CDlgImportMapTemplate::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxHORIZONTAL);

    auto* boxes = new wxStaticBoxSizer(wxVERTICAL, this, "Check any terrain type you want to EXCLUDE");
    auto* grid = new wxFlexGridSizer(2, 2, 12);
    // The boxes start with the bare number, such as "07"; OnInitDialog appends the terrain names
    // and refits the dialog to the longer texts.
    for (int code = 0; code < 19; ++code)
        grid->Add(new wxCheckBox(boxes->GetStaticBox(), BoxId(code), plat::ToWx(FormatString("%02d", code))));
    boxes->Add(grid, 0, wxALL, 4);
    body->Add(boxes, 0, wxALL, 8);
    wxImage legend;
    const SEmbeddedPicture pic = EmbeddedPicture(kLegendBitmap);
    // With no embedded picture, or one that does not decode, legend stays invalid and the dialog
    // is laid out without it. LoadFile needs wxImage's PNG handler to be registered beforehand.
    if (pic.size) {
        wxMemoryInputStream in(pic.data, pic.size);
        legend.LoadFile(in, wxBITMAP_TYPE_PNG);
    }
    if (legend.IsOk())
        body->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(legend)), 0, wxTOP | wxBOTTOM, 8);

    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* fields = new wxFlexGridSizer(2, 6, 8);
    const struct {
        int id;
        const char* label;
    } kEdits[] = {{IDC_FIRST_COL, "First Col   (X-pixel)  to start importing"},
                  {IDC_FIRST_ROW, "First Row (Y-pixel)  to start importing"}};
    for (const auto& e : kEdits) {
        fields->Add(new wxStaticText(this, wxID_ANY, e.label), 0, wxALIGN_CENTER_VERTICAL);
        auto* edit = new wxTextCtrl(this, e.id, "0");
        edit->SetMinSize(wxSize(edit->GetTextExtent("000000").x + 16, -1));
        edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& ev) {
            // wxWidgets needs the focus event passed on, so that the text control can finish its
            // own handling of losing the focus.
            ev.Skip();
            ClampRange();
        });
        fields->Add(edit);
    }
    fields->Add(new wxStaticText(this, wxID_ANY, "Last Col"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(new wxStaticText(this, IDC_LAST_COL, "0000"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(new wxStaticText(this, wxID_ANY, "Last Row"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(new wxStaticText(this, IDC_LAST_ROW, "0000"), 0, wxALIGN_CENTER_VERTICAL);
    right->Add(fields, 0, wxBOTTOM, 8);
    auto* file = new wxBoxSizer(wxHORIZONTAL);
    auto* get =
        new wxBitmapButton(this, IDC_GET_FILE, wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_BUTTON));
    get->SetToolTip("Select bitmap template to read map data");
    get->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnGetFile(); });
    file->Add(get, 0, wxALIGN_CENTER_VERTICAL);
    file->Add(new wxStaticText(this, IDC_FILE, "File:"), 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    right->Add(file, 0, wxEXPAND | wxBOTTOM, 8);
    auto* preview = new wxPanel(this, IDC_PREVIEW, wxDefaultPosition, wxSize(242, 220), wxBORDER_SUNKEN);
    preview->SetMinSize(wxSize(242, 220));
    preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPreview(); });
    right->Add(preview, 1, wxEXPAND);
    body->Add(right, 1, wxEXPAND | wxALL, 8);
    top->Add(body, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"));
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 4);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
}

BOOL CDlgImportMapTemplate::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    for (int code = 0; code < 19; ++code)
        if (wxWindow* w = FindWindow(BoxId(code)))
            w->SetLabel(plat::ToWx(FormatString("%02d %s", code, TerrainTypeNames[code])));
    ShowFields();
    UpdateData(FALSE);
    Fit();
    return TRUE;
}

void CDlgImportMapTemplate::DoDataExchange(plat::CDataExchange* pDX)
{
    // A pixel of the picture, never a negative one taken as 0; without a picture any pixel
    // may be named yet.
    const bool loaded = m_data.picture.Loaded();
    // Pixels count from 0, so a loaded picture 640 wide accepts first columns 0 to 639.
    plat::DDX_IntRange(pDX, IDC_FIRST_COL, m_data.firstCol, 0, loaded ? m_data.picture.width - 1 : INT_MAX);
    plat::DDX_IntRange(pDX, IDC_FIRST_ROW, m_data.firstRow, 0, loaded ? m_data.picture.height - 1 : INT_MAX);
    for (int code = 0; code < 19; ++code) {
        // The flags are stored as bytes while the exchange works on an int, so each one goes out
        // through a local and is stored back after the call, in both directions.
        int on = m_data.exclude[static_cast<size_t>(code)];
        plat::DDX_Check(pDX, BoxId(code), on);
        m_data.exclude[static_cast<size_t>(code)] = static_cast<uint8_t>(on);
    }
}

void CDlgImportMapTemplate::ShowFields()
{
    FindWindow(IDC_LAST_COL)->SetLabel(wxString::Format("%d", m_data.lastCol));
    FindWindow(IDC_LAST_ROW)->SetLabel(wxString::Format("%d", m_data.lastRow));
    // Until a picture is loaded the label keeps the "File:" given in BuildControls.
    if (m_data.picture.Loaded())
        FindWindow(IDC_FILE)->SetLabel(plat::ToWx(m_data.FileLabel()));
}

// Runs when either start field loses the focus: reads what was typed, lets m_data correct the
// range and writes the corrected numbers back, so the fields show what OK would use. A failed read
// returns first, because writing back would replace the text the user still has to correct.
void CDlgImportMapTemplate::ClampRange()
{
    if (!UpdateData(TRUE))
        return;
    m_data.ClampRange();
    ShowFields();
    UpdateData(FALSE);
}

void CDlgImportMapTemplate::OnGetFile()
{
    // Takes in the start pixel and the flags now, because the UpdateData(FALSE) at the end would
    // otherwise put older values over them.
    UpdateData(TRUE);
    const CString path = SelectFile(TemplateStartPath(), "Select bitmap template to read map data",
                                    "Picture files (PNG/BMP)|*.png;*.bmp|", ".png", TRUE);
    if (path.IsEmpty())
        return;
    STemplatePicture pic;
    // Loading goes into the local pic, so a file that cannot be read leaves the picture already
    // held, and its preview, as they were.
    if (!LoadTemplatePicture(path, pic))
        return;
    if (!m_data.TakePicture(pic, path))
        return;
    ShowFields();
    UpdateData(FALSE);
    // The preview is painted from m_data.picture and does not notice that it changed, so it has to
    // be invalidated here.
    if (wxWindow* p = FindWindow(IDC_PREVIEW))
        p->Refresh();
}

void CDlgImportMapTemplate::PaintPreview()
{
    wxWindow* p = FindWindow(IDC_PREVIEW);
    // The paint DC is created before any early return: a paint handler must always make one, or on
    // Windows the area stays invalid and paint events keep coming.
    wxPaintDC dc(p);
    const wxSize size = p->GetClientSize();
    const STemplatePicture& pic = m_data.picture;
    // Scaling needs a positive target size and the loop needs pixels, so without either the panel
    // is just filled with a plain colour.
    if (!pic.Loaded() || pic.index.empty() || size.x <= 0 || size.y <= 0) {
        dc.SetBrush(wxBrush(wxColour(236, 233, 216)));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(0, 0, size.x, size.y);
        return;
    }
    // The image is left uncleared because the loop writes every pixel. This relies on index
    // holding exactly width * height entries, as each one fills three bytes of the buffer.
    wxImage img(pic.width, pic.height, false);
    unsigned char* rgb = img.GetData();
    for (size_t i = 0; i < pic.index.size(); ++i) {
        const uint8_t v = pic.index[i];
        // An index beyond the colour table becomes a grey with that value in all three channels:
        // 0xC8 gives 0xC8C8C8. Table colours hold red in bits 16 to 23, green in 8 to 15 and blue
        // in 0 to 7.
        const uint32_t c = v < pic.colours.size() ? pic.colours[v] : uint32_t(v) * 0x010101u;
        rgb[3 * i] = static_cast<unsigned char>(c >> 16);
        rgb[3 * i + 1] = static_cast<unsigned char>(c >> 8);
        rgb[3 * i + 2] = static_cast<unsigned char>(c);
    }
    // The picture is stretched to fill the panel, so its proportions are not kept.
    dc.DrawBitmap(wxBitmap(img.Scale(size.x, size.y)), 0, 0);
}

BOOL CDlgImportMapTemplate::Accept()
{
    if (!UpdateData(TRUE))
        return FALSE;
    if (!m_data.picture.Loaded())
        return FALSE;
    // Clamped again because OK can be reached, by the Enter key for instance, without a start
    // field having lost the focus.
    m_data.ClampRange();
    if (m_data.RangeEmpty()) {
        // The map shown would be cleared for a map of no columns or rows.
        ShowFields();
        MsgNoticeStr(FormatStr("The first column and row must lie inside the picture (%d x %d).",
                               m_data.picture.width, m_data.picture.height));
        return FALSE;
    }
    // Set only after the last check, so a refused OK changes neither the result flags nor the
    // remembered path.
    m_result = m_data.exclude;
    theAppState.WriteProfileString("Settings", "MapTemplate", m_data.path.GetString());
    return TRUE;
}

void CDlgImportMapTemplate::OnOK()
{
    // A refusal keeps the dialog open with its fields, so the user can correct them and try again.
    if (Accept())
        EndDialog(IDOK);
}
