#pragma once
// The local icon library of an e-file folder, "EquipIcons.dat" (the .dat archive layout is in
// icons/CDat2.h), with its description table "EquipIcons.csv": packed from the icons
// the e-file's items use, or updated from the loose pictures of the folder's HALVDAT folder,
// which then move to HALVICONS. Every source is read whole before the library is written to a
// temporary file that replaces the old one (kept as "EquipIcons.dat.back"), so a source that
// cannot be read leaves the old library as it was.
#include "icons/CDat2.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CFileLog;

// The longest entry name, extension included, that the library reader takes.
constexpr int kDatNameMax = 12;

// Reads the directory and data of a .dat file: FALSE when it cannot be read or its directory is
// damaged. Entries with an empty name are dropped; names are upper-cased.
BOOL ReadDatLibrary(const CString& path, std::vector<SDatEntry>& entries);
// Writes a .dat in the order given (a backup of an existing file with ".back" added first);
// names longer than the reader takes are left out and logged. FALSE (after its box) when it
// could not be written; the number of entries written in *written.
BOOL WriteDatLibrary(const CString& path, std::vector<SDatEntry> entries, CFileLog* log, int* written);

// A loose picture of HALVDAT that stays out of the library (start, flag, dossier and inspect
// pictures, weather and roundel pictures); name upper case with extension.
BOOL IsKeptOutOfDat(const CString& upperName);

// "Create local datfile with icons used by this efile": FALSE when nothing was written.
BOOL PackUsedIcons();
// "Create/Update local datfile with icons from local HALVDAT": FALSE when nothing was written.
BOOL MergeHalvdatIcons();
