/*
 * Builds a cut-down equipment file holding the entries a campaign's scenarios use, and rewrites
 * copies of the scenarios and the campaign to match. Calculate walks every non-choice slot through
 * CampExportWalk, whose Collect gathers codes and whose Finish fixes the numbering, and remembers
 * the settings it used. Convert accepts only those same settings, repeats the walk to prove the
 * files still give the same result, writes the equipment file, then has Renumber turn each unit's
 * old codes into new entry numbers. No table of old to new unit codes is kept: the second pass
 * meets the units in the same order as the first and so arrives at the same numbers. Slot order,
 * unit order and the order of codes within a unit must therefore stay equal in both passes.
 */
#include "campaign/CCampExportData.h"

#include "app/CAppDoc.h"
#include "data/CampSlotScenario.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CScenFile.h"
#include "data/EFile.h"
#include "data/EqpFileIO.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstring>

// The boxes carry the classes of their labels: "Fortification" class 6, "Fighter" class 11.
const SCampExportClassBox kCampExportClasses[kCampExportClassBoxes] = {
    {1638, "Infantry", {1}, 1},      {1640, "Tank", {2}, 1},          {1641, "Recon", {3}, 1},
    {1639, "Anti-Tank", {4}, 1},     {1644, "Fortification", {6}, 0}, {1642, "Artillery", {9}, 1},
    {1643, "Air Defense", {10}, 1},  {1653, "Fighter", {11}, 0},      {1645, "Tac.Bomber", {12}, 0},
    {1646, "Level Bomber", {13}, 0}, {1647, "Submarine", {16}, 0},    {1650, "Destroyer", {17}, 0},
    {1649, "Battleship", {18}, 0},   {1651, "Carrier", {19}, 0},      {1652, "Any Cruiser", {21, 22, 23}, 0},
};

namespace {

} // namespace

// ---------------------------------------------------------------------------------------------
// The shared walk

CampExportWalk::CampExportWalk(EFile& efile, const CampExportSelection& sel) : m_efile(efile), m_sel(sel)
{
}

// Decides whether a unit gets equipment entries of its own instead of sharing one with others of
// the same e-code. The unit's side must be switched on (player 0 has its own flag, the others
// share one) and its class must belong to a ticked box.
BOOL CampExportWalk::IsSeparateCodeUnit(const CUnit& u) const
{
    const int playerOn = u.player == 0 ? m_sel.player1 : m_sel.players234;
    if (!playerOn)
        return FALSE;
    // The code is used as an index here, so callers check CodesInRange first.
    const int cls = m_efile.GetEqpAt(u.eqpCode)->Class;
    for (int b = 0; b < kCampExportClassBoxes; ++b) {
        if (!m_sel.classOn[b])
            continue;
        // Unused places in a box's class list are 0. Skipping them keeps equipment of class 0 from
        // matching every ticked box that has fewer classes than the array holds.
        for (int c : kCampExportClasses[b].classes)
            if (c != 0 && c == cls)
                return TRUE;
    }
    return FALSE;
}

// All four codes are tested together, because one bad code makes the whole unit be skipped in both
// passes. A code of 0 passes whenever the file has an entry.
BOOL CampExportWalk::CodesInRange(const CUnit& u) const
{
    const int n = m_efile.count;
    return u.eqpCode < n && u.transportCode < n && u.carrierCode < n && u.appearanceCode < n;
}

// Returns the 1-based entry a code gets in the new file, or 0 when it is a transport set aside for
// numbering later. Example with three units of one e-code: the first gets entry 1, a second marked
// separate gets a new entry 2, and a third, unmarked, gets 2 as well, since the map holds the
// latest entry.
int CampExportWalk::Visit(int code, BOOL secondary, BOOL separate)
{
    const SEqp* e = m_efile.GetEqpAt(code);
    const uint16_t key = e->ECode;
    // Only transport, carrier and appearance codes come in as secondary. A transport that is
    // itself a unit's main equipment is numbered as an ordinary item, so the same e-code can stand
    // in both maps.
    if (secondary && e->IsTransport()) {
        scan.transportMap.emplace(key, code);
        return 0;
    }
    auto it = scan.itemMap.find(key);
    if (separate || it == scan.itemMap.end()) {
        scan.codeList.push_back(code);
        // The size after the push is the entry number, as entry 0 of the new file is the blank
        // record. Going back from an entry to its source code therefore needs entry - 1.
        const int entry = static_cast<int>(scan.codeList.size());
        scan.itemMap[key] = entry;
        return entry;
    }
    return it->second;
}

