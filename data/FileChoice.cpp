/*
 * Keeps an ordered list of choices with one current index and moves it to and from .xsch files.
 * Load parses the whole file into a temporary list and appends it to choices only once the last
 * record has been read; Save writes the first count entries in the same field order. Adding and
 * deleting change the list and current but not count, so UpdateCount must run before count is
 * relied on, as Load and Save do.
 */
#include "data/FileChoice.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstring>

void SChoice::Clear()
{
    inUse = flag = hideIfPlayed = spare = 0;
    slot = 0;
    column = row = prestige = 0;
    std::memset(title, 0, sizeof title);
    std::memset(textA, 0, sizeof textA);
    std::memset(textB, 0, sizeof textB);
    textLength = 0;
    text.Empty();
}

ScenChoice::ScenChoice() = default;

// The file stores the count in 16 bits, so a longer list is capped at 65535 and Save writes only
// that many records.
uint16_t ScenChoice::UpdateCount()
{
    count = static_cast<uint16_t>(std::min<size_t>(choices.size(), 0xFFFF));
    return count;
}

BOOL ScenChoice::GetChoice(int index, SChoice& out, BOOL select)
{
    // A choice added since the last UpdateCount is not found: with count 3, index 3 fails even
    // when the list holds 4. The size test covers the opposite case, a count still too high after
    // a deletion.
    if (index < 0 || index >= count || index >= static_cast<int>(choices.size()))
        return FALSE;
    out.Assign(choices[static_cast<size_t>(index)]);
    if (select)
        current = static_cast<int16_t>(index);
    return TRUE;
}

int ScenChoice::AddChoice(const SChoice& choice)
{
    choices.push_back(choice);
    current = static_cast<int16_t>(choices.size() - 1);
    return current;
}

void ScenChoice::DeleteChoice(int index)
{
    if (index < 0 || index >= static_cast<int>(choices.size()))
        return;
    // Later choices move down one place. Deleting from a list of 3 leaves current at 2, just past
    // the valid 0 and 1, so GetCurrentChoice answers FALSE.
    choices.erase(choices.begin() + index);
    // No choice is selected until one is selected again.
    current = static_cast<int16_t>(choices.size());
}

BOOL ScenChoice::GetCurrentChoice(SChoice& out) const
{
    if (current < 0 || current >= static_cast<int>(choices.size()))
        return FALSE;
    out.Assign(choices[static_cast<size_t>(current)]);
    return TRUE;
}

void ScenChoice::SetCurrentChoice(const SChoice& choice)
{
    if (current < 0 || current >= static_cast<int>(choices.size()))
        return;
    choices[static_cast<size_t>(current)].Assign(choice);
}

bool ReadChoice(CByteReader& in, SChoice& c)
{
    c.Clear();
    c.inUse = in.U8();
    c.flag = in.U8();
    c.hideIfPlayed = in.U8();
    c.spare = in.U8();
    c.slot = in.U16();
    c.column = in.I16();
    c.row = in.I16();
    c.prestige = in.I16();
    in.Bytes(c.title, sizeof c.title);
    in.Bytes(c.textA, sizeof c.textA);
    in.Bytes(c.textB, sizeof c.textB);
    c.textLength = in.U16();
    if (c.textLength > 0) {
        const uint8_t* p = in.Peek(c.textLength);
        if (p)
            c.text = CString(reinterpret_cast<const char*>(p), c.textLength);
        in.Skip(c.textLength);
    }
    // A title that fills all 64 bytes loses its last one so that it can be read as a C string;
    // textA and textB get no such terminator.
    c.title[sizeof c.title - 1] = 0;
    return in.ok();
}

