// The detailed report of a campaign: the campaign's own files, then for every entry its
// scenario, map, countries, prestige, options, texts and media with their presence, the four
// outcomes with their branches, the prototypes offered and the scenario's rule options; at the
// end the missing-files summary and every missing file in the order it was found.
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CScenFile.h"
#include "data/CampaignReports.h"
#include "data/EqpDateText.h"
#include "data/FileChoice.h"
#include "data/FileEQP.h"
#include "data/GameTexts.h"
#include "data/ScenarioTitle.h"
#include "data/ScnSummary.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// Upper bound for strnlen on the campaign's name fields, which may fill all their bytes and have
// no terminating zero. The picture name of a choice file is bounded by its own array size instead.
constexpr size_t kNameField = 20;
// The index is shared with outcome[] and branch[] of an entry, so the order must not change: 0 is
// the brilliant victory, whose branch also selects the prototype window.
const char* const kOutcomeNames[4] = {"Brilliant Victory", "Victory", "Tactical Victory", "Loss"};

// What one report reads with, made once for the whole report (and for every campaign of a
// folder report): the scenario whose data block is read, the summary and the fronts names.
struct SReportWork {
    CScenFile scen;
    ScnSummary summary;
    // Two tables of 256 x 32 strings make 16384 CString objects. They are kept on the heap because
    // SReportWork itself is a local variable in both public functions.
    std::unique_ptr<SFrontNames> names = std::make_unique<SFrontNames>();
    bool namesRead = false;
};

// There is no null test here, unlike the BaseOf of the checks; the callers pass name fields of a
// loaded campaign.
CString BaseOf(const char* name)
{
    return StoredBaseName(CString(name, static_cast<int>(strnlen(name, kNameField))));
}

const char* OkOr(bool found)
{
    return found ? "ok" : "missing";
}

// Writes straight to the log's stream and keeps the missing-file messages for the end of the
// report. The FILE is borrowed, so the log must stay open as long as the object is used. One
// object serves one campaign, since the cached answers for texts depend on m_folder.
class CReport {
public:
    CReport(FILE* fp, const CString& folder) : m_fp(fp), m_folder(folder) {}

    // The positions 2 and 3 count the hidden this pointer as the first argument. Variadic
    // arguments get no conversion to const char*, so a CString has to be passed through
    // GetString().
    void Put(const char* fmt, ...) TK_PRINTF(2, 3)
    {
        va_list ap;
        va_start(ap, fmt);
        std::vfprintf(m_fp, fmt, ap);
        va_end(ap);
    }
    void Dashes(int n) { Put("%s\n", CString('-', n).GetString()); }
    void Missing(const CString& message) { m_missing.push_back(message); }

    // Campaigns name the same music, movies and texts again and again: each is looked for
    // once a report.
    bool Found(char kind, const CString& base)
    {
        // The kind letter keeps equal names apart: music "Theme" is stored as "sTheme" and the
        // movie as "mTheme". Absent files are cached too, so they are not searched for again.
        const CString key = CString(kind) + base;
        auto it = m_found.find(key);
        if (it != m_found.end())
            return it->second;
        bool found = false;
        switch (kind) {
        case 's': found = !FindSoundFile(base).IsEmpty(); break;
        case 'm': found = !FindMovieFile(base).IsEmpty(); break;
        default: found = plat::FileExists((m_folder + base + ".txt").GetString()); break;
        }
        m_found.emplace(key, found);
        return found;
    }

    // "<base>.mp3 (ok)  " for a music name, the message when it is missing.
    void Music(const char* name, const char* scenario, const char* sep)
    {
        const CString base = BaseOf(name);
        if (base.IsEmpty())
            return;
        const bool found = Found('s', base);
        Put("%s.mp3 (%s)%s", base.GetString(), OkOr(found), sep);
        // The lookup is cached but the message is not: a track missing in three places gives three
        // summary lines, each naming the scenario that uses it.
        if (!found)
            Missing(FormatStr("%s.mp3 not found in %s", base.GetString(), scenario));
    }
    void Movie(const char* name, const char* scenario, const char* sep)
    {
        const CString base = BaseOf(name);
        if (base.IsEmpty())
            return;
        const bool found = Found('m', base);
        Put("%s.avi (%s)%s", base.GetString(), OkOr(found), sep);
        if (!found)
            Missing(FormatStr("%s.avi not found in %s", base.GetString(), scenario));
    }
    // The caller's format must hold exactly two %s, first for the base name and then for "ok" or
    // "missing". It reaches Put as a variable, so a mismatch is easy to overlook.
    void Text(const char* name, const char* scenario, const char* format)
    {
        const CString base = BaseOf(name);
        if (base.IsEmpty())
            return;
        const bool found = Found('t', base);
        Put(format, base.GetString(), OkOr(found));
        if (!found)
            Missing(FormatStr("%s.txt not found in %s", base.GetString(), scenario));
    }

