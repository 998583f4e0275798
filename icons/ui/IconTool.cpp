#include "IconTool.h"

#include "core/CSet.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "icons/CDat2.h"
#include "platform/base/Geom.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/generic/stattextg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {

IconTextPromptFn g_prompt = nullptr;

constexpr int kColumnWidths[kIconTableColumns] = {50, 15, -1, 290, 72, 72, 72, 110, 110};
const char* const kRowLabels[kIconTextCount] = {"Description", "Color",   "Type",
                                                "Country",     "Chassis", "Style / Family"};
// Filter edits in the order of the six texts (the description first).
constexpr int kTextFilterIds[kIconTextCount] = {IconTool::IDC_DESCRIPTION, IconTool::IDC_COLOR,
                                                IconTool::IDC_TYPE,        IconTool::IDC_COUNTRY,
                                                IconTool::IDC_CHASSIS,     IconTool::IDC_STYLE};
constexpr COLORREF kEmptyPreview = 0xD8E4F8;

wxColour ToColour(COLORREF c)
{
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

IconTextPromptFn InstallIconTextPrompt(IconTextPromptFn fn)
{
    return std::exchange(g_prompt, fn);
}

IconTool::IconTool(wxWindow* parent) : plat::CDialog(461, parent, "Datfile Icons")
{
}

wxListCtrl* IconTool::Table() const
{
    return dynamic_cast<wxListCtrl*>(FindWindow(IDC_TABLE));
}

void IconTool::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "Type text on any box below and hit  FILTER to get items having that text"),
             0, wxALL, 6);

    // The filters, each under its heading, in the order of the table's columns.
    auto* filters = new wxFlexGridSizer(2, 8, 2, 4);
    const std::pair<int, const char*> edits[] = {
        {IDC_NAME, "Icon"},
        {IDC_USAGE, "Used"},
        {IDC_DESCRIPTION, "Description"},
        {IDC_COLOR, "Color"},
        {IDC_TYPE, "Type"},
        {IDC_COUNTRY, "Country"},
        {IDC_CHASSIS, "Chassis"},
        {IDC_STYLE, "Style / Family"},
    };
    for (const auto& e : edits)
        filters->Add(new wxStaticText(this, wxID_ANY, e.second));
    for (const auto& e : edits) {
        auto* edit =
            new wxTextCtrl(this, e.first, "", wxDefaultPosition,
                           wxSize(e.first == IDC_DESCRIPTION ? 200 : (e.first == IDC_USAGE ? 50 : 80), -1),
                           wxTE_PROCESS_ENTER);
        filters->Add(edit, 0, wxEXPAND);
        edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& ev) {
            ev.Skip();
            if (m_applyAfterTyping)
                CallAfter([this] { ApplyFilter(); });
        });
        edit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { ApplyFilter(); });
    }
    filters->AddGrowableCol(2);
    top->Add(filters, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

    auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
    filterRow->Add(new wxButton(this, IDC_FILTER, "&FILTER"), 0, wxRIGHT, 4);
    filterRow->Add(new wxButton(this, IDC_CLEAR_FILTER, "Clear Filter"), 0, wxRIGHT, 8);
    filterRow->Add(new wxCheckBox(this, IDC_APPLY_AFTER, "Apply filter after typying"), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    filterRow->Add(new wxStaticText(this, wxID_ANY, "Source of icons"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                   4);
    auto* source = new wxChoice(this, IDC_SOURCE);
    source->Append("Any");
    source->Append("EquipIcons");
    source->Append("HalvIcons");
    filterRow->Add(source, 0, wxALIGN_CENTER_VERTICAL);
    filterRow->AddStretchSpacer();
    filterRow->Add(new wxStaticText(this, IDC_ROWS, "0 / 0  items in filter"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(filterRow, 0, wxEXPAND | wxALL, 6);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    auto* table = new wxListCtrl(this, IDC_TABLE, wxDefaultPosition, wxSize(760, 320),
                                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    table->SetToolTip("Right click to edit icon descriptives");
    middle->Add(table, 1, wxEXPAND | wxRIGHT, 6);

    auto* side = new wxBoxSizer(wxVERTICAL);
    m_preview = new wxPanel(this, IDC_PREVIEW, wxDefaultPosition, wxSize(210, 130));
    side->Add(m_preview, 0, wxBOTTOM, 4);
    auto* label = new wxGenericStaticText(this, IDC_ICON_TEXT, "No icons");
    label->SetToolTip("Click to see all 9 icons zoomed (close as to they will show up in game)");
    side->Add(label, 0, wxEXPAND | wxBOTTOM, 4);
    auto* faces = new wxBoxSizer(wxHORIZONTAL);
    faces->Add(new wxButton(this, IDC_FACE_PREV, "<", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
               wxRIGHT, 4);
    faces->Add(new wxButton(this, IDC_FACE_NEXT, ">", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
               wxRIGHT, 8);
    faces->Add(new wxCheckBox(this, IDC_SIZE2, "Size x 2 "), 0, wxALIGN_CENTER_VERTICAL);
    side->Add(faces, 0, wxBOTTOM, 6);
    auto* bg = new wxBoxSizer(wxHORIZONTAL);
    auto* bgButton = new wxButton(this, IDC_BACKGROUND, "&Background");
    bgButton->SetToolTip(
        "Select a different backgound to see unit's icons\nChanges will be saved into windows registry.");
    bg->Add(bgButton);
    bg->Add(new wxButton(this, IDC_BACKGROUND_MENU, wxString::FromUTF8("\xE2\x96\xBE"), wxDefaultPosition,
                         wxDefaultSize, wxBU_EXACTFIT));
    side->Add(bg, 0, wxBOTTOM, 6);
    auto* save = new wxButton(this, IDC_SAVE, "&Save Icons file");
    save->SetToolTip("Save any change you made back to file");
    side->Add(save, 0, wxEXPAND | wxBOTTOM, 4);
    side->Add(new wxButton(this, IDC_ORPHANS, "Check orphan descriptions"), 0, wxEXPAND | wxBOTTOM, 4);
    side->Add(new wxStaticText(this, wxID_ANY, "Right -Click on a line to edit text"), 0, wxBOTTOM, 4);
    middle->Add(side, 0, wxEXPAND);
    top->Add(middle, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxStaticText(this, IDC_HINT, "Press Cancel to close"), 0, wxALIGN_CENTER_VERTICAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDOK, "Set in Unit"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    FindWindow(IDC_NAME)->SetToolTip(
        "Set filter for icon name, type empty braces {} for icons with no text entries");
    FindWindow(IDC_USAGE)->SetToolTip(
        "Set filter for icon usage. Can type an operator before number [<][>][=<][=>][!]");
    FindWindow(IDC_DESCRIPTION)
        ->SetToolTip(
            "Set filter for this field, type empty braces {} for empty entries, $ allows concatenate "
            "conditions, ! for no empty entries");
    for (int id : {IDC_COLOR, IDC_TYPE, IDC_COUNTRY, IDC_CHASSIS, IDC_STYLE})
        FindWindow(id)->SetToolTip(
            "Set filter for this field, type empty braces {} for empty entries, ! for no empty entries");
    FindWindow(IDC_FILTER)->SetToolTip("Reset list, using filters");
    FindWindow(IDC_CLEAR_FILTER)->SetToolTip("Remove all filters, so get the full list");
    FindWindow(IDC_FACE_PREV)->SetToolTip("Rotate icon image");
    FindWindow(IDC_FACE_NEXT)->SetToolTip("Rotate icon image");

    m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPreview(); });
    table->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
        if (e.GetIndex() != m_currentRow)
            SelectRow(static_cast<int>(e.GetIndex()));
    });
    table->Bind(wxEVT_LIST_ITEM_ACTIVATED,
                [this](wxListEvent& e) { SelectRow(static_cast<int>(e.GetIndex()), true); });
    table->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent& e) {
        SelectRow(static_cast<int>(e.GetIndex()));
        EditRow();
        DrawPreview();
    });
    table->Bind(wxEVT_KEY_DOWN, &IconTool::OnKey, this);
    label->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
        if (m_rows.empty())
            return;
        if (m_currentRow < 0)
            m_currentRow = 0;
        m_iconName = m_rows[m_currentRow].name;
        theIconLib.ShowIconZoom(m_iconName);
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ApplyFilter(); }, IDC_FILTER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ClearFilter(); }, IDC_CLEAR_FILTER);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { ApplyFilter(); }, IDC_SOURCE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SaveDescriptions(); }, IDC_SAVE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ReportOrphans(); }, IDC_ORPHANS);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            theIconLib.PrevFrame();
            DrawPreview();
        },
        IDC_FACE_PREV);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            theIconLib.NextFrame();
            DrawPreview();
        },
        IDC_FACE_NEXT);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            UpdateData(TRUE);
            DrawPreview();
        },
        IDC_SIZE2);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateData(TRUE); }, IDC_APPLY_AFTER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseBackground(); }, IDC_BACKGROUND);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            wxMenu menu;
            menu.Append(ID_CHANGE_BACKGROUND, "Change Icon &Background");
            menu.Append(ID_DEFAULT_BACKGROUND, "Reset to &Default Background");
            PopupMenu(&menu);
        },
        IDC_BACKGROUND_MENU);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ChooseBackground(); }, ID_CHANGE_BACKGROUND);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            theIconLib.SetBackground(kIconBackground);
            DrawPreview();
        },
        ID_DEFAULT_BACKGROUND);
}

