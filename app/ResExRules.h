#pragma once
// Replaceable interface pictures: the small pictures beside the equipment statistics come from
// the program's built-in bitmaps unless a picture file of the same name ("eq_COST.png", or
// ".bmp") lies in the interface-picture folder "TESSELKIT_UI" of the current equipment-file
// folder. CResExState decides, for one picture control, whether it shows the file, goes back
// to its built-in bitmap or keeps what it has; the control itself is behind IResExControl
// (app/ui/CResEx puts wx static bitmaps behind it).
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The control a picture goes into.
class IResExControl {
public:
    virtual ~IResExControl() = default;
    // Decodes the file and shows it; false (the control unchanged) when it cannot be read.
    virtual bool LoadFile(const CString& path) = 0;
    // Shows the program's built-in bitmap of that id.
    virtual void LoadResource(int bitmapId) = 0;
};

// An empty folder means the current equipment-file folder's "TESSELKIT_UI" folder; any other
// folder is taken as given.
CString ResExFolder(const CString& folder);
// folder + the name without any extension + ".png", or ".bmp" when no ".png" exists.
CString ResExPicturePath(const CString& folder, const CString& name);
// The option "CustomRes" (pictures from files in the dialogs).
BOOL CustomResOn();

class CResExState {
public:
    virtual ~CResExState() = default;

    // The file picture when it exists and loads; else, when this object showed a file picture
    // before, the built-in bitmap; else the control keeps its picture.
    void LoadControlImage(IResExControl* control, const CString& name, int bitmapId, const CString& folder);
    // The file picture only when "CustomRes" is on and the file loads; else nothing changes.
    void LoadControlImageFile(IResExControl* control, const CString& name, int bitmapId,
                              const CString& folder);

    // 1 when the last picture put into the control came from a file.
    int m_filePicture = 0;
};
