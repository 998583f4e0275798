/*
 * Builds the e-file folder's icon library, either from the icons its items use or from the loose
 * pictures in HALVDAT. Both routes first collect all bytes in memory as SDatEntry records, then
 * close the shared icon library, hand the records to WriteDatLibrary and load the library again.
 * WriteDatLibrary drops names that are too long, backs up the old file and then replaces it. The
 * packing route goes on to write a description table next to the library. The merging route starts
 * from the old library's entries and moves the pictures away only once the new library is in
 * place.
 */
#include "equipment/EqpIconDat.h"

#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "icons/IconDescriptions.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

constexpr const char* kLibName = "EquipIcons";
// One directory record is a 4-byte offset and a 13-byte name field, which has room for kDatNameMax
// (12) characters and a closing zero.
constexpr int kDirRecord = 17;
constexpr int kDirName = 13;

// Null for a kind that has no extension here; PackUsedIcons skips such an icon.
const char* ExtOfKind(int kind)
{
    switch (kind) {
    case kDatKindPng: return ".PNG";
    case kDatKindS16: return ".S16";
    case kDatKindShp: return ".SHP";
    default: return nullptr;
    }
}

// count bytes at offset of a file; FALSE when they cannot be read whole.
BOOL ReadBlock(const CString& path, uint32_t offset, uint32_t count, std::vector<uint8_t>& out)
{
    out.assign(count, 0);
    FILE* f = plat::FOpen(path, "rb");
    if (!f)
        return FALSE;
    const bool ok = std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 &&
                    std::fread(out.data(), 1, count, f) == count;
    std::fclose(f);
    return ok ? TRUE : FALSE;
}

// Callers append a file name directly, so the setting has to end with a path separator.
CString EFolder()
{
    return theSettings.EFileFolder;
}

} // namespace

BOOL ReadDatLibrary(const CString& path, std::vector<SDatEntry>& entries)
{
    entries.clear();
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes))
        return FALSE;
    CByteReader in(bytes, path);
    const uint32_t n = in.U32();
    // A successful read of n proves the file has at least 4 bytes, so the subtraction cannot wrap,
    // and dividing avoids the overflow that n * 17 could bring. A 55-byte file has room for (55 -
    // 4) / 17 = 3 records, so n = 4 is refused.
    if (!in.ok() || n == 0 || n > (bytes.size() - 4) / kDirRecord)
        return FALSE;
    std::vector<uint32_t> offsets(n);
    std::vector<CString> names(n);
    for (uint32_t i = 0; i < n; ++i) {
        offsets[i] = in.U32();
        // The name is taken from the raw bytes, past the 4-byte count, i whole records and the
        // 4-byte offset: record 2 has its name at 4 + 34 + 4 = 42. The Skip below keeps the reader
        // in step.
        const uint8_t* p = bytes.data() + 4 + kDirRecord * i + 4;
        CString name;
        for (int k = 0; k < kDirName && p[k]; ++k)
            name += static_cast<char>(p[k]);
        in.Skip(kDirName);
        names[i] = name.MakeUpper();
    }
    if (!in.ok())
        return FALSE;
    // An entry ends where the next record's offset points, so the last record only closes the one
    // before it: n = 3 gives at most two entries. A bad offset leaves the entries before it in the
    // list, so callers may use the list only after TRUE.
    for (uint32_t i = 0; i + 1 < n; ++i) {
        if (names[i].IsEmpty())
            continue;
        const uint32_t from = offsets[i], to = offsets[i + 1];
        if (from > to || to > bytes.size())
            return FALSE;
        SDatEntry e;
        e.name = names[i];
        e.bytes.assign(bytes.begin() + from, bytes.begin() + to);
        entries.push_back(std::move(e));
    }
    return TRUE;
}