// Gathers the codes of one scenario into the running scan. The order of the Visit calls
// (equipment, transport, carrier, appearance) decides the numbering, and Renumber repeats it;
// change one only together with the other.
BOOL CampExportWalk::Collect(CScenFile& scen, const CString& name)
{
    BOOL ok = TRUE;
    for (int i = 1; i <= scen.unitCount; ++i) {
        const CUnit& u = scen.GetUnit(i);
        ++scan.totalUnits;
        if (!CodesInRange(u)) {
            scan.log.push_back(FormatStr("%s: unit %d holds a code past the equipment file's %d entries",
                                         name.GetString(), i, static_cast<int>(m_efile.count)));
            // The unit adds no items and the scenario is reported as faulty, which keeps Calculate
            // from enabling the conversion. The remaining units are still walked so that the log
            // names each bad one.
            ok = FALSE;
            continue;
        }
        const BOOL sep = IsSeparateCodeUnit(u);
        Visit(u.eqpCode, FALSE, sep);
        if (u.transportCode)
            Visit(u.transportCode, TRUE, sep);
        if (u.carrierCode)
            Visit(u.carrierCode, TRUE, sep);
        // An appearance equal to the unit's own equipment needs no entry. Visiting it for a
        // separate unit would create a second, needless one.
        if (u.appearanceCode && u.appearanceCode != u.eqpCode)
            Visit(u.appearanceCode, TRUE, sep);
    }
    if (m_sel.includeTransports)
        AddPlayersTransports(scen);
    return ok;
}

// Adds each transport whose country is that of one of the scenario's four players or of an ally
// listed for them, whether or not a unit uses it. Transports with an e-code already in the map are
// passed over, so the first code found for an e-code stays.
void CampExportWalk::AddPlayersTransports(CScenFile& scen)
{
    for (int k = 0; k < m_efile.count; ++k) {
        const SEqp* e = m_efile.GetEqpAt(k);
        if (!e->IsTransport() || scan.transportMap.count(e->ECode))
            continue;
        BOOL ofPlayer = FALSE;
        for (int p = 0; p < 4 && !ofPlayer; ++p) {
            const SPlayer& pl = scen.player[p];
            // Country 0 marks an unused player, and an ally of 0 an empty place; neither may match
            // equipment of country 0.
            if (pl.country == 0)
                continue;
            ofPlayer = pl.country == e->Country;
            for (int a = 0; a < 4 && !ofPlayer; ++a)
                ofPlayer = pl.allies[a] != 0 && pl.allies[a] == e->Country;
        }
        if (ofPlayer)
            scan.transportMap.emplace(e->ECode, k);
    }
}

// Closes the walk by placing the transports after the items, in ascending e-code order. The values
// of transportMap change meaning here, from source code to new entry, so it may run only once per
// walk. With 3 items and transports of e-codes 40 and 55, the transports become entries 4 and 5,
// and scan.items is 6 with the blank entry.
void CampExportWalk::Finish()
{
    // Counts distinct e-codes, so extra entries made for separate units are not included.
    scan.differentUnits = static_cast<int>(scan.itemMap.size());
    const int items = static_cast<int>(scan.codeList.size());
    int i = 0;
    for (auto& [key, code] : scan.transportMap) {
        scan.codeList.push_back(code);
        code = items + ++i;
    }
    scan.transportTypes = static_cast<int>(scan.transportMap.size());
    scan.items = static_cast<int>(scan.codeList.size()) + 1;
    m_finalTransports = scan.transportMap;
}

