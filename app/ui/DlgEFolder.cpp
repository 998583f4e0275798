/*
 * Shows the e-file folders as a two-level tree and stores the chosen one in
 * theSettings.EFileFolder. FillTree builds m_items and gives each tree item a pair of indexes into
 * it, which ItemOf turns back into an entry. Selecting a folder sets m_folder and refreshes the
 * information text and campaign list; selecting a group only expands it. m_current remembers the
 * last item selected, group or folder, and both OK and the double click end in ChooseCurrent,
 * which reads it. The setting stays untouched until then.
 */
#include "app/ui/DlgEFolder.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "core/CSet.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kTree = 2637;
// The information text has no member pointer; DoDataExchange finds it by this id.
constexpr int kInfo = 1575;
constexpr int kList = 1076;

// Where a tree item's folder sits in the e-folder tree.
class CPickData : public wxTreeItemData {
public:
    explicit CPickData(SEFolderPick pick) : pick(pick) {}
    // The first index is into m_items, the second into that entry's children, or -1 for the entry
    // itself. The tree control owns this object and deletes it with its item.
    SEFolderPick pick;
};

} // namespace

DlgEFolder::DlgEFolder(wxWindow* parent) : plat::CDialog(IDD, parent, "Select Efile folder")
{
}

DlgEFolder::~DlgEFolder() = default;

void DlgEFolder::BuildControls()
{
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_tree = new wxTreeCtrl(this, kTree, wxDefaultPosition, ConvertDialogToPixels(wxSize(252, 283)),
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE |
                                wxTR_FULL_ROW_HIGHLIGHT | wxBORDER_SUNKEN);
    row->Add(m_tree, 1, wxEXPAND | wxRIGHT, gap);
    auto* side = new wxBoxSizer(wxVERTICAL);
    auto* info = new wxStaticText(this, kInfo, "Static", wxDefaultPosition,
                                  ConvertDialogToPixels(wxSize(225, 65)), wxST_NO_AUTORESIZE);
    side->Add(info, 0, wxEXPAND | wxBOTTOM, gap);
    side->Add(new wxStaticText(this, wxID_ANY, "Campaigns for Equipment file", wxDefaultPosition,
                               wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
              0, wxEXPAND | wxBOTTOM, gap);
    m_list = new wxListBox(this, kList, wxDefaultPosition, ConvertDialogToPixels(wxSize(225, 195)));
    side->Add(m_list, 1, wxEXPAND);
    row->Add(side, 0, wxEXPAND);
    top->Add(row, 1, wxALL | wxEXPAND, gap);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxStaticText(this, wxID_ANY, "Double-Click to select Efile folder"), 1,
                wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    bottom->Add(buttons, 0);
    top->Add(bottom, 0, wxALL | wxEXPAND, gap);

    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnSelChanged(); });
    m_tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) { OnDblClk(); });
    // One group open at a time.
    m_tree->Bind(wxEVT_TREE_ITEM_EXPANDING, [this](wxTreeEvent& e) {
        wxTreeItemIdValue cookie;
        // FillTree makes only two levels, so looking at the children of the hidden root finds
        // every open group. The item now expanding is skipped.
        for (wxTreeItemId c = m_tree->GetFirstChild(m_tree->GetRootItem(), cookie); c.IsOk();
             c = m_tree->GetNextChild(m_tree->GetRootItem(), cookie))
            if (c != e.GetItem() && m_tree->IsExpanded(c))
                m_tree->Collapse(c);
    });
    SetSizerAndFit(top);
}

BOOL DlgEFolder::OnInitDialog()
{
    const BOOL ok = plat::CDialog::OnInitDialog();
    FillTree();
    UpdateData(FALSE);
    return ok;
}

void DlgEFolder::DoDataExchange(plat::CDataExchange* pDX)
{
    // Nothing is read back from the controls, so UpdateData(TRUE) leaves the members as they are.
    if (pDX->m_bSaveAndValidate)
        return;
    if (wxWindow* info = FindWindow(kInfo)) {
        // The file's own line breaks are "\n\r": GTK shows the "\n".
        CString shown = m_info;
        // Only the copy is stripped; InfoText() still returns the text with its '\r' characters.
        shown.Remove('\r');
        info->SetLabel(plat::ToWx(shown));
    }
}

// Turns the indexes stored on an item into its entry: {2, -1} gives m_items[2] and {2, 0} the
// first child of that entry. Null comes back for an invalid id, an item without data such as the
// hidden root, or an index out of range. The pointer leads into m_items, so it must not be kept
// across FillTree.
const SEFolderItem* DlgEFolder::ItemOf(const wxTreeItemId& id) const
{
    const auto* data = id.IsOk() ? dynamic_cast<const CPickData*>(m_tree->GetItemData(id)) : nullptr;
    if (!data || data->pick.root < 0 || static_cast<size_t>(data->pick.root) >= m_items.size())
        return nullptr;
    const SEFolderItem& root = m_items[static_cast<size_t>(data->pick.root)];
    if (data->pick.child < 0)
        return &root;
    return static_cast<size_t>(data->pick.child) < root.children.size()
               ? &root.children[static_cast<size_t>(data->pick.child)]
               : nullptr;
}

