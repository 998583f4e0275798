#pragma once
// Opening a file or address with the desktop, with word of an opener that fails later.
#include <functional>

namespace plat {

// As ShellOpen (FileSys.h): false only when the opener (xdg-open) could not be started. An
// opener that starts and then fails (no program for the file's type, say) calls onFailed, from
// another thread, with its exit status.
bool ShellOpenWatched(const char* target, std::function<void(int status)> onFailed);

} // namespace plat
