#pragma once
// The owner-drawn push buttons of the dialogs (app/ui/CButtonEx): what a button looks like in
// each state, where its caption and its drop-down arrow part go, which click opens the menu,
// and the state of the menu attached to it. The window only draws what these functions decide.
#include "app/MainResources.h"
#include "platform/base/CString.h"
#include "platform/base/Geom.h"
#include "platform/base/WinTypes.h"

#include <vector>

// The button kinds a dialog template declares.
enum : int {
    BS_PUSHBUTTON = 0,
    BS_DEFPUSHBUTTON = 1,
    BS_CHECKBOX = 2,
    BS_AUTOCHECKBOX = 3,
    BS_RADIOBUTTON = 4,
    BS_3STATE = 5,
    BS_AUTO3STATE = 6,
    BS_AUTORADIOBUTTON = 9,
};
// Style bits of CButtonEx::SetStyle.
enum : int {
    kBtnFlat = 0x1,
    kBtnMenuPart = 0x2,
    kBtnSizeToCaption = 0x4,
};
// Caption formats (a DrawText subset): centred is the default, the map editor's buttons use
// DT_VCENTER alone (left-aligned).
enum : UINT { DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2, DT_VCENTER = 4, DT_SINGLELINE = 0x20 };
// Menu item states as CheckMenuItem and EnableMenuItem take and return them.
enum : UINT { MF_ENABLED = 0, MF_GRAYED = 1, MF_DISABLED = 2, MF_UNCHECKED = 0, MF_CHECKED = 8 };

constexpr int kMenuPartWidth = 16;

bool IsCheckType(int type);
bool IsRadioType(int type);
// Held on the button, or (check and radio kinds) checked.
bool ButtonLooksPressed(int type, bool held, bool checked);
// 3 disabled, 2 pressed, 1 hovered, 0 normal.
int ButtonDrawState(bool disabled, bool pressed, bool hovered);

enum class EButtonBorder { None, Sunken, Raised, Push };
EButtonBorder ButtonBorder(bool flat, bool pressed, bool hovered);
// The button less 3 pixels on every side, less the arrow part when it is shown.
CRect ButtonCaptionRect(const CRect& client, bool menuPart);
// The arrow part: the right 16 pixels inside a 2-pixel margin.
CRect ButtonMenuPartRect(const CRect& client);
bool ButtonShowsFocusRect(bool hasFocus, bool pressed, bool flat, int type, bool menuOpen);
// A left click at x opens the menu: a menu is loaded, the style has the arrow part and x lies
// in the right 16 pixels. Anything else is a plain click.
bool IsMenuPartClick(int x, int width, int style, bool menuLoaded);
// Caption extent plus 6 pixels on each side, 19 more in width with the arrow part.
CSize ButtonSizeForCaption(int textWidth, int textHeight, bool menuPart);

// Menus a button can open, registered by the dialogs that own them (id -> entries of one
// popup, in the form of the main menu's table).
void RegisterMenuResource(UINT menuId, std::vector<SMenuEntry> entries);
const std::vector<SMenuEntry>* FindMenuResource(UINT menuId);
// Texts of the string table that tooltips are set from, registered the same way; an unknown id
// gives an empty text.
void RegisterStringResource(UINT stringId, const char* text);
CString LoadStringResource(UINT stringId);

// The popup attached to a button, with the check and enable state of each item.
class CButtonMenu {
public:
    // The first popup of the menu resource; false (nothing loaded) when there is none.
    bool Load(UINT menuId);
    void Unload() { m_items.clear(), m_loaded = false; }
    bool IsLoaded() const { return m_loaded; }
    // Both return the item's previous state (MF_CHECKED/MF_UNCHECKED, MF_GRAYED/MF_ENABLED), or
    // -1 when no menu is loaded or it has no such item.
    int CheckMenuItem(UINT id, UINT check);
    int EnableMenuItem(UINT id, UINT enable);

    struct SItem {
        UINT command = 0; // 0: a separator
        CString text;
        bool checked = false;
        bool grayed = false;
    };
    const std::vector<SItem>& Items() const { return m_items; }

private:
    SItem* Find(UINT id);
    std::vector<SItem> m_items;
    bool m_loaded = false;
};
