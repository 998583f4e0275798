/*
 * Shows a modal dialog that changes many equipment items at once: the filter on the right picks
 * the items, the boxes on the left hold the changes. The values live in m_data, and DoDataExchange
 * moves them to and from the controls. A change to the filter normally reads the controls, stops
 * if a box is refused, then recounts and writes m_data back to the screen. OnOK reads, normalises
 * the dates and checks the changes before it applies them, and leaves the dialog open for another
 * pass. RunEqpGlobalChanges presets the filter from the equipment view, so the lists must be
 * filled before the first write to the controls.
 */
#include "equipment/ui/CEqpGlobal.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/ScrolledForm.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/EqpPicker.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"
#include "equipment/EqpItemCommands.h"
#include "equipment/EqpPages.h"
#include "equipment/EqpViewData.h"
#include "equipment/ui/CDlgEqpMatch.h"
#include "equipment/ui/CEqpTabAttachs.h"
#include "equipment/ui/CEqpTabMissions.h"
#include "equipment/ui/CEqpTabSAttributes.h"
#include "equipment/ui/CEqpTabTransports.h"
#include "icons/CDat2.h"
#include "icons/ui/IconTool.h"
#include "platform/base/NumberText.h"
#include "platform/ui/FormWheel.h"
#include "platform/ui/WxText.h"
#include "platform/ui/ScrollBars.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>

using plat::Choice;
using plat::Checked;


namespace {

// An item's name and custom name: 128 bytes, the last one the terminating zero.
constexpr int kNameChars = 127;

// Starts with a full stop because ChangeTip appends it to a field's name: "Fuel" becomes "Fuel.
// Start typing + - ...".
const char kRelative[] = ". Start typing + - / * % to get a relative (added, substracted, ...)";
const char kCondTip[] = "Type an operator: [ < ] (less than), [ > ] (bigger than), [ == ] (equal - Default "
                        "-), [ =< ] (equal or less "
                        "than), [ => ] (equal or bigger than), [ ! ] (not equal) AND then value to filter";

// The tool tips of the change boxes, by id.
CString ChangeTip(int id)
{
    // The left side is made a CString first because two character arrays cannot be joined with +.
    // An id without a case gives an empty tip, so a new change box needs its own case here.
    switch (id) {
    case 1096: return CString("Ground defense") + kRelative;
    case 1097: return CString("Air Defense") + kRelative;
    case 1098: return CString("Close defense") + kRelative;
    case 1099: return CString("Range defense modifier") + kRelative;
    case 1100: return CString("Fuel") + kRelative;
    case 1101: return CString("Ammunition") + kRelative;
    case 1102: return CString("Range") + kRelative;
    case 1103: return CString("Initiative") + kRelative;
    case 1104: return CString("Spotting range") + kRelative;
    case 1105: return CString("Movement") + kRelative;
    case 1106: return CString("Hard attack") + kRelative;
    case 1107: return CString("Soft attack") + kRelative;
    case 1108: return CString("Air attack") + kRelative;
    case 1109: return CString("Naval attack") + kRelative;
    case 1110: return CString("What you type is Cost*12 (so set multiples of 12)") + kRelative;
    case 1130: return CString("Level bombers remove Fuel/Ammo") + kRelative;
    default: return CString();
    }
}

// Moves a list's selection index to or from value. Index 0 is the "No Filter" or "No change" line,
// so it also stands in for "nothing selected" (-1) on a read and for an index past the list on a
// write. A value of 7 in a list of five entries shows entry 0, and the next read turns the 7 into
// 0; lists must therefore be filled before they are written to.
void ChoiceDDX(plat::CDataExchange* pDX, wxWindow* w, int id, int& value)
{
    wxChoice* c = Choice(w, id);
    if (!c)
        return;
    if (pDX->m_bSaveAndValidate)
        value = c->GetSelection() < 0 ? 0 : c->GetSelection();
    else
        c->SetSelection(value >= 0 && value < static_cast<int>(c->GetCount()) ? value : 0);
}

// Any value other than FALSE ticks the box, and a read gives back exactly TRUE or FALSE. If there
// is no such check box, value stays as it was.
void CheckDDX(plat::CDataExchange* pDX, wxWindow* w, int id, BOOL& value)
{
    auto* b = dynamic_cast<wxCheckBox*>(w->FindWindow(id));
    if (!b)
        return;
    if (pDX->m_bSaveAndValidate)
        value = b->GetValue() ? TRUE : FALSE;
    else
        b->SetValue(value != FALSE);
}

// Reads a whole number after trimming spaces on both sides of a copy, so the box itself keeps its
// text. The whole text has to be a number: " 12 " gives 12, while an empty box or "1o" gives the
// fallback. There is no range test here; CheckChanges does that.
int PageNumber(wxWindow* page, int id, int fallback)
{
    auto* e = dynamic_cast<wxTextCtrl*>(page->FindWindow(id));
    long v = 0;
    return e && e->GetValue().Trim().Trim(false).ToLong(&v) ? static_cast<int>(v) : fallback;
}

// ChangeValue, unlike SetValue, sends no text event, so a value set from code does not look like
// typing.
void SetPageText(wxWindow* page, int id, int value)
{
    if (auto* e = dynamic_cast<wxTextCtrl*>(page->FindWindow(id)))
        e->ChangeValue(wxString::Format("%d", value));
}

} // namespace

// Only stores the data; no control exists yet. A caller can put presets into m_data between this
// and DoModal, as RunEqpGlobalChanges does, and OnInitDialog then picks them up.
CEqpGlobal::CEqpGlobal(EFile& efile, wxWindow* parent)
    : plat::CDialog(IDD, parent, "Global Equipment Changes"), m_data(efile)
{
}

// Returns the whole scrolled form, which holds both columns, not just the left one.
wxWindow* CEqpGlobal::Left() const
{
    return m_form;
}

