/*
 * Shows how a map's hexes are spread over the nineteen terrain types and offers bulk changes of
 * terrain, names and prestige. The drop-downs and buttons all report to OnControl by id, which
 * either previews a number from m_counts or reads the fields, changes *m_map and counts again. A
 * change is made as soon as its button is pressed, so closing the dialog with the window's own
 * button does not take it back. m_map must be set before the dialog opens; without a defined map
 * the lists stay empty and the controls do nothing.
 */
#include "mapview/ui/CGlobalMap.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "core/MsgBox.h"
#include "data/GameTexts.h"
#include "map/SHex.h"
#include "platform/ui/CPickChoice.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Works through wxItemContainer, so one helper serves the list boxes and the drop-downs alike. An
// id that belongs to no such control is passed over silently.
void Fill(wxWindow* parent, int id, const std::vector<CString>& items)
{
    wxArrayString all;
    for (const CString& t : items)
        all.Add(plat::ToWx(t));
    if (auto* c = dynamic_cast<wxItemContainer*>(parent->FindWindow(id)))
        c->Set(all);
}

// With nothing selected wxWidgets returns -1, which becomes 0 here, so callers can use the result
// as an index and treat 0 as no choice.
int Selection(wxWindow* parent, int id)
{
    auto* c = dynamic_cast<wxControlWithItems*>(parent->FindWindow(id));
    return c ? std::max(0, c->GetSelection()) : 0;
}

// A value outside the list falls back to the first entry: with 20 items, 19 is selected as it is
// and 20 becomes 0.
void Select(wxWindow* parent, int id, int value)
{
    if (auto* c = dynamic_cast<wxControlWithItems*>(parent->FindWindow(id)))
        c->SetSelection(value >= 0 && value < int(c->GetCount()) ? value : 0);
}

} // namespace

CGlobalMap::CGlobalMap(wxWindow* parent) : plat::CDialog(IDD, parent, "Map Globals")
{
}

