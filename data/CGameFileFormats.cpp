#include "data/CGameFileFormats.h"

#include "core/CSet.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/Pg2Formats.h"

namespace {
// The leader-names conversion heads each nation's block with its name from the current text
// tables, those of the current equipment file.
int CurrentNationCount()
{
    return CurrentTexts ? CurrentTexts->countryCount : 0;
}
CString CurrentNationName(int entry)
{
    return CurrentTexts ? CurrentTexts->GetCountryName(entry) : CString();
}
} // namespace

CGameFileFormats& InstallGameFileLoaders()
{
    static CGameFileFormats formats;
    InstallGameFileFormats(&formats);
    InstallNationTexts(&CurrentNationCount, &CurrentNationName);
    InstallPg2Readers(formats);
    return formats;
}