void IconTool::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Text(pDX, IDC_NAME, m_filter.name);
    plat::DDX_Text(pDX, IDC_USAGE, m_filter.usage);
    for (int i = 0; i < kIconTextCount; ++i)
        plat::DDX_Text(pDX, kTextFilterIds[i], m_filter.texts[i]);
    plat::DDX_Check(pDX, IDC_APPLY_AFTER, m_applyAfterTyping);
    plat::DDX_Check(pDX, IDC_SIZE2, m_size2);
    if (auto* source = dynamic_cast<wxChoice*>(FindWindow(IDC_SOURCE))) {
        if (pDX->m_bSaveAndValidate)
            m_filter.source = std::max(0, source->GetSelection());
        else
            source->SetSelection(m_filter.source);
    }
}

BOOL IconTool::OnInitDialog()
{
    if (!theIconLib.IsLoaded())
        theIconLib.Load(CString(), FALSE);
    m_total = theIconLib.GetIconCount();
    wxListCtrl* table = Table();
    for (int c = 0; c < kIconTableColumns; ++c) {
        int width = kColumnWidths[c];
        if (width < 0)
            width = table->GetTextExtent(kIconTableHeadings[c]).x + 15;
        table->InsertColumn(c, kIconTableHeadings[c], wxLIST_FORMAT_LEFT, width);
    }
    CString caption = theIconLib.GetSecondPath();
    if (!theIconLib.GetMainPath().IsEmpty())
        caption += " + " + theIconLib.GetMainPath();
    SetTitle(plat::ToWx(caption));
    if (auto* hint = FindWindow(IDC_HINT))
        hint->SetLabel(m_picker ? "Press OK to set equipment" : "Press Cancel to close");
    FindWindow(IDOK)->Enable(m_picker != 0);
    // Opened as a tool there is nothing to set in a unit: Enter closes it as Cancel does (which
    // still asks about unsaved descriptions).
    if (!m_picker)
        if (auto* cancel = dynamic_cast<wxButton*>(FindWindow(IDCANCEL)))
            cancel->SetDefault();
    FindWindow(IDC_SAVE)->Enable(false);
    theIconLib.m_facing = 4;
    plat::CDialog::OnInitDialog();
    LoadTable();
    FillList();
    const CString found = PreselectIconName(m_eqpCode, m_preselect);
    if (!found.IsEmpty()) {
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].name == found) {
                SelectRow(static_cast<int>(i));
                break;
            }
    }
    if (auto* label = FindWindow(IDC_ICON_TEXT))
        label->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION));
    return TRUE;
}