void CGlobalMap::BuildControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto choice = [this](int id) {
        auto* c = new wxChoice(this, id);
        // The id is captured by value because the handler runs long after this lambda's parameter
        // is gone.
        c->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnControl(id); });
        return c;
    };
    // Every hex name of the map, thousands on the largest: a field with a search picker.
    auto picker = [this](int id) {
        auto* c = new plat::CPickChoice(this, id);
        c->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnControl(id); });
        return c;
    };
    auto button = [this](int id, const char* text) {
        auto* b = new wxButton(this, id, text);
        b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnControl(id); });
        return b;
    };
    auto label = [this](const char* text, int id = wxID_ANY) { return new wxStaticText(this, id, text); };

    // The counts: terrain names, hexes and named hexes side by side.
    auto* lists = new wxBoxSizer(wxVERTICAL);
    auto* heads = new wxFlexGridSizer(3, 2, 4);
    heads->Add(label("Terrain"));
    heads->Add(label("Hexes"));
    heads->Add(label("Named"));
    const int listHeight = FromDIP(320);
    // The three lists share one height and are filled in the same terrain order, so line n of each
    // describes the same terrain.
    heads->Add(new wxListBox(this, IDC_TERRAINS, wxDefaultPosition, wxSize(FromDIP(120), listHeight)));
    heads->Add(new wxListBox(this, IDC_COUNTS, wxDefaultPosition, wxSize(FromDIP(60), listHeight)));
    heads->Add(new wxListBox(this, IDC_NAMED, wxDefaultPosition, wxSize(FromDIP(60), listHeight)));
    lists->Add(heads, 0, wxALL, 4);
    lists->Add(label("0 Hexes giving prestige", IDC_GIVING), 0, wxALL, 4);
    lists->Add(label("0 Hexes not giving prestige", IDC_NOT_GIVING), 0, wxLEFT | wxRIGHT, 4);
    top->Add(lists, 0, wxALL, 4);

    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* terrain = new wxStaticBoxSizer(wxVERTICAL, this, "Terrain");
    auto* tg = new wxFlexGridSizer(2, 4, 8);
    tg->Add(label("Change All Terrain type"), 0, wxALIGN_CENTER_VERTICAL);
    tg->Add(choice(IDC_FROM));
    tg->Add(label("To Terrain type"), 0, wxALIGN_CENTER_VERTICAL);
    tg->Add(choice(IDC_TO));
    terrain->Add(tg, 0, wxALL, 4);
    terrain->Add(label("0 hexes would change", IDC_WOULD_CHANGE), 0, wxALL, 4);
    terrain->Add(button(IDC_CHANGE_TERRAIN, "Make changes"), 0, wxALIGN_RIGHT | wxALL, 4);
    right->Add(terrain, 0, wxEXPAND | wxBOTTOM, 6);

    auto* names = new wxStaticBoxSizer(wxVERTICAL, this, "Map names");
    auto* ng = new wxFlexGridSizer(2, 4, 8);
    ng->Add(label("For Terrain Type"), 0, wxALIGN_CENTER_VERTICAL);
    ng->Add(choice(IDC_NAME_TERRAIN));
    ng->Add(label("Set Map Name"), 0, wxALIGN_CENTER_VERTICAL);
    ng->Add(picker(IDC_NAMES));
    ng->Add(label("Name"), 0, wxALIGN_CENTER_VERTICAL);
    ng->Add(new wxTextCtrl(this, IDC_NAME_TEXT, "", wxDefaultPosition, wxSize(FromDIP(200), -1)));
    names->Add(ng, 0, wxALL, 4);
    names->Add(label("0 hexes would be named", IDC_WOULD_NAME), 0, wxALL, 4);
    names->Add(button(IDC_SET_NAMES, "Make changes"), 0, wxALIGN_RIGHT | wxALL, 4);
    right->Add(names, 0, wxEXPAND | wxBOTTOM, 6);
    right->Add(button(IDC_RESET_PRESTIGE, "Reset all hexes to 0 prestige"), 0, wxALL, 4);
    top->Add(right, 0, wxALL, 4);
    SetSizerAndFit(top);
}

BOOL CGlobalMap::OnInitDialog()
{
    if (!m_map || !m_map->m_MapDefined)
        return TRUE;
    const std::vector<CString> terrains = TerrainChoiceItems();
    for (int id : {int(IDC_FROM), int(IDC_TO), int(IDC_NAME_TERRAIN)})
        Fill(this, id, terrains);
    Fill(this, IDC_NAMES, m_map->NameComboEntries("None"));
    std::vector<CString> names;
    for (int t = 0; t < 19; ++t)
        names.push_back(TerrainTypeNames[t]);
    Fill(this, IDC_TERRAINS, names);
    CountHexes();
    // Comes after the fills, because an entry can only be selected once the items exist.
    UpdateData(FALSE);
    return TRUE;
}

// The hex-name picker is left out on purpose of the exchange: OnControl copies a pick into m_name,
// and from then on the text field holds the name that will be used.
void CGlobalMap::DoDataExchange(plat::CDataExchange* pDX)
{
    if (pDX->m_bSaveAndValidate) {
        m_from = Selection(this, IDC_FROM);
        m_to = Selection(this, IDC_TO);
        m_nameTerrain = Selection(this, IDC_NAME_TERRAIN);
    } else {
        Select(this, IDC_FROM, m_from);
        Select(this, IDC_TO, m_to);
        Select(this, IDC_NAME_TERRAIN, m_nameTerrain);
    }
    plat::DDX_Text(pDX, IDC_NAME_TEXT, m_name);
}

