// The batch updater: a tool that changes every scenario of a campaign or a folder loads each
// .xscn into a CScenFile beside the current game, changes it and writes it back in place.
// The scenario has units, names and map of its own, so the current game is never touched;
// its trigger indexes are kept as read (the batch game has no trigger list to check them by).
#include "data/CScenFile.h"

#include "core/BatchWriter.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "platform/base/FileSys.h"

#include <cstdio>
#include <vector>

int CScenFile::BatchLoad(const CString& file)
{
    if (file.IsEmpty() || !plat::FileExists(file))
        return 0;
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(file, bytes)) {
        MsgCannotOpen(file);
        return 0;
    }
    if (GetExtLower(file) != ".xscn") {
        MsgError("Error\nBatch updater can only be used with XSCN files\n");
        return 0;
    }
    Reset();
    path = file;
    isXscn = 1;

    CByteReader in(bytes, file);
    readError.Empty();
    if (!ReadGameData(in, TRUE))
        return 0;
    if (!ReadMapSection(in))
        return 0;
    UseOwnUnits();
    const int result = ReadUnitSection(in, FALSE) ? 1 : 0;
    {
        CUnitsInUseScope inUse(this);
        if (!ReadNamesSection(in) && plat::FileExists(PathWithTxtExt(file)))
            LoadNamesTextFile(file);
    }
    return result;
}

int CScenFile::ReadUnitCodes(const CString& file, std::vector<uint8_t>& bytes, std::vector<SUnitCodes>& codes)
{
    codes.clear();
    if (file.IsEmpty() || GetExtLower(file) != ".xscn" || !plat::ReadWholeFile(file, bytes))
        return 0;
    path = file;
    isXscn = 1;
    CByteReader in(bytes, file);
    readError.Empty();
    if (!ReadGameData(in, TRUE) || !SkipMapSection(in) || !ReadUnitSectionCodes(in, codes))
        return 0;
    return 1;
}

int CScenFile::BatchSave(CBatchWriter& batch, const CString& file)
{
    if (GetExtLower(file) != ".xscn") {
        MsgError("Error\nCUpdaterScnFile can only be used with XSCN files\n");
        return 0;
    }
    if (!plat::FileExists(file))
        return 0;
    int written = 0;
    const bool ok = batch.Write(file, [&] {
        // The new content goes to a temporary file that replaces the scenario once complete:
        // the file ends where the new content ends, and a failed write leaves the old file whole.
        plat::CAtomicFile out;
        if (!out.Open(file, "wb")) {
            MsgCannotOpenReadOnly(file);
            return false;
        }
        written = WriteSections(out);
        return written != 0;
    });
    return ok ? written : 0;
}

int CScenFile::WriteSections(plat::CAtomicFile& file)
{
    if (!file.fp())
        return 0;
    CByteWriter body;
    if (!WriteXscnHeader(body) || !WriteGameData(body) || !WriteMapSection(body)) {
        file.Abort();
        return 0;
    }
    const int result = WriteUnitSection(body) ? 1 : 0;
    WriteNamesSection(body);
    const bool written = std::fwrite(body.Data().data(), 1, body.Size(), file.fp()) == body.Size();
    if (!written || !file.Commit()) {
        file.Abort();
        MsgErrorCreating(file.Path());
        return 0;
    }
    return result;
}
