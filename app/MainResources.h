#pragma once
// The main window's resources as data: the tool bar, accelerator table 128 and menu 128.
// The windows turn them into their toolkit's objects.
#include "platform/base/WinTypes.h"

#include <vector>

// One toolbar position: command 0 is a separator. A standard action shows the desktop's icon
// for it (art: a wxArtProvider id or an icon-theme name); the program's own commands, and a
// standard one whose icon the theme lacks, show the pictogram of that name (resources/tools/).
struct SToolButton {
    UINT command;
    const char* art;
    const char* pictogram;
    const char* tooltip; // the string table's text behind the line break
    const char* prompt;  // the fly-by prompt shown in status pane 0
};
constexpr int kToolbarButtonCount = 27;
constexpr int kToolbarButtonSize = 24; // the pictures' size in the square buttons
const std::vector<SToolButton>& MainToolbarButtons();

// Virtual key codes of the accelerators (the documented Windows values).
enum : int {
    VK_F5 = 0x74,
    VK_ADD = 0x6B,      // NumPad "+"
    VK_SUBTRACT = 0x6D, // NumPad "-"
    VK_MULTIPLY = 0x6A, // NumPad "*"
    VK_OEM_MINUS = 0xBD,
};
enum : int {
    kAccelCtrl = 1,
    kAccelAlt = 2,
    kAccelShift = 4,
};
struct SAccel {
    int modifiers;
    int vkey; // a letter as its upper-case character
    UINT command;
};
const std::vector<SAccel>& MainAccelerators();

// Menu 128: popups with their items, separators and ends.
enum class EMenuEntry { Popup, Item, Separator, EndPopup };
struct SMenuEntry {
    EMenuEntry kind;
    UINT command;
    const char* text; // "&" marks the mnemonic, "&&" a literal "&", "\t" the shown key
};
const std::vector<SMenuEntry>& MainMenu();

// The fly-by prompt of a command (pane 0 while the mouse is over its item), empty when none.
const char* CommandPrompt(UINT command);