BOOL WriteDatLibrary(const CString& path, std::vector<SDatEntry> entries, CFileLog* log, int* written)
{
    std::vector<SDatEntry> kept;
    for (SDatEntry& e : entries) {
        if (e.name.GetLength() > kDatNameMax) {
            if (log)
                log->Log("%s: name longer than %d characters, left out of %s", e.name.GetString(),
                         kDatNameMax, path.GetString());
            continue;
        }
        kept.push_back(std::move(e));
    }
    // Set before anything is written, so the number means something only when the function returns
    // TRUE.
    if (written)
        *written = static_cast<int>(kept.size());
    const std::vector<uint8_t> bytes = BuildDatArchive(kept);
    // The library as it was is kept first; without its copy it is not replaced.
    if (plat::FileExists(path) && !CopyToBackup(path, TRUE, ".back")) {
        MsgErrorCreating(path + ".back");
        return FALSE;
    }
    plat::CAtomicFile out;
    // Commit is reached only after every byte went out; a failed open or a short write ends in
    // Abort instead.
    if (!out.Open(path, "wb") || std::fwrite(bytes.data(), 1, bytes.size(), out.fp()) != bytes.size() ||
        !out.Commit()) {
        out.Abort();
        MsgErrorCreating(path);
        return FALSE;
    }
    return TRUE;
}

BOOL IsKeptOutOfDat(const CString& name)
{
    // These parts match anywhere in the name, so RESTART.PNG stays out as well, while the three
    // names below must match whole. Both tests are case-sensitive, which is why the name has to
    // arrive in upper case.
    for (const char* part : {"START", "FLAG_", "DOSSIER_", "INSPECT_"})
        if (name.Find(part) >= 0)
            return TRUE;
    return name == "RAIN.PNG" || name == "ROUNDEL.PNG" || name == "SNOW.PNG";
}

BOOL PackUsedIcons()
{
    if (!theFileEQP.loaded || !theFileEQP.entries || theFileEQP.count < 2)
        return FALSE;
    std::set<CString> used;
    CollectUsedIconNames(&used);

    // Every icon's bytes are read before anything is written.
    std::vector<SDatEntry> entries;
    std::vector<CString> packedKeys;
    for (const CString& name : used) {
        CString key = SplitPath(name, 1);
        if (!theIconLib.FindIcon(key, TRUE))
            continue; // only icons a library holds are packed
        // This describes the icon that the FindIcon call above has just found, so no other lookup
        // may come between the two.
        const TDat2& where = theIconLib.GetWorkEntry();
        const char* ext = ExtOfKind(where.kind);
        if (!ext)
            continue;
        const CString archive =
            where.archive == kDatMain ? theIconLib.GetMainPath() : theIconLib.GetSecondPath();
        SDatEntry e;
        e.name = key + ext;
        if (!ReadBlock(archive, where.offset, where.size, e.bytes)) {
            MsgCannotOpen(archive);
            return FALSE;
        }
        // Different used names can come down to the same key; the first one is packed and the
        // others are dropped, so the library gets no double entry.
        if (std::find(packedKeys.begin(), packedKeys.end(), key) != packedKeys.end())
            continue;
        packedKeys.push_back(key);
        entries.push_back(std::move(e));
    }
    IconDescMap descriptions;
    LoadIconDescriptions(&descriptions);

    const CString datPath = EFolder() + kLibName + ".dat";
    // The icon library lets go of its files before the .dat is replaced, and each return below has
    // to load it again first.
    theIconLib.Close();
    theMainLog.SetName(kLibName);
    int written = 0;
    if (!WriteDatLibrary(datPath, entries, &theMainLog, &written)) {
        theIconLib.Load(CString(), TRUE);
        return FALSE;
    }
    // From here on the pack counts as done: a table that fails changes the closing message, not
    // the result.
    BOOL csvMade = FALSE;
    if (!descriptions.empty()) {
        const CString csvPath = EFolder() + kLibName + ".csv";
        // As the library: a table whose copy could not be made stays as it is.
        const bool keptOld = !plat::FileExists(csvPath) || CopyToBackup(csvPath, TRUE, ".back");
        plat::CAtomicFile csv;
        if (keptOld && csv.Open(csvPath, "wt")) {
            std::fprintf(csv.fp(), "*IconID;Description;Color;IconClass;Nation;Chassis;IconStyle\n");
            for (const SDatEntry& e : entries) {
                const CString key = SplitPath(e.name, 1);
                // WriteDatLibrary worked on a copy of the list and left these names out, so the
                // table must skip them too: a 9-character key plus .PNG makes 13, over the limit
                // of 12.
                if (e.name.GetLength() > kDatNameMax)
                    continue;
                const auto it = descriptions.find(key);
                if (it == descriptions.end())
                    continue;
                // Six texts follow the key, in the column order of the heading line written above.
                const CString* t = it->second.texts;
                std::fprintf(csv.fp(), "%s;%s;%s;%s;%s;%s;%s\n", key.GetString(), t[0].GetString(),
                             t[1].GetString(), t[2].GetString(), t[3].GetString(), t[4].GetString(),
                             t[5].GetString());
            }
            csvMade = csv.Commit() ? TRUE : FALSE;
        }
    }
    theMainLog.Close(TRUE);
    if (csvMade)
        MsgInfo("Done! ...\n%s.DAT and %s.CSV created with %d icons,\n", kLibName, kLibName, written);
    else
        MsgInfo("Done! ...\n%s.DAT created with %d icons\n%s.CSV could not be created", kLibName, written,
                kLibName);
    theIconLib.Load(CString(), TRUE);
    return TRUE;
}