void IconTool::LoadTable()
{
    m_table.LoadTable();
}

void IconTool::FillList()
{
    wxBusyCursor wait;
    wxListCtrl* table = Table();
    table->DeleteAllItems();
    m_rows = m_table.FillRows(m_filter);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const long item = table->InsertItem(static_cast<long>(i), plat::ToWx(m_rows[i].Column(0)));
        for (int c = 1; c < kIconTableColumns; ++c)
            table->SetItem(item, c, plat::ToWx(m_rows[i].Column(c)));
    }
    m_currentRow = m_rows.empty() ? -1 : 0;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].name == m_iconName) {
            m_currentRow = static_cast<int>(i);
            break;
        }
    if (m_currentRow >= 0) {
        table->SetItemState(m_currentRow, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        table->EnsureVisible(m_currentRow);
    }
    if (auto* rows = FindWindow(IDC_ROWS))
        rows->SetLabel(
            wxString::Format("%d / %d  items in filter", static_cast<int>(m_rows.size()), m_total));
    Layout();
    DrawPreview();
}

void IconTool::ApplyFilter()
{
    UpdateData(TRUE);
    m_filter.Prepare();
    FillList();
    Table()->SetFocus();
}

void IconTool::ClearFilter()
{
    const int source = m_filter.source;
    m_filter.Clear();
    m_filter.source = source;
    UpdateData(FALSE);
    FillList();
    Table()->SetFocus();
}

