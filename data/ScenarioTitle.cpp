#include "data/ScenarioTitle.h"

#include "core/CSet.h"
#include "core/Paths.h"
#include "data/CGame.h"
#include "map/MapId.h"
#include "map/SHex.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int kMaxTitle = 254;

// The first line of a text file as the game's text mode reads it (CR LF is one line end),
// at most 254 characters, without its line end. A last line without one keeps its last letter.
CString FirstLineOf(const CString& file)
{
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(file, bytes))
        return CString();
    std::string line;
    for (size_t i = 0; i < bytes.size() && line.size() < static_cast<size_t>(kMaxTitle); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            break;
        line.push_back(static_cast<char>(bytes[i]));
    }
    return CString(line.c_str());
}

// The names section's title of an .xscn reader: 0 when there is a names section (title set,
// possibly empty), -1 when the file has none or ends before it.
int NamesSectionTitle(CByteReader& in, CString& title)
{
    title.Empty();
    SkipXscnHeader(in);
    SkipXscnMapSection(in);
    SkipXscnUnitSection(in, nullptr);
    if (!in.ok() || in.Remaining() < 8)
        return -1;
    const uint16_t version = ReadFileTag(in, 8, "<N:");
    if (version == 65535)
        return -1;
    uint16_t length = in.U16();
    // The first names section (version 0) stores a count before the title's length.
    if (length != 0 && version == 0)
        length = in.U16();
    if (!in.ok() || length == 0)
        return 0;
    // A title cut short by the end of the file keeps what is there.
    const size_t n = std::min<size_t>({length, in.Remaining(), static_cast<size_t>(kMaxTitle)});
    const uint8_t* p = in.Peek(n);
    if (p)
        title = CString(reinterpret_cast<const char*>(p), static_cast<int>(n));
    in.Skip(std::min<size_t>(length, in.Remaining()));
    return 0;
}

} // namespace

CString ReadScenarioTitle(const CString& name, const CString& folderIn)
{
    // A path with its own folder is read beside itself; a bare name only as a plain file name
    // of the folder given, never as the plain name at the end of a longer one ("sub\x").
    CString folder = folderIn;
    const CString own = SplitPath(name, 0);
    if (folder.IsEmpty()) {
        folder = own;
        if (folder.IsEmpty())
            folder = theSettings.GetScenarioFolder(TRUE);
    } else if (!own.IsEmpty() && own != folder)
        return CString();
    const CString base = own.IsEmpty() ? StoredBaseName(name) : SplitPath(name, 1);
    if (base.IsEmpty())
        return CString();
    if (GetExtLower(name) == ".xscn") {
        std::vector<uint8_t> bytes;
        const CString file = folder + base + ".xscn";
        if (!plat::ReadWholeFile(file, bytes))
            return CString();
        CByteReader in(bytes, file);
        CString title;
        if (NamesSectionTitle(in, title) == 0)
            return title;
    }
    return FirstLineOf(folder + base + ".txt");
}

CString ReadXscnTitleFromFile(CByteReader& in)
{
    CString title;
    NamesSectionTitle(in, title);
    return title;
}

CString ReadXscnTitleFromFile(FILE* fp)
{
    if (!fp)
        return CString();
    const long at = std::ftell(fp);
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    std::rewind(fp);
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, fp)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::clearerr(fp);
    if (at >= 0)
        std::fseek(fp, at, SEEK_SET);
    CByteReader in(bytes);
    return ReadXscnTitleFromFile(in);
}
