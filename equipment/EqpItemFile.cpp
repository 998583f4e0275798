#include "equipment/EqpItemFile.h"

#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/SEqp.h"
#include "equipment/EqpEntryZero.h"
#include "equipment/EqpMover.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Clipboard.h"
#include "platform/base/FileSys.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

UINT g_format = 0;

SEqp* Entry(EFile& efile, int code)
{
    if (!efile.HasEntries() || code < 0 || code >= efile.count)
        return nullptr;
    return &efile.entries[code];
}

// The entry a paste or restore writes: never entry 0, the file's description (refused with a
// message, as invalidating and deleting it are).
SEqp* WritableEntry(EFile& efile, int code)
{
    SEqp* e = Entry(efile, code);
    CString refusal;
    if (e && EqpRefusesEntry0(code, EEqpEntry0Use::Replace, &refusal)) {
        MsgNoticeStr(refusal);
        return nullptr;
    }
    return e;
}

// An item's working words (252-255: usage counter and link tag) belong to the slot it sits in,
// and a paste or restore never takes them from the block (the target slot keeps its own). The
// block of an item leaving its e-file carries there instead the base year its year bytes count
// from and that year's complement as a check, so an item taken into an e-file of another base
// year keeps its calendar dates, on the clipboard as in an .EQX file. A block without the pair
// (an older .EQX file, a record copied as it lies) counts from the target's base year.
constexpr size_t kBaseYearAt = offsetof(SEqp, UsedCount);
constexpr size_t kBaseYearCheckAt = offsetof(SEqp, LinkCode);

std::vector<uint8_t> LeavingBlock(const EFile& efile, const SEqp& e)
{
    std::vector<uint8_t> block = EqpBlock(e);
    const uint16_t year = static_cast<uint16_t>(EqpBaseYearOf(efile));
    const uint16_t check = static_cast<uint16_t>(~year);
    std::memcpy(block.data() + kBaseYearAt, &year, sizeof year);
    std::memcpy(block.data() + kBaseYearCheckAt, &check, sizeof check);
    return block;
}

// The base year a block's dates count from, -1 when it names none.
int BlockBaseYear(const std::vector<uint8_t>& block)
{
    uint16_t year = 0, check = 0;
    std::memcpy(&year, block.data() + kBaseYearAt, sizeof year);
    std::memcpy(&check, block.data() + kBaseYearCheckAt, sizeof check);
    return static_cast<uint16_t>(~year) == check ? year : -1;
}

} // namespace

UINT RegisterEqpClipboardFormat()
{
    if (!g_format)
        g_format = plat::Clipboard().RegisterFormat(kEqpClipboardFormat);
    return g_format;
}

CString EqxFileName(const CString& folder, int code, const char* name)
{
    CString shortName;
    const char* p = name;
    while (*p == ' ')
        ++p;
    for (; *p; ++p)
        if (*p != '/' && *p != '.' && *p != ',' && *p != '\\')
            shortName += *p;
    return FormatStr("%s[%04d]%s.EQX", folder.GetString(), code, shortName.Left(24).GetString());
}

std::vector<uint8_t> EqpBlock(const SEqp& e)
{
    return std::vector<uint8_t>(e.Bytes(), e.Bytes() + sizeof(SEqp));
}

CString CheckEqpBlock(const std::vector<uint8_t>& block)
{
    if (block.size() != sizeof(SEqp))
        return FormatStr("This is no equipment item: %d bytes instead of %d.", static_cast<int>(block.size()),
                         static_cast<int>(sizeof(SEqp)));
    SEqp e;
    std::memcpy(static_cast<void*>(&e), block.data(), sizeof e);
    // A class without a name in the class table is kept, as the load keeps it: an item the
    // program copied or saved comes back.
    if (!std::memchr(e.Denomination, 0, sizeof e.Denomination) ||
        !std::memchr(e.CustomName, 0, sizeof e.CustomName))
        return "This is no equipment item: its name has no end.";
    return CString();
}

BOOL PutEqpBlock(EFile& efile, int code, const std::vector<uint8_t>& block)
{
    SEqp* e = WritableEntry(efile, code);
    if (!e || !CheckEqpBlock(block).IsEmpty())
        return FALSE;
    SEqp item;
    std::memcpy(static_cast<void*>(&item), block.data(), sizeof item);
    if (const int from = BlockBaseYear(block); from >= 0)
        ShiftEqpYears(item, from, EqpBaseYearOf(efile));
    PutEqpInSlot(*e, item);
    return TRUE;
}

