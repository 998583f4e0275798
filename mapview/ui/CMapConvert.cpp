/*
 * Converts the map pictures of one folder into another type and folder, working from a modal
 * dialog. CMapConvertData scans the folders, makes the names and converts, while the code here
 * carries control values into m_data and shows its results. ScanInput rebuilds m_data.items and
 * the list boxes, so a row of the input list is also an index into m_data.items. The prefix and
 * the overwrite box reach m_data only through ReadControls, which therefore comes before a
 * conversion. Conversions run inside the button handlers, so status text has to be painted at
 * once. Leaving through Cancel stores the settings.
 */
#include "mapview/ui/CMapConvert.h"

#include "app/FolderSelect.h"
#include "core/BatchProgress.h"
#include "core/CAppState.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "platform/base/FileSys.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace {
enum : int {
    IDC_IN_FOLDER = 2829,
    IDC_OUT_FOLDER = 2832,
    IDC_IN_TYPE = 2235,
    IDC_OUT_TYPE = 2236,
    IDC_PREFIX = 2224,
    IDC_PREFIX_LABEL = 2843,
    IDC_OVERWRITE = 2840,
    IDC_IN_MASK = 2833,
    IDC_OUT_MASK = 2834,
    IDC_STATUS = 1636,
    IDC_PREVIEW_INFO = 2835,
    IDC_IN_HINT = 2836,
    IDC_OUT_HINT = 2837,
    IDC_CREATE_LABEL = 2841,
    IDC_OUT_LABEL = 2842,
    IDC_PROGRESS = 1009,
    IDC_IN_LIST = 1932,
    IDC_CREATE_LIST = 1933,
    IDC_OUT_LIST = 1934,
    IDC_CONVERT_ALL = 2831,
    IDC_CONVERT_SEL = 1924,
    IDC_CLOSE_PREVIEW = 2839,
    IDC_PREVIEW = 2838,
};
} // namespace