void IconTool::SelectRow(int row, bool doubleClick)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    m_currentRow = row;
    m_iconName = m_rows[row].name;
    wxListCtrl* table = Table();
    if (!(table->GetItemState(row, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED))
        table->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    table->EnsureVisible(row);
    DrawPreview();
    if (doubleClick && m_picker)
        OnOK();
}

void IconTool::OnKey(wxKeyEvent& e)
{
    const int last = static_cast<int>(m_rows.size()) - 1;
    int row = m_currentRow;
    switch (e.GetKeyCode()) {
    case WXK_HOME: row = 0; break;
    case WXK_PAGEUP: row = std::max(0, row - 12); break;
    case WXK_UP: row = row - 1; break;
    case WXK_DOWN: row = row + 1; break;
    case WXK_PAGEDOWN: row = std::min(last, row + 12); break;
    case WXK_END: row = last; break;
    default: e.Skip(); return;
    }
    if (row >= 0 && row <= last && row != m_currentRow)
        SelectRow(row);
}

void IconTool::DrawPreview()
{
    if (!m_rows.empty()) {
        if (m_currentRow < 0)
            m_currentRow = 0;
        m_iconName = m_rows[m_currentRow].name;
    }
    if (m_preview)
        m_preview->Refresh();
    CString text = "No icons";
    if (!m_rows.empty()) {
        theIconLib.LoadIcon(m_iconName, TRUE);
        text.Format("Size (%d x %d) View:%d ", theIconLib.GetWidth(), theIconLib.GetHeight(),
                    theIconLib.m_facing);
    }
    if (auto* label = FindWindow(IDC_ICON_TEXT))
        label->SetLabel(plat::ToWx(text));
}

