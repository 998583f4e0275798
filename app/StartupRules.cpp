#include "StartupRules.h"

#include "core/CSet.h"
#include "platform/base/FileSys.h"

#include <filesystem>
#include <system_error>

EStartupOpen StartupOpenAction(bool commandLineOpen, WORD optionsLow, const CString& lastOpen)
{
    if (commandLineOpen)
        return EStartupOpen::CommandLineFile;
    if ((optionsLow & kOptAutoOpenLast) && !lastOpen.IsEmpty())
        return EStartupOpen::LastOpen;
    if (optionsLow & kOptAutoRefresh)
        return EStartupOpen::PostRescan;
    return EStartupOpen::Nothing;
}

CString ScreenSizeWarning(const CRect& workArea)
{
    int w = workArea.Width();
    int h = workArea.Height();
    if (w >= kAppWindowWidth && h >= kAppWindowHeight)
        return CString();
    return FormatString(
        "  Warning ... \n  Screen size   : (%d x %d) is lower than\n  Tesselkit win size: (%d x %d)\n"
        "  ... may I suggest to increase screen size ?\n",
        w, h, kAppWindowWidth, kAppWindowHeight);
}

SCommandLine ParseProgramCommandLine(int argc, const char* const* argv)
{
    SCommandLine cl;
    for (int i = 1; i < argc; ++i) {
        if (!argv[i] || argv[i][0] == '\0' || argv[i][0] == '-')
            continue;
        cl.openFile = true;
        // A name typed in a terminal is relative to the folder the program was started in;
        // everything after start-up (the e-file folder taken from it, "Last Open", the writers)
        // needs the whole path, so it is made whole here, before the working folder means
        // nothing any more.
        std::filesystem::path name(argv[i]);
        if (name.is_relative()) {
            std::error_code ec;
            const std::filesystem::path whole = std::filesystem::absolute(name, ec);
            if (!ec)
                name = whole.lexically_normal();
        }
        cl.fileName = plat::FromOsPath(name.string()); // UTF-8 from the desktop
        break;
    }
    return cl;
}
