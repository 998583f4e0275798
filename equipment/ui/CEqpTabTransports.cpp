#include "equipment/ui/CEqpTabTransports.h"
#include "platform/ui/FormBinding.h"

#include "app/ui/CLabel.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"
#include "equipment/ui/CDlgEqpMatch.h"
#include "equipment/ui/EqpUi.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

using plat::Checked;
using plat::SetCheck;


namespace {

const int kGroundIds[16] = {2454, 2455, 2456, 2457, 2458, 2459, 2460, 2461,
                            2462, 2463, 2464, 2465, 2466, 2467, 2468, 2470};
// Value label of each kind.
const int kValueIds[5] = {CEqpTabTransports::IDC_GTP, CEqpTabTransports::IDC_ATP, CEqpTabTransports::IDC_NTP,
                          CEqpTabTransports::IDC_RTP, CEqpTabTransports::IDC_HTP};
const int kLinkIds[5] = {CEqpTabTransports::IDC_LINK_GROUND, CEqpTabTransports::IDC_LINK_AIR,
                         CEqpTabTransports::IDC_LINK_NAVAL, CEqpTabTransports::IDC_LINK_RAIL,
                         CEqpTabTransports::IDC_LINK_HELO};
const char* const kLinkTexts[5] = {"Ground", "Air", "Naval", "Rail", "Helo"};
const char* const kValueTexts[5] = {"GTP", "ATP", "NPT", "RTP", "HTP"};
const char* const kWeightTips[5] = {
    "Ground transport weight. 0 match any unit", "Air transport weight. 0 match any unit",
    "Naval transport weight. 0 match any unit", "Train transport weight. 0 match any unit",
    "Helicopter transport weight. 0 match any unit"};
const char* const kLinkTip =
    "Click to get items that can use this transport type or to get all transports that selected unit can use";

int Bits(int kind)
{
    return kind == kTpGround ? 16 : 8;
}

} // namespace

int CEqpTabTransports::BoxId(int kind, int bit)
{
    switch (kind) {
    case kTpGround: return kGroundIds[bit];
    case kTpAir: return 2405 + 4 * bit;
    case kTpNaval: return 2406 + 4 * bit;
    case kTpRail: return 2407 + 4 * bit;
    default: return 2408 + 4 * bit;
    }
}

CEqpTabTransports::CEqpTabTransports(wxWindow* parent, int mode) : wxPanel(parent, wxID_ANY)
{
    m_mode = mode;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto row = [this](wxSizer* into, int kind) {
        auto* r = new wxBoxSizer(wxHORIZONTAL);
        auto* link = new CLabel(this, kLinkIds[kind], kLinkTexts[kind]);
        link->SetToolTip(kLinkTip);
        if (m_mode != 1) {
            link->SetLinkLook(FALSE, FALSE);
            BindClick(link, [this, kind] { OnLink(kind); });
        }
        r->Add(link, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
        auto* boxes = new wxGridSizer(Bits(kind) / 8, 8, 0, 0);
        for (int b = 0; b < Bits(kind); ++b) {
            auto* c = new wxCheckBox(this, BoxId(kind, b), "");
            c->SetToolTip(kWeightTips[kind]);
            c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnWeightBox(); });
            boxes->Add(c, 0, wxALL, 1);
        }
        r->Add(boxes, 0, wxALIGN_CENTER_VERTICAL);
        auto* value = new wxStaticText(this, kValueIds[kind], "0", wxDefaultPosition,
                                       wxSize(GetTextExtent("000000").x, -1));
        value->SetToolTip(kWeightTips[kind]);
        r->Add(new wxStaticText(this, wxID_ANY, kValueTexts[kind]), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
        r->Add(value, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
        into->Add(r, 0, wxALL, 2);
    };
    row(top, kTpGround);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "No-Organic transports");
    for (int kind : {kTpAir, kTpNaval, kTpRail, kTpHelo})
        row(group, kind);
    top->Add(group, 0, wxALL, 4);
    auto* flags = new wxGridSizer(3, 2, 8);
    auto flag = [this, flags](int id, const char* text, const char* tip) {
        auto* c = new wxCheckBox(this, id, text);
        c->SetToolTip(tip);
        c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnFlagBox(); });
        flags->Add(c);
    };
    flag(IDC_NAVAL_TP, "Naval Transported",
         "Enable using naval transport. Must embark in ports, but can disembark on any land hex\r\nGround "
         "transports only require to have this setting if configured as standalone unit");
    flag(IDC_AIR_TP, "Air Transported",
         "Enable using air transport. Must embark & disembark in airfields unless unit has also the "
         "'Airborne' attribute.\r\nIf unit has ground transport, the transport must have the 'Air "
         "Transportable'special to embark it and if Pg2-Mode, both (unit and transport) must have that 'Air "
         "Transportable'special special to embark the transport");
    flag(IDC_AIRBORNE, "Airborne",
         "Unit can drop from air transport on any hex, not only airfields\r\nGround transports only require "
         "to have this setting if configured as standalone unit");
    flag(IDC_HELO_TP, "Helo Tranported",
         "Enable using helo transport. Can embark & disembark on any hex\r\nOrganic ground transport also "
         "require to have this setting to embark in helos");
    flag(IDC_RAIL_TP, "Rail Transported",
         "Enable using transport by train. Must embark & disembark in Train Stations, except if special "
         "'NoNeedStation'\r\nOrganic ground transport also require to have this setting to embark in trains");
    top->Add(flags, 0, wxALL, 4);
    SetSizer(top);
    m_init = TRUE;
}