void IconTool::PaintPreview()
{
    wxPaintDC pdc(m_preview);
    pdc.SetBackground(wxBrush(m_preview->GetBackgroundColour()));
    pdc.Clear();
    plat::CWxDC dc(pdc);
    const wxSize size = m_preview->GetClientSize();
    if (m_size2) {
        const CRect r(1, 1, size.x - 1, size.y - 1);
        if (m_rows.empty())
            dc.FillSolidRect(r.left, r.top, r.Width(), r.Height(), kEmptyPreview);
        else
            theIconLib.DrawIconFitted(&dc, m_iconName, r);
        return;
    }
    theIconLib.SetPreviewPos(0, 0);
    if (m_rows.empty())
        theIconLib.DrawPreviewBox(&dc);
    else
        theIconLib.DrawIcon(&dc, m_iconName, 0, 0);
}

void IconTool::EditRow()
{
    if (m_currentRow < 0 || m_currentRow >= static_cast<int>(m_rows.size()) || !g_prompt)
        return;
    SIconRow& row = m_rows[m_currentRow];
    CString values[kIconTextCount];
    for (int i = 0; i < kIconTextCount; ++i)
        values[i] = row.Column(3 + i);
    if (!g_prompt(this, kRowLabels, values))
        return;
    m_iconName = row.name;
    wxListCtrl* table = Table();
    for (int i = 0; i < kIconTextCount; ++i) {
        row.rec.texts[i] = values[i];
        table->SetItem(m_currentRow, 3 + i, plat::ToWx(values[i]));
    }
    m_table.SetRowTexts(row.name, values);
    FindWindow(IDC_SAVE)->Enable(true);
}

void IconTool::SaveDescriptions()
{
    std::vector<SIconRow> rows;
    const int result = SaveIconDescriptions(m_table, m_filter, &rows);
    if (result != 0) {
        // The filters were emptied and the source set to the library saved.
        UpdateData(FALSE);
        FillList();
    }
    FindWindow(IDC_SAVE)->Enable(m_table.modified != 0);
}

void IconTool::ReportOrphans()
{
    ReportIconOrphans(m_table.map);
}

void IconTool::ChooseBackground()
{
    wxColourData data;
    data.SetColour(ToColour(theIconLib.GetBackground()));
    COLORREF custom[16];
    CDat2::GetCustomColors(custom);
    for (int i = 0; i < 16; ++i)
        data.SetCustomColour(i, ToColour(custom[i]));
    wxColourDialog dlg(this, &data);
    if (dlg.ShowModal() != wxID_OK)
        return;
    const wxColour c = dlg.GetColourData().GetColour();
    theIconLib.SetBackground(RGB(c.Red(), c.Green(), c.Blue()));
    DrawPreview();
}

void IconTool::OnOK()
{
    if (!m_picker)
        return;
    const CString chosen = m_currentRow >= 0 && m_currentRow < static_cast<int>(m_rows.size())
                               ? UpperTrimmed(SplitPath(m_rows[m_currentRow].name, 1))
                               : CString();
    // Picking an icon must not drop descriptions typed a moment before: ask as Cancel does, and
    // a Yes whose save did not happen keeps the table open with its edits.
    std::vector<SIconRow> rows;
    if (!AskSaveIconDescriptions(m_table, m_filter, &rows)) {
        StayAfterUnsavedClose();
        return;
    }
    m_iconName = chosen;
    EndDialog(IDOK);
}

void IconTool::OnCancel()
{
    std::vector<SIconRow> rows;
    // A Yes whose save did not happen keeps the table open with its edits.
    if (!AskSaveIconDescriptions(m_table, m_filter, &rows)) {
        StayAfterUnsavedClose();
        return;
    }
    EndDialog(IDCANCEL);
}

void IconTool::StayAfterUnsavedClose()
{
    // A write that failed has emptied the filters already: show the table as it now stands.
    UpdateData(FALSE);
    FillList();
    FindWindow(IDC_SAVE)->Enable(m_table.modified != 0);
}

CString PickIconFromTable(wxWindow* parent, int eqpCode, const CString& current)
{
    IconTool dlg(parent);
    dlg.m_eqpCode = eqpCode;
    dlg.m_preselect = current;
    dlg.m_picker = 1;
    return dlg.DoModal() == IDOK ? dlg.m_iconName : CString();
}
