// Loading and saving an equipment file: the .xeqp entries, the .xeqa attachments, the names
// text (.txt) and the custom-names text (.txt2).
#include "data/EFile.h"

#include "core/CFich.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextScan.h"
#include "data/EqpFileIO.h"
#include "data/EqpGameLink.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

const char* const kEFileFilter =
    "Halv equipment Files (*.XEqp)|*.xeqp|Pg2 Equipment Files (*.EQP)|*.eqp|All Files (*.*)|*.*|";

CString Pick(const CString& path, const char* title, const char* filter, const char* defExt, bool open)
{
    plat::FilePickRequest req;
    req.path = path;
    req.title = title;
    req.filter = filter;
    req.defExt = defExt;
    req.open = open;
    // An e-file is written under the game's own name for it: the replace question is about
    // that name.
    if (!open)
        req.finalName = [](const CString& chosen) { return EFile::SaveTarget(chosen); };
    return plat::UiHost().PickFile(req);
}

// The lines of a names text, read whole and cut in one pass, as a text-mode read gives them:
// a Ctrl-Z ends the text, CR LF and LF end a line (a CR left before the line end is dropped
// too), a last line without an end is taken whole, and a name ends at a zero byte. Each name
// is copied straight into its entry's 128-byte field (at most 127 characters). The fields of
// the new array that Load fills are all zero, so only the name's own bytes are written.
bool ReadNameLines(const CString& path, SEqp* entries, int count, char* (*field)(SEqp&))
{
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes))
        return false;
    if (bytes.empty())
        return true;
    const char* p = reinterpret_cast<const char*>(bytes.data());
    const char* end = p + bytes.size();
    if (const void* z = std::memchr(p, 0x1A, bytes.size()))
        end = static_cast<const char*>(z);
    for (int i = 0; i < count && p < end; ++i) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* stop = eol ? eol : end;
        const char* last = stop;
        for (int cr = 0; cr < (eol ? 2 : 1) && last > p && last[-1] == '\r'; ++cr)
            --last;
        size_t len = std::min<size_t>(static_cast<size_t>(last - p), 127);
        if (const void* nul = std::memchr(p, 0, len))
            len = static_cast<size_t>(static_cast<const char*>(nul) - p);
        if (len)
            std::memcpy(field(entries[i]), p, len);
        p = eol ? eol + 1 : end;
    }
    return true;
}

char* NameField(SEqp& e)
{
    return e.Denomination;
}

char* CustomNameField(SEqp& e)
{
    return e.CustomName;
}

} // namespace

CString EFile::AskEFilePath(BOOL open, CString filePath, CString title)
{
    if (filePath.IsEmpty())
        filePath = theSettings.EFileFolder + "EQUIP.xeqp";
    if (title.IsEmpty())
        title = "Select E-File";
    if (open)
        return Pick(filePath, title, kEFileFilter, "xeqp", true);
    filePath = SplitPath(filePath, 4) + ".xeqp";
    return Pick(filePath, title, "Halv equipment Files (*.XEQP)|*.xeqp|", "xeqp", false);
}

CString EFile::ResolvePath(CString filePath)
{
    if (filePath.IsEmpty() || !plat::FileExists(filePath))
        filePath = path;
    if (filePath.IsEmpty()) {
        IEqpGameLink* game = GetEqpGameLink();
        if ((theSettings.OptionsLow & kOptLocalEFile) && game && !game->GamePath().IsEmpty())
            filePath = SplitPath(game->GamePath(), 0) + "EQUIP.xeqp";
        else
            filePath = theSettings.EFileFolder + "EQUIP.xeqp";
    }
    return filePath;
}

BOOL EFile::Load(CString filePath, int16_t tag)
{
    if (!plat::FileExists(filePath)) {
        filePath = Pick(filePath, "Select E-File", kEFileFilter, "", true);
        if (filePath.IsEmpty())
            return FALSE;
    }
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(filePath, bytes)) {
        MsgCannotOpen(filePath);
        return FALSE;
    }

    // Everything is read into a new array first: a file that cannot be read leaves the e-file
    // (path, flags, entries) as it was.
    CByteReader in(bytes, filePath);
    bool xeqp = GetExtLower(filePath) == ".xeqp";
    unsigned fileVersion = 0;
    if (xeqp) {
        fileVersion = in.U16();
        if (in.ok() && fileVersion == 0) {
            MsgError("Read wrong version number from\n%s", filePath.GetString());
            return FALSE;
        }
    }
    Pg2EqpRecordReaderFn pg2 = GetPg2EqpRecordReader();
    if (!xeqp && !pg2) {
        MsgError("Cannot read [%s]\nonly .xeqp equipment files can be read here", filePath.GetString());
        return FALSE;
    }
    int n = in.U16();
    if (!in.ok()) {
        MsgError("Cannot read [%s]\n%s", filePath.GetString(), in.Error().GetString());
        return FALSE;
    }
    // The count is held against what the file holds before a record is allocated: a damaged
    // count must not ask for 65,535 records of a file of a few bytes.
    const size_t perRecord = xeqp ? static_cast<size_t>(EqpRecordSize(fileVersion)) : 1;
    if (static_cast<size_t>(n) * perRecord > in.Remaining()) {
        MsgError("Cannot read [%s]\nthe file holds fewer than its %d entries", filePath.GetString(), n);
        return FALSE;
    }
    std::unique_ptr<SEqp[]> array(new (std::nothrow) SEqp[static_cast<size_t>(n)]);
    if (!array)
        return FALSE;
    for (int i = 0; i < n; ++i) {
        BOOL ok = xeqp ? ReadEqpRecord(&in, array[i], fileVersion) : pg2(in, array[i]);
        if (!ok || !in.ok()) {
            MsgError("Cannot read [%s]\nthe file ends inside entry %d of %d (%s)", filePath.GetString(), i, n,
                     in.Error().GetString());
            return FALSE;
        }
        array[i].LinkCode = tag;
    }
    // A first icon name starting with the digit 0 is the game's placeholder: shown as TBD.
    if (n > 0 && array[0].DefIcon[0] == '0')
        std::memcpy(array[0].DefIcon, "TBD", 3);
    if (xeqp && fileVersion >= 6)
        ReadEqpAttachFile(filePath, fileVersion, n, array.get());

    // The side files take the name upper-cased, as the game writes them.
    CString upper = SplitPath(filePath, 1);
    upper.MakeUpper();
    CString sideBase = SplitPath(filePath, 0) + upper;
    CString names = sideBase + ".txt";
    if (!ReadNameLines(names, array.get(), n, NameField)) {
        CString chosen = Pick(names, "Select text file", "TXT Files |*.txt|", "txt", true);
        if (!chosen.IsEmpty()) {
            names = chosen;
            ReadNameLines(names, array.get(), n, NameField);
        }
    }
    ReadNameLines(sideBase + ".txt2", array.get(), n, CustomNameField);

    ReplaceEntries(array.release(), n);
    path = filePath;
    loaded = 1;
    modified = 0;
    neverWritten = 0;
    version = static_cast<uint16_t>(fileVersion);
    namesPath = names;
    customNameCount = 0;
    return TRUE;
}

