/*
 * Turns file names into map ids and numbers, and screens names stored in data files. The number
 * and the picture name both come from MapIdFromFileName, so they agree on the id. The stored-name
 * functions test the whole name before cutting or joining it.
 */
#include "map/MapId.h"

#include "core/Paths.h"
#include "core/TextFormat.h"
#include "platform/base/FileSys.h"

#include <cstring>

CString MapIdFromFileName(const CString& path)
{
    if (path.IsEmpty())
        return CString();
    CString t = SplitPath(path, 1);
    t.MakeLower();
    if (HasDigit(t) && t.Left(3) == "map") {
        const CString rest = t.Mid(3);
        // map0100 leaves 0100 and gives 01; map12 leaves only two characters, so its id is empty.
        return rest.GetLength() > 2 ? rest.Left(rest.GetLength() - 2) : CString();
    }
    return t;
}

CString MapIdFromPath(const char* path)
{
    return MapIdFromFileName(CString(path));
}

int HasDigit(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] >= '0' && text[i] <= '9')
            return 1;
    return 0;
}

int IsAllDigits(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return 0;
    return 1;
}

uint16_t GetMapNumber(const CString& path)
{
    if (!HasDigit(path))
        return 0xFFFF;
    const CString id = MapIdFromFileName(path);
    if (!IsAllDigits(id))
        return 0xFFFF;
    unsigned long n = 0;
    for (int i = 0; i < id.GetLength(); ++i) {
        n = n * 10 + static_cast<unsigned long>(id[i] - '0');
        // Tested after each digit, so n is below 65535 before every multiplication and cannot
        // overflow; 65535 itself is refused because it means no number.
        if (n >= 0xFFFF)
            return 0xFFFF;
    }
    return static_cast<uint16_t>(n);
}

CString MapIdToPictureName(const CString& path, char* name20)
{
    const CString id = MapIdFromFileName(path);
    if (name20) {
        std::memset(name20, 0, 20);
        // Stopping at 19 leaves the last zeroed byte as terminator; the returned id stays uncut.
        std::strncpy(name20, id.GetString(), 19);
    }
    return id;
}

CString PlainStoredName(const CString& stored)
{
    return plat::IsPlainFileName(stored) ? stored : CString();
}

CString StoredBaseName(const CString& stored)
{
    return plat::IsPlainFileName(stored) ? SplitPath(stored, 1) : CString();
}

CString StoredNamePath(const CString& folder, const CString& stored, const char* ext)
{
    const CString base = StoredBaseName(stored);
    // Otherwise a refused name would be joined as a bare extension.
    if (base.IsEmpty())
        return CString();
    return plat::JoinDataName(folder, base + ext);
}

CString NotPlainNameText(const CString& stored)
{
    return FormatStr("%s is not a plain file name: it names no file here", stored.GetString());
}