void CampExportWalk::BeginRenumber(const std::map<uint16_t, int>& transports)
{
    m_finalTransports = transports;
    // The renumbering pass numbers the items again from 1, exactly as the walk met them; the
    // transports keep the entries the finished walk gave them.
    scan = CampExportScan{};
}

// Replaces the codes of one scenario's units with their new entries. It relies on BeginRenumber
// having been called and on the scenarios coming in the order Collect saw them, under the same
// selection.
void CampExportWalk::Renumber(CScenFile& scen)
{
    // The finished map is used and not scan.transportMap, which Visit fills again during this pass
    // with source codes.
    const std::map<uint16_t, int>& transports = m_finalTransports;
    auto newCode = [&](int code, BOOL secondary, BOOL sep) -> int {
        const int entry = Visit(code, secondary, sep);
        if (entry)
            return entry;
        auto it = transports.find(m_efile.GetEqpAt(code)->ECode);
        // A transport that the finished map does not know keeps its old code.
        return it != transports.end() ? it->second : code;
    };
    for (int i = 1; i <= scen.unitCount; ++i) {
        CUnit& u = scen.GetUnit(i);
        // Collect passed over the same units, so skipping them here keeps the numbering in step.
        if (!CodesInRange(u))
            continue;
        const BOOL sep = IsSeparateCodeUnit(u);
        // Kept because the name index and the appearance are compared with the old code after the
        // new one is known.
        const int oldEqp = u.eqpCode;
        const int eqp = newCode(u.eqpCode, FALSE, sep);
        // A unit without a custom name whose name index points at its own equipment must follow
        // that equipment to its new entry. An index pointing elsewhere is left alone.
        if (!u.HasCustomName() && u.nameIndex == oldEqp)
            u.nameIndex = static_cast<uint16_t>(eqp);
        u.eqpCode = static_cast<uint16_t>(eqp);
        if (u.transportCode)
            u.transportCode = static_cast<uint16_t>(newCode(u.transportCode, TRUE, sep));
        if (u.carrierCode)
            u.carrierCode = static_cast<uint16_t>(newCode(u.carrierCode, TRUE, sep));
        // Mirrors the test in Collect: the appearance takes over the entry just given to the
        // equipment. Another Visit for a separate unit would use up a number and shift every later
        // one.
        if (u.appearanceCode == oldEqp)
            u.appearanceCode = static_cast<uint16_t>(eqp);
        else if (u.appearanceCode)
            u.appearanceCode = static_cast<uint16_t>(newCode(u.appearanceCode, TRUE, sep));
    }
}

// ---------------------------------------------------------------------------------------------
// The dialog's decisions

CCampExportData::CCampExportData(FileCAM& cam, EFile& efile) : m_cam(cam), m_efile(efile)
{
    for (int b = 0; b < kCampExportClassBoxes; ++b)
        sel.classOn[b] = kCampExportClasses[b].defaultOn;
}

// Sets the starting values. The folder text is joined directly to the file name, so it must end
// with its separator; a campaign named Desert gives EQUIP_Desert.xeqp.
void CCampExportData::OnInitDialog(const CString& efileFolder)
{
    marker = "ex_";
    newEFile = FormatStr("%sEQUIP_%s.xeqp", efileFolder.GetString(), SplitPath(m_cam.path, 1).GetString());
    convertEnabled = FALSE;
    status = "Calculate first !";
}

// Withdraws the permission to convert after a change. The status is replaced only when a valid
// calculation is lost, so the item count left by a failed one stays visible.
void CCampExportData::OnSelectionChanged()
{
    if (convertEnabled)
        status = "Calculate first !";
    convertEnabled = FALSE;
}

void CCampExportData::OnCheckAll(BOOL on)
{
    for (int& c : sel.classOn)
        c = on ? 1 : 0;
    sel.player1 = sel.players234 = on ? 1 : 0;
    OnSelectionChanged();
}

