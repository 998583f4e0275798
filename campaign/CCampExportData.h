#pragma once
// The campaign-specific equipment file (dialog 327): the items the units of a campaign's
// scenarios use are collected into a new equipment file, numbered from 1 in the order met, the
// transports after them; every unit's codes are renumbered to it, each scenario is written under
// a marked name and the campaign under a marked name that names them. Units of chosen classes
// and players get an item of their own each. The campaign's own files are left as they are.
//
// Calculate and Convert are one walk over the same slots, units and codes (CampExportWalk), so
// the k-th new item Convert meets is entry k of the new file; Convert walks the files again
// first and stops when they no longer give what Calculate showed.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class CBatchWriter;
class CScenFile;
class EFile;
class FileCAM;
struct CUnit;

// A class check box: control, text, the unit classes it selects, its default.
struct SCampExportClassBox {
    int id;
    const char* text;
    int classes[3]; // unused places 0
    int defaultOn;
};
constexpr int kCampExportClassBoxes = 15;
extern const SCampExportClassBox kCampExportClasses[kCampExportClassBoxes];
constexpr int kCampExportMaxCodes = 2000; // the new file holds at most 2000 entries after entry 0

// Which units get an item of their own: the ticked classes, of the ticked players.
struct CampExportSelection {
    int classOn[kCampExportClassBoxes] = {};
    int player1 = 1;    // box "1"
    int players234 = 0; // box "2 ,  3  y 4 "
    int includeTransports = 0;
    bool operator==(const CampExportSelection&) const = default;
};

// What a walk over the campaign found.
struct CampExportScan {
    int totalUnits = 0;
    int differentUnits = 0;
    int transportTypes = 0;
    int items = 0;                        // entries of the new file, entry 0 included
    std::map<uint16_t, int> itemMap;      // e-code -> entry of the new file (non-transports)
    std::map<uint16_t, int> transportMap; // e-code -> old code, after the walk -> new entry
    std::vector<int> codeList;            // old codes of the new entries 1, 2, ...
    int scenarioErrors = 0;
    std::vector<CString> log; // why a scenario counts as one with errors
};

// The numbering both passes share.
class CampExportWalk {
public:
    CampExportWalk(EFile& efile, const CampExportSelection& sel);

    BOOL IsSeparateCodeUnit(const CUnit& u) const;
    // Every unit of one scenario collected; FALSE (with a log line) when a unit holds a code
    // past the equipment file, which would leave it pointing at a wrong item of the new file.
    BOOL Collect(CScenFile& scen, const CString& name);
    // The transports after the items; the counts final.
    void Finish();
    // Starts the renumbering pass over the same files, with the transports' entries of the
    // finished walk (e-code -> new entry).
    void BeginRenumber(const std::map<uint16_t, int>& transports);
    // The codes of every unit of a scenario set to the new file's entries (after Finish of a
    // walk over the same files): the walk continues exactly as Collect did.
    void Renumber(CScenFile& scen);
    // Transport items of the equipment file whose country belongs to a player of the scenario.
    void AddPlayersTransports(CScenFile& scen);

    CampExportScan scan;

private:
    // The entry of the new file for a code met; 0 for a transport item met as a unit's
    // transport, carrier or appearance (recorded in the transport map).
    int Visit(int code, BOOL secondary, BOOL separate);
    BOOL CodesInRange(const CUnit& u) const;

    EFile& m_efile;
    CampExportSelection m_sel;
    std::map<uint16_t, int> m_finalTransports; // for Renumber: e-code -> new entry
};

class CCampExportData {
public:
    CCampExportData(FileCAM& cam, EFile& efile);

    // Defaults: marker "ex_", the new e-file "EQUIP_<campaign>.xeqp" in the e-file folder,
    // Convert off until a Calculate.
    void OnInitDialog(const CString& efileFolder);
    // A check box, the marker or the placement changed: a new Calculate is needed.
    void OnSelectionChanged();
    void OnCheckAll(BOOL on);

    // The walk over the campaign: counts, item list, icon list; the error box when any error
    // blocks Convert. The number of errors.
    int Calculate();
    void FillItemList();
    // Convert: TRUE when the new files were written (the dialog closes with OK).
    BOOL Convert();

    CString NewCampaignPath() const;
    CString NewScenarioPath(const CString& baseName) const;

    // Controls.
    CampExportSelection sel;
    int placement = 0; // 0 before the name, 1 after it
    CString marker = "ex_";
    CString newEFile;
    int countryFilter = 0, classFilter = 0;

    // Shown.
    CampExportScan scan;
    std::vector<CString> itemLines;
    CString shownCount; // "%d / %d"
    std::vector<CString> iconLines;
    CString iconCheck;
    CString status;
    BOOL convertEnabled = FALSE;

    // The last Convert.
    CString lastScenario;
    std::vector<CString> notSaved;

    // Progress while walking: text, position, range.
    std::function<void(const CString&, int, int)> progress;

private:
    CampExportScan Walk(const CampExportSelection& s);
    BOOL WriteEFile(CBatchWriter& batch, const CampExportScan& s, const CString& title);

    FileCAM& m_cam;
    EFile& m_efile;
    CampExportSelection m_calculated; // the selection of the last Calculate
    CString m_calculatedMarker;
    int m_calculatedPlacement = 0;
};