void DlgEFolder::FillTree()
{
    m_folder = theSettings.EFileFolder;
    // Deleting and adding items can send selection events while the tree and m_items do not match
    // yet; the flag makes OnSelChanged ignore them.
    m_filling = true;
    m_tree->DeleteAllItems();
    // The id refers to an item that was just deleted, so it must not reach ItemOf again.
    m_current = wxTreeItemId();
    m_items = BuildEFolderTree(theSettings.GameFolder);
    const wxTreeItemId root = m_tree->AddRoot("");
    // The folder in use is looked up before the loop, which then only compares indexes to find the
    // tree item to select.
    const SEFolderPick pick = FindEFolderItem(m_items, m_folder);
    wxTreeItemId select;
    for (size_t r = 0; r < m_items.size(); ++r) {
        const wxTreeItemId id = m_tree->AppendItem(root, plat::ToWx(m_items[r].text), -1, -1,
                                                   new CPickData({static_cast<int>(r), -1}));
        if (pick.root == static_cast<int>(r) && pick.child < 0)
            select = id;
        for (size_t c = 0; c < m_items[r].children.size(); ++c) {
            const wxTreeItemId child =
                m_tree->AppendItem(id, plat::ToWx(m_items[r].children[c].text), -1, -1,
                                   new CPickData({static_cast<int>(r), static_cast<int>(c)}));
            if (pick.root == static_cast<int>(r) && pick.child == static_cast<int>(c))
                select = child;
        }
    }
    // Cleared before SelectItem, so the selection made below is handled like one made by the user.
    m_filling = false;
    if (select.IsOk()) {
        m_folder = ItemOf(select)->text;
        m_tree->SelectItem(select);
        m_tree->EnsureVisible(select);
        m_current = select;
    }
    // Needed even after a selection: OnSelChanged shows nothing for a group, and without a match
    // no item is selected at all. In that case the information is that of the folder in the
    // settings.
    ShowFolderInfo();
}

void DlgEFolder::ShowFolderInfo()
{
    // m_info has to be read first, since UpdateData(FALSE) copies it to the control.
    m_info = ReadEFolderInfo(m_folder);
    FillCampaignList();
    UpdateData(FALSE);
}

void DlgEFolder::FillCampaignList()
{
    m_list->Clear();
    for (const CString& line : EFolderCampaignLines(m_folder))
        m_list->Append(plat::ToWx(line));
    if (m_list->GetCount() > 0)
        m_list->SetSelection(0);
}

void DlgEFolder::OnSelChanged()
{
    if (m_filling)
        return;
    const wxTreeItemId id = m_tree->GetSelection();
    const SEFolderItem* item = id.IsOk() ? ItemOf(id) : nullptr;
    if (!item)
        return;
    // Groups are remembered too, so that OnOK can tell when one is selected. m_folder and the
    // information shown stay those of the last folder.
    m_current = id;
    if (item->group) {
        m_tree->Expand(id);
        return;
    }
    m_folder = item->text;
    ShowFolderInfo();
}

void DlgEFolder::ChooseCurrent()
{
    // Without a current item the setting keeps its value, yet the dialog still closes with IDOK.
    const SEFolderItem* item = m_current.IsOk() ? ItemOf(m_current) : nullptr;
    if (item)
        theSettings.EFileFolder = item->text;
    // The views are told after the setting is stored, so they find the new folder when they
    // update. They are told even when it did not change.
    if (theViewKind == 1 && theDoc)
        theDoc->UpdateAllViews(nullptr, 2);
    EndDialog(IDOK);
}

void DlgEFolder::OnDblClk()
{
    const wxTreeItemId id = m_tree->GetSelection();
    const SEFolderItem* item = id.IsOk() ? ItemOf(id) : nullptr;
    // On a group the double click chooses nothing and the dialog stays open.
    if (!item || item->group)
        return;
    // Has to be set before the button press, because the press leads to ChooseCurrent, which takes
    // its folder from m_current.
    m_current = id;
    // A double click or Enter on a folder is its OK button's press (Enter on the tree would
    // otherwise never reach the default button).
    if (wxWindow* ok = FindWindow(wxID_OK)) {
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(click);
        return;
    }
    ChooseCurrent();
}

void DlgEFolder::OnOK()
{
    UpdateData(TRUE);
    // A group is no e-file folder: OK on one keeps the current folder.
    const SEFolderItem* item = m_current.IsOk() ? ItemOf(m_current) : nullptr;
    // With the id cleared, ChooseCurrent finds no item and writes nothing to the settings.
    if (item && item->group)
        m_current = wxTreeItemId();
    ChooseCurrent();
}
