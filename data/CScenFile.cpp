/*
 * Gives a scenario unit storage separate from the program-wide array, and reads the raw bytes of
 * its file.
 */
#include "data/CScenFile.h"

#include "core/Paths.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

CScenFile::CScenFile()
{
    // The base constructor pointed this at the program-wide array; null keeps the scenario off it
    // until UseOwnUnits runs.
    units = nullptr;
    unitCount = 0;
}

CScenFile::~CScenFile()
{
    FreeOwnUnits();
}

void CScenFile::Reset()
{
    FreeOwnUnits();
    unitCount = 0;
}

CUnit& CScenFile::GetUnit(int index)
{
    if (units && index >= 0 && index <= unitCount)
        return units[index];
    return theUnitArray[0];
}

BOOL CScenFile::OpenXscn(const CString& file, std::vector<uint8_t>& bytes)
{
    if (file.IsEmpty() || !plat::FileExists(file) || GetExtLower(file) != ".xscn")
        return FALSE;
    isXscn = 1;
    return plat::ReadWholeFile(file, bytes) ? TRUE : FALSE;
}
