/*
 * Finds the replacement file for an interface picture and puts it into a control. Both load
 * methods build the path with ResExPicturePath, but only LoadControlImage can go back to the
 * built-in bitmap, guided by m_filePicture.
 */
#include "ResExRules.h"

#include "core/CSet.h"
#include "core/Paths.h"
#include "platform/base/FileSys.h"

CString ResExFolder(const CString& folder)
{
    if (!folder.IsEmpty())
        return folder;
    return WithTrailingSep(theSettings.EFileFolder) + "TESSELKIT_UI" + CString(kPathSep);
}

CString ResExPicturePath(const CString& folder, const CString& name)
{
    // The parts are joined as they are, so a folder given by the caller must end with a separator.
    const CString base = ResExFolder(folder) + SplitPath(name, 1);
    const CString png = base + ".png";
    // The ".bmp" path is returned unchecked; callers test that it exists.
    return plat::FileExists(png) ? png : base + ".bmp";
}

BOOL CustomResOn()
{
    return (theSettings.Options2 & kOpt2CustomRes) ? TRUE : FALSE;
}

void CResExState::LoadControlImage(IResExControl* control, const CString& name, int bitmapId,
                                   const CString& folder)
{
    if (!control)
        return;
    const CString path = ResExPicturePath(folder, name);
    const bool exists = plat::FileExists(path);
    if (!m_filePicture && !exists)
        return; // the control keeps the bitmap it was made with
    if (exists && control->LoadFile(path)) {
        m_filePicture = 1;
        return;
    }
    // A file that exists but fails to load also ends here, even when no file picture was shown
    // before.
    control->LoadResource(bitmapId);
    m_filePicture = 0;
}

void CResExState::LoadControlImageFile(IResExControl* control, const CString& name, int bitmapId,
                                       const CString& folder)
{
    (void)bitmapId;
    if (!CustomResOn() || !control)
        return;
    const CString path = ResExPicturePath(folder, name);
    if (plat::FileExists(path))
        control->LoadFile(path);
}
