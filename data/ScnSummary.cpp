// Scenario summaries: the facts campaign tools need of many scenario files, read from the
// fixed places of each file.
//
//               .xscn   .scn
//   options1    1009    1      uint16
//   start date  819     8      day, month, year (uint16 each)
//   players     167     22     142 / 97 bytes each; byte 0 the country, 0..4 the country slots
//   map name    67      11210  char[20]
//   window      848     11295  prototype window in months (byte)
//   fronts      849     .front 20 x uint32, then factions 20 x uint32 (.xscn: at 929)
//   .xsch:      the map picture name at 4
#include "data/ScnSummary.h"

#include "core/CSet.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/EqpDateText.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"
#include "data/SGameData.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr uint16_t kOptNoPrototypes = 0x0020;
constexpr uint16_t kOptTimeFrame = 0x0100;
constexpr int kEqpClassFortification = 6;
constexpr int kEqpNoProto = 17;

struct SKind {
    bool scn;
    size_t options, date, players, playerSize, mapName, window;
    size_t head; // the bytes from the file's start that hold every field read
};
constexpr SKind kXscn = {false, 1009, 819, 167, 142, 67, 848, 1011};
constexpr SKind kScn = {true, 1, 8, 22, 97, 11210, 11295, 11296};
constexpr size_t kXschHead = 24;

// The first n bytes of a file (fewer when it is shorter): the summary reads only fixed places
// near the start of each file, so a folder of large scenarios is not read whole.
bool ReadHead(const CString& path, size_t n, std::vector<uint8_t>& out)
{
    out.clear();
    FILE* fp = plat::FOpen(path.GetString(), "rb");
    if (!fp)
        return false;
    out.resize(n);
    const size_t got = std::fread(out.data(), 1, n, fp);
    const bool failed = std::ferror(fp) != 0;
    std::fclose(fp);
    out.resize(got);
    return !failed;
}

const SKind& KindOf(const CString& path)
{
    return GetExtLower(path) == ".scn" ? kScn : kXscn;
}

// The first line of a text file without its line end (at most 254 characters); empty when the
// file is missing or empty.
CString FirstLine(const CString& path, size_t max)
{
    FILE* fp = plat::FOpen(path.GetString(), "rt");
    if (!fp)
        return CString();
    std::vector<char> line(max + 2, 0);
    CString out;
    if (std::fgets(line.data(), static_cast<int>(line.size()), fp)) {
        size_t n = std::strlen(line.data());
        // Only a real line end is cut: a last line without one keeps its last letter.
        while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
            --n;
        out = CString(line.data(), static_cast<int>(std::min(n, max)));
    }
    std::fclose(fp);
    return out;
}

CString YearMonth(int year, int month)
{
    return FormatStr("%d-%02d", year, month);
}

void ReadMasks(CByteReader& in, uint32_t* fronts, uint32_t* factions)
{
    for (int i = 0; i < 20; ++i)
        fronts[i] = in.U32();
    for (int i = 0; i < 20; ++i)
        factions[i] = in.U32();
}

void ReadFrontFile(const CString& path, uint32_t* fronts, uint32_t* factions)
{
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path.GetString(), bytes))
        return;
    CByteReader in(bytes, path);
    uint32_t f[20] = {}, g[20] = {};
    ReadMasks(in, f, g);
    // A .front cut short gives nothing rather than half its masks.
    if (!in.ok())
        return;
    std::memcpy(fronts, f, sizeof f);
    std::memcpy(factions, g, sizeof g);
}

void SetPicture(ScnSummary& s, const CString& name)
{
    s.mapPicture = FindMapPicture(name, FALSE, TRUE);
    s.mapPictureFound = s.mapPicture.IsEmpty() ? 0 : 1;
}

} // namespace

void ScnSummary::Reset()
{
    file.Empty();
    mapFile.Empty();
    mapPicture.Empty();
    date.Empty();
    windowStart.Empty();
    windowEnd.Empty();
    mapNumber = 0;
    mapFileFound = textFileFound = mapPictureFound = protoAllowed = 0;
    windowMonths = firstCountry = 0;
    windowYear = windowMonth = 0;
    std::memset(fronts, 0, sizeof fronts);
    std::memset(factions, 0, sizeof factions);
    std::memset(windowFronts, 0, sizeof windowFronts);
    std::memset(windowFactions, 0, sizeof windowFactions);
    std::memset(countries, 0, sizeof countries);
}

void ScnSummary::SetProtoWindowEnd()
{
    if (windowMonths == 0)
        windowMonths = 9;
    int year = windowYear;
    int month = windowMonth + windowMonths;
    if (month > 12) {
        month -= 12;
        ++year;
    }
    windowEnd = YearMonth(year, month);
}

