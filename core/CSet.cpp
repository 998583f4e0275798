/*
 * Sets the start values of the global settings and builds the paths of game files from its
 * folders. It also converts a flat name list into blocks per nation and shows text files. The
 * viewer and the nation texts are function pointers installed from outside; until then text files
 * go to the shell and the conversion returns FALSE.
 */
#include "core/CSet.h"

#include "core/CAppState.h"
#include "core/Paths.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <cstring>
#include <utility>

CSet theSettings;

namespace {
TextViewerFn g_textViewer = nullptr;
NationCountFn g_nationCount = nullptr;
NationNameFn g_nationName = nullptr;

// A name inside a folder: folder strings end with their separator.
CString InFolder(const CString& folder, const char* name)
{
    return WithTrailingSep(folder) + name;
}
} // namespace

CSet::CSet()
{
    // Masks bits rather than assigning the word, so the remaining bits keep their initial values.
    OptionsLow &= static_cast<WORD>(~(kOptForceAux | kOptAutoOpenLast | kOptExternalEditor | 0x0040));
    SetScrollStep(7);
    OptionsHigh |= kOptHiScrollTaskBar | kOptHiLockEquip;
    Options2 |= kOpt2CustomRes;
    Options2 &= ~static_cast<DWORD>(0x0002 | 0x0004 | 0x0008 | 0x0010);
    NameErrorCount = 0;
    BaseYear = 1900;
    RunFlags &= static_cast<WORD>(~0x0003);
    OptionsHigh |= kOptHiHideStrength0;
    InitDefaultMoveCosts(*this);
}

// The wipe has to come first, since the scroll step and the flags set below live in the same
// words. The result differs from a new object: kOpt2CustomRes, set by the constructor, ends up
// off.
void CSet::SetDefaults()
{
    SetOptions(0);
    Options2 = 0;
    OptionsLow |= kOptSelFilter;
    SetScrollStep(7);
    OptionsLow |= kOptMaxiMap;
    OptionsHigh |= kOptHiLastSavegameType | kOptHiLockEquip;
    OptionsHigh &= static_cast<WORD>(~kOptHiCheckWrongDates);
    Options2 |= kOpt2SyncMapUnitsFilter;
    RunFlags &= static_cast<WORD>(~kRunNoTimerScroll);
}

// The name is joined without adding a separator, so EFileFolder must end with one. For "/g/e/",
// GetScenarioFolder(TRUE) gives "/g/e/SCENARIO/" and FALSE gives "SCENARIO/".
#define TK_EFILE_GETTER(fn, name)                                                                            \
    CString CSet::fn(BOOL full) const                                                                        \
    {                                                                                                        \
        return full ? EFileFolder + name : CString(name);                                                    \
    }
TK_EFILE_GETTER(GetScenarioFolder, "SCENARIO/")
TK_EFILE_GETTER(GetUserScenFolder, "USERSCEN/")
TK_EFILE_GETTER(GetSaveFolder, "SAVE/")
TK_EFILE_GETTER(GetPanzer2DatPath, "PANZER2.DAT")
TK_EFILE_GETTER(GetEquipXeqpPath, "EQUIP.xeqp")
TK_EFILE_GETTER(GetEquip97Path, "EQUIP97.eqp")
TK_EFILE_GETTER(GetGui97Path, "GUI97.txt")
TK_EFILE_GETTER(GetMiscTxtPath, "MISC.txt")
TK_EFILE_GETTER(GetFrontsTxtPath, "Fronts.txt")
TK_EFILE_GETTER(GetNationsTxtPath, "Nations.txt")
#undef TK_EFILE_GETTER

CString CSet::GetMapFolder() const
{
    return InFolder(GameFolder, "MAP/");
}

CString CSet::GetMapxFolder() const
{
    // Falls back to the game's MAP folder while nothing is stored.
    return SplitPath(theAppState.GetProfileString("Settings", "Mapx folder", GetMapFolder()), 0);
}

void CSet::SetMapxFolder(CString path)
{
    theAppState.WriteProfileString("Settings", "Mapx folder", SplitPath(path, 0));
}

CString PathWithTxtExt(CString path)
{
    return FormatString("%s.TXT", SplitPath(path, 4).GetString());
}

void InstallNationTexts(NationCountFn count, NationNameFn name)
{
    g_nationCount = count;
    g_nationName = name;
}

BOOL ConvertNamesToNamesEx(CString source, CString destination)
{
    FILE* in = plat::FOpen(source, "rt");
    if (!in)
        return FALSE;
    plat::CAtomicFile out;
    if (!out.Open(destination, "wt")) {
        std::fclose(in);
        return FALSE;
    }
    // Lines starting with '*' are dropped without being counted; the first 31 others are the old
    // header. In a file without such lines, 32 to 62 go to nation 1 and 63 to 93 to nation 2.
    int toSkip = 31;
    int blockLines = 0;
    int nations = 0;
    bool copied = false;
    int nationCount = g_nationCount ? g_nationCount() : 0;
    char line[514]; // 511 characters, the line end and the terminator
    while (std::fgets(line, sizeof line, in)) {
        if (line[0] == '*')
            continue;
        if (toSkip > 0) {
            --toSkip;
            continue;
        }
        // blockLines starts at 1 under each heading and reaches 32 after 31 names, which opens the
        // next block. Names beyond the last known nation are left out.
        if (blockLines == 0 || blockLines > 31) {
            if (nations >= nationCount)
                break;
            ++nations;
            CString name = g_nationName ? g_nationName(nations) : CString();
            std::fprintf(out.fp(), "*** #%d .. %s\n", nations, name.GetString());
            blockLines = 1;
        }
        std::fputs(line, out.fp());
        copied = true;
        ++blockLines;
    }
    std::fclose(in);
    // A conversion that copied no name (no nations known, or nothing after the old header)
    // writes nothing: an empty NamesEx.txt would hide the Names.txt it came from.
    if (!copied)
        return FALSE;
    return out.Commit() ? TRUE : FALSE;
}

void ShowTextFile(CString path, BOOL external)
{
    // The user's option can only turn the external editor on; it does not override a caller that
    // asked for it.
    if (theSettings.OptionsLow & kOptExternalEditor)
        external = TRUE;
    if (external || !g_textViewer) {
        plat::UiHost().ShellOpen(path);
        return;
    }
    g_textViewer(path);
}

TextViewerFn InstallTextViewer(TextViewerFn viewer)
{
    // Hands back the previous viewer so that a caller can put it back later.
    return std::exchange(g_textViewer, viewer);
}
