#pragma once
// The program's command ids run up to 0xFFFF; the toolkit accepts menu and tool ids only below
// 0x7FFF. Small ids pass unchanged; the others get an id of a reserved block, the same one for
// the life of the program.
#include "platform/base/WinTypes.h"

namespace plat {

int WxIdFromCommand(UINT command);
// The command of a toolkit id (the id itself when it was never mapped).
UINT CommandFromWxId(int wxId);

} // namespace plat