BOOL CopyEqpToClipboard(EFile& efile, int code)
{
    SEqp* e = Entry(efile, code);
    if (!e)
        return FALSE;
    const UINT format = RegisterEqpClipboardFormat();
    plat::IClipboard& cb = plat::Clipboard();
    if (!cb.Open()) {
        MsgNotice("Cannot open the Clipboard");
        return FALSE;
    }
    BOOL ok = FALSE;
    if (!cb.Empty())
        MsgNotice("Cannot empty the Clipboard");
    else if (!cb.SetData(format, LeavingBlock(efile, *e)))
        MsgError("Unable to set Clipboard data\nError code:%d", cb.LastError());
    else
        ok = TRUE;
    cb.Close();
    return ok;
}

BOOL HasEqpOnClipboard()
{
    if (!g_format)
        return FALSE;
    plat::IClipboard& cb = plat::Clipboard();
    if (!cb.Open())
        return FALSE;
    std::vector<uint8_t> block;
    const bool has = cb.GetData(g_format, block);
    cb.Close();
    return has ? TRUE : FALSE;
}

namespace {

// The clipboard item, or FALSE after the message.
BOOL ReadClipboardItem(std::vector<uint8_t>& block)
{
    if (!g_format)
        return FALSE;
    plat::IClipboard& cb = plat::Clipboard();
    if (!cb.Open()) {
        MsgNotice("Cannot open the Clipboard");
        return FALSE;
    }
    const bool got = cb.GetData(g_format, block);
    cb.Close();
    if (!got) {
        MsgNotice("Cannot read the Clipboard");
        return FALSE;
    }
    const CString bad = CheckEqpBlock(block);
    if (!bad.IsEmpty()) {
        MsgNoticeStr(bad);
        return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL PasteEqpFromClipboard(EFile& efile, int code)
{
    std::vector<uint8_t> block;
    if (!Entry(efile, code) || !HasEqpOnClipboard() || !WritableEntry(efile, code) || !ReadClipboardItem(block))
        return FALSE;
    return PutEqpBlock(efile, code, block);
}

BOOL HasEqpNameOnClipboard()
{
    if (HasEqpOnClipboard())
        return TRUE;
    plat::IClipboard& cb = plat::Clipboard();
    if (!cb.Open())
        return FALSE;
    std::vector<uint8_t> text;
    const bool has = cb.GetData(plat::kClipboardText, text);
    cb.Close();
    return has ? TRUE : FALSE;
}

BOOL PasteEqpNameFromClipboard(EFile& efile, int code)
{
    SEqp* e = WritableEntry(efile, code);
    if (!e)
        return FALSE;
    char name[sizeof e->Denomination] = {};
    if (HasEqpOnClipboard()) {
        // An item's name wins over text held beside it.
        std::vector<uint8_t> block;
        if (!ReadClipboardItem(block))
            return FALSE;
        std::memcpy(name, block.data(), strnlen(reinterpret_cast<const char*>(block.data()), sizeof name));
    } else {
        plat::IClipboard& cb = plat::Clipboard();
        if (!cb.Open())
            return FALSE;
        std::vector<uint8_t> text;
        const bool got = cb.GetData(plat::kClipboardText, text);
        cb.Close();
        if (!got)
            return FALSE;
        // One line of text at most 127 characters, so the name stays terminated; empty text
        // clears the name.
        size_t n = 0;
        while (n < text.size() && n < sizeof name - 1 && text[n] != 0 && text[n] != '\r' && text[n] != '\n')
            ++n;
        if (n)
            std::memcpy(name, text.data(), n);
    }
    if (std::memcmp(name, e->Denomination, sizeof name) == 0)
        return FALSE;
    std::memcpy(e->Denomination, name, sizeof name);
    efile.CountNameChars();
    return TRUE;
}

BOOL SaveEqxFile(EFile& efile, int code, const CString& path)
{
    SEqp* e = Entry(efile, code);
    if (!e)
        return FALSE;
    const std::vector<uint8_t> block = LeavingBlock(efile, *e);
    if (!plat::WriteWholeFile(path.GetString(), block.data(), block.size())) {
        MsgErrorCreating(path);
        return FALSE;
    }
    return TRUE;
}

BOOL RestoreEqxFile(EFile& efile, int code, const CString& path)
{
    if (!WritableEntry(efile, code))
        return FALSE;
    FILE* fp = plat::FOpen(path.GetString(), "rb");
    if (!fp) {
        MsgCannotOpen(path);
        return FALSE;
    }
    // One byte more than a record tells a longer file from a whole one.
    std::vector<uint8_t> block(sizeof(SEqp) + 1);
    const size_t n = std::fread(block.data(), 1, block.size(), fp);
    std::fclose(fp);
    block.resize(n);
    const CString bad = CheckEqpBlock(block);
    if (!bad.IsEmpty()) {
        MsgNoticeStr(FormatStr("[%s]\n", path.GetString()) + bad);
        return FALSE;
    }
    if (!PutEqpBlock(efile, code, block))
        return FALSE;
    efile.CountNameChars();
    return TRUE;
}
