// The scenario table of a campaign (one semicolon-separated row per scenario, for comparing a
// campaign's scenarios in a spreadsheet) and the fronts and factions names of Fronts.txt.
//
// Fronts.txt: "*" comments, blank lines skipped, leading blanks and tabs ignored;
//   <number>   selects a country (0..254; any other number selects none) and restarts the counts
//   #<name>    the next front of that country (bit 0 first), at most 32
//   @<name>    the next faction of that country, likewise
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/DelimitedText.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "core/WaitCursor.h"
#include "data/CScenFile.h"
#include "data/CampaignReports.h"
#include "data/FileChoice.h"
#include "data/FileEQP.h"
#include "data/GameFileHost.h"
#include "data/GameTexts.h"
#include "data/SGameData.h"
#include "data/ScenarioTitle.h"
#include "map/MapId.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kNameField = 20;
const char* const kIconSets[4] = {"Default", "Snow", "Desert", "Jungle"};

// A line's text without its line end; a last line without one is kept whole.
void CutLineEnd(std::string& line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
}

void ReadFrontsLines(FILE* fp, CString (&fronts)[kFrontCountries][kFrontNames],
                     CString (&factions)[kFrontCountries][kFrontNames])
{
    int country = -1, nFronts = 0, nFactions = 0;
    char buf[1024];
    std::string line;
    while (std::fgets(buf, sizeof buf, fp)) {
        line += buf;
        // A line longer than the buffer comes in pieces: it is taken whole.
        if (!line.empty() && line.back() != '\n' && !std::feof(fp))
            continue;
        CutLineEnd(line);
        size_t i = line.find_first_not_of(" \t");
        const std::string text = i == std::string::npos ? std::string() : line.substr(i);
        line.clear();
        if (text.empty() || text[0] == '*')
            continue;
        const unsigned char c0 = static_cast<unsigned char>(text[0]);
        const bool number = std::isdigit(c0) || (text[0] == '-' && text.size() > 1 &&
                                                 std::isdigit(static_cast<unsigned char>(text[1])));
        if (number) {
            const long n = std::strtol(text.c_str(), nullptr, 10);
            country = (n >= 0 && n <= 254) ? static_cast<int>(n) : -1;
            nFronts = nFactions = 0;
        } else if (text[0] == '#') {
            if (country >= 0 && nFronts < kFrontNames)
                fronts[country][nFronts++] = CString(text.c_str() + 1);
        } else if (text[0] == '@') {
            if (country >= 0 && nFactions < kFrontNames)
                factions[country][nFactions++] = CString(text.c_str() + 1);
        }
    }
}

CString SideName(int side)
{
    return CurrentTexts ? CurrentTexts->GetSideName(side, 255) : CString();
}

void WritePlayerColumns(FILE* fp, CScenFile& g, int p)
{
    const SPlayer& pl = g.player[p];
    if (pl.country < 1) {
        std::fprintf(fp, "None;;;;;;; ;;;;;");
        std::fprintf(fp, ";;");
        for (int s = 0; s < 4; ++s)
            std::fprintf(fp, "-;;;;");
        return;
    }
    std::fprintf(fp, "%s;%d;%s;%d;%d;%s;%d;%d;", SideName(pl.side).GetString(), pl.country,
                 CountryName(pl.country).GetString(), static_cast<int>(g.frontsMask[p * 5]),
                 static_cast<int>(g.factionsMask[p * 5]), pl.aiStance ? "Aggressive" : "Defensive",
                 pl.defaultExperience, pl.defaultStrength);
    std::fprintf(fp, "%d;%d;%d;%d;", pl.transports[0], pl.transports[1], pl.transports[2], pl.transports[3]);
    int units = 0;
    for (int i = 1; i <= g.unitCount; ++i)
        if (g.GetUnit(i).player == p)
            ++units;
    std::fprintf(fp, "%d;%d;", units, g.GetArmyValue(p, FALSE));
    for (int s = 1; s <= 4; ++s) {
        const int ally = pl.allies[s - 1];
        if (ally >= 1)
            std::fprintf(fp, "%d;%s;%d;%d;", ally, CountryName(ally).GetString(),
                         static_cast<int>(g.frontsMask[p * 5 + s]),
                         static_cast<int>(g.factionsMask[p * 5 + s]));
        else
            std::fprintf(fp, "None;;;;");
    }
}

} // namespace

BOOL LoadFrontsFile(CString (&fronts)[kFrontCountries][kFrontNames],
                    CString (&factions)[kFrontCountries][kFrontNames])
{
    for (int c = 0; c < kFrontCountries; ++c)
        for (int k = 0; k < kFrontNames; ++k) {
            fronts[c][k].Empty();
            factions[c][k].Empty();
        }
    CString file;
    if (CurrentTexts && !CurrentTexts->path.IsEmpty())
        file = SplitPath(CurrentTexts->path, 0) + "Fronts.txt";
    if (file.IsEmpty() || !plat::FileExists(file.GetString()))
        file = theSettings.GetFrontsTxtPath(TRUE);
    FILE* fp = nullptr;
    while ((fp = plat::FOpen(file.GetString(), "rt")) == nullptr) {
        plat::FilePickRequest req;
        req.path = file;
        req.title = "Select FRONTS file";
        req.filter = "TXT Files |*.txt|";
        req.defExt = "txt";
        req.open = true;
        file = plat::UiHost().PickFile(req);
        if (file.IsEmpty())
            return FALSE;
    }
    ReadFrontsLines(fp, fronts, factions);
    std::fclose(fp);
    return TRUE;
}

