// Nations.txt and the nations side file (.nax) of a scenario or saved game.
#include "data/FileGUI.h"

#include "core/CFich.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextScan.h"
#include "data/GameTexts.h"
#include "data/SNacInfo.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A meaningful line of a game text file: line end dropped, not empty, not a "*" comment,
// leading blanks and tabs skipped. Null for a line to skip.
const char* MeaningfulLine(char* line)
{
    StripLineEnd(line);
    if (!*line || *line == '*')
        return nullptr;
    const char* p = line + std::strspn(line, " \t");
    return *p ? p : nullptr;
}

// Splits at commas, a run of commas counting as one separator.
std::vector<std::string> SplitCommaRuns(const char* text)
{
    std::vector<std::string> parts;
    std::string cur;
    bool have = false;
    for (const char* p = text;; ++p) {
        if (*p == ',' || *p == 0) {
            if (have)
                parts.push_back(cur);
            cur.clear();
            have = false;
            if (*p == 0)
                break;
        } else {
            cur += *p;
            have = true;
        }
    }
    return parts;
}

} // namespace

BOOL FileGUI::ReadNations(CString nationsPath)
{
    if (nationsPath.IsEmpty())
        nationsPath = path.IsEmpty() ? theSettings.GetNationsTxtPath(TRUE)
                                     : SplitPath(path, 0) + theSettings.GetNationsTxtPath(FALSE);
    if (!plat::FileExists(nationsPath))
        return FALSE;

    CFich f;
    while (!f.OpenFile(nationsPath, "rt", FALSE)) {
        plat::FilePickRequest req;
        req.path = nationsPath;
        req.title = "Select NATIONS file";
        req.filter = "TXT Files |*.txt|";
        req.defExt = "txt";
        nationsPath = plat::UiHost().PickFile(req);
        if (nationsPath.IsEmpty())
            return FALSE;
    }

    SetDefaults();
    path = nationsPath;
    countryCount = 0;
    int sidesRead = 0;
    char line[1024];
    while (countryCount < kMaxNations && f.GetLine(line, sizeof(line))) {
        const char* text = MeaningfulLine(line);
        if (!text)
            continue;
        if (sidesRead < 2) {
            CopyTextField(sides[sidesRead], sizeof(sides[0]), text, 19);
            ++sidesRead;
        } else {
            CopyTextField(countries[countryCount], sizeof(countries[0]), text, 29);
            ++countryCount;
        }
    }
    loaded = 1;
    return TRUE;
}

void FileGUI::ClearNations()
{
    for (auto& list : NationPlayerLists)
        list.clear();
    NationsLoaded = FALSE;
    NationListsSettled = FALSE;
    CallNationsViewReset();
}

BOOL FileGUI::ReadNax(CString naxPath)
{
    ClearNations();
    if (!plat::FileExists(naxPath))
        return FALSE;
    NationsLoaded = TRUE;
    CFich f;
    if (!f.OpenFile(naxPath, "rt", FALSE)) {
        MsgNotice("Error! .. Could not open %s\n", naxPath.GetString());
        NationsLoaded = FALSE;
        return FALSE;
    }

    int accepted = 0;
    int lineNo = 0;
    char line[1024];
    while (accepted < countryCount && f.GetLine(line, sizeof(line))) {
        ++lineNo;
        const char* text = MeaningfulLine(line);
        if (!text)
            continue;
        std::vector<std::string> cols = SplitCommaRuns(text);
        int nation = cols.size() > 0 ? ScanInt(cols[0].c_str()) : 0;
        if (cols.empty() || nation < 1)
            continue;
        int player =
            cols.size() > 1 ? static_cast<int>(std::max<long long>(ScanInt(cols[1].c_str()) - 1LL, -1)) : 0;
        if (player < 0)
            player = 3;
        // Nation numbers index a table of 255 records and players one of four lists: a line
        // outside them would write past either.
        if (nation >= kNacInfoCount || player >= kNationPlayers) {
            theMainLog.Log("%s (line %d): nation %d, player %d out of range, line skipped",
                           naxPath.GetString(), lineNo, nation, player + 1);
            continue;
        }
        SNacInfo& rec = NacInfo[nation];
        rec.nation = static_cast<uint8_t>(nation);
        rec.player = static_cast<uint8_t>(player);
        rec.prestige = static_cast<uint16_t>(cols.size() > 2 ? ScanInt(cols[2].c_str()) : 0);
        rec.unitsToBuy = static_cast<uint16_t>(cols.size() > 3 ? ScanInt(cols[3].c_str()) : 0);
        rec.leaders = static_cast<int16_t>(cols.size() > 4 ? ScanInt(cols[4].c_str()) : 0);
        NationPlayerLists[player].push_back(nation);
        ++accepted;
    }
    f.Close();
    if (NationPlayerLists[0].empty()) {
        NationsLoaded = FALSE;
        return FALSE;
    }
    return TRUE;
}

BOOL FileGUI::WriteNax(CString naxPath)
{
    if (!NationsLoaded)
        return FALSE;
    plat::CAtomicFile out;
    if (!out.Open(naxPath, "wt")) {
        MsgNotice("Error! .. Could not create %s\n", naxPath.GetString());
        return FALSE;
    }
    FILE* fp = out.fp();
    std::fprintf(fp, "*IdNac, Player, pp, buy, ldrs, Nation\n");
    // Exactly the nations of the four player lists, each with its list's player (player 4's
    // list is the neutral pool): a nation of no list is no nation of this scenario, and written
    // with whatever its record holds it would join a player's list when read back. A listed
    // nation past the current text tables' countries is kept as well.
    for (int n = 1; n < kNacInfoCount; ++n) {
        int player = -1;
        for (int p = 0; p < kNationPlayers && player < 0; ++p)
            if (std::find(NationPlayerLists[p].begin(), NationPlayerLists[p].end(), n) != NationPlayerLists[p].end())
                player = p;
        if (player < 0)
            continue;
        const SNacInfo& rec = NacInfo[n];
        std::fprintf(fp, "%d ,%d ,%d, %d, %d, %s\n", n, player + 1, rec.prestige, rec.unitsToBuy,
                     static_cast<int>(rec.leaders), GetCountryName(n).GetString());
    }
    if (!out.Commit()) {
        MsgNotice("Error! .. Could not create %s\n", naxPath.GetString());
        return FALSE;
    }
    return TRUE;
}
