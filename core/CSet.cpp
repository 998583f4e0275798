#include "core/CSet.h"

#include "platform/base/UiHost.h"

CSet theSettings;

namespace {
TextViewerFn g_textViewer = nullptr;
}

CSet::CSet()
{
    OptionsLow &= static_cast<WORD>(~(kOptForceAux | kOptAutoOpenLast | kOptExternalEditor | 0x0040));
    SetScrollStep(7);
    OptionsHigh |= kOptHiScrollTaskBar | kOptHiLockEquip;
    Options2 |= kOpt2CustomRes;
    Options2 &= ~static_cast<DWORD>(0x0002 | 0x0004 | 0x0008 | 0x0010);
    NameErrorCount = 0;
    BaseYear = 1900;
    RunFlags &= static_cast<WORD>(~0x0003);
    OptionsHigh |= kOptHiHideStrength0;
}

void ShowTextFile(CString path, BOOL external)
{
    if (theSettings.OptionsLow & kOptExternalEditor)
        external = TRUE;
    if (external || !g_textViewer) {
        plat::UiHost().ShellOpen(path);
        return;
    }
    g_textViewer(path);
}

TextViewerFn InstallTextViewer(TextViewerFn viewer)
{
    TextViewerFn old = g_textViewer;
    g_textViewer = viewer;
    return old;
}