void WriteCampaignScenarioTable(FileCAM* cam, CFileLog* log, int mode)
{
    if (!cam || !cam->loaded) {
        MsgError("No CAM loaded !");
        return;
    }
    if (!log)
        log = &theMainLog;
    const CString folder = cam->Folder();
    const CString upper = GetUpperFolder(cam->path);
    // The names of the table come from the equipment file of the campaign's game folder.
    // The user's unsaved edits of another e-file are offered for saving before it is replaced.
    if (!theFileEQP.loaded || !EqualNoCase(SplitPath(theFileEQP.path, 0), upper)) {
        if (theFileEQP.loaded && theFileEQP.modified && !GameFileHost().AskSaveEquipment())
            return;
        theFileEQP.LoadByName(upper);
    }

    if (!log->GetStream()) {
        log->SetPath(
            FormatStr("%sHALVLOG/_%s_ScenTable.csv", upper.GetString(), SplitPath(cam->path, 1).GetString()),
            TRUE);
        if (!log->Open())
            return;
        mode = 0;
    }
    CWaitCursor wait;
    FILE* fp = log->GetStream();

    std::fprintf(fp, "Slot;");
    std::fprintf(fp, "ScenFile;ScenTitle;Year;Month;Latitude;GroundCond;Weather;Iconset;Aiver;Map;");
    for (int p = 1; p <= 4; ++p) {
        std::fprintf(
            fp, "P%d.Side;P%d.IdCountry;P%d.Country;P%d.Front;P%d.Faction;P%d.Stance;P%d.DefExp;P%d.DefStr;",
            p, p, p, p, p, p, p, p);
        std::fprintf(fp, "P%d.ATP;P%d.NTP;P%d.RTP;P%d.HTP;", p, p, p, p);
        std::fprintf(fp, "P%d.Units;P%d.Army;", p, p);
        for (int s = 1; s <= 4; ++s)
            std::fprintf(fp, "P%dS%d.IdCountry;P%dS%d.Country;P%dS%d.Front;P%dS%d.Faction;", p, s, p, s, p, s,
                         p, s);
    }
    std::fprintf(fp, "\n");

    for (int slot = 0; slot < cam->EntryCount(); ++slot) {
        const SCamScenario& e = cam->scenario[slot];
        const CString name = FieldText(e.name, kNameField);
        if (name.IsEmpty())
            continue;
        const CString base = StoredBaseName(name);
        std::fprintf(fp, "%d;", slot);
        if (e.options & kCamOptChoice) {
            FileChoice choice;
            choice.path = folder + base + ".xsch";
            if (!base.IsEmpty())
                choice.Load(CString());
            CString gotos;
            for (const SChoice& c : choice.choices)
                gotos += FormatStr("Goto:%d  ", c.slot);
            std::fprintf(fp, "%s.xsch; %d Choices;%s;;;;;;;;; %s\n", name.GetString(), choice.count,
                         gotos.GetString(), FieldText(choice.picture, sizeof choice.picture).GetString());
            continue;
        }
        CString file = folder + base + ".xscn";
        if (!plat::FileExists(file.GetString()))
            file = folder + base + ".scn";
        if (base.IsEmpty() || !plat::FileExists(file.GetString())) {
            std::fprintf(fp, "%s; Not found\n", name.GetString());
            continue;
        }
        std::fprintf(fp, "%s;%s;", CsvField(SplitPath(file, 3)).GetString(),
                     CsvField(ReadScenarioTitle(file, CString())).GetString());
        std::vector<uint8_t> bytes;
        bool read = plat::ReadWholeFile(file.GetString(), bytes);
        // A fresh work game for every scenario, with a unit array of its own: the loaded game
        // and its units stay as they are, and an older .scn (which holds no icon set, no rail
        // or helicopter transports and keeps its fronts in a side file) shows nothing of the
        // scenario of the row before.
        auto work = std::make_unique<CScenFile>();
        work->quiet = 1;
        if (read) {
            work->UseOwnUnits();
            // Whatever the readers do to "the units in use" goes to the work game's own units.
            CUnitsInUseScope inUse(work.get());
            CByteReader in(bytes, file);
            read = work->ReadXscnSections(in, file, FALSE) != FALSE;
        }
        if (!read) {
            std::fprintf(fp, "\n");
            continue;
        }
        const CString picture = work->GetPictureName();
        const int iconSet = work->iconSet;
        std::fprintf(fp, "%d;%d;%d;%d;%d;%s;%d;%s;", StartCalendarYear(work->startYear), work->startMonth,
                     work->latitude, work->ground, work->weather,
                     iconSet < 4 ? kIconSets[iconSet] : FormatStr("%d", iconSet).GetString(), work->useAi,
                     picture.IsEmpty() ? "Tiled" : picture.GetString());
        CUnitsInUseScope inUse(work.get());
        for (int p = 0; p < 4; ++p)
            WritePlayerColumns(fp, *work, p);
        std::fprintf(fp, "\n");
    }
    std::fprintf(fp, "\nCamFile: %s   CamTitle: %s\n", SplitPath(cam->path, 3).GetString(),
                 cam->titleText.GetString());
    if (mode == 0)
        log->Close(TRUE);
}