void ScnSummary::ReadWindowFronts(const CString& windowPath)
{
    std::memset(windowFronts, 0, sizeof windowFronts);
    std::memset(windowFactions, 0, sizeof windowFactions);
    const CString front = SplitPath(windowPath, 4) + ".front";
    if (plat::FileExists(front.GetString()))
        ReadFrontFile(front, windowFronts, windowFactions);
}

int ScnSummary::Read(const CString& scenarioPath, const CString& windowPath)
{
    Reset();
    file = scenarioPath;
    const SKind* kind = &KindOf(scenarioPath);
    std::vector<uint8_t> bytes;

    if (!scenarioPath.IsEmpty()) {
        if (!plat::FileExists(scenarioPath.GetString()))
            return -2;
        if (GetExtLower(scenarioPath) == ".xsch") {
            textFileFound = 1; // a choice has no side text
            if (!ReadHead(scenarioPath, kXschHead, bytes))
                return -2;
            CByteReader in(bytes, scenarioPath);
            in.Seek(4);
            const CString picture = in.FixedStr(20);
            mapFile = SplitPath(picture, 1);
            mapFileFound = 1;
            SetPicture(*this, mapFile);
            return 0;
        }
        textFileFound = kind->scn ? (plat::FileExists(PathWithTxtExt(scenarioPath).GetString()) ? 1 : 0) : 1;
        if (!ReadHead(scenarioPath, kind->head, bytes))
            return -2;
        CByteReader in(bytes, scenarioPath);
        in.Seek(kind->date);
        in.U16(); // day
        const int month = in.U16();
        const int year = StartCalendarYear(in.U16());
        date = YearMonth(year, month);
        in.Seek(kind->players);
        firstCountry = in.U8();
        in.Seek(kind->mapName);
        const CString mapName = in.FixedStr(20);
        if (kind->scn) {
            // Only a plain map name is looked for: one that leads elsewhere names no map.
            mapFile = StoredNamePath(SplitPath(scenarioPath, 0), mapName, ".map");
            mapFileFound = !mapFile.IsEmpty() && plat::FileExists(mapFile.GetString()) ? 1 : 0;
            ReadFrontFile(SplitPath(scenarioPath, 4) + ".front", fronts, factions);
        } else {
            mapFile = SplitPath(mapName, 1);
            mapFileFound = 1;
            in.Seek(849);
            ReadMasks(in, fronts, factions);
        }
        for (int p = 0; p < 4; ++p) {
            in.Seek(kind->players + p * kind->playerSize);
            in.Bytes(countries[p], 5);
        }
        // A file too short for a field leaves it as the reset left it.
        if (!in.ok()) {
            std::memset(countries, 0, sizeof countries);
            if (!kind->scn) {
                std::memset(fronts, 0, sizeof fronts);
                std::memset(factions, 0, sizeof factions);
            }
        }
    }

    // The map is looked for by the scenario's own kind, whatever the window scenario's is.
    const SKind* mapKind = kind;
    bool windowRead = false;
    // The window scenario is often the scenario itself: its bytes are read once.
    const bool sameFile = !scenarioPath.IsEmpty() && windowPath == scenarioPath && !bytes.empty();
    if (!windowPath.IsEmpty() && (sameFile || (plat::FileExists(windowPath.GetString()) &&
                                               ReadHead(windowPath, KindOf(windowPath).head, bytes)))) {
        kind = &KindOf(windowPath);
        windowRead = true;
        if (scenarioPath.IsEmpty())
            mapKind = kind;
        CByteReader in(bytes, windowPath);
        in.Seek(kind->options);
        const uint16_t options1 = in.U16();
        protoAllowed = (options1 & kOptNoPrototypes) ? 0 : 1;
        in.Seek(kind->date + 2);
        windowMonth = in.U16();
        windowYear = in.U16();
        in.Seek(kind->players);
        firstCountry = in.U8();
        in.Seek(kind->window);
        windowMonths = in.U8();
        if (!(options1 & kOptTimeFrame) || windowMonths == 0)
            windowMonths = 9;
        if (!kind->scn)
            ReadMasks(in, windowFronts, windowFactions);
        windowYear = static_cast<uint16_t>(windowYear + theSettings.BaseYear);
        int startYear = windowYear, startMonth = windowMonth + 1;
        if (startMonth > 12) {
            startMonth -= 12;
            ++startYear;
        }
        windowStart = YearMonth(startYear, startMonth);
        SetProtoWindowEnd();
    } else {
        windowStart.Empty();
        windowEnd.Empty();
        windowMonths = 0;
    }

    // An older window scenario keeps its fronts in its .front side file.
    if (windowRead && kind->scn)
        ReadWindowFronts(windowPath);
    if (mapKind->scn) {
        // mapFile was built from a plain name above (or is empty).
        const CString base = SplitPath(mapFile, 1);
        if (base.IsEmpty())
            return -1;
        if (!mapFileFound) {
            const CString game = WithTrailingSep(theSettings.GameFolder);
            mapFile = FormatStr("%sMAPFILES%c%s.map", game.GetString(), kPathSep, base.GetString());
            if (!plat::FileExists(mapFile.GetString()))
                mapFile = FormatStr("%sMAP%c%s.map", game.GetString(), kPathSep, base.GetString());
            if (!plat::FileExists(mapFile.GetString()))
                return -1;
            // Found in the game's map folders: the scenario does have its map.
            mapFileFound = 1;
        }
        std::vector<uint8_t> map;
        if (!ReadHead(mapFile, 2, map) || map.size() < 2)
            return -1;
        mapNumber = static_cast<uint16_t>(map[0] | (map[1] << 8));
        SetPicture(*this, FormatStr("%d", mapNumber));
        return mapNumber;
    }
    if (mapFile.IsEmpty()) {
        mapPicture = "Tiled";
        mapPictureFound = 1;
    } else {
        SetPicture(*this, mapFile);
    }
    return 0;
}

