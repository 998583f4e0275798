/*
 * Lays out two columns of item data from tables of control ids and fills them from the state held
 * by a CEqpDual. SideBox and TransBox create the controls, and FillSide and FillTrans later write
 * to the same ids, so one pair of functions serves both columns. FillSides redraws everything from
 * m_dual, once when the window opens and again after each update. The copying is done by CEqpDual;
 * the dialog supplies the yes/no question and shows the outcome. ShowEqpDual checks the pair
 * before it creates the window.
 */
#include "equipment/ui/DlgEqpDual.h"

#include "core/MsgBox.h"
#include "data/EFile.h"
#include "data/SEqp.h"
#include "platform/ui/WxText.h"

#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include <string>

namespace {

// The ids of one side: header, 16 statistics, icon, target, layer, movement, transport kind,
// validity, specials, the two weight texts.
struct SSideIds {
    int header;
    // Same order as the labels in SideBox and the stats array of SEqpDualSide: index 3 is "Mov" in
    // all three. Changing one order means changing the others.
    int stats[16];
    int icon, target, layer, movement, kind, validity, specials, weight, weightHigh;
};
// Filled by position, so the values must follow the member order of the struct. The fourth
// statistic, 1105, is therefore the "Mov" value of item #1.
const SSideIds kSide1 = {
    1735, {1110, 1100, 1101, 1105, 1102, 1103, 1104, 1130, 1106, 1107, 1108, 1109, 1096, 1097, 1098, 1099},
    1142, 1114,
    1095, 1093,
    1079, 1381,
    1909, 1845,
    1907};
const SSideIds kSide2 = {
    1736, {1112, 1113, 1115, 1116, 1117, 1118, 1119, 1131, 1120, 1121, 1122, 1123, 1124, 1125, 1126, 1127},
    1143, 1129,
    1132, 2022,
    1080, 1383,
    1911, 1846,
    1908};
// The transport half: header, class, cost, fuel, ammo, movement, GD, AD, CD, RDM, icon,
// target, movement method, validity, kind, the two weights.
struct STransIds {
    // Holds only eight statistics, in the shorter order of TransBox; kTransStat links them to the
    // full set of sixteen.
    int header, cls, stats[8], icon, target, movement, validity, kind, weight, weightHigh;
};
// Also filled by position, but not in the order of SSideIds: movement and validity come before
// kind here, and there is neither a layer nor a specials id.
const STransIds kTrans1 = {
    1737, 2210, {2203, 1128, 1133, 1134, 1111, 1135, 1136, 1137}, 1144, 1138, 2204, 1382, 2208, 1847, 1910};
const STransIds kTrans2 = {
    1738, 2211, {2205, 1139, 1140, 1141, 1145, 1146, 1147, 1148}, 1150, 1149, 2207, 1384, 2209, 1848, 1912};
// Maps a row of the transport box to its index in the sixteen statistics. Row 4, labelled "GDef",
// reads index 12, which is "GDef" in SideBox too.
const int kTransStat[8] = {0, 1, 2, 3, 12, 13, 14, 15}; // cost, fuel, ammo, mov, GD, AD, CD, RDM

wxSizer* SideBox(wxWindow* p, const char* title, const SSideIds& ids)
{
    auto* col = new wxBoxSizer(wxVERTICAL);
    col->Add(new wxStaticText(p, wxID_ANY, title));
    col->Add(new wxStaticText(p, ids.header, "", wxDefaultPosition, wxSize(p->FromDIP(330), -1)), 0, wxBOTTOM,
             4);
    // Sixteen pairs of label and value make 32 cells, which is four rows of eight. Each row
    // therefore shows four statistics.
    auto* grid = new wxFlexGridSizer(4, 8, 2, 4);
    const char* labels[16] = {"Coste", "Fuel", "Ammo", "Mov",  "Range", "Ini",  "Spot", "Bomber",
                              "HAtk",  "SAtk", "AAtk", "NAtk", "GDef",  "ADef", "CDef", "RMod"};
    for (int i = 0; i < 16; ++i) {
        grid->Add(new wxStaticText(p, wxID_ANY, labels[i]));
        // The width is that of five digits, so the columns keep their place when values of
        // different length are written later.
        grid->Add(new wxStaticText(p, ids.stats[i], "0", wxDefaultPosition,
                                   wxSize(p->GetTextExtent("00000").x, -1)));
    }
    col->Add(grid);
    // Every row is a caption of fixed width and a value of fixed width. Target and layer have an
    // empty caption but keep its space, so their values line up with the rest.
    for (auto [label, id] :
         {std::pair{"Icon", ids.icon}, std::pair{"", ids.target}, std::pair{"", ids.layer},
          std::pair{"Mov:", ids.movement}, std::pair{"Trans:", ids.kind}, std::pair{"Valid", ids.validity},
          std::pair{"Weight", ids.weight}, std::pair{"Weight", ids.weightHigh}}) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(p, wxID_ANY, label, wxDefaultPosition,
                                  wxSize(p->GetTextExtent("Weight ").x, -1)));
        row->Add(new wxStaticText(p, id, "", wxDefaultPosition, wxSize(p->FromDIP(240), -1)));
        col->Add(row, 0, wxTOP, 2);
    }
    col->Add(
        new wxStaticText(p, ids.specials, "", wxDefaultPosition, wxSize(p->FromDIP(330), p->FromDIP(48))), 0,
        wxTOP, 2);
    return col;
}