    const std::vector<CString>& MissingList() const { return m_missing; }

private:
    FILE* m_fp;
    CString m_folder;
    std::vector<CString> m_missing;
    std::map<CString, bool> m_found;
};

// <folder><base>.xscn, or .scn when only the older game's file exists; empty without a name.
CString ScenarioFile(const CString& folder, const char* name)
{
    const CString base = BaseOf(name);
    if (base.IsEmpty())
        return CString();
    const CString xscn = folder + base + ".xscn";
    if (plat::FileExists(xscn.GetString()))
        return xscn;
    // This path is returned without a test, so a non-empty result does not mean that the file
    // exists. ReportScenarioEntry checks it again before reading.
    return folder + base + ".scn";
}

// Reports an entry that offers the player a choice of next scenarios. It has no map data, outcomes
// or options to show, only its intro media, the picture and the goto targets from the .xsch file.
void ReportChoiceEntry(CReport& r, const CString& folder, int slot, const SCamScenario& e)
{
    const CString name = CString(e.name, static_cast<int>(strnlen(e.name, kNameField)));
    r.Put("#%02d %s *  Choice scenario\n", slot, name.GetString());
    r.Put("   Intro files: ");
    r.Text(e.text, name, "%s.txt  (%s)  ");
    r.Music(e.music, name, "  ");
    r.Movie(e.video, name, "  ");
    r.Put("\n");
    const CString file = folder + BaseOf(e.name) + ".xsch";
    if (!plat::FileExists(file.GetString())) {
        r.Put("\t* %s %s\n", file.GetString(), "missing");
    } else {
        FileChoice choice;
        // An unreadable choice file costs only its own lines; the closing dashes still follow and
        // the report goes on with the next entry.
        if (!choice.Load(file)) {
            r.Put("\t   can't load choices!\n");
        } else {
            const CString picture(choice.picture,
                                  static_cast<int>(strnlen(choice.picture, sizeof choice.picture)));
            const CString found = FindMapPicture(picture, FALSE, TRUE);
            if (!found.IsEmpty())
                r.Put("   Map:%s  (found as %s)\n", picture.GetString(), SplitPath(found, 3).GetString());
            else
                r.Put("   Map:%s  (not found\n", picture.GetString());
            r.Put("   %d Choices:\n ", choice.count);
            SChoice c;
            for (int k = 0; k < choice.count; ++k) {
                // c is refilled on each pass. The choices are numbered from 1 for the reader,
                // while c.slot is printed as stored, so its number matches the "#" headings of the
                // entries: the first choice leading to entry 3 reads "01 : ... goto #003".
                choice.GetChoice(k, c, FALSE);
                r.Put("\t* %02d : ... goto #%03d\n", k + 1, c.slot);
            }
        }
    }
    r.Dashes(69);
}