// Runs one complete collecting pass over the campaign and returns its result without touching the
// members. Calculate and Convert both use it, which lets Convert compare its fresh result with the
// one shown. A scenario named by two slots is walked twice, as Convert renumbers it once per slot.
CampExportScan CCampExportData::Walk(const CampExportSelection& s)
{
    CampExportWalk walk(m_efile, s);
    const int count = m_cam.EntryCount();
    for (int slot = 0; slot < count; ++slot) {
        if (m_cam.scenario[slot].options & kCamOptChoice)
            continue;
        const CString base = CampSlotBase(m_cam, slot);
        CScenFile scen;
        CString path;
        // An unreadable scenario is counted and logged, and the walk goes on, so one run reports
        // all of them.
        if (base.IsEmpty() || !LoadSlotScenario(scen, base, &path)) {
            ++walk.scan.scenarioErrors;
            walk.scan.log.push_back(FormatStr("%s: the scenario cannot be read",
                                              FieldText(m_cam.scenario[slot].name, 20).GetString()));
            continue;
        }
        if (progress)
            progress(SplitPath(path, 3), slot + 1, count);
        if (!walk.Collect(scen, SplitPath(path, 3)))
            ++walk.scan.scenarioErrors;
    }
    walk.Finish();
    return walk.scan;
}

// Returns the number of errors; only 0 enables Convert. Scenario faults, an empty item list, an
// unusable marker and too many codes all add to it.
int CCampExportData::Calculate()
{
    itemLines.clear();
    iconLines.clear();
    status = SplitPath(m_cam.path, 1);
    scan = Walk(sel);
    // Convert compares these copies with the current settings, so a change that did not pass
    // through OnSelectionChanged is caught too.
    m_calculated = sel;
    m_calculatedMarker = marker;
    m_calculatedPlacement = placement;
    FillItemList();
    status = FormatStr("%d items", scan.items);

    int emptyIcons = 0;
    // Looks at one entry per e-code, the latest, and not at the transports. Empty icon names are
    // listed with their e-code and counted in iconCheck, but they do not block the conversion.
    for (const auto& [key, entry] : scan.itemMap) {
        const SEqp* e = m_efile.GetEqpAt(scan.codeList[entry - 1]);
        CString icon = FieldText(e->IconNames[0], kEqpIconChars);
        if (icon.IsEmpty()) {
            icon = FormatStr(" ? E:%d", static_cast<int>(e->ECode));
            ++emptyIcons;
        }
        if (std::find(iconLines.begin(), iconLines.end(), icon) == iconLines.end())
            iconLines.push_back(icon);
    }
    iconCheck = emptyIcons ? FormatStr("%d empty icons found", emptyIcons) : CString("No errors");

    const int codes = static_cast<int>(scan.codeList.size());
    // The added 1 is the blank entry 0, which takes a place in the new file as well.
    const int errors = (codes == 0 ? 1 : 0) + (marker.IsEmpty() || !IsFileNameMarker(marker) ? 1 : 0) +
                       scan.scenarioErrors + (codes + 1 > kCampExportMaxCodes ? 1 : 0);
    convertEnabled = errors == 0;
    if (errors > 0)
        MsgError("There are %d scenarios with error\nYou have to fix before exporting", errors);
    return errors;
}

void CCampExportData::FillItemList()
{
    if (scan.items < 1)
        return;
    itemLines.clear();
    int n = 0;
    for (int code : scan.codeList) {
        // Counted before the filters, so the number shown stays the entry number in the new file
        // even when lines are hidden.
        ++n;
        SEqp* e = m_efile.GetEqpAt(code);
        // A filter of 0 shows all countries. Other values lie one above the country number, so
        // filter 3 asks for country 2.
        if (countryFilter != 0 && !m_efile.IsEqpOfCountry(code, countryFilter - 1))
            continue;
        if (classFilter != 0 && classFilter != e->Class)
            continue;
        itemLines.push_back(FormatStr(
            "E:%04d %s - %s %s (E:%d)", n, FieldText(e->Denomination, sizeof e->Denomination).GetString(),
            e->GetClassAbbrev().GetString(), m_efile.GetEqpCountryName(code).GetString(),
            static_cast<int>(e->ECode)));
    }
    shownCount = FormatStr("%d / %d", static_cast<int>(itemLines.size()), scan.items);
}