CString EFile::SaveTarget(const CString& filePath)
{
    if (filePath.IsEmpty())
        return theSettings.EFileFolder + "EQUIP.xeqp";
    // The game's names are lower case; the folder is kept as it is spelled, which on a
    // case-sensitive file system is the folder that exists.
    CString name = SplitPath(filePath, 1);
    // "EQUIP" is the spelling this rule itself gives EQUIP97: kept, so that the rule applied to
    // its own result names the same file.
    const bool gameSpelling = name == "EQUIP";
    name.MakeLower();
    if (name == "equip97" || gameSpelling)
        return SplitPath(filePath, 0) + "EQUIP.xeqp";
    return SplitPath(filePath, 0) + name + ".xeqp";
}

BOOL EFile::Save(CString filePath)
{
    if (filePath.IsEmpty())
        filePath = path;
    // A file never named goes to the folder's own e-file name.
    if (filePath.IsEmpty())
        filePath = SaveTarget(filePath);
    // Only a name of the kind: the game's name for it (SaveTarget, lower case, EQUIP97 as EQUIP)
    // is decided and asked about before; applied to such a name it names the same file on the
    // case-matching game folder.
    if (!plat::HasKindExtension(filePath, "xeqp")) {
        MsgError("Equipment files are written as .xeqp files:\n%s", filePath.GetString());
        return FALSE;
    }
    filePath = SaveTarget(filePath);
    CString base = SplitPath(filePath, 4);

    // The files of the set are written to temporaries first and put in place together: a
    // failure at any of them leaves every old file of the set as it was.
    CByteWriter eqp;
    WriteEqpFileVersion(&eqp);
    eqp.U16(count);
    for (int i = 0; entries && i < count; ++i)
        WriteEqpRecord(&eqp, entries[i]);

    plat::CAtomicFile xeqpFile, xeqaFile, namesFile, customFile;
    if (!xeqpFile.Open(filePath, "wb") ||
        std::fwrite(eqp.Data().data(), 1, eqp.Size(), xeqpFile.fp()) != eqp.Size()) {
        MsgErrorCreating(filePath);
        return FALSE;
    }
    CString xeqaPath = base + ".xeqa";
    std::vector<uint8_t> attach = EqpAttachBytes(count, entries);
    if (!xeqaFile.Open(xeqaPath, "wb") ||
        std::fwrite(attach.data(), 1, attach.size(), xeqaFile.fp()) != attach.size()) {
        MsgErrorCreating(xeqaPath);
        return FALSE;
    }
    CString txtPath = base + ".txt";
    if (!namesFile.Open(txtPath, "wt")) {
        MsgErrorCreating(txtPath);
        return FALSE;
    }
    int customs = 0;
    for (int i = 0; entries && i < count; ++i) {
        std::fprintf(namesFile.fp(), "%s\n", entries[i].Denomination);
        if (entries[i].CustomName[0])
            ++customs;
    }
    CString txt2Path = base + ".txt2";
    if (customs > 0) {
        if (!customFile.Open(txt2Path, "wt")) {
            MsgErrorCreating(txt2Path);
            return FALSE;
        }
        for (int i = 0; i < count; ++i)
            std::fprintf(customFile.fp(), "%s\n", entries[i].CustomName);
    }

    CString failed;
    if (!plat::CommitAll({&xeqpFile, &xeqaFile, &namesFile, customs > 0 ? &customFile : nullptr}, &failed)) {
        MsgErrorCreating(failed);
        return FALSE;
    }

    path = filePath;
    modified = 0;
    neverWritten = 0;
    namesPath = txtPath;
    customNameCount = customs;
    if (customs == 0 && plat::FileExists(txt2Path)) {
        if (MsgYesNo("There are no Custom text\nDo you want to remove %s\n",
                     SplitPath(txt2Path, 3).GetString()))
            plat::DeleteFile(txt2Path);
    }
    return TRUE;
}