void CEqpTabTransports::OnSetActive()
{
    if (m_view)
        m_view->SyncCurrentItem();
    FillPage(-1);
}

void CEqpTabTransports::FillPage(int code)
{
    if (!m_init || m_mode == 1 || !theFileEQP.HasEntries() || theFileEQP.count == 0)
        return;
    if (code == -1 && m_view)
        code = m_view->CurrentCode();
    if (code < 0 || code >= theFileEQP.count)
        return;
    m_item = code;
    m_page.Load(theFileEQP.entries[code]);
    WriteControls();
    EnableTransportBoxes(code, TRUE);
}

void CEqpTabTransports::EnableTransportBoxes(int code, BOOL apply)
{
    if (!apply || code < 0 || !theFileEQP.HasEntries() || code >= theFileEQP.count || !theFileEQP.CanEdit())
        return;
    const SEqpTransportRows rows = EqpTransportRows(theFileEQP, code, TRUE);
    for (int kind = 0; kind < 5; ++kind)
        for (int b = 0; b < Bits(kind); ++b)
            FindWindow(BoxId(kind, b))->Enable(rows.row[kind] != FALSE);
}

void CEqpTabTransports::ReadControls()
{
    unsigned v[5] = {};
    for (int kind = 0; kind < 5; ++kind)
        for (int b = 0; b < Bits(kind); ++b)
            if (Checked(this, BoxId(kind, b)))
                v[kind] |= 1u << b;
    m_page.ground = static_cast<uint16_t>(v[kTpGround]);
    m_page.air = static_cast<uint8_t>(v[kTpAir]);
    m_page.naval = static_cast<uint8_t>(v[kTpNaval]);
    m_page.rail = static_cast<uint8_t>(v[kTpRail]);
    m_page.helo = static_cast<uint8_t>(v[kTpHelo]);
    m_page.navalTp = Checked(this, IDC_NAVAL_TP);
    m_page.airTp = Checked(this, IDC_AIR_TP);
    m_page.airborne = Checked(this, IDC_AIRBORNE);
    m_page.railTp = Checked(this, IDC_RAIL_TP);
    m_page.heloTp = Checked(this, IDC_HELO_TP);
}

void CEqpTabTransports::WriteControls()
{
    const unsigned v[5] = {m_page.ground, m_page.air, m_page.naval, m_page.rail, m_page.helo};
    for (int kind = 0; kind < 5; ++kind) {
        for (int b = 0; b < Bits(kind); ++b)
            SetCheck(this, BoxId(kind, b), (v[kind] >> b) & 1);
        SetCtrlText(this, kValueIds[kind], FormatStr("%u", v[kind]));
    }
    SetCheck(this, IDC_NAVAL_TP, m_page.navalTp);
    SetCheck(this, IDC_AIR_TP, m_page.airTp);
    SetCheck(this, IDC_AIRBORNE, m_page.airborne);
    SetCheck(this, IDC_RAIL_TP, m_page.railTp);
    SetCheck(this, IDC_HELO_TP, m_page.heloTp);
}

void CEqpTabTransports::OnWeightBox()
{
    ReadControls();
    if (!theFileEQP.HasEntries() || theFileEQP.count == 0)
        return;
    if (m_mode == 1) {
        WriteControls();
        return;
    }
    // A locked e-file is not written, whatever sent the click; the boxes show it as stored.
    if (m_item >= 0 && m_item < theFileEQP.count && theFileEQP.CanEdit() && m_page.StoreWeights(theFileEQP.entries[m_item], m_mode)) {
        SetModified();
        RefreshView();
    }
    FillPage(-1);
}

void CEqpTabTransports::OnFlagBox()
{
    ReadControls();
    if (m_mode == 1 || !theFileEQP.HasEntries() || m_item < 0 || m_item >= theFileEQP.count)
        return;
    if (theFileEQP.CanEdit() && m_page.StoreFlags(theFileEQP.entries[m_item], m_mode)) {
        SetModified();
        RefreshView();
    }
    FillPage(-1);
}

void CEqpTabTransports::OnLink(int kind)
{
    if (m_mode == 1 || !theFileEQP.HasEntries() || theFileEQP.count == 0 || m_item < 0 ||
        m_item >= theFileEQP.count)
        return;
    ReadControls();
    const std::vector<uint16_t> codes = EqpTransportMatches(theFileEQP, m_item, kind);
    const SEqp& c = theFileEQP.entries[m_item];
    CDlgEqpMatch dlg(codes, static_cast<int>(codes.size()), &c, kind, this);
    dlg.m_list.fronts = c.Fronts;
    dlg.m_list.factions = c.Factions;
    dlg.DoModal();
}