// The marker goes before the name for placement 0 and after it otherwise: marker ex_ and campaign
// Desert give ex_Desert.xcam or Desertex_.xcam. NewScenarioPath follows the same rule in the same
// folder.
CString CCampExportData::NewCampaignPath() const
{
    const CString name = SplitPath(m_cam.path, 1);
    return placement == 0
               ? FormatStr("%s%s%s.xcam", m_cam.Folder().GetString(), marker.GetString(), name.GetString())
               : FormatStr("%s%s%s.xcam", m_cam.Folder().GetString(), name.GetString(), marker.GetString());
}

CString CCampExportData::NewScenarioPath(const CString& baseName) const
{
    return placement == 0 ? FormatStr("%s%s%s.xscn", m_cam.Folder().GetString(), marker.GetString(),
                                      baseName.GetString())
                          : FormatStr("%s%s%s.xscn", m_cam.Folder().GetString(), baseName.GetString(),
                                      marker.GetString());
}

// Writes the new equipment file through the batch, with a text file of the item names beside it.
// Each record's position equals the entry Visit or Finish gave it, which is what the renumbered
// units point to. FALSE only when the equipment file itself fails.
BOOL CCampExportData::WriteEFile(CBatchWriter& batch, const CampExportScan& s, const CString& title)
{
    // Entry 0 all zero, then the collected items with their new e-codes.
    CByteWriter out;
    const int n = static_cast<int>(s.codeList.size()) + 1;
    out.Reserve(4 + static_cast<size_t>(n) * kEqpEntrySize);
    WriteEqpFileVersion(&out);
    out.U16(static_cast<uint16_t>(n));
    SEqp zero;
    std::memset(static_cast<void*>(&zero), 0, sizeof zero);
    WriteEqpRecord(&out, zero);
    CString names = title + "\n";
    int i = 0;
    for (int code : s.codeList) {
        // A copy, so giving the record its new e-code leaves the loaded equipment unchanged.
        SEqp e = *m_efile.GetEqpAt(code);
        e.ECode = static_cast<uint16_t>(++i);
        WriteEqpRecord(&out, e);
        names += FieldText(e.Denomination, sizeof e.Denomination) + "\n";
    }
    if (!batch.WriteWholeFile(newEFile, out.Data())) {
        MsgErrorCreating(newEFile);
        return FALSE;
    }
    const CString namesPath = SplitPath(newEFile, 4) + ".txt";
    plat::CAtomicFile txt;
    // The name list is an extra: its failure is reported, but the conversion goes on.
    if (!txt.Open(namesPath, "wt") || std::fputs(names.GetString(), txt.fp()) < 0 || !txt.Commit())
        MsgError("Error on creating [%s]\nNo text file will be created...", namesPath.GetString());
    return TRUE;
}

// A slot stores its scenario's base name in a 20-byte field, the last byte a 0.
constexpr int kSlotNameChars = static_cast<int>(sizeof(SCamScenario::name)) - 1;

