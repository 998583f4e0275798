/*
 * Numbers large commands in the order they are first asked for and keeps two maps in step, so that
 * each mapped id leads back to its command.
 */
#include "CmdIds.h"

#include <map>

namespace plat {
namespace {

// Ids below this pass unchanged; the mapped block lies above it and below 0x7FFF.
constexpr UINT kPassBelow = 28000;
constexpr int kFirstMapped = 28000;
constexpr int kLastMapped = 0x7FFE;

std::map<UINT, int>& Forward()
{
    static std::map<UINT, int> m;
    return m;
}
std::map<int, UINT>& Backward()
{
    static std::map<int, UINT> m;
    return m;
}

} // namespace

int WxIdFromCommand(UINT command)
{
    if (command < kPassBelow)
        return static_cast<int>(command);
    auto it = Forward().find(command);
    if (it != Forward().end())
        return it->second;
    // Nothing is ever erased, so the size gives the next free id: 28000 first, then 28001. The
    // block holds 4767 ids; after that new commands get -1.
    int id = kFirstMapped + static_cast<int>(Forward().size());
    if (id > kLastMapped)
        return -1;
    Forward()[command] = id;
    Backward()[id] = command;
    return id;
}

UINT CommandFromWxId(int wxId)
{
    auto it = Backward().find(wxId);
    return it != Backward().end() ? it->second : static_cast<UINT>(wxId);
}

} // namespace plat