CMapConvert::CMapConvert(wxWindow* parent) : plat::CDialog(129, parent, "Batch map conversor")
{
    // The border lets the user enlarge the dialog. The extra height goes to the lists and the
    // preview, the rows that BuildControls adds with proportion 1.
    SetCreateStyle(wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
}

void CMapConvert::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* folders = new wxFlexGridSizer(3, 6, 8);
    // The third column holds the mask texts, the part whose length varies, so it gets the spare
    // width.
    folders->AddGrowableCol(2);
    const struct {
        int button, combo, mask;
        const char* text;
        bool input;
    } kRows[] = {{IDC_IN_FOLDER, IDC_IN_TYPE, IDC_IN_MASK, "Input Folder ..", true},
                 {IDC_OUT_FOLDER, IDC_OUT_TYPE, IDC_OUT_MASK, "Output Folder  ...", false}};
    // Both rows share these handlers. Whether the row is the input one is copied into each lambda
    // as a value, because r is gone by the time a control fires.
    for (const auto& r : kRows) {
        auto* b = new wxButton(this, r.button, r.text);
        b->Bind(wxEVT_BUTTON, [this, in = r.input](wxCommandEvent&) { ChooseFolder(in); });
        folders->Add(b, 0, wxEXPAND);
        auto* c = new wxChoice(this, r.combo);
        for (const char* ext : kConvertExt)
            c->Append(ext);
        c->Bind(wxEVT_CHOICE, [this, in = r.input](wxCommandEvent& e) {
            if (in)
                OnInputType(e.GetSelection());
            else
                OnOutputType(e.GetSelection());
        });
        folders->Add(c, 0, wxALIGN_CENTER_VERTICAL);
        folders->Add(new wxStaticText(this, r.mask, ""), 1, wxALIGN_CENTER_VERTICAL | wxEXPAND);
    }
    top->Add(folders, 0, wxEXPAND | wxALL, 8);
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    options->Add(new wxStaticText(this, IDC_PREFIX_LABEL, "Prefix for output files"), 0,
                 wxALIGN_CENTER_VERTICAL);
    auto* prefix = new wxTextCtrl(this, IDC_PREFIX, "");
    prefix->SetMinSize(wxSize(prefix->GetTextExtent("WWWWWWWW").x + 16, -1));
    prefix->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        // The event is passed on because the text control needs it for its own focus handling. A
        // new prefix counts from the moment the field loses the focus, not with each key typed.
        e.Skip();
        ReadControls();
        ScanInput();
    });
    options->Add(prefix, 0, wxLEFT, 6);
    auto* overwrite = new wxCheckBox(this, IDC_OVERWRITE, "If output exist, OVERWRITE file");
    overwrite->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        ReadControls();
        ScanInput();
    });
    options->Add(overwrite, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 16);
    top->Add(options, 0, wxLEFT | wxRIGHT, 8);

    // Makes one labelled list and returns the box so that it can be kept in a member. The output
    // column below is built by hand because it carries two labels.
    auto listColumn = [this](wxSizer* row, int labelId, const char* label, int listId) {
        auto* col = new wxBoxSizer(wxVERTICAL);
        col->Add(new wxStaticText(this, labelId, label));
        auto* l = new wxListBox(this, listId, wxDefaultPosition, wxSize(180, 260));
        col->Add(l, 1, wxEXPAND | wxTOP, 2);
        row->Add(col, 1, wxEXPAND | wxALL, 4);
        return l;
    };
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    m_in = listColumn(lists, IDC_IN_HINT, "Doublr-Click item to view image", IDC_IN_LIST);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto* all = new wxButton(this, IDC_CONVERT_ALL, ">> Convert  >>\nAll files");
    all->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnConvertAll(); });
    auto* sel = new wxButton(this, IDC_CONVERT_SEL, ">> Convert >>\nselected only");
    sel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnConvertSelected(); });
    buttons->AddStretchSpacer();
    buttons->Add(all, 0, wxEXPAND | wxBOTTOM, 8);
    buttons->Add(sel, 0, wxEXPAND);
    buttons->AddStretchSpacer();
    lists->Add(buttons, 0, wxEXPAND | wxALL, 4);
    m_create = listColumn(lists, IDC_CREATE_LABEL, "Files to create (output)", IDC_CREATE_LIST);
    auto* outCol = new wxBoxSizer(wxVERTICAL);
    outCol->Add(new wxStaticText(this, IDC_OUT_LABEL, "Files in output folder"));
    outCol->Add(new wxStaticText(this, IDC_OUT_HINT, "Doublr-Click item to view image"));
    m_out = new wxListBox(this, IDC_OUT_LIST, wxDefaultPosition, wxSize(180, 240));
    outCol->Add(m_out, 1, wxEXPAND | wxTOP, 2);
    lists->Add(outCol, 1, wxEXPAND | wxALL, 4);
    // Only the input and output lists open a preview. The rows of the middle list name files still
    // to be created, which need not exist.
    m_in->Bind(wxEVT_LISTBOX_DCLICK,
               [this](wxCommandEvent& e) { PreviewItem(IDC_IN_LIST, e.GetSelection()); });
    m_out->Bind(wxEVT_LISTBOX_DCLICK,
                [this](wxCommandEvent& e) { PreviewItem(IDC_OUT_LIST, e.GetSelection()); });
    top->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);

    auto* preview = new wxPanel(this, IDC_PREVIEW, wxDefaultPosition, wxSize(560, 300), wxBORDER_SUNKEN);
    preview->SetMinSize(wxSize(560, 300));
    preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPreview(); });
    top->Add(preview, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* info = new wxBoxSizer(wxHORIZONTAL);
    info->Add(new wxStaticText(this, IDC_PREVIEW_INFO, "No warnings ..."), 1, wxALIGN_CENTER_VERTICAL);
    auto* closePreview = new wxButton(this, IDC_CLOSE_PREVIEW, "Close PreView");
    closePreview->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClosePreview(); });
    info->Add(closePreview, 0, wxLEFT, 8);
    top->Add(info, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    // Without automatic resizing the label keeps the row's full width when its text changes, so
    // long and short file names show without a new layout.
    top->Add(new wxStaticText(this, IDC_STATUS, "Doing file", wxDefaultPosition, wxDefaultSize,
                              wxST_NO_AUTORESIZE),
             0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    // The range of 100 is only a start value; OnConvertAll sets the real one before it shows the
    // gauge.
    top->Add(new wxGauge(this, IDC_PROGRESS, 100), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    auto* cancel = new wxBoxSizer(wxHORIZONTAL);
    cancel->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(cancel, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
}

// The settings are loaded before the first scan, which reads the folders and types from m_data.
// The gauge and the preview controls start hidden and appear during a batch or a preview. The
// FindWindow results are used untested, so BuildControls has to have created all these ids.
BOOL CMapConvert::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    m_data.Load();
    FindWindow(IDC_PROGRESS)->Hide();
    FindWindow(IDC_PREVIEW_INFO)->Hide();
    FindWindow(IDC_CLOSE_PREVIEW)->Hide();
    FindWindow(IDC_PREVIEW)->Hide();
    dynamic_cast<wxTextCtrl*>(FindWindow(IDC_PREFIX))->ChangeValue(plat::ToWx(m_data.prefix));
    ScanInput();
    ShowPrefix();
    Layout();
    return TRUE;
}

// The cleaned prefix goes into m_data only, and the field keeps what was typed: "a/b" stays in the
// box while m_data.prefix becomes "a_b".
void CMapConvert::ReadControls()
{
    m_data.prefix = plat::FromWx(dynamic_cast<wxTextCtrl*>(FindWindow(IDC_PREFIX))->GetValue());
    // The prefix becomes part of file names: no separators.
    for (char bad : {'/', '\\', ':'})
        m_data.prefix.Replace(bad, '_');
    m_data.overwrite = dynamic_cast<wxCheckBox*>(FindWindow(IDC_OVERWRITE))->GetValue() ? 1 : 0;
}

// The prefix is offered only while the output is a picture type. Hiding the field leaves its text
// in place, and ReadControls still reads it. Callers run Layout afterwards to close or open the
// gap.
void CMapConvert::ShowPrefix()
{
    const bool picture = !CMapConvertData::IsTileType(m_data.outType);
    FindWindow(IDC_PREFIX_LABEL)->Show(picture);
    FindWindow(IDC_PREFIX)->Show(picture);
}

// The combos are set from m_data and not from the user's click, so they show whatever type m_data
// ended up with. SetSelection sends no choice event, so this does not run OnInputType or
// OnOutputType again.
void CMapConvert::ShowMasks()
{
    dynamic_cast<wxChoice*>(FindWindow(IDC_IN_TYPE))->SetSelection(m_data.inType);
    dynamic_cast<wxChoice*>(FindWindow(IDC_OUT_TYPE))->SetSelection(m_data.outType);
    FindWindow(IDC_IN_MASK)->SetLabel(plat::ToWx(m_data.InputMask()));
    FindWindow(IDC_OUT_MASK)->SetLabel(plat::ToWx(m_data.OutputMask()));
}

// Both lists are refilled in the order of m_data.items, which OnConvertSelected and PreviewItem
// rely on when they use a row as an index. The user's selection is lost: the first row is selected
// each time, so that "selected only" has something to work on.
void CMapConvert::ScanInput()
{
    m_found = m_data.Scan();
    m_in->Clear();
    m_create->Clear();
    for (const auto& item : m_data.items) {
        m_in->Append(plat::ToWx(item.listName));
        m_create->Append(plat::ToWx(item.createName));
    }
    if (!m_data.items.empty())
        m_in->SetSelection(0);
    FindWindow(IDC_STATUS)->SetLabel(wxString::Format("%d maps found", m_found));
    FillOutputList();
    ShowMasks();
}

void CMapConvert::FillOutputList()
{
    m_out->Clear();
    for (const CString& f : m_data.OutputFiles())
        m_out->Append(plat::ToWx(f));
    if (m_out->GetCount() > 0)
        m_out->SetSelection(0);
}

void CMapConvert::OnInputType(int type)
{
    const CString notice = m_data.SetInputType(type);
    if (!notice.IsEmpty())
        MsgNoticeStr(notice);
    // Shown again here although the prefix depends on the output type: the field then agrees with
    // outType whatever SetInputType did to it.
    ShowPrefix();
    Layout();
    ScanInput();
}

void CMapConvert::OnOutputType(int type)
{
    const CString notice = m_data.SetOutputType(type);
    if (!notice.IsEmpty())
        MsgNoticeStr(notice);
    ShowPrefix();
    Layout();
    ScanInput();
}

void CMapConvert::ChooseFolder(bool input)
{
    // A reference into m_data, so the assignment below changes the converter's own folder. An
    // empty answer or the same folder leaves settings and lists alone.
    CString& folder = input ? m_data.inFolder : m_data.outFolder;
    const CString chosen =
        SelectFolder(folder, CMapConvertData::FolderTitle(input ? m_data.inType : m_data.outType));
    if (chosen.IsEmpty() || chosen == folder)
        return;
    folder = chosen;
    // The folder is saved at once instead of waiting for Store in OnCancel. The two keys stand for
    // input and output, whatever types are chosen.
    theAppState.WriteProfileString("Settings", input ? "ConvertShp" : "ConvertBmp", folder.GetString());
    ReadControls();
    ScanInput();
}

// Called by the batch loop and handed to m_data.Convert as the IPicStatus receiver. An id without
// a window is ignored.
void CMapConvert::SetStatusText(int id, const CString& text)
{
    if (wxWindow* w = FindWindow(id)) {
        w->SetLabel(plat::ToWx(text));
        // Painted now: the batch runs inside the button's handler.
        w->Refresh();
        w->Update();
    }
}

// Blocks the whole interface while it waits. The scale multiplies the time, so 600 ms stays 600 at
// scale 1, and a scale of 0 skips the wait.
void CMapConvert::Pause(int ms)
{
    if (m_pauseScale > 0)
        wxMilliSleep(static_cast<unsigned long>(ms * m_pauseScale));
}

void CMapConvert::OnConvertAll()
{
    ReadControls();
    // Two inputs of one map number would write one output, the second over the first.
    const CString shared = m_data.SharedOutputs();
    if (!shared.IsEmpty()) {
        MsgErrorStr(shared);
        return;
    }
    auto* progress = dynamic_cast<wxGauge*>(FindWindow(IDC_PROGRESS));
    // The last item fills the bar: five maps give the range 4 and the steps 0 to 4. A single map
    // would give 0, so the range is at least 1, and SetValue below is clamped in case there are
    // more items than m_found.
    progress->SetRange(std::max(m_found - 1, 1));
    progress->SetValue(0);
    progress->Show();
    Layout();
    int step = 0;
    bool cancelled = false;
    {
        // A folder of tile sets takes a while: the batch shows where it is and can be cancelled.
        const std::vector<CMapConvertData::SItem> items(m_data.items);
        CBatchProgress batch("Converting map pictures", static_cast<int>(items.size()));
        // The loop walks a copy of the list, so item stays valid whatever happens to m_data.items
        // during a conversion.
        for (const auto& item : items) {
            if (!batch.Step(item.listName)) {
                cancelled = true;
                break;
            }
            progress->SetValue(std::min(step++, progress->GetRange()));
            CString text;
            const auto result = m_data.Convert(item, FALSE, text, IDC_STATUS, this);
            if (result == CMapConvertData::EStep::Skipped || result == CMapConvertData::EStep::Converted)
                continue;
            // Errors never stop the batch: each stays on the status line a moment.
            SetStatusText(IDC_STATUS, text);
            Pause(600);
        }
    }
    SetStatusText(IDC_STATUS, cancelled ? "Cancelled" : "Done !!!");
    Pause(1000);
    progress->Hide();
    Layout();
    // The new scan replaces "Done !!!" on the status line with the number of maps found, so the
    // pause above is all the time the user has to read it.
    ScanInput();
}

// Converts the selected row, asking first when the output exists and overwriting is off. Refusal
// ends it with nothing changed. The final scan brings a new file into the output list and moves
// the selection back to the first row.
void CMapConvert::OnConvertSelected()
{
    ReadControls();
    const int sel = m_in->GetSelection();
    if (sel == wxNOT_FOUND || sel >= static_cast<int>(m_data.items.size()))
        return;
    const CMapConvertData::SItem item = m_data.items[static_cast<size_t>(sel)];
    const CString out = m_data.ExistPath(item.n);
    if (!m_data.overwrite && plat::FileExists(out) &&
        !MsgYesNo(
            "  %s\n  already exist and you set to avoid overwriting...\n  Will you convert overwritting "
            "existing ?\n",
            out.GetString()))
        return;
    CString text;
    switch (m_data.Convert(item, TRUE, text, IDC_STATUS, this)) {
    case CMapConvertData::EStep::SameFile:
        MsgNotice("  Error ... input and output are the same file %s", SplitPath(out, 3).GetString());
        break;
    case CMapConvertData::EStep::LoadFailed:
        MsgNotice("  Cannot open file: \n  %s\n", m_data.InputPath(item).GetString());
        break;
    case CMapConvertData::EStep::SaveFailed: MsgNoticeStr(text); break;
    default: break;
    }
    ScanInput();
}

// Lists and preview take turns in the same dialog. Cancel is among the controls hidden, so the way
// out of a preview is its own close button. The list is given as int because wxID_CANCEL and the
// ids above belong to different enumerations.
void CMapConvert::ShowListControls(bool show)
{
    for (int id : std::initializer_list<int>{int(wxID_CANCEL), IDC_CONVERT_ALL, IDC_CONVERT_SEL, IDC_IN_LIST,
                                             IDC_CREATE_LIST, IDC_OUT_LIST, IDC_IN_HINT, IDC_OUT_HINT,
                                             IDC_CREATE_LABEL, IDC_OUT_LABEL, IDC_STATUS, IDC_OVERWRITE})
        if (wxWindow* w = FindWindow(id))
            w->Show(show);
    FindWindow(IDC_PREVIEW_INFO)->Show(!show);
    FindWindow(IDC_CLOSE_PREVIEW)->Show(!show);
    FindWindow(IDC_PREVIEW)->Show(!show);
    Layout();
}

// A picture that cannot be loaded leaves the lists showing, since the controls are switched only
// after Load succeeds. A tile-type input is labelled by its number: map 7 reads "Map07xy" followed
// by the extension.
void CMapConvert::PreviewItem(int list, int index)
{
    CString path, label;
    if (list == IDC_IN_LIST) {
        if (index < 0 || index >= static_cast<int>(m_data.items.size()))
            return;
        const CMapConvertData::SItem& item = m_data.items[static_cast<size_t>(index)];
        const int n = item.n;
        path = m_data.InputPath(item);
        label = CMapConvertData::IsTileType(m_data.inType)
                    ? FormatStr("Map%02dxy%s", n, kConvertExt[m_data.inType])
                    : path;
    } else {
        if (index < 0 || index >= static_cast<int>(m_out->GetCount()))
            return;
        path = m_data.outFolder + plat::FromWx(m_out->GetString(static_cast<unsigned>(index)));
        label = path;
    }
    if (!m_preview.Load(path))
        return;
    m_previewOn = true;
    FindWindow(IDC_PREVIEW_INFO)
        ->SetLabel(plat::ToWx(FormatStr("%s  %d x %d %d bpp", label.GetString(), m_preview.GetWidth(),
                                        m_preview.GetHeight(), m_preview.GetBpp())));
    ShowListControls(false);
    FindWindow(IDC_PREVIEW)->Refresh();
}

void CMapConvert::ClosePreview()
{
    m_previewOn = false;
    m_preview.Free();
    ShowListControls(true);
}

void CMapConvert::PaintPreview()
{
    wxWindow* p = FindWindow(IDC_PREVIEW);
    // Made before any early return: a paint handler has to create its wxPaintDC even when it draws
    // nothing, or the system keeps asking for the same paint.
    wxPaintDC dc(p);
    if (!m_previewOn || !m_preview.m_valid)
        return;
    const wxSize size = p->GetClientSize();
    const int aw = size.x - 4, ah = size.y - 4;
    const int W = m_preview.GetWidth(), H = m_preview.GetHeight();
    if (aw <= 0 || ah <= 0 || W <= 0 || H <= 0)
        return;
    // The larger ratio makes the whole picture fit. In a client area of 560 x 300, 556 x 296 is
    // usable; a picture of 1112 x 1184 gives the ratios 2 and 4, so it is drawn 278 x 296 and
    // starts at x = 2 + 139 = 141. A ratio below 1 enlarges a small picture.
    const double scale = std::max(double(H) / ah, double(W) / aw);
    const int w = static_cast<int>(W / scale), h = static_cast<int>(H / scale);
    const int x = 2 + (w < aw ? (aw - w) / 2 : 0);
    plat::CWxDC cdc(dc);
    m_preview.Draw(&cdc, x, 2, w, h, 0, 0, W, H);
}

// The dialog has no OK button, so this is its ordinary end and the place where the settings are
// kept.
void CMapConvert::OnCancel()
{
    ReadControls();
    m_data.Store();
    plat::CDialog::OnCancel();
}

void RunMapConverter()
{
    CMapConvert dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    dlg.DoModal();
}