// Renews m_counts along with the labels and lists. The previews in OnControl read m_counts and not
// the map, so this has to run after every change to the map or they would show old numbers.
void CGlobalMap::CountHexes()
{
    if (!m_map)
        return;
    m_counts = CountMapHexes(*m_map);
    FindWindow(IDC_GIVING)->SetLabel(wxString::Format("%d Hexes giving prestige", m_counts.giving));
    FindWindow(IDC_NOT_GIVING)
        ->SetLabel(wxString::Format("%d Hexes not giving prestige", m_counts.notGiving));
    std::vector<CString> counts, named;
    for (int t = 0; t < 19; ++t) {
        counts.push_back(CString(wxString::Format("%d", m_counts.terrain[t]).utf8_str().data()));
        named.push_back(CString(wxString::Format("%d", m_counts.named[t]).utf8_str().data()));
    }
    Fill(this, IDC_COUNTS, counts);
    Fill(this, IDC_NAMED, named);
}

void CGlobalMap::OnControl(int id)
{
    if (!m_map || !m_map->m_MapDefined)
        return;
    switch (id) {
    case IDC_FROM: {
        const int from = Selection(this, IDC_FROM);
        // Entry 0 means no terrain and the counts start at 0, so entry n reads count n - 1:
        // choosing entry 5 shows terrain[4], and entry 0 shows 0.
        FindWindow(IDC_WOULD_CHANGE)
            ->SetLabel(wxString::Format("%d hexes would change", from ? m_counts.terrain[from - 1] : 0));
        return;
    }
    case IDC_NAME_TERRAIN: {
        const int t = Selection(this, IDC_NAME_TERRAIN);
        FindWindow(IDC_WOULD_NAME)
            ->SetLabel(wxString::Format("%d hexes would be named", t ? m_counts.terrain[t - 1] : 0));
        return;
    }
    case IDC_NAMES: {
        // Reads the other drop-downs first, so that the UpdateData(FALSE) below, meant for the
        // name field, does not set them back to older choices.
        UpdateData(TRUE);
        const int pick = Selection(this, IDC_NAMES);
        // Entry 0 is "None" and empties the name; any other entry number is used directly as the
        // map's name index, so entry 3 fetches name 3.
        m_name = pick > 0 ? m_map->GetName(static_cast<uint16_t>(pick)) : CString();
        UpdateData(FALSE);
        return;
    }
    case IDC_CHANGE_TERRAIN:
        UpdateData(TRUE);
        // The list positions are handed over unshifted, unlike in the previews: entry 5 is passed
        // as 5, and 0 when nothing is chosen.
        ChangeMapTerrain(*m_map, m_from, m_to);
        CountHexes();
        UpdateData(FALSE);
        // The map may be in use without a document, so the views are told only when there is one.
        if (theDoc)
            theDoc->UpdateAllViews(nullptr, 2);
        EndDialog(IDOK);
        return;
    case IDC_SET_NAMES: {
        UpdateData(TRUE);
        int changed = 0;
        CString message;
        // A refusal shows its reason and leaves the dialog open with the typed name still in its
        // field.
        if (!SetNamesForTerrain(*m_map, m_nameTerrain, m_name, changed, message)) {
            MsgInfoStr(message);
            return;
        }
        // Rebuilds the picker from the map after the change, so its entry numbers again match the
        // name indexes that IDC_NAMES looks up.
        Fill(this, IDC_NAMES, m_map->NameComboEntries("None"));
        CountHexes();
        UpdateData(FALSE);
        if (theDoc)
            theDoc->UpdateAllViews(nullptr, 2);
        EndDialog(IDOK);
        return;
    }
    case IDC_RESET_PRESTIGE:
        // Reads the fields although the reset uses none of them, because the UpdateData(FALSE)
        // below writes them all back and would undo unread typing.
        UpdateData(TRUE);
        ResetMapPrestige(*m_map);
        CountHexes();
        UpdateData(FALSE);
        // The dialog stays open here, unlike after the other two changes, and the new prestige
        // counts can be read at once.
        return;
    default: return;
    }
}
