/*
 * Formats the program's version and caption texts from the header's constants.
 */
#include "AppVersion.h"

CString AppVersionLine()
{
    return FormatString("Version %s %s", kAppVersion, kAppBuildDate);
}

CString AppAboutCaption()
{
    return FormatString("About %s for Halvard.", kAppName);
}