// Creates, lays out and binds the controls, but leaves the lists empty for OnInitDialog. All boxes
// of both columns are children of m_form, so they are looked up there; "Make changes" and "Exit"
// belong to the dialog itself and stay in view while the form scrolls.
void CEqpGlobal::BuildControls()
{
    m_form = new plat::CScrolledForm(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL);
    plat::ShowScrollBarsAlways(m_form);
    wxWindow* p = m_form;
    auto* columns = new wxBoxSizer(wxHORIZONTAL);

    // ---- left: the changes ----
    auto* left = new wxBoxSizer(wxVERTICAL);
    // Has to come before the loop below, which looks up the change boxes by id under the form.
    left->Add(m_stats.Build(p, true), 0, wxALL, 4);
    for (const SEqpGlobalStatInfo& s : kEqpGlobalStats) {
        if (auto* w = p->FindWindow(s.changeId)) {
            w->SetToolTip(plat::ToWx(ChangeTip(s.changeId)));
            static_cast<wxTextCtrl*>(w)->ChangeValue("");
        }
    }
    auto label = [p](const char* text) { return new wxStaticText(p, wxID_ANY, text); };
    // The chars argument sets only the width: room for that many zeros plus 16 pixels. It does not
    // limit the text, which is why CheckChanges measures the two names.
    auto edit = [p](int id, int chars) {
        return new wxTextCtrl(p, id, "", wxDefaultPosition,
                              wxSize(p->GetTextExtent(wxString('0', chars)).x + 16, -1));
    };
    auto choice = [p](int id) { return new wxChoice(p, id); };

    auto* grid = new wxFlexGridSizer(4, 4, 6);
    grid->Add(label("From "), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(choice(IDC_MONTH_FROM));
    grid->Add(edit(IDC_YEAR_FROM, 6), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(label("Year (+ - * / %)"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(label("Until "), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(choice(IDC_MONTH_TO));
    grid->Add(edit(IDC_YEAR_TO, 6), 0, wxALIGN_CENTER_VERTICAL);
    // The grid has four columns and the "Until" row only three controls, so an empty cell
    // completes the row.
    grid->AddSpacer(0);
    left->Add(grid, 0, wxALL, 4);

    auto* sounds = new wxBoxSizer(wxHORIZONTAL);
    for (auto [id, text] : {std::pair{IDC_MOV_SOUND, "Mov Sound"}, std::pair{IDC_ATK_SOUND, "Atk Sound"},
                            std::pair{IDC_DIE_SOUND, "Die Sound"}}) {
        sounds->Add(label(text), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        sounds->Add(edit(id, 6), 0, wxRIGHT, 10);
    }
    left->Add(sounds, 0, wxALL, 4);

    auto* combos = new wxFlexGridSizer(4, 4, 6);
    for (auto [id, text] : {std::pair{IDC_COUNTRY, "Country"}, std::pair{IDC_CLASS, "Class"},
                            std::pair{IDC_MOVEMENT, "Movement"}, std::pair{IDC_TARGET, "Target"},
                            std::pair{IDC_AIR, "Ground/Air"}}) {
        combos->Add(label(text), 0, wxALIGN_CENTER_VERTICAL);
        auto* c = choice(id);
        if (id == IDC_MOVEMENT)
            c->SetToolTip("Movement method");
        combos->Add(c);
    }
    left->Add(combos, 0, wxALL, 4);

    auto* fronts = new wxBoxSizer(wxHORIZONTAL);
    fronts->Add(label("Fronts"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    auto* fr = edit(IDC_FRONTS, 11);
    fr->SetToolTip("Fronts, can set using button besides");
    fronts->Add(fr, 0, wxRIGHT, 6);
    fronts->Add(label("Factions"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    auto* fa = edit(IDC_FACTIONS, 11);
    fa->SetToolTip("Factions, can set using button besides");
    fronts->Add(fa, 0, wxRIGHT, 6);
    fronts->Add(new wxButton(p, IDC_FRONTS_CHANGE, "Fro / Fac"));
    left->Add(fronts, 0, wxALL, 4);

    auto* icon = new wxBoxSizer(wxHORIZONTAL);
    icon->Add(label("Default icon"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    auto* ic = edit(IDC_ICON, 8);
    ic->SetToolTip("Icon to be used (from Panzer.dat)");
    icon->Add(ic, 0, wxRIGHT, 6);
    icon->Add(new wxButton(p, IDC_SELECT_ICON, "&Select..."));
    left->Add(icon, 0, wxALL, 4);
    left->Add(new wxCheckBox(p, IDC_ALL_ICONS, "Set all icons same as default iconset"), 0, wxLEFT | wxRIGHT,
              4);
    left->Add(new wxCheckBox(p, IDC_EMPTY_ITEM, "Empty item (set No-Class, No-Name)"), 0, wxALL, 4);

    auto* names = new wxFlexGridSizer(2, 4, 6);
    names->AddGrowableCol(1);
    names->Add(label("Name"), 0, wxALIGN_CENTER_VERTICAL);
    names->Add(edit(IDC_NEW_NAME, 30), 1, wxEXPAND);
    names->Add(label("Custom"), 0, wxALIGN_CENTER_VERTICAL);
    names->Add(edit(IDC_NEW_CUSTOM, 30), 1, wxEXPAND);
    left->Add(names, 0, wxEXPAND | wxALL, 4);

    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts a new group which the next radio button joins, so choosing one of the two
    // clears the other.
    radios->Add(new wxRadioButton(p, IDC_DISABLE, "Disable if equp has enabled", wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP),
                0, wxRIGHT, 12);
    radios->Add(new wxRadioButton(p, IDC_ENABLE, "Enable if equip has disabled"));
    left->Add(radios, 0, wxALL, 4);

    // The four pages in their no-item mode: their boxes only record what the passes apply.
    auto* frame = new wxStaticBox(p, IDC_SHEET_FRAME, "");
    // The notebook is a child of the box rather than of the form, as a wxStaticBoxSizer expects of
    // what it holds.
    auto* frameSizer = new wxStaticBoxSizer(frame, wxVERTICAL);
    m_sheet = new wxNotebook(frame, wxID_ANY);
    m_special = new CEqpTabSpecial(m_sheet);
    m_special->m_mode = 1;
    m_transports = new CEqpTabTransports(m_sheet, 1);
    m_misc = new CEqpTabMissions(m_sheet);
    m_misc->m_mode = 1;
    m_attachs = new CEqpTabAttachs(m_sheet, 1);
    m_sheet->AddPage(m_special, "S.Attributes");
    m_sheet->AddPage(m_transports, "Transports");
    m_sheet->AddPage(m_misc, "Misc.");
    m_sheet->AddPage(m_attachs, "Attachments");
    frameSizer->Add(m_sheet, 1, wxEXPAND);
    left->Add(frameSizer, 1, wxEXPAND | wxALL, 4);
    columns->Add(left, 0, wxEXPAND | wxALL, 4);

    // ---- right: the filter ----
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(label("Set FILTER  below and then define changes to be made on the left"), 0, wxALL, 4);
    auto* codes = new wxBoxSizer(wxHORIZONTAL);
    codes->Add(label("Codes from"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    codes->Add(edit(IDC_CODE_FROM, 6), 0, wxRIGHT, 6);
    codes->Add(label("to"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    codes->Add(edit(IDC_CODE_TO, 6));
    right->Add(codes, 0, wxALL, 4);
    auto* filters = new wxFlexGridSizer(2, 4, 6);
    for (auto [id, text] : {std::pair{IDC_F_COUNTRY, "Country"}, std::pair{IDC_F_CLASS, "Class"},
                            std::pair{IDC_F_MOVEMENT, "Movement"}, std::pair{IDC_F_TARGET, "Target"},
                            std::pair{IDC_F_AIR, "Ground/Air"}, std::pair{IDC_SPECIAL, "By Special"}}) {
        filters->Add(label(text), 0, wxALIGN_CENTER_VERTICAL);
        filters->Add(choice(id));
    }
    right->Add(filters, 0, wxALL, 4);
    auto* conds = new wxFlexGridSizer(6, 4, 6);
    for (const SEqpGlobalStatInfo& s : kEqpGlobalStats) {
        conds->Add(label(s.label), 0, wxALIGN_CENTER_VERTICAL);
        auto* c = edit(s.condId, 6);
        c->SetToolTip(kCondTip);
        conds->Add(c);
    }
    right->Add(conds, 0, wxALL, 4);
    auto* having = new wxFlexGridSizer(2, 4, 6);
    having->AddGrowableCol(1);
    having->Add(label("Having Name"), 0, wxALIGN_CENTER_VERTICAL);
    having->Add(edit(IDC_HAVING_NAME, 24), 1, wxEXPAND);
    having->Add(label("Having Custom"), 0, wxALIGN_CENTER_VERTICAL);
    having->Add(edit(IDC_HAVING_CUSTOM, 24), 1, wxEXPAND);
    right->Add(having, 0, wxEXPAND | wxALL, 4);
    auto* dates = new wxFlexGridSizer(5, 4, 6);
    // This lambda takes the locals by reference because it is used only while the function runs.
    // The focus handler inside it captures just the dialog, since it runs long after those locals
    // are gone.
    auto dateEdit = [&](int id, const char* tip) {
        auto* d = edit(id, 8);
        if (tip)
            d->SetToolTip(tip);
        d->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& ev) {
            // Skip lets the control finish its own handling of the focus loss. The reread waits in
            // CallAfter until the focus change is over, because it rewrites the boxes.
            ev.Skip();
            CallAfter([this] { OnDateLeft(); });
        });
        return d;
    };
    dates->Add(label("Available"), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(dateEdit(IDC_AVAIL_FROM,
                        "Only items available >= this YYYY-MM. You can type just two digit and it "
                        "will become 19yy-00"));
    dates->Add(label("-"), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(dateEdit(IDC_AVAIL_TO,
                        "Only items available <= this YYYY-MM. You can type just two digit and it "
                        "will become 19yy-12"));
    // Fills the fifth cell of the row; without it "Expires" would land at the end of the
    // "Available" line and shift all that follows.
    dates->AddSpacer(0);
    dates->Add(label("Expires"), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(dateEdit(IDC_EXPIRE_FROM, nullptr));
    dates->Add(label("-"), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(dateEdit(IDC_EXPIRE_TO, nullptr));
    dates->AddSpacer(0);
    right->Add(dates, 0, wxALL, 4);
    auto* masks = new wxFlexGridSizer(4, 4, 6);
    masks->Add(label("Fronts"), 0, wxALIGN_CENTER_VERTICAL);
    masks->Add(edit(IDC_F_FRONTS, 11));
    masks->Add(new wxCheckBox(p, IDC_EXACT_FRONTS, "Exact val ?"), 0, wxALIGN_CENTER_VERTICAL);
    masks->Add(new wxButton(p, IDC_FRONTS_FILTER, "F..."));
    masks->Add(label("Factions"), 0, wxALIGN_CENTER_VERTICAL);
    masks->Add(edit(IDC_F_FACTIONS, 11));
    masks->Add(new wxCheckBox(p, IDC_EXACT_FACTIONS, "Exact val ?"), 0, wxALIGN_CENTER_VERTICAL);
    masks->AddSpacer(0);
    right->Add(masks, 0, wxALL, 4);
    right->Add(new wxStaticText(p, IDC_MATCH, "Match: 0 * Total 0"), 0, wxALL, 6);
    auto* matchButtons = new wxBoxSizer(wxHORIZONTAL);
    m_viewMatches = new wxButton(p, IDC_VIEW_MATCHES, "View Matches");
    matchButtons->Add(m_viewMatches, 0, wxRIGHT, 6);
    matchButtons->Add(new wxButton(p, IDC_RESET_FILTER, "&Reset Filter"));
    right->Add(matchButtons, 0, wxALL, 4);
    columns->Add(right, 0, wxEXPAND | wxALL, 4);

    m_form->SetSizer(columns);
    m_form->SetScrollRate(10, 10);
    plat::KeepWheelForFocusedControls(m_form);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_form, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDOK, "Make changes"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "&Exit"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizer(top);
    // As large as the form wants, within the screen; the form scrolls past that.
    const wxSize want = columns->GetMinSize() + wxSize(24, 60);
    // GetFromWindow gives -1 when the window is on no display; max turns that into display 0
    // before the cast to unsigned would make it a huge index.
    const wxRect area =
        wxDisplay(static_cast<unsigned>(std::max(0, wxDisplay::GetFromWindow(this)))).GetClientArea();
    // For example, a form that needs 1000 x 1200 asks for 1024 x 1260. On a client area of 1920 x
    // 1040 the limits are 1900 x 1000, so the dialog opens at 1024 x 1000 and the form scrolls
    // vertically.
    SetSize(wxSize(std::min(want.x, area.width - 20), std::min(want.y, area.height - 40)));

    // Handlers.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnViewMatches(); }, IDC_VIEW_MATCHES);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFilterChanged(); }, IDC_RESET_FILTER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectIcon(); }, IDC_SELECT_ICON);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFronts(true); }, IDC_FRONTS_FILTER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFronts(false); }, IDC_FRONTS_CHANGE);
    // These are command events, which travel up from the form, so the dialog can bind them by id.
    // SetSelection sends no such event, so the write-back in CountMatches does not start another
    // count.
    for (int id : {IDC_F_CLASS, IDC_F_COUNTRY, IDC_F_TARGET, IDC_F_MOVEMENT, IDC_F_AIR, IDC_SPECIAL})
        Bind(
            wxEVT_CHOICE, [this](wxCommandEvent&) { OnFilterChanged(); }, id);
    for (int id : {IDC_EXACT_FRONTS, IDC_EXACT_FACTIONS})
        p->FindWindow(id)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnFilterChanged(); });
    // Typed filters are applied when their box is left, not at each key, so a half-typed condition
    // is neither counted nor refused. A box added here must exist in the form, as the loop below
    // uses the lookup result unchecked.
    std::vector<int> condEdits = {IDC_HAVING_NAME, IDC_F_FRONTS, IDC_F_FACTIONS};
    for (const SEqpGlobalStatInfo& s : kEqpGlobalStats)
        condEdits.push_back(s.condId);
    // Focus events do not travel up to the parent window, so each box needs its own binding.
    for (int id : condEdits)
        p->FindWindow(id)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& ev) {
            ev.Skip();
            CallAfter([this] { OnFilterLeft(); });
        });
}

// The order matters: the lists are filled first, then the data is started, then the pages and
// controls are written. A selection can only be shown once its entry exists.
BOOL CEqpGlobal::OnInitDialog()
{
    m_stats.LoadHeaders(m_form);
    EFile& efile = m_data.efile;
    // The first line takes index 0, so items[i] sits at selection i + 1 and 0 means that nothing
    // was chosen. Target "Air" is items[2] and therefore reads back as 3.
    auto fill = [this](int id, const char* first, const std::vector<CString>& items) {
        wxChoice* c = Choice(m_form, id);
        c->Clear();
        c->Append(first);
        for (const CString& s : items)
            c->Append(plat::ToWx(s));
    };
    // "not set" is a real choice here, distinct from "No change": selection 0 leaves the month
    // alone, 1 is "not set" and 2 is the first entry of kEqpGlobalMonths.
    std::vector<CString> months = {"not set"};
    for (const char* m : kEqpGlobalMonths)
        months.push_back(m);
    fill(IDC_MONTH_FROM, "No change", months);
    fill(IDC_MONTH_TO, "No change", months);
    ChoiceList cls(Choice(m_form, IDC_CLASS));
    efile.FillClassCombo(&cls, "No Filter", 1);
    ChoiceList fcls(Choice(m_form, IDC_F_CLASS));
    efile.FillClassCombo(&fcls, "No Filter", 0);
    static const char* const kTargets[4] = {"Soft", "Hard", "Air", "Naval"};
    std::vector<CString> methods, targets, layers;
    for (int i = 0; i < 16; ++i)
        methods.push_back(FormatStr("%-2d %s", i, kEqpGlobalMoveMethods[i]));
    for (int i = 0; i < 4; ++i)
        targets.push_back(FormatStr("%-2d %s", i, kTargets[i]));
    for (int i = 0; i < 2; ++i)
        layers.push_back(FormatStr("%-2d %s", i, i ? "Air" : "Ground"));
    fill(IDC_F_MOVEMENT, "No Filter", methods);
    fill(IDC_MOVEMENT, "No change", methods);
    fill(IDC_TARGET, "No change", targets);
    fill(IDC_F_TARGET, "No Filter", targets);
    fill(IDC_AIR, "No change", layers);
    fill(IDC_F_AIR, "No Filter", layers);
    ChoiceList country(Choice(m_form, IDC_COUNTRY));
    efile.FillCountryCombo(&country, "No change");
    ChoiceList fcountry(Choice(m_form, IDC_F_COUNTRY));
    efile.FillCountryCombo(&fcountry, "No Filter");
    // With "No Filter" put in front by fill, the selections are 0 for no filter, 1 for items
    // without any attribute and n + 2 for bit n. The loop below relies on this numbering.
    std::vector<CString> specials = {"Without any attribute"};
    for (int bit = 0; EqpGlobalSpecialEntry(bit); ++bit)
        specials.push_back(EqpGlobalSpecialEntry(bit));
    // The view also filters on the attributes past the combo's own list (Saboteur, Jet, Supply
    // unit). A preset from the view on one of them gets entries up to its bit, named as on the
    // attributes page, so that the combo shows the filter that was counted and reads it back.
    for (int bit = static_cast<int>(specials.size()) - 1; bit <= m_data.specialFilter - 2 && bit < 64; ++bit) {
        // Suppose the combo's own list covers bits 0 to 29, so specials holds 31 entries and the
        // loop starts at bit 30. A preset of 33 means bit 31: bits 30 and 31 are added, and bit 31
        // lands at selection 33 as needed. A bit without a box on the attributes page keeps the
        // plain "Bit n" name.
        CString name = FormatStr("Bit %d", bit);
        for (const SEqpSpecialBox& b : kEqpSpecialBoxes)
            if (b.bit == bit)
                name = b.text;
        specials.push_back(name);
    }
    fill(IDC_SPECIAL, "No Filter", specials);

    // Comes before WritePages and the first count, since both show what m_data holds from here on.
    m_data.Start();
    // The misc. page's boxes show their "no change" values; its Pedia line belongs to an item.
    for (int id :
         {CEqpTabMissions::IDC_PEDIA_JPG, CEqpTabMissions::IDC_PEDIA_TXT, CEqpTabMissions::IDC_PEDIA_EDIT})
        if (wxWindow* w = m_misc->FindWindow(id))
            w->Hide();
    // These two boxes appear only in their own modes. A hidden box still gets its value from
    // WritePages and ReadPages reads that same value back, while CheckChanges passes over it.
    for (int id : {CEqpTabMissions::IDC_BASE_LABEL, CEqpTabMissions::IDC_BASE})
        m_misc->FindWindow(id)->Show(BaseValuesMode != FALSE);
    for (int id : {CEqpTabMissions::IDC_MAX_LABEL, CEqpTabMissions::IDC_MAX})
        m_misc->FindWindow(id)->Show(SModeActive != FALSE);
    WritePages();
    m_misc->Layout();
    // The front chooser is a function that may not be registered. Without it both buttons are
    // greyed out, in line with the test at the start of OnFronts.
    const bool fronts = GetEqpFrontsDialog() != nullptr;
    m_form->FindWindow(IDC_FRONTS_FILTER)->Enable(fronts);
    m_form->FindWindow(IDC_FRONTS_CHANGE)->Enable(fronts);
    m_form->FindWindow(IDC_SELECT_ICON)->Enable(theIconLib.IsLoaded() && efile.count > 0);
    // Also the first write to the form's controls: its UpdateData(FALSE) is what puts the presets
    // on the screen.
    CountMatches();
    return TRUE;
}

// Called once, when the dialog opens. DoDataExchange does not call it, so the write-back after
// each count leaves the numbers typed on this page alone.
void CEqpGlobal::WritePages()
{
    const SEqpGlobalMisc& m = m_data.misc;
    SetPageText(m_misc, CEqpTabMissions::IDC_HANGARS, m.hangars);
    SetPageText(m_misc, CEqpTabMissions::IDC_FACE, m.faceOffset);
    SetPageText(m_misc, CEqpTabMissions::IDC_BASE, m.baseStrength);
    SetPageText(m_misc, CEqpTabMissions::IDC_MAX, m.maxUnits);
    SetPageText(m_misc, CEqpTabMissions::IDC_INTERCEPT, m.interceptRange);
}

// Rebuilds every mask from zero, so clearing a box drops its bit on the next read. A mistyped
// number on the Misc. page reaches m_data as its fallback, but CheckChanges looks at the box text
// itself and refuses it before MakeChanges runs.
void CEqpGlobal::ReadPages()
{
    uint64_t special = 0;
    // The shift is done on a 64-bit one, because shifting a plain int by 32 or more is undefined.
    for (const SEqpSpecialBox& b : kEqpSpecialBoxes)
        if (Checked(m_special, b.id))
            special |= uint64_t{1} << b.bit;
    m_data.specialBoxes = special;

    SEqpTransportPage& t = m_data.transports;
    // Box b of a kind gives bit b: with boxes 0 and 3 ticked the mask is 1 + 8 = 9. No bit at or
    // above the count passed in is ever set, so the casts below lose nothing.
    auto mask = [this](int kind, int bits) {
        unsigned v = 0;
        for (int b = 0; b < bits; ++b)
            if (Checked(m_transports, CEqpTabTransports::BoxId(kind, b)))
                v |= 1u << b;
        return v;
    };
    t.ground = static_cast<uint16_t>(mask(kTpGround, 16));
    t.air = static_cast<uint8_t>(mask(kTpAir, 8));
    t.naval = static_cast<uint8_t>(mask(kTpNaval, 8));
    t.rail = static_cast<uint8_t>(mask(kTpRail, 8));
    t.helo = static_cast<uint8_t>(mask(kTpHelo, 8));
    t.navalTp = Checked(m_transports, CEqpTabTransports::IDC_NAVAL_TP);
    t.airTp = Checked(m_transports, CEqpTabTransports::IDC_AIR_TP);
    t.airborne = Checked(m_transports, CEqpTabTransports::IDC_AIRBORNE);
    t.railTp = Checked(m_transports, CEqpTabTransports::IDC_RAIL_TP);
    t.heloTp = Checked(m_transports, CEqpTabTransports::IDC_HELO_TP);

    SEqpGlobalMisc& m = m_data.misc;
    m.recon = Checked(m_misc, CEqpTabMissions::IDC_RECON);
    m.wildWeasel = Checked(m_misc, CEqpTabMissions::IDC_WEASEL);
    m.supply = Checked(m_misc, CEqpTabMissions::IDC_SUPPLY);
    // The last argument is what an empty or unreadable box counts as. It has to stay equal to the
    // field's "no change" value where there is one, or clearing the box would ask for a change.
    m.hangars = PageNumber(m_misc, CEqpTabMissions::IDC_HANGARS, -1);
    m.faceOffset = PageNumber(m_misc, CEqpTabMissions::IDC_FACE, 255);
    m.baseStrength = PageNumber(m_misc, CEqpTabMissions::IDC_BASE, 0);
    m.maxUnits = PageNumber(m_misc, CEqpTabMissions::IDC_MAX, 255);
    m.interceptRange = PageNumber(m_misc, CEqpTabMissions::IDC_INTERCEPT, -1);
    uint16_t hw = 0;
    for (int b = 0; b < 16; ++b)
        if (Checked(m_misc, CEqpTabMissions::kWeightIds[b]))
            hw = static_cast<uint16_t>(hw | (1u << b));
    m.hangarWeight = hw;

    // Here the bit comes from the table, not from the position of the box as with the hangar
    // weight above, so the table can be reordered freely.
    uint16_t attach = 0;
    for (const SEqpAttachBox& b : kEqpAttachBoxes)
        if (Checked(m_attachs, b.id))
            attach = static_cast<uint16_t>(attach | (1u << b.bit));
    m_data.attachBoxes = attach;
}

// Runs in both directions. A refusal on a read does not stop it: the remaining fields are still
// copied, so after UpdateData(TRUE) returns FALSE m_data may hold a mix of new values and an old
// code bound. Callers return at that point and write nothing back.
void CEqpGlobal::DoDataExchange(plat::CDataExchange* pDX)
{
    wxWindow* p = m_form;
    CEqpGlobalData& d = m_data;
    auto text = [&](int id, CString& value) {
        auto* e = dynamic_cast<wxTextCtrl*>(p->FindWindow(id));
        if (!e)
            return;
        if (pDX->m_bSaveAndValidate)
            value = plat::FromWx(e->GetValue());
        else
            e->ChangeValue(plat::ToWx(value));
    };
    // A code bound outside 0 .. the item count, or text that is no number, is refused with the
    // focus back in its box (never read as 0 or as the digits before a typo).
    auto code = [&](int id, int& value) {
        auto* e = dynamic_cast<wxTextCtrl*>(p->FindWindow(id));
        if (!e)
            return;
        const int count = static_cast<int>(d.efile.count);
        // Once one code bound has failed, the other is left untested, so only one message appears.
        // With m_quiet set the text is parsed without a message and without moving the focus, but
        // a bad value still fails the read.
        if (!pDX->m_bSaveAndValidate)
            e->ChangeValue(wxString::Format("%d", value));
        else if (pDX->m_failed)
            return;
        else if (m_quiet ? !plat::ParseIntInRange(plat::FromWx(e->GetValue()), 0, count, value)
                         : !plat::ReadIntField(e, 0, count, value))
            pDX->Fail();
    };
    for (const SEqpGlobalStatInfo& s : kEqpGlobalStats) {
        // s is a reference into kEqpGlobalStats, so the pointer difference is its index: the third
        // entry gives 2. With a copy in the loop this would be meaningless. The expressions and
        // conditions arrays must keep the order of that table.
        const int stat = static_cast<int>(&s - kEqpGlobalStats);
        text(s.changeId, d.expressions[stat]);
        text(s.condId, d.conditions[stat]);
    }
    text(IDC_FRONTS, d.frontsChange);
    text(IDC_FACTIONS, d.factionsChange);
    text(IDC_YEAR_FROM, d.yearFrom);
    text(IDC_YEAR_TO, d.yearTo);
    ChoiceDDX(pDX, p, IDC_MONTH_FROM, d.monthFrom);
    ChoiceDDX(pDX, p, IDC_MONTH_TO, d.monthTo);
    ChoiceDDX(pDX, p, IDC_COUNTRY, d.countryChange);
    ChoiceDDX(pDX, p, IDC_CLASS, d.classChange);
    ChoiceDDX(pDX, p, IDC_MOVEMENT, d.movementChange);
    ChoiceDDX(pDX, p, IDC_TARGET, d.targetChange);
    ChoiceDDX(pDX, p, IDC_AIR, d.airChange);
    text(IDC_ICON, d.defaultIcon);
    auto* enable = dynamic_cast<wxRadioButton*>(p->FindWindow(IDC_ENABLE));
    auto* disable = dynamic_cast<wxRadioButton*>(p->FindWindow(IDC_DISABLE));
    // Only the "enable" button is read, as the other is its opposite; if neither is set, the
    // result is 0, which means disable.
    if (pDX->m_bSaveAndValidate) {
        d.enable = enable->GetValue() ? 1 : 0;
    } else {
        enable->SetValue(d.enable != 0);
        disable->SetValue(d.enable == 0);
    }
    code(IDC_CODE_FROM, d.codeFrom);
    code(IDC_CODE_TO, d.codeTo);
    text(IDC_AVAIL_FROM, d.availFrom);
    text(IDC_AVAIL_TO, d.availTo);
    text(IDC_EXPIRE_FROM, d.expireFrom);
    text(IDC_EXPIRE_TO, d.expireTo);
    ChoiceDDX(pDX, p, IDC_F_COUNTRY, d.countryFilter);
    ChoiceDDX(pDX, p, IDC_F_CLASS, d.classFilter);
    ChoiceDDX(pDX, p, IDC_F_MOVEMENT, d.movementFilter);
    ChoiceDDX(pDX, p, IDC_F_TARGET, d.targetFilter);
    ChoiceDDX(pDX, p, IDC_F_AIR, d.airFilter);
    ChoiceDDX(pDX, p, IDC_SPECIAL, d.specialFilter);
    text(IDC_F_FRONTS, d.frontsFilter);
    text(IDC_F_FACTIONS, d.factionsFilter);
    CheckDDX(pDX, p, IDC_EXACT_FRONTS, d.exactFronts);
    CheckDDX(pDX, p, IDC_EXACT_FACTIONS, d.exactFactions);
    text(IDC_HAVING_NAME, d.nameFilter);
    text(IDC_HAVING_CUSTOM, d.customFilter);
    text(IDC_NEW_NAME, d.newName);
    text(IDC_NEW_CUSTOM, d.newCustom);
    CheckDDX(pDX, p, IDC_ALL_ICONS, d.setAllIcons);
    CheckDDX(pDX, p, IDC_EMPTY_ITEM, d.emptyItem);
    if (!pDX->m_bSaveAndValidate)
        return;
    ReadPages();
    // A condition or mask that tests by nothing the box can hold is refused in its box, named,
    // before any match is counted or item changed ("abc" would test as = 0, "<1o0" as < 1).
    if (const int bad = pDX->m_failed ? -1 : d.FirstBadFilter(); bad >= 0) {
        // A result other than the two mask codes is an index into kEqpGlobalStats. After an
        // earlier failure the test is skipped (-1), so a second message does not cover the first.
        const int id = bad == kGfFronts     ? IDC_F_FRONTS
                       : bad == kGfFactions ? IDC_F_FACTIONS
                                            : kEqpGlobalStats[bad].condId;
        if (!m_quiet)
            plat::RefuseNumber(dynamic_cast<wxTextCtrl*>(p->FindWindow(id)), d.BadFilterText(bad));
        pDX->Fail();
    }
}

// UpdateData(FALSE) rewrites every control from m_data, so anything typed but not yet read would
// be lost. After the dialog has opened, call this only once UpdateData(TRUE) has succeeded.
void CEqpGlobal::CountMatches()
{
    m_data.CountMatches();
    UpdateData(FALSE);
    SetCtrlText(m_form, IDC_MATCH, m_data.MatchText());
    // The length of the match text changes with its numbers, so the form is laid out again to give
    // it room.
    m_form->Layout();
}

void CEqpGlobal::OnFilterChanged()
{
    // A refused box keeps what was typed, and the focus.
    if (!UpdateData(TRUE))
        return;
    CountMatches();
}

void CEqpGlobal::OnDateLeft()
{
    // A message here would pull the focus back from the box the user has just moved to. A bad
    // value is therefore left in place without a word, and is named when a button or a list makes
    // the next full read.
    m_quiet = true;
    const BOOL read = UpdateData(TRUE);
    m_quiet = false;
    if (!read)
        return;
    // As the tips say, "43" becomes 1943-00 in the lower box and 1943-12 in the upper one. The
    // count then uses these dates and its write-back shows them.
    m_data.NormalizeDates();
    CountMatches();
}

// The same quiet read as in OnDateLeft, without touching the dates.
void CEqpGlobal::OnFilterLeft()
{
    m_quiet = true;
    const BOOL read = UpdateData(TRUE);
    m_quiet = false;
    if (read)
        CountMatches();
}

// Tests the changes in the order expressions, years and masks, then the Misc. page, then the
// names, and stops at the first bad one with the focus in its box. It relies on a successful
// UpdateData(TRUE) just before, because it writes m_data back to the controls.
bool CEqpGlobal::CheckChanges()
{
    const int bad = m_data.FirstBadChange();
    UpdateData(FALSE); // the boxes trimmed, the dates normalised
    if (bad >= 0) {
        // Numbers below kGsCount are indexes into the table of statistics; the kGc codes name the
        // year and mask boxes, with the factions as the last case.
        const int id = bad < kGsCount ? kEqpGlobalStats[bad].changeId
                       : bad == kGcYearFrom ? IDC_YEAR_FROM
                       : bad == kGcYearTo   ? IDC_YEAR_TO
                       : bad == kGcFronts   ? IDC_FRONTS
                                            : IDC_FACTIONS;
        plat::RefuseNumber(dynamic_cast<wxTextCtrl*>(m_form->FindWindow(id)), m_data.BadChangeText(bad));
        return false;
    }
    // The Misc. page's numbers, with their "no change" values (-1 for the hangars and the
    // intercept range, 255 for the face offset and the maximum): a bad one is refused on its
    // page, never taken as "no change".
    static const struct {
        int id, low, high;
    } kMisc[] = {{CEqpTabMissions::IDC_HANGARS, -1, 6},
                 {CEqpTabMissions::IDC_FACE, 0, 255},
                 {CEqpTabMissions::IDC_BASE, 0, 255},
                 {CEqpTabMissions::IDC_MAX, 0, 255},
                 {CEqpTabMissions::IDC_INTERCEPT, -1, 255}};
    for (const auto& f : kMisc) {
        auto* e = dynamic_cast<wxTextCtrl*>(m_misc->FindWindow(f.id));
        int v = 0;
        // IsShown tells only whether the box itself is hidden, so boxes on a tab that is not in
        // front are still checked, while those hidden in OnInitDialog are skipped. The silent
        // parse comes first so that a good value does not switch the tab.
        if (!e || !e->IsShown() || plat::ParseIntInRange(plat::FromWx(e->GetValue()), f.low, f.high, v))
            continue;
        // The page must come to the front first, since a box on a hidden tab cannot take the
        // focus. ReadIntField then repeats the failed test, this time with its message.
        m_sheet->SetSelection(static_cast<size_t>(m_sheet->FindPage(m_misc)));
        plat::ReadIntField(e, f.low, f.high, v);
        return false;
    }
    // An item's name and custom name hold 127 characters. A longer text is refused here rather
    // than stored cut short (a limit on the box does not bind a text put there from code).
    const struct {
        int id;
        // Refers to this dialog's own string, so the table cannot be static like kMisc: it would
        // keep pointing at the strings of the first dialog ever opened.
        const CString& text;
        const char* what;
    } kNames[] = {{IDC_NEW_NAME, m_data.newName, "name"}, {IDC_NEW_CUSTOM, m_data.newCustom, "custom name"}};
    for (const auto& n : kNames) {
        // 127 characters pass and 128 are refused, as the terminating zero needs the last byte.
        if (n.text.GetLength() <= kNameChars)
            continue;
        MsgError("The new %s has %d characters: an item's %s holds %d at most.", n.what, n.text.GetLength(), n.what,
                 kNameChars);
        if (wxWindow* w = m_form->FindWindow(n.id))
            w->SetFocus();
        return false;
    }
    return true;
}

// Does not call the base class, so the dialog stays open after a pass and is left with "Exit".
void CEqpGlobal::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Enter in a date box comes before the box is left: the pass filters on the dates as the
    // box will show them.
    m_data.NormalizeDates();
    if (!CheckChanges())
        return;
    // Changed items may no longer fit the filter, or may fit it now, so the matches are counted
    // again afterwards.
    m_data.MakeChanges();
    CountMatches();
}

void CEqpGlobal::OnViewMatches()
{
    if (!UpdateData(TRUE))
        return;
    m_data.NormalizeDates();
    // Shows the normalised dates even when there turns out to be no match and the method ends
    // early.
    UpdateData(FALSE);
    m_data.CountMatches();
    if (m_data.matchCount == 0) {
        MsgInfo("No items");
        return;
    }
    std::vector<int> list;
    // The first count only tells whether there is anything to show; this one runs the same filter
    // again and collects the item codes.
    m_data.CountMatches(&list);
    const std::vector<uint16_t> codes(list.begin(), list.end());
    // codes is a local of its own so that it outlives the modal dialog that works with it.
    CDlgEqpMatch dlg(codes, static_cast<int>(codes.size()), nullptr, 0, this);
    dlg.DoModal();
}

void CEqpGlobal::OnSelectIcon()
{
    if (!theIconLib.IsLoaded() || m_data.efile.count == 0)
        return;
    // The typed values are read first because the UpdateData(FALSE) at the end rewrites all
    // controls. If nothing is picked, the old icon name stays.
    if (!UpdateData(TRUE))
        return;
    const CString chosen = PickIconFromTable(this, -1, m_data.defaultIcon);
    if (!chosen.IsEmpty())
        m_data.defaultIcon = SplitPath(chosen, 1);
    UpdateData(FALSE);
}

// Serves both buttons: filter selects the pair of masks on the right, otherwise the pair of
// changes on the left. The chooser edits fronts and factions together, so both texts must be
// readable before it opens.
void CEqpGlobal::OnFronts(bool filter)
{
    EqpFrontsDialogFn dlg = GetEqpFrontsDialog();
    if (!dlg)
        return;
    if (!UpdateData(TRUE))
        return;
    CString& fr = filter ? m_data.frontsFilter : m_data.frontsChange;
    CString& fa = filter ? m_data.factionsFilter : m_data.factionsChange;
    // The chooser starts from the masks the boxes hold (empty: none). Text that is no mask is
    // refused in its box, never opened as 0 or as the digits before a typo; a change
    // expression ("+4") is no mask to start from either.
    auto mask = [this](int id, const char* name, CString& text, uint32_t& value) {
        text.Trim();
        if (text.IsEmpty() || plat::ParseUnsigned32(text, value))
            return true;
        plat::RefuseNumber(dynamic_cast<wxTextCtrl*>(m_form->FindWindow(id)),
                           FormatStr("%s: \"%s\"\nPlease enter an unsigned integer.", name, text.GetString()));
        return false;
    };
    // An empty box counts as readable but leaves its number alone, so these zeros are what the
    // chooser then starts from.
    uint32_t fronts = 0, factions = 0;
    if (!mask(filter ? IDC_F_FRONTS : IDC_FRONTS, "Fronts", fr, fronts) ||
        !mask(filter ? IDC_F_FACTIONS : IDC_FACTIONS, "Factions", fa, factions))
        return;
    // Kept to see whether the chooser changed anything. If not, the texts stay as they are, and an
    // empty box is not turned into "0".
    const uint32_t oldFronts = fronts, oldFactions = factions;
    // The country list has "No Filter" at 0, so the chooser gets -1 for no country and otherwise a
    // number counted from 0.
    if (!dlg(3, &m_data.efile, -1, m_data.countryFilter - 1, fronts, factions))
        return;
    if (fronts != oldFronts || factions != oldFactions) {
        // Unsigned: with front 32 (the top bit) a signed text would read as a subtraction.
        fr = FormatStr("%u", static_cast<unsigned>(fronts));
        fa = FormatStr("%u", static_cast<unsigned>(factions));
        UpdateData(FALSE);
    }
}

// Copies the equipment view's filters into the dialog's data before it opens, so that the first
// count covers the items the view was filtered to. Returns 0 when there are no items or nothing
// was changed.
int RunEqpGlobalChanges(const CEqpViewData& view)
{
    EFile& efile = view.efile;
    if (!efile.entries || efile.count == 0)
        return 0;
    CEqpGlobal dlg(efile);
    CEqpGlobalData& d = dlg.m_data;
    const SEqpViewFilters& f = view.f;
    if (f.countryList)
        d.countryList = f.countries;
    if (f.classList)
        d.classList = f.classes;
    d.countryFilter = f.country;
    // Selection 0 is "No Filter", so a class from the view moves up by one: class 3 becomes
    // selection 4, and 0 stays 0. The country and movement filters are passed on unshifted.
    d.classFilter = f.cls > 0 ? f.cls + 1 : 0;
    d.movementFilter = f.movement;
    d.availFrom = f.availFrom;
    d.availTo = f.availTo;
    d.expireFrom = f.expireFrom;
    d.expireTo = f.expireTo;
    // A mask of 0 leaves the box empty, which means no filter. The text is unsigned for the same
    // reason as in OnFronts.
    if (f.fronts)
        d.frontsFilter = FormatStr("%u", f.fronts);
    if (f.factions)
        d.factionsFilter = FormatStr("%u", f.factions);
    d.exactFronts = f.exactFronts;
    d.exactFactions = f.exactFactions;
    // The view's value counts only while its attribute filter is on. It uses the combo's
    // numbering, n + 2 for bit n, which OnInitDialog depends on when it extends the list.
    d.specialFilter = f.havingSpecial ? f.special : 0;
    d.nameFilter = f.nameSearch;
    dlg.DoModal();
    // The result of DoModal is not used: changes are made by the button while the dialog is open,
    // so closing it with "Exit" does not undo them.
    return d.changedFlag ? d.totalChanged : 0;
}