// The scenario's rule options, in the order the game's options screen shows them.
struct SOptionLine {
    // Selects the flag word in kScenarioOptions. The rows of kEntryOptions hold 0 here, and it is
    // not read, because their loop tests the entry's options directly.
    int word; // 1 options1, 3 options3, 4 options4, 5 victoryFlags
    int bit;
    const char* text;
};
// The rows are printed in table order, not bit order, so moving a row moves its line in the
// report. A bit written as 16 + n is counted from the upper half of the word: {3, 16 + 2} tests
// bit 18 of options3, the mask 0x40000.
const SOptionLine kScenarioOptions[] = {
    {1, 0, "\tDefault experience for new units \n"},
    {1, 1, "\tUse current / basic strength as defined (so no reset current to basic) \n"},
    {1, 2, "\tUse Fuel as defined (so no reset when load) \n"},
    {1, 3, "\tUse Ammo as defined (so no reset when load) \n"},
    {1, 4, "\tAvoid paratroop deployment on ocean hexes using air transport \n"},
    {1, 5, "\tNo prototypes  \n"},
    {1, 6, "\tPlay custom music during Scenario File \n"},
    {1, 7, "\tDefault unit's strength for new units \n"},
    {1, 8, "\tallow settting a time frame in range between 1 and 12 months for valid prototypes \n"},
    {1, 9, "\tset each VH to be for a specific class of victory (kind of victory) (patch 2.20) \n"},
    {3, 0, "\tPg2 Mode \n"},
    {5, 1, "\t#VH to control enabled \n"},
    {5, 2, "\t#units to escape enabled \n"},
    {5, 3, "\t#Units to survive (MSU) enabled \n"},
    {3, 1, "\tAllow to BLOW \n"},
    {3, 2, "\tAllow to REPAIR \n"},
    {3, 3, "\tAllow to BUILD \n"},
    {3, 8, "\tAllow barrage fire \n"},
    {3, 9, "\tShips (not subs)can fire as FlaKs \n"},
    {3, 10, "\tTrue range 0 (cannot fire to surrounding hexes) \n"},
    {3, 11, "\tTrue spotting 0 (cannot spot surrounding hexes) \n"},
    {3, 12, "\tMountains,Cities && Forest blocks direct LOF even if range>2 \n"},
    {3, 13, "\tFriend Units ALSO block LOF (except if light special) \n"},
    {3, 15, "\tExtended LOS rules (Forest,... blocks LOS, limited Air LOS ) \n"},
    {3, 16 + 2, "\tAir units ZOC enabled \n"},
    {3, 16 + 3, "\tAir units can be fired when entering AD range \n"},
    {3, 16 + 1, "\tAllow roads on any terrain (even ocean) \n"},
    {3, 16 + 4, "\tReinforces arrive when player gets active \n"},
    {3, 16 + 5, "\tCore added are free (don't count against cap) \n"},
    {3, 16 + 6, "\tPlanes use air missions instead \n"},
    {3, 16 + 7, "\tnight turns allowed \n"},
    {3, 16 + 8, "\tAirborne units can misdrop \n"},
    {3, 16 + 9, "\tPorts won't behave as SH \n"},
    {4, 0, "\tPorts don't allow deploying naval units \n"},
    {3, 16 + 10, "\tWeather can change ground condition \n"},
    {3, 16 + 11, "\tExtended naval rules \n"},
    {3, 16 + 13, "\tFirst player turn will end after deploying \n"},
    {3, 16 + 14, "\tOnly MSU can retreat using EHs \n"},
};

// The campaign-entry options, in the report's order (bit 9 has no line).
const SOptionLine kEntryOptions[] = {
    {0, 0, "   - Lose core units\n"},
    {0, 1, "   - Disabled auto-refit\n"},
    {0, 5, "   - Disabled auto-supply\n"},
    {0, 3, "   - Upgrad/OS in SHs\n"},
    {0, 8, "   - No score\n"},
    {0, 2, "   - Disable Upgrade\n"},
    {0, 6, "   - Disable Purchase\n"},
    {0, 4, "   - Cannot sell proto\n"},
};

// Prints the mask as a number and then the name of each set bit. Mask 5 has bits 0 and 2, so it
// gives "5 ( " followed by names[0] and names[2]. The number is signed: with bit 31 set it appears
// negative. The 32 bits match kFrontNames, which keeps the index inside the table.
void ReportMasks(CReport& r, const char* label, uint32_t mask, const CString (&names)[kFrontNames])
{
    if (mask == 0) {
        r.Put("   %s Not defined\n", label);
        return;
    }
    r.Put("   %s %d ( ", label, static_cast<int32_t>(mask));
    for (int b = 0; b < 32; ++b)
        if (mask & (1u << b))
            r.Put("%s ", names[b].GetString());
    r.Put(")\n");
}

