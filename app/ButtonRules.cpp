/*
 * Works out the look, layout and menu state of buttons from plain values, without drawing. Menus
 * and texts sit in two program-wide tables that the Register functions fill. CButtonMenu::Load
 * copies a menu's entries out of its table, so registration must come first, and check or gray
 * marks stay with that one button.
 */
#include "ButtonRules.h"

#include <map>

namespace {
std::map<UINT, std::vector<SMenuEntry>>& MenuTable()
{
    // Built on first call, so static initialisers in other files can register menus whatever their
    // order.
    static std::map<UINT, std::vector<SMenuEntry>> table;
    return table;
}
std::map<UINT, CString>& StringTable()
{
    static std::map<UINT, CString> table;
    return table;
}
} // namespace

bool IsCheckType(int type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsRadioType(int type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool ButtonLooksPressed(int type, bool held, bool checked)
{
    if (held)
        return true;
    return (IsCheckType(type) || IsRadioType(type)) && checked;
}

int ButtonDrawState(bool disabled, bool pressed, bool hovered)
{
    // The order matters: a disabled button stays 3 even while pressed or hovered.
    if (disabled)
        return 3;
    if (pressed)
        return 2;
    return hovered ? 1 : 0;
}

EButtonBorder ButtonBorder(bool flat, bool pressed, bool hovered)
{
    if (pressed)
        return EButtonBorder::Sunken;
    if (flat)
        return hovered ? EButtonBorder::Raised : EButtonBorder::None;
    return EButtonBorder::Push;
}

CRect ButtonCaptionRect(const CRect& client, bool menuPart)
{
    // A client 100 wide gives a caption from 3 to 97, or to 81 with the arrow part.
    CRect r(client.left + 3, client.top + 3, client.right - 3, client.bottom - 3);
    if (menuPart)
        r.right -= kMenuPartWidth;
    return r;
}

CRect ButtonMenuPartRect(const CRect& client)
{
    return CRect(client.right - 2 - kMenuPartWidth, client.top + 2, client.right - 2, client.bottom - 2);
}

bool ButtonShowsFocusRect(bool hasFocus, bool pressed, bool flat, int type, bool menuOpen)
{
    if (flat || IsCheckType(type) || menuOpen)
        return false;
    return hasFocus || pressed;
}

bool IsMenuPartClick(int x, int width, int style, bool menuLoaded)
{
    return menuLoaded && (style & kBtnMenuPart) && x >= width - kMenuPartWidth && x < width;
}

CSize ButtonSizeForCaption(int textWidth, int textHeight, bool menuPart)
{
    return CSize(textWidth + 12 + (menuPart ? 19 : 0), textHeight + 12);
}

void RegisterMenuResource(UINT menuId, std::vector<SMenuEntry> entries)
{
    // Registering an id again replaces its entries; menus already loaded keep their copies.
    MenuTable()[menuId] = std::move(entries);
}

const std::vector<SMenuEntry>* FindMenuResource(UINT menuId)
{
    auto it = MenuTable().find(menuId);
    return it == MenuTable().end() ? nullptr : &it->second;
}

bool CButtonMenu::Load(UINT menuId)
{
    m_items.clear();
    m_loaded = false;
    const std::vector<SMenuEntry>* entries = FindMenuResource(menuId);
    if (!entries)
        return false;
    // The first popup: its own items, not those of popups nested in it.
    int depth = 0;
    bool inFirst = false;
    for (const SMenuEntry& e : *entries) {
        if (e.kind == EMenuEntry::Popup) {
            if (depth == 0 && inFirst)
                break;
            ++depth;
            inFirst = true;
            continue;
        }
        if (e.kind == EMenuEntry::EndPopup) {
            if (--depth == 0)
                break;
            continue;
        }
        // Depth 1 is the first popup itself. Entries of a nested popup sit deeper and are dropped,
        // and its title was already skipped above.
        if (depth != 1)
            continue;
        SItem item;
        if (e.kind == EMenuEntry::Item) {
            item.command = e.command;
            item.text = e.text ? e.text : "";
        }
        // Separators are kept too, with command 0 and no text.
        m_items.push_back(item);
    }
    // An empty popup counts as loaded; a table without any popup does not.
    m_loaded = inFirst;
    return m_loaded;
}

CButtonMenu::SItem* CButtonMenu::Find(UINT id)
{
    // Separators hold command 0, so id 0 must find nothing. With duplicate commands the first item
    // wins.
    for (SItem& i : m_items)
        if (i.command == id && id != 0)
            return &i;
    return nullptr;
}

int CButtonMenu::CheckMenuItem(UINT id, UINT check)
{
    SItem* item = m_loaded ? Find(id) : nullptr;
    if (!item)
        return -1;
    int previous = item->checked ? MF_CHECKED : MF_UNCHECKED;
    item->checked = (check & MF_CHECKED) != 0;
    return previous;
}

int CButtonMenu::EnableMenuItem(UINT id, UINT enable)
{
    SItem* item = m_loaded ? Find(id) : nullptr;
    if (!item)
        return -1;
    int previous = item->grayed ? MF_GRAYED : MF_ENABLED;
    // Either bit grays the item, so one set with MF_DISABLED alone is later reported as MF_GRAYED.
    item->grayed = (enable & (MF_GRAYED | MF_DISABLED)) != 0;
    return previous;
}

void RegisterStringResource(UINT stringId, const char* text)
{
    // Null text is stored as empty, which reads back just like an unknown id.
    StringTable()[stringId] = text ? text : "";
}

CString LoadStringResource(UINT stringId)
{
    auto it = StringTable().find(stringId);
    return it == StringTable().end() ? CString() : it->second;
}
