#pragma once
// Loads a replaceable interface picture into a picture control (a wxStaticBitmap found by its
// id in the dialog or view): the file "<name>.png" or "<name>.bmp" of the interface-picture
// folder, or the built-in picture of that bitmap id. The rules are CResExState's
// (app/ResExRules.h); keep one CResEx per control so that it remembers what it shows.
#include "app/ResExRules.h"

class wxWindow;

class CResEx : public CResExState {
public:
    CResEx() = default;

    // The file picture; after a file picture, the built-in one when the file is gone or bad.
    void LoadControlImage(wxWindow* dialog, int controlId, CString name, int bitmapId, CString folder);
    // The file picture only with the option "CustomRes" on; bitmapId is not used.
    void LoadControlImageFile(wxWindow* dialog, int controlId, CString name, int bitmapId, CString folder);
};

// The built-in picture of a bitmap id on a new static bitmap control (the dialogs' templates).
class wxStaticBitmap;
wxStaticBitmap* CreateResourcePicture(wxWindow* parent, int controlId, int bitmapId);
// A bitmap button showing the built-in picture of that resource name ("IDB_FLAG"); the tip,
// when given, is the button's tooltip.
class wxBitmapButton;
wxBitmapButton* CreateResourceButton(wxWindow* parent, int controlId, const char* pictureName,
                                     const char* tip = nullptr);