BOOL ScnSummary::MatchesFronts(const SEqp& eqp) const
{
    if (eqp.Fronts == 0 && eqp.Factions == 0)
        return TRUE;
    if (eqp.Fronts && windowFronts[0] && !(eqp.Fronts & windowFronts[0]))
        return FALSE;
    if (eqp.Factions && windowFactions[0] && !(eqp.Factions & windowFactions[0]))
        return FALSE;
    return TRUE;
}

int ScnSummary::GetPrototypes(std::vector<int>& codes) const
{
    codes.clear();
    for (int code = 0; code < theFileEQP.count; ++code) {
        if (!theFileEQP.IsEqpOfCountry(code, firstCountry))
            continue;
        const SEqp* e = theFileEQP.GetEqpAt(code);
        if (e->IsTransport() || e->Class == kEqpClassFortification || e->HasSpecial(kEqpNoProto))
            continue;
        const CString when = EqpAvailDateText(code);
        if (when.Compare(windowStart) < 0 || when.Compare(windowEnd) > 0)
            continue;
        if (MatchesFronts(*e))
            codes.push_back(code);
    }
    return static_cast<int>(codes.size());
}

CString MonthAbbrev(int month)
{
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A month outside the year is shown as its number, so a damaged date stays visible.
    if (month >= 1 && month <= 12)
        return kMonths[month - 1];
    return FormatStr("%d", month);
}

CString ReadScenarioDateText(const CString& scenarioFile)
{
    CString path = scenarioFile;
    if (SplitPath(scenarioFile, 0).IsEmpty()) {
        const CString folder =
            theCampaign.path.IsEmpty() ? theSettings.GetScenarioFolder(TRUE) : SplitPath(theCampaign.path, 0);
        path = plat::JoinDataName(folder, scenarioFile);
    }
    std::vector<uint8_t> bytes;
    if (!ReadHead(path, 825, bytes))
        return "SCN not found";
    CByteReader in(bytes, path);
    in.Seek(GetExtLower(path) == ".xscn" ? 819 : 8);
    const int16_t day = in.I16();
    const int16_t month = in.I16();
    const int16_t year = in.I16();
    if (!in.ok())
        return "SCN not found";
    return FormatStr("%2d %3s %d", day, MonthAbbrev(month).GetString(), year + theSettings.BaseYear);
}

CString ReadScnTxtTitle(const CString& name, CString folder)
{
    // A path with its own folder is read beside itself; a bare name only as a plain file name
    // of the folder given, never as the plain name at the end of a longer one.
    const CString own = SplitPath(name, 0);
    if (folder.IsEmpty()) {
        folder = own;
        if (folder.IsEmpty())
            folder = theSettings.GetScenarioFolder(TRUE);
    } else if (!own.IsEmpty() && own != folder)
        return CString();
    if (GetExtLower(name) == ".xscn")
        return CString();
    const CString base = own.IsEmpty() ? StoredBaseName(name) : SplitPath(name, 1);
    if (base.IsEmpty())
        return CString();
    return FirstLine(FormatStr("%s%s.txt", folder.GetString(), base.GetString()), 254);
}