// Like SideBox, but with a class line, eight statistics, and no layer or specials.
wxSizer* TransBox(wxWindow* p, const char* title, const STransIds& ids)
{
    auto* col = new wxBoxSizer(wxVERTICAL);
    col->Add(new wxStaticText(p, wxID_ANY, title));
    col->Add(new wxStaticText(p, ids.header, "", wxDefaultPosition, wxSize(p->FromDIP(330), -1)));
    col->Add(new wxStaticText(p, ids.cls, ""));
    auto* grid = new wxFlexGridSizer(4, 8, 2, 4);
    const char* labels[8] = {"Coste", "Fuel", "Ammo", "Mov", "GDef", "ADef", "CDef", "RMod"};
    // Eight pairs fill 16 cells, so two rows of the eight-column grid are used.
    for (int i = 0; i < 8; ++i) {
        grid->Add(new wxStaticText(p, wxID_ANY, labels[i]));
        grid->Add(new wxStaticText(p, ids.stats[i], "0", wxDefaultPosition,
                                   wxSize(p->GetTextExtent("00000").x, -1)));
    }
    col->Add(grid);
    for (auto [label, id] :
         {std::pair{"Icon", ids.icon}, std::pair{"", ids.target}, std::pair{"Mov:", ids.movement},
          std::pair{"Valid", ids.validity}, std::pair{"Trans:", ids.kind}, std::pair{"Weight", ids.weight},
          std::pair{"Weight", ids.weightHigh}}) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(p, wxID_ANY, label, wxDefaultPosition,
                                  wxSize(p->GetTextExtent("Weight ").x, -1)));
        row->Add(new wxStaticText(p, id, "", wxDefaultPosition, wxSize(p->FromDIP(240), -1)));
        col->Add(row, 0, wxTOP, 2);
    }
    return col;
}

void FillSide(wxWindow* p, EFile& f, const SEqp& e, const SSideIds& ids)
{
    // EqpDualSide works out all the texts and numbers from the item and its own file, so each item
    // must be passed with the file it belongs to. The ids alone decide which column is written.
    const SEqpDualSide d = EqpDualSide(f, e);
    SetCtrlText(p, ids.header, d.header);
    for (int i = 0; i < 16; ++i)
        SetCtrlText(p, ids.stats[i], CString(std::to_string(d.stats[i])));
    SetCtrlText(p, ids.icon, d.icon);
    SetCtrlText(p, ids.target, d.target);
    SetCtrlText(p, ids.layer, d.layer);
    SetCtrlText(p, ids.movement, d.movement);
    SetCtrlText(p, ids.kind, d.transportKind);
    SetCtrlText(p, ids.validity, d.validity);
    SetCtrlText(p, ids.specials, d.specials);
    SetCtrlText(p, ids.weight, d.weightBits);
    SetCtrlText(p, ids.weightHigh, d.weightHigh);
}

void FillTrans(wxWindow* p, EFile& f, const SEqp& e, const STransIds& ids)
{
    // The transport is an item like any other and goes through the same EqpDualSide; only the
    // header and class come from the fields made for transports.
    const SEqpDualSide d = EqpDualSide(f, e);
    SetCtrlText(p, ids.header, d.transportHeader);
    SetCtrlText(p, ids.cls, d.transportClass);
    // i counts the rows of the box, and kTransStat turns it into the index of the full array.
    for (int i = 0; i < 8; ++i)
        SetCtrlText(p, ids.stats[i], CString(std::to_string(d.stats[kTransStat[i]])));
    SetCtrlText(p, ids.icon, d.icon);
    SetCtrlText(p, ids.target, d.target);
    SetCtrlText(p, ids.movement, d.movement);
    SetCtrlText(p, ids.validity, d.validity);
    SetCtrlText(p, ids.kind, d.transportKind);
    SetCtrlText(p, ids.weight, d.weightBits);
    SetCtrlText(p, ids.weightHigh, d.weightHigh);
}

} // namespace

// m_dual is a reference, so the CEqpDual has to outlive the dialog.
DlgEqpDual::DlgEqpDual(CEqpDual& dual, wxWindow* parent)
    : plat::CDialog(IDD, parent, "Selected equipment items data"), m_dual(dual)
{
}