void WriteChoice(CByteWriter& out, const SChoice& c)
{
    // The length is taken from the text itself, not from textLength, which an edit of the text may
    // have left behind.
    const uint16_t n = static_cast<uint16_t>(std::min(c.text.GetLength(), 0xFFFF));
    out.U8(c.inUse);
    out.U8(c.flag);
    out.U8(c.hideIfPlayed);
    out.U8(c.spare);
    out.U16(c.slot);
    out.I16(c.column);
    out.I16(c.row);
    out.I16(c.prestige);
    out.Bytes(c.title, sizeof c.title);
    out.Bytes(c.textA, sizeof c.textA);
    out.Bytes(c.textB, sizeof c.textB);
    out.U16(n);
    out.Bytes(c.text.GetString(), n);
}

BOOL FileChoice::AskPath(BOOL forSave)
{
    plat::FilePickRequest req;
    req.path = path.IsEmpty() ? theSettings.GetScenarioFolder(TRUE) + "*.xsch" : path;
    req.title = "Select scenario choice file (xsch)";
    req.filter = "Choice files (xsch)|*.xsch|";
    req.defExt = "xsch";
    req.open = !forSave;
    if (forSave)
        req.finalName = [](const CString& chosen) { return plat::WithKindExtension(chosen, "xsch"); };
    const CString answer = plat::UiHost().PickFile(req);
    if (answer.IsEmpty())
        return FALSE;
    path = answer;
    return TRUE;
}

BOOL FileChoice::Load(CString filePath)
{
    if (filePath.IsEmpty())
        filePath = path;
    if (!plat::FileExists(filePath.GetString()))
        return FALSE;
    // From here on a refusal leaves loaded at 0, while the choices already held stay. A missing
    // file returned earlier and left loaded as it was.
    loaded = 0;
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(filePath.GetString(), bytes))
        return FALSE;
    CByteReader in(bytes, filePath);
    if (in.U16() == 0 || !in.ok()) {
        MsgNotice("Invalid choice scenario:\n%s\nCannot continue ... \n", filePath.GetString());
        return FALSE;
    }
    const uint16_t n = in.U16();
    if (n == 0) {
        MsgNotice("Invalid choice scenario:\n%s\nNo choices defined, aborting ... \n", filePath.GetString());
        return FALSE;
    }
    char pic[20] = {};
    in.Bytes(pic, sizeof pic);
    std::vector<SChoice> read(n);
    for (uint16_t i = 0; i < n; ++i) {
        if (!ReadChoice(in, read[i])) {
            // A cut file would give cleared or half-read choices: it is refused whole.
            MsgNotice("Invalid choice scenario:\n%s\nThe file ends inside choice %d of %d ... \n",
                      filePath.GetString(), i + 1, n);
            return FALSE;
        }
    }
    count = n;
    std::memcpy(picture, pic, sizeof picture);
    // AddChoice moves current along, so it ends on the last choice read. Loading 3 choices into a
    // list of 2 gives count 5 and current 4.
    for (const SChoice& c : read)
        AddChoice(c);
    UpdateCount();
    loaded = 1;
    return TRUE;
}

BOOL FileChoice::Save(CString filePath, BOOL ask)
{
    if (ask) {
        if (!AskPath(TRUE))
            return FALSE;
        filePath = path;
    }
    if (filePath.IsEmpty())
        filePath = path;
    // Written under the name given, or not at all.
    const CString target = filePath;
    if (!plat::HasKindExtension(target, "xsch")) {
        MsgError("Choice files are written as .xsch files:\n%s", target.GetString());
        return FALSE;
    }
    // The count in the header must match the records that follow, so it is refreshed first. Two
    // choices without text give 2 + 2 + 20 + 2 * 118 = 260 bytes.
    UpdateCount();
    CByteWriter out;
    out.U16(1);
    out.U16(count);
    out.Bytes(picture, sizeof picture);
    for (size_t i = 0; i < count; ++i)
        WriteChoice(out, choices[i]);
    if (!plat::WriteWholeFile(target.GetString(), out.Data())) {
        MsgErrorCreating(target);
        return FALSE;
    }
    // Cleared only after the write succeeded, so a failed save does not drop the modified mark.
    SetModified(0);
    return TRUE;
}
