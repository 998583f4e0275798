#pragma once
// One campaign in memory: the campaign data block with its title text, loaded from the game's
// .xcam or the older game's .cam and saved as .xcam beside the campaign's intro text file.
// Loads read the whole file into a block of their own first, so a file that is cut short or
// cannot be read leaves the campaign held before as it was; saves replace the file only once
// every byte is written.
#include "data/FileChoice.h"
#include "data/FileZrv.h"
#include "data/SCamfile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <map>

class CFileLog;
class ScnSummary;

// The missing files a check finds: the file's name as the check builds it, and the first entry
// slot that needed it (-1 for the campaign itself). Listed in name order.
using CamMissingMap = std::map<CString, int>;

// Option bits of a campaign entry.
constexpr uint32_t kCamOptXscnMissing = 0x4000; // only the older game's .scn exists
constexpr uint32_t kCamOptChoice = 0x8000;      // the entry is a choice pseudo-scenario (.xsch)

class FileCAM : public FileZrv, public SCamfile {
public:
    FileCAM();
    ~FileCAM() override = default;

    void Reset();
    // Loads a campaign (.xcam or .cam). Quiet loads never ask, log, load an equipment file or
    // offer the conversion; a file that cannot be opened then empties path. A non-quiet load
    // asks for another file when path cannot be opened (path becomes the file chosen). FALSE
    // when nothing was loaded: the campaign held before is unchanged.
    BOOL Load(CString& path, BOOL quiet);
    // Saves as <folder><name>.xcam (and the intro text file unless noTitleFile). TRUE when
    // written; the path changes only then.
    [[nodiscard]] BOOL Save(CString path, BOOL noTitleFile);
    void LoadTitleText(CString folder);
    void NormalizeNames();
    // The number of entries loops may visit: the count, held to the entries the block has.
    int EntryCount() const;
    // The campaign folder (drive and folder of the file path).
    CString Folder() const;

    CString GetScenarioDate(int slot) const;
    // The title of entry slot's scenario (the names section of its .xscn, else the first line
    // of its text file); empty for a slot outside the campaign.
    CString GetScenarioTitle(int slot) const;
    // The file entry slot names in the campaign folder: <name>.xsch for a choice entry, else
    // <name>.xscn, or <name>.scn when only the older game's file exists; empty for a free entry
    // or a name that is not a plain file name.
    CString ScenarioFileOf(int slot) const;

    // The file questions of the campaign editor and the document. The open question shows the
    // campaign picker with its preview (installed by the windows; the plain picker without).
    CString AskCampaignPath(BOOL open, CString path) const;
    // Entry slot's scenario file, its side text, map file and map picture: 1 when something
    // the campaign cannot be played without is missing (recorded in missing), else 0. A free
    // entry is not checked. The log is not written. The second form reads into the caller's
    // work summary.
    int CheckScenarioFiles(const CString& folder, int slot, CamMissingMap& missing, CFileLog* log) const;
    int CheckScenarioFiles(const CString& folder, int slot, CamMissingMap& missing, ScnSummary& work) const;
    // The two-part summary of the files this campaign misses ("important", then "other") into
    // log; a log that is not open is named after the campaign, then closed and shown.
    void CheckFiles(CFileLog* log) const;

    // The pickers of a video, music or text name: the chosen file's base name (empty on cancel);
    // chosen, when given, gets the whole path picked.
    static CString AskVideoName(const CString& current, CString* chosen = nullptr);
    static CString AskMusicName(const CString& current, CString* chosen = nullptr);
    static CString AskTextName(const CString& current, CString* chosen = nullptr);

    // Choice files (.xsch, by bare name) renumbered by edits of the slot list and not yet
    // written: the campaign's save writes them into the campaign folder. A load, a reset and
    // a new campaign drop them.
    std::map<CString, FileChoice> pendingChoices;
    // Writes the pending choice files into folder; FALSE (with a message) when one could not be
    // written, which stays pending.
    BOOL SavePendingChoices(const CString& folder);

    CString titleText;      // first line of the intro text file
    uint8_t convertScn = 0; // some entries exist only as the older game's .scn
};

// The data block as the .xcam holds it. The reader fails (the reader's error set) when the
// file ends before the AI version byte; a version below 2 holds 50 entries, and the count is
// held to the entries the file holds. The writer tidies the names first (NormalizeNames) and
// writes version 3 with 100 entries and the closing zero byte: 63,747 bytes. A null campaign
// is the document's.
BOOL ReadXcamData(CByteReader& in, SCamfile& cam);
BOOL WriteXcamData(CByteWriter& out, FileCAM* cam);

// Title and scenario count of a campaign file without loading it (the picker's preview).
CString ReadCampaignTitle(const CString& path, uint16_t* scenarioCount);

// The campaign's movie or sound of a stored base name: the full path of the first that exists
// in the SMACK or SOUND folder of the equipment-file folder, then of the game folder; empty
// when none. Sounds are looked for as .ogg, .mp3 and .wav.
CString FindSoundFile(const CString& name);
CString FindMovieFile(const CString& name);

// The campaign picker with its preview, installed by the windows (the open question of
// AskCampaignPath runs the plain picker of the UI host without one).
using CampaignPickerFn = CString (*)(const CString& path, const CString& title, const CString& filter);
CampaignPickerFn InstallCampaignPicker(CampaignPickerFn fn);

// The document's campaign (the campaign view, Save), the campaign tools' one and the campaign
// of a loaded campaign saved game.
extern FileCAM theCampaign;
extern FileCAM theToolsCampaign;
extern FileCAM theGameCampaign;