// Carries out the conversion in fixed stages: settings, questions and name clashes are settled
// first, then the campaign is walked again, and only then are the equipment file, the scenarios
// and the campaign written, in that order. FALSE can also come after files were written, when
// saving the campaign fails.
BOOL CCampExportData::Convert()
{
    notSaved.clear();
    lastScenario.Empty();
    if (marker.IsEmpty() || newEFile.IsEmpty() || scan.codeList.empty())
        return FALSE;
    // What Convert writes is what the last Calculate showed: a changed box or name needs a new
    // Calculate first.
    if (!convertEnabled || !(sel == m_calculated) || marker != m_calculatedMarker ||
        placement != m_calculatedPlacement) {
        OnSelectionChanged();
        MsgNotice("Calculate first !");
        return FALSE;
    }
    // The new e-file is written and then loaded as an .xeqp: a name typed without that
    // extension (or with the old one) is the .xeqp of that name, asked about and written so.
    newEFile = plat::WithKindExtension(newEFile, "xeqp");
    if (plat::FileExists(newEFile.GetString()) &&
        !MsgYesNo("%s already exist\n do you want overwrite ?", newEFile.GetString()))
        return FALSE;
    const CString camPath = NewCampaignPath();
    if (plat::FileExists(camPath.GetString()) &&
        !MsgYesNo("%s already exist\n do you really want to overwrite it ?", camPath.GetString()))
        return FALSE;

    // Every scenario file the conversion writes is known before the first byte: a target that
    // is another slot's own file would be replaced before that slot is read, and two files on
    // one target would leave one of them unconverted.
    const int slots = m_cam.EntryCount();
    // Both lists are indexed by slot. A slot without a scenario file keeps empty strings, which
    // the loops below pass over.
    std::vector<CString> sources(static_cast<size_t>(slots)), targets(static_cast<size_t>(slots));
    for (int slot = 0; slot < slots; ++slot) {
        CString source;
        const CampSlotKind kind = CampSlotFile(m_cam, slot, source);
        if (kind != CampSlotKind::Xscn && kind != CampSlotKind::Scn)
            continue;
        sources[static_cast<size_t>(slot)] = source;
        targets[static_cast<size_t>(slot)] = NewScenarioPath(SplitPath(CampSlotBase(m_cam, slot), 1));
        // The slot stores the marked base name in its 20-byte field: a longer name would name a
        // file that is never written (and could give two slots one name).
        const CString marked = SplitPath(targets[static_cast<size_t>(slot)], 1);
        // The field holds 19 characters and a closing 0, so the marker ex_ leaves 16 for the
        // scenario's own name.
        if (marked.GetLength() > kSlotNameChars) {
            MsgError("Slot %d: the marked name\n%s\nis longer than the %d characters a slot name can hold.\n"
                     "Choose a shorter marker.",
                     slot, marked.GetString(), kSlotNameChars);
            return FALSE;
        }
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].IsEmpty())
            continue;
        for (size_t j = 0; j < targets.size(); ++j) {
            if (sources[j].IsEmpty())
                continue;
            // The slot's own source is compared too (j equal to i), so the original scenario
            // cannot be overwritten by its converted copy.
            const bool ontoSource = plat::SamePath(targets[i], sources[j]);
            // Two slots may share a target when they also share the source, as one scenario played
            // twice does. Only different sources meeting on one target are refused.
            const bool shared = j != i && !targets[j].IsEmpty() && plat::SamePath(targets[i], targets[j]) &&
                                !plat::SamePath(sources[i], sources[j]);
            if (ontoSource || shared) {
                MsgError("The converted scenario\n%s\nwould replace %s\nChoose another marker.",
                         targets[i].GetString(), (ontoSource ? sources[j] : sources[i]).GetString());
                return FALSE;
            }
        }
    }
    CString existing;
    std::vector<CString> asked;
    const CString namesPath = SplitPath(newEFile, 4) + ".txt";
    // The equipment file and the campaign have had their own questions above; this one covers the
    // scenarios and the name list. The asked list keeps a target shared by two slots from being
    // named twice.
    std::vector<CString> replaced = targets;
    replaced.push_back(namesPath);
    for (const CString& t : replaced) {
        if (t.IsEmpty() || !plat::PathExists(t.GetString()) ||
            std::any_of(asked.begin(), asked.end(), [&](const CString& a) { return plat::SamePath(a, t); }))
            continue;
        asked.push_back(t);
        existing += "\n" + t;
    }
    if (!existing.IsEmpty() &&
        !MsgYesNo("These files already exist:%s\n do you really want to overwrite them ?", existing.GetString()))
        return FALSE;

    // The files are read again: when they no longer give the items shown, nothing is written.
    const CampExportScan again = Walk(m_calculated);
    // Both scans are finished, so their transport maps hold new entries and can be compared
    // directly. Equal code lists mean that the numbering about to be written is the one Calculate
    // showed.
    if (again.codeList != scan.codeList || again.transportMap != scan.transportMap || again.scenarioErrors) {
        convertEnabled = FALSE;
        status = "Calculate first !";
        MsgError("The campaign's scenarios changed since Calculate.\nCalculate again before converting.");
        return FALSE;
    }

    const CString title =
        FormatStr("%s specific [%s]", SplitPath(camPath, 1).GetString(), TodayText().GetString());
    // The new e-file and the scenarios are written inside the document's bracket: one of them
    // may be the loaded e-file or game (an earlier conversion's), read again after.
    std::vector<CString> written;
    for (const CString& t : targets)
        if (!t.IsEmpty())
            written.push_back(t);
    written.push_back(newEFile);
    CBatchRewriteScope batch(written);
    if (!batch.Go())
        return FALSE;
    if (!WriteEFile(batch, scan, title))
        return FALSE;

    // Every scenario renumbered and written under its marked name; the slots name them.
    CampExportWalk walk(m_efile, m_calculated);
    walk.BeginRenumber(scan.transportMap);
    FileCAM before;
    // The loop below changes slot names in the campaign in memory. This copy of its data, with the
    // path kept apart, allows it to be put back if the campaign cannot be saved.
    std::memcpy(static_cast<SCamfile*>(&before), static_cast<SCamfile*>(&m_cam), sizeof(SCamfile));
    const CString oldPath = m_cam.path;
    const int count = m_cam.EntryCount();
    for (int slot = 0; slot < count; ++slot) {
        if (m_cam.scenario[slot].options & kCamOptChoice)
            continue;
        const CString base = CampSlotBase(m_cam, slot);
        CScenFile scen;
        if (base.IsEmpty() || !LoadSlotScenario(scen, base))
            continue;
        if (progress)
            progress(SplitPath(base, 1), slot + 1, count);
        // Done before the target is tested or saved, so that a scenario that fails to save still
        // uses up its numbers and the following ones keep theirs.
        walk.Renumber(scen);
        const CString target = targets[static_cast<size_t>(slot)];
        if (target.IsEmpty() || !SaveSlotScenario(batch, scen, target)) {
            // The slot keeps its old name, and the conversion goes on with the next one.
            notSaved.push_back(target);
            continue;
        }
        lastScenario = SplitPath(target, 3);
        char* name = m_cam.scenario[slot].name;
        // Clearing the whole field first provides the closing 0 and removes the rest of a longer
        // old name.
        std::memset(name, 0, sizeof m_cam.scenario[slot].name);
        const CString stored = SplitPath(target, 1); // fits: checked before the first write
        std::memcpy(name, stored.GetString(), stored.GetLength());
    }

    // Saved after the loop because it stores the slot names set there. On failure only the
    // campaign in memory is put back; the files already written stay on disk.
    if (!m_cam.Save(camPath, FALSE)) {
        // The campaign in memory keeps naming the files it named.
        std::memcpy(static_cast<SCamfile*>(&m_cam), static_cast<SCamfile*>(&before), sizeof(SCamfile));
        m_cam.path = oldPath;
        MsgError("Error on creating [%s]", camPath.GetString());
        return FALSE;
    }
    if (!notSaved.empty()) {
        CString names;
        for (const CString& n : notSaved)
            names += "\n" + n;
        MsgErrorStr("These scenarios could not be written; their slots name the old files:" + names);
    }
    // The scan's codes are positions in the old equipment file and would point to other entries
    // once the new file is loaded. Clearing it makes a new Calculate necessary.
    scan = CampExportScan{};
    convertEnabled = FALSE;

    // The new file becomes the current equipment file, and the last scenario written the
    // loaded game, for review.
    if (&m_efile == &theFileEQP) {
        theFileEQP.Load(newEFile);
        theFileEQP.OpenedAsDocument = 1;
    }
    // Loaded after the equipment file, because the units in this scenario now hold codes that are
    // entries of the new one.
    if (!lastScenario.IsEmpty())
        theGame.LoadGameFile(m_cam.Folder() + lastScenario, TRUE);
    MsgNotice(
        " Done!\n\n%s is loaded so you can review it.\n\n Last scenario converted (%s) is also loaded. \n\n"
        " New equipment will use default efile's attachments\n\n All changes are saved to new files!\n",
        newEFile.GetString(), lastScenario.GetString());
    return TRUE;
}