BOOL MergeHalvdatIcons()
{
    if (!theFileEQP.loaded)
        return FALSE;
    const CString datPath = EFolder() + kLibName + ".dat";
    std::vector<SDatEntry> old;
    // Only a missing library counts as new: one that cannot be read would lose every icon it
    // holds in the rewrite, so the merge stops and writes nothing.
    if (plat::FileExists(datPath) && !ReadDatLibrary(datPath, old)) {
        MsgCannotOpen(datPath);
        return FALSE;
    }

    const CString halvdat = EFolder() + "HALVDAT" + kPathSep;
    std::vector<CString> pictureNames; // as found on disk
    std::vector<SDatEntry> pictures;
    CFileFind find;
    bool more = find.FindFile(halvdat + "*.png");
    // FindNextFile has to run before the file's name can be asked for, and it tells whether
    // another file follows, so the last file is still handled when it returns false.
    while (more) {
        more = find.FindNextFile();
        if (find.IsDirectory())
            continue;
        CString upper = find.GetFileName();
        upper.MakeUpper();
        if (IsKeptOutOfDat(upper))
            continue;
        SDatEntry e;
        e.name = upper;
        if (!plat::ReadWholeFile(find.GetFilePath(), e.bytes)) {
            MsgCannotOpen(find.GetFilePath());
            return FALSE;
        }
        // The two lists grow together and share an index: the library takes the upper-case name,
        // while the move at the end needs the spelling on disk.
        pictureNames.push_back(find.GetFileName());
        pictures.push_back(std::move(e));
    }

    std::vector<SDatEntry> merged;
    for (SDatEntry& e : old) {
        // Names are compared with their extension, so a loose TIGER.PNG replaces TIGER.PNG but
        // leaves TIGER.SHP in the library. A plain comparison is enough because ReadDatLibrary
        // upper-cases its names too.
        const bool replaced = std::any_of(pictures.begin(), pictures.end(),
                                          [&](const SDatEntry& p) { return p.name == e.name; });
        if (!replaced)
            merged.push_back(std::move(e));
    }
    // Copied rather than moved, because the loop that empties HALVDAT still reads the names in
    // pictures.
    for (const SDatEntry& p : pictures)
        merged.push_back(p);
    std::stable_sort(merged.begin(), merged.end(), [](const SDatEntry& a, const SDatEntry& b) {
        return CompareDatNames(a.name, b.name) < 0;
    });

    theIconLib.Close();
    theMainLog.SetName(kLibName);
    int written = 0;
    if (!WriteDatLibrary(datPath, merged, &theMainLog, &written)) {
        theMainLog.Close(TRUE);
        theIconLib.Load(CString(), TRUE);
        return FALSE;
    }
    // The pictures now in the library leave HALVDAT, so that the loose copies do not hide it.
    const CString icons = EFolder() + "HALVICONS";
    plat::CreateFolder(icons);
    for (size_t i = 0; i < pictures.size(); ++i) {
        // WriteDatLibrary left this picture out of the library, so its loose file must stay where
        // it is.
        if (pictures[i].name.GetLength() > kDatNameMax)
            continue;
        // A picture of that name already in HALVICONS is the user's: both stay, and the log says
        // so (while it is open: a line after its close would be a box of its own).
        const CString to = icons + kPathSep + pictureNames[i];
        if (!plat::MoveFile(halvdat + pictureNames[i], to, false))
            theMainLog.Log("%s kept in HALVDAT: %s exists", pictureNames[i].GetString(), to.GetString());
    }
    theMainLog.Close(TRUE);
    // The option silences only this success message; the error boxes above still show.
    if (!(theSettings.Options2 & kOpt2SkipOKs))
        MsgInfo("Done! ... %s update", datPath.GetString());
    theIconLib.Load(CString(), TRUE);
    return TRUE;
}