// Combines two sources: what the campaign stores for the entry, printed even when the scenario
// file is absent, and what is read from the scenario file, printed only under exists.
void ReportScenarioEntry(CReport& r, FileCAM& cam, const CString& folder, int slot, SReportWork& work)
{
    const SCamScenario& e = cam.scenario[slot];
    const CString name = CString(e.name, static_cast<int>(strnlen(e.name, kNameField)));
    const CString file = ScenarioFile(folder, e.name);
    // The title is read from the file the entry names (the stored name has no extension).
    r.Put("#%02d %s *  %s  (%s)\n", slot, name.GetString(), ReadScenarioTitle(file, CString()).GetString(),
          cam.GetScenarioDate(slot).GetString());
    const bool exists = plat::FileExists(file.GetString());
    if (!exists)
        r.Put("\t* %s %s\n", file.GetString(), "missing");

    // The summary is shared by the whole report and still holds the previous scenario until Read
    // runs. Each use of s must therefore stay inside an exists block, or an entry with a missing
    // file would show another scenario's data.
    ScnSummary& s = work.summary;
    if (exists) {
        // The prototype window is that of the scenario the brilliant victory leads to.
        const int next = e.branch[0].next;
        // With branch[0].next equal to 4, the window comes from the file of entry 4. A target at
        // or beyond EntryCount() has no entry to read, so Read gets an empty window path.
        const CString window =
            next < cam.EntryCount() ? ScenarioFile(folder, cam.scenario[next].name) : CString();
        s.Read(file, window);
        if (!s.textFileFound)
            r.Put("\t%s %s\n", PathWithTxtExt(file).GetString(), "missing");
        // When no picture path is known, the missing line falls back to the name of the map file,
        // so that the reader still learns which map is meant.
        if (s.mapPictureFound)
            r.Put("\tMap: %s - OK\n", SplitPath(s.mapPicture, 3).GetString());
        else
            r.Put("\tMap %s - %s\n",
                  SplitPath(s.mapPicture.IsEmpty() ? s.mapFile : s.mapPicture, 3).GetString(), "missing");
        for (int p = 0; p < 4; ++p) {
            // The first country decides whether the side is listed at all. Later places below 1
            // are skipped one by one: codes 8, 0, 20, 0, 0 print two names joined by " + ". As the
            // first is known to be valid here, the line cannot begin with a plus.
            if (s.countries[p][0] < 1)
                continue;
            r.Put("\tP%d countries: ", p + 1);
            for (int k = 0; k < 5; ++k)
                if (s.countries[p][k] >= 1)
                    r.Put(k == 0 ? " %s" : " + %s",
                          CurrentTexts->GetCountryName(s.countries[p][k]).GetString());
            r.Put("\n");
        }
    }

    // Only entry 0 shows the amount, since the later entries' value is not used. For those a
    // positive value gets a remark, and zero or less gets no line.
    if (slot == 0)
        r.Put("   start Player prestige: %d\n", e.playerPrestige);
    else if (e.playerPrestige > 0)
        r.Put("   start Player prestige: defined, not won't be used\n");
    r.Put("   start AI prestige....: %d\n", e.aiPrestige);
    r.Put("   Player prestige CAP..: %d    AI prestige CAP: %d\n", e.prestigeCap, e.aiPrestigeCap);
    r.Put("   Cap disabled ?.......: %c\n", e.capDisabled ? 'Y' : 'N');
    r.Put("   Options..............: \n");
    // Each row's bit is a position, not a mask: options equal to 3 has bits 0 and 1 set and prints
    // the core-loss and auto-refit lines.
    for (const SOptionLine& o : kEntryOptions)
        if (e.options & (1u << o.bit))
            r.Put("%s", o.text);

    r.Put("   Intro files..........: ");
    const CString intro = BaseOf(e.text);
    if (!intro.IsEmpty()) {
        bool shown = false;
        // The first extension found wins, so an intro with both a .png and a .txt shows only the
        // .png. This search bypasses Found, which knows only the .txt form, and the message for a
        // miss therefore names no extension.
        for (const char* ext : {".png", ".jpg", ".gif", ".txt"}) {
            if (plat::FileExists((folder + intro + ext).GetString())) {
                r.Put("%s%s ", intro.GetString(), ext);
                shown = true;
                break;
            }
        }
        if (!shown) {
            r.Put("(%s) ", "missing");
            r.Missing(FormatStr("%s (intro) not found in %s", intro.GetString(), name.GetString()));
        }
    }
    r.Music(e.music, name, "  ");
    r.Movie(e.video, name, "  ");
    r.Put("\n");

    if (exists) {
        const uint32_t fronts = s.fronts[0], factions = s.factions[0];
        // The joint line appears only when both masks are zero. If just one is set, both are
        // printed, and ReportMasks writes "Not defined" for the other.
        if (fronts == 0 && factions == 0) {
            r.Put("   Fronts/Factions......: Not defined\n");
        } else {
            // Named after the scenario's own first country (the summary's first country is
            // the window scenario's).
            const int country = s.countries[0][0];
            ReportMasks(r, "Fronts...............:", fronts, work.names->fronts[country]);
            ReportMasks(r, "Factions.............:", factions, work.names->factions[country]);
        }
    }

    // outcome[k] and branch[k] describe the same result: the first gives the reward and media, the
    // second the entry that follows.
    for (int k = 0; k < 4; ++k) {
        const SCamOutcome& o = e.outcome[k];
        const SCamBranch& b = e.branch[k];
        r.Put("\n");
        r.Put("   .............: if %s\n", kOutcomeNames[k]);
        r.Put("   Prestige.....: %d\n", o.prestige);
        // With ifNotPlayed 5, alternative 6 and next 7 the line reads "If not played: #05 => goto
        // #06 .. else goto #07". Zero means an unconditional goto, so entry 0 cannot be named as
        // the condition.
        if (b.ifNotPlayed > 0)
            r.Put("   If not played: #%02d => goto #%02d .. else goto #%02d\n", b.ifNotPlayed, b.alternative,
                  b.next);
        else
            r.Put("   Goto to .....: #%02d\n", b.next);
        r.Put("   Show/Play....: ");
        r.Text(o.text, name, "%s.txt (%s)");
        r.Music(o.music, name, "");
        r.Movie(o.video, name, "");
        r.Movie(o.videoAfter, name, "");
        r.Put("\n");
    }

    if (exists) {
        if (!s.protoAllowed) {
            r.Put("\t* PROTOTYPES NOT ALLOWED\n");
        } else {
            std::vector<int> codes;
            // The list comes from the summary filled by Read above, so it depends on the window
            // scenario chosen there. An empty list gets its own message, distinct from prototypes
            // being forbidden by the scenario.
            if (s.GetPrototypes(codes) == 0) {
                r.Put("\t* NO PROTOTYPES AVAILABLE\n");
            } else {
                r.Put("\n\t* PROTOTYPES AVAILABLE \n");
                for (int code : codes) {
                    SEqp* q = theFileEQP.GetEqp(code);
                    r.Put("\tE:%05d %s - %s %s Avail:%s $:%04dpp\n", code, q->Denomination,
                          q->GetClassAbbrev().GetString(), theFileEQP.GetEqpCountryName(code).GetString(),
                          EqpAvailDateText(code).GetString(), q->PrestigeCost(nullptr));
                }
            }
        }

        std::vector<uint8_t> bytes;
        // The rule options are not taken from the summary; the scenario's data block is read for
        // them. If opening or reading fails, the whole section is left out without a message, and
        // the shared scen object, which may hold an earlier scenario, is not consulted.
        if (work.scen.OpenXscn(file, bytes)) {
            CByteReader in(bytes, file);
            if (work.scen.ReadGameData(in, TRUE)) {
                const SGameData& g = work.scen;
                r.Put("\n\t* SCENARIO OPTIONS \n");
                for (const SOptionLine& o : kScenarioOptions) {
                    // Any word number other than 1, 3 or 4 ends up at victoryFlags. A table row
                    // for a further flag word needs its own case here, or it would test the wrong
                    // bits.
                    const uint32_t word = o.word == 1   ? g.options1
                                          : o.word == 3 ? g.options3
                                          : o.word == 4 ? g.options4
                                                        : g.victoryFlags;
                    if (word & (1u << o.bit))
                        r.Put("%s", o.text);
                }
            }
        }
    }
    r.Dashes(69);
}

