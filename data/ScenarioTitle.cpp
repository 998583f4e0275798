#include "data/ScenarioTitle.h"

#include "core/CSet.h"
#include "core/Paths.h"
#include "data/CGame.h"
#include "map/SHex.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int kMaxTitle = 254;

// The first line of a text file as the game's text mode reads it (CR LF is one line end),
// at most 254 characters, less its last character: the line end, or the last letter of a
// file whose only line has none.
CString FirstLineOf(const CString& file)
{
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(file, bytes))
        return CString();
    std::string line;
    for (size_t i = 0; i < bytes.size() && line.size() < static_cast<size_t>(kMaxTitle); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        line.push_back(static_cast<char>(bytes[i]));
        if (bytes[i] == '\n')
            break;
    }
    if (!line.empty())
        line.pop_back();
    return CString(line.c_str());
}

} // namespace

CString ReadScenarioTitle(const CString& name, const CString& folderIn)
{
    CString folder = folderIn;
    if (folder.IsEmpty()) {
        folder = SplitPath(name, 0);
        if (folder.IsEmpty())
            folder = theSettings.GetScenarioFolder(TRUE);
    }
    const CString base = SplitPath(name, 1);
    if (GetExtLower(name) == ".xscn") {
        std::vector<uint8_t> bytes;
        const CString file = folder + base + ".xscn";
        if (!plat::ReadWholeFile(file, bytes))
            return CString();
        CByteReader in(bytes, file);
        SkipXscnHeader(in);
        SkipXscnMapSection(in);
        SkipXscnUnitSection(in, nullptr);
        if (in.ok() && in.Remaining() >= 8) {
            const uint16_t version = ReadFileTag(in, 8, "<N:");
            if (version != 65535) {
                uint16_t length = in.U16();
                if (length != 0 && version == 0)
                    length = in.U16();
                if (!in.ok() || length == 0)
                    return CString();
                // A title cut short by the end of the file keeps what is there.
                const size_t n = std::min<size_t>({length, in.Remaining(), static_cast<size_t>(kMaxTitle)});
                const uint8_t* p = in.Peek(n);
                return p ? CString(reinterpret_cast<const char*>(p), static_cast<int>(n)) : CString();
            }
        }
    }
    return FirstLineOf(folder + base + ".txt");
}
