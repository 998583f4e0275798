#include "data/CGameFileFormats.h"

CGameFileFormats& InstallGameFileLoaders()
{
    static CGameFileFormats formats;
    InstallGameFileFormats(&formats);
    return formats;
}