// Writes one campaign: header, entries in slot order, the file check in mode 0, then the collected
// missing files. Mode 0 closes and shows the log at the end; mode 1 leaves it open for the next
// campaign of the batch.
void ReportWith(FileCAM* cam, CFileLog* log, int mode, SReportWork& work)
{
    if (!cam || !cam->loaded) {
        MsgError("No CAM loaded !");
        return;
    }
    if (!log)
        log = &theMainLog;
    // Batch mode needs a stream opened by the caller. Without one the report becomes stand-alone,
    // so it names, opens and closes the log itself. A log already open in mode 0 keeps its name
    // but is still closed at the end.
    if (!log->GetStream())
        mode = 0;
    if (mode == 0 && !log->GetStream()) {
        log->SetName(SplitPath(cam->path, 1) + "_REPORT");
        if (!log->Open())
            return;
    }
    // The flag is set whatever the load returns, so a user who cancels the question for Fronts.txt
    // is not asked again for each campaign of a folder. The tables are then empty and the masks
    // print without names.
    if (!work.namesRead) {
        LoadFrontsFile(work.names->fronts, work.names->factions);
        work.namesRead = true;
    }

    const CString folder = cam->Folder();
    // Must come after the log has been opened, because the stream pointer is copied here.
    CReport r(log->GetStream(), folder);
    r.Put("CAM file      : %s\n", cam->path.GetString());
    r.Put("CAM title     : %s\n", cam->titleText.GetString());
    r.Put("Start prestige: %d\n", cam->startPrestige);
    const CString intro = BaseOf(cam->introName);
    // An absent campaign intro is shown only on this line and is not added to the missing list.
    // The same holds for the two movies below, which are looked up directly and not through
    // r.Movie.
    if (!intro.IsEmpty() && plat::FileExists((folder + intro + ".txt").GetString()))
        r.Put("Intro file    : %s (ok)\n", (intro + ".txt").GetString());
    else
        r.Put("Intro file    : %s  (not found)\n",
              CString(cam->introName, static_cast<int>(strnlen(cam->introName, kNameField))).GetString());
    const CString win(cam->victoryMovie, static_cast<int>(strnlen(cam->victoryMovie, kNameField)));
    const CString loss(cam->defeatMovie, static_cast<int>(strnlen(cam->defeatMovie, kNameField)));
    r.Put("Win AVI file  : %s (%s)\n", win.GetString(), OkOr(!FindMovieFile(win).IsEmpty()));
    r.Put("Loss AVI file : %s (%s)\n", loss.GetString(), OkOr(!FindMovieFile(loss).IsEmpty()));
    r.Dashes(69);
    r.Put("%d Scenarios\n", cam->scenarioCount);
    r.Dashes(69);

    for (int slot = 0; slot < cam->EntryCount(); ++slot) {
        const SCamScenario& e = cam->scenario[slot];
        // Free entries are skipped but not renumbered, because gotos refer to slots: with slot 1
        // free, the headings run #00, #02.
        if (e.name[0] == 0)
            continue; // a free entry
        if (e.options & kCamOptChoice)
            ReportChoiceEntry(r, folder, slot, e);
        else
            ReportScenarioEntry(r, *cam, folder, slot, work);
    }

    // The log is open at this point, so CheckFiles writes into it and does not close it. r can
    // then go on writing to the same stream.
    if (mode == 0)
        cam->CheckFiles(log);
    r.Put("\n%s\n", CString('-', 80).GetString());
    if (!r.MissingList().empty()) {
        r.Put("\nDetailed missing files summary\n");
        for (const CString& m : r.MissingList())
            r.Put("  %s\n", m.GetString());
        r.Put("\n%s\n", CString('-', 80).GetString());
    }
    if (mode == 0)
        log->Close(TRUE);
}

} // namespace

void ReportCampaign(FileCAM* cam, CFileLog* log, int mode)
{
    // Lives for this one call, so each single report reads the fronts names anew.
    SReportWork work;
    ReportWith(cam, log, mode, work);
}

void ReportCampaignFiles(const std::vector<CString>& files, CFileLog* log)
{
    SReportWork work;
    for (const CString& file : files) {
        // A new object for each file keeps the data of one campaign from showing up in the next.
        // Load gets the copy p, so the caller's list stays as it was.
        auto cam = std::make_unique<FileCAM>();
        CString p = file;
        if (cam->Load(p, TRUE))
            ReportWith(cam.get(), log, 1, work);
    }
}