void DlgEqpDual::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* sides = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(SideBox(this, "List #1 item:", kSide1));
    // Slots 0 and 1 are the icons of items #1 and #2, slots 2 and 3 those of their transports.
    // FillSides relies on this order.
    m_icons[0] = new CEqpIconBox(this, 1366);
    left->Add(m_icons[0], 0, wxTOP, 4);
    left->Add(new wxToggleButton(this, IDC_UPDATE1, "Update with #2 data"), 0, wxTOP, 4);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(SideBox(this, "List #2 item:", kSide2));
    m_icons[1] = new CEqpIconBox(this, 1367);
    right->Add(m_icons[1], 0, wxTOP, 4);
    right->Add(new wxToggleButton(this, IDC_UPDATE2, "Update with  #1 data"), 0, wxTOP, 4);
    sides->Add(left, 0, wxALL, 6);
    sides->Add(right, 0, wxALL, 6);
    top->Add(sides);
    top->Add(new wxStaticLine(this, IDC_SEPARATOR), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    // Kept in a member so that OnInitDialog can show or hide the whole lower half at once.
    m_transportHalf = new wxBoxSizer(wxHORIZONTAL);
    auto* t1 = new wxBoxSizer(wxVERTICAL);
    t1->Add(TransBox(this, "This transport will be removed !", kTrans1));
    m_icons[2] = new CEqpIconBox(this, 2202);
    t1->Add(m_icons[2], 0, wxTOP, 4);
    auto* t2 = new wxBoxSizer(wxVERTICAL);
    t2->Add(TransBox(this, "This transport will be set !", kTrans2));
    m_icons[3] = new CEqpIconBox(this, 2206);
    t2->Add(m_icons[3], 0, wxTOP, 4);
    m_transportHalf->Add(t1, 0, wxALL, 6);
    m_transportHalf->Add(t2, 0, wxALL, 6);
    top->Add(m_transportHalf);
    // The sizer is set without fitting the window, because the right size is known only once
    // OnInitDialog has decided about the transport half.
    SetSizer(top);
    // The number names the side that receives the data: 1 overwrites item #1 with the data of #2,
    // and 2 does the reverse.
    Bind(
        wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { OnUpdate(1); }, IDC_UPDATE1);
    Bind(
        wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { OnUpdate(2); }, IDC_UPDATE2);
}

BOOL DlgEqpDual::OnInitDialog()
{
    // An update button is visible only if CEqpDual permits that direction of copying.
    FindWindow(IDC_UPDATE1)->Show(m_dual.CanUpdate1() != FALSE);
    FindWindow(IDC_UPDATE2)->Show(m_dual.CanUpdate2() != FALSE);
    // Without transports the window ends at the separator line.
    GetSizer()->Show(m_transportHalf, m_dual.ShowsTransports() != FALSE, true);
    FillSides();
    // Fitting comes last. A hidden half takes no space in the sizer, and the transport class text
    // has no fixed width, so it must hold its text before the window is measured.
    GetSizer()->Fit(this);
    return TRUE;
}

void DlgEqpDual::FillSides()
{
    // The files and items are used without a check; ShowEqpDual has made sure of them with
    // Valid().
    FillSide(this, *m_dual.file1, *m_dual.eqp1, kSide1);
    FillSide(this, *m_dual.file2, *m_dual.eqp2, kSide2);
    m_icons[0]->SetIcon(m_dual.eqp1->GetIcon(0), m_dual.eqp1->Country, 0);
    m_icons[1]->SetIcon(m_dual.eqp2->GetIcon(0), m_dual.eqp2->Country, 0);
    if (!m_dual.ShowsTransports())
        return;
    // When ShowsTransports() is true, trans1 and trans2 must both point to an item, even if a
    // transport index is negative. A negative index only empties the icon.
    FillTrans(this, *m_dual.file1, *m_dual.trans1, kTrans1);
    FillTrans(this, *m_dual.file2, *m_dual.trans2, kTrans2);
    if (m_dual.transport1 >= 0)
        m_icons[2]->SetIcon(m_dual.trans1->GetIcon(0), m_dual.trans1->Country, 0);
    else
        m_icons[2]->SetEmpty();
    if (m_dual.transport2 >= 0)
        m_icons[3]->SetIcon(m_dual.trans2->GetIcon(0), m_dual.trans2->Country, 0);
    else
        m_icons[3]->SetEmpty();
}

void DlgEqpDual::OnUpdate(int side)
{
    // The question is passed as an argument to "%s", so a percent sign in it is printed and not
    // read as a format.
    auto ask = [](const char* q) { return MsgYesNo("%s", q); };
    if (side == 1)
        m_dual.Update1(ask);
    else
        m_dual.Update2(ask);
    // Runs whatever the answer was; after a "No" it writes the current values once more.
    FillSides();
    Refresh();
}

int ShowEqpDual(EFile* efile1, int item1, EFile* efile2, int item2, int mode, int transport1, int transport2)
{
    // Declared before the dialog, which refers to it, and so destroyed after it.
    CEqpDual dual(efile1, item1, efile2, item2, mode, transport1, transport2);
    if (!dual.Valid())
        return 3;
    DlgEqpDual dlg(dual);
    dlg.DoModal();
    // The result comes from the CEqpDual and not from DoModal, since an update takes effect when
    // its button is pressed and not when the window closes.
    return dual.Result();
}
