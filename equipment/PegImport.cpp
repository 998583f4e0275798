#include "equipment/PegImport.h"
#include "platform/base/ByteIO.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"
#include "equipment/EqpTextLines.h"
#include "equipment/EqpUsage.h"
#include "equipment/EqpViewData.h"
#include "icons/CDat2.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <cstdio>
#include <cstring>
#include <vector>

// .EQP record bytes used by the import:
//    2 class            3 SA   4 HA   5 AA   6 NA   7 GD   8 AD   9 RDM  10 target  11 CD
//   12 range           13 spotting     15 air flag     16 movement method
//   17 movement (41 replaces it when not 0)            18 ammunition
//   19 cost x 10 / 12 (43 replaces it when not 0)      21 fuel
//   22 month and 23 year of availability               24 transport kind   25 country
//   26-27 flags word A  28-29 flags word B (29 also the initiative)
//   30 year and 31 month of expiry (0 read as 100 and 12)
//   32 not 0: cannot be bought   33 level-bomber code   34-39 icon name
//   45-46 attack, 47-48 move, 49-50 death sound (+2000, +1000, +3000)

namespace {

struct SPegField {
    int shift;
    long offset;
    int length;
};
constexpr SPegField kYear{1, 507479, 2};
constexpr SPegField kDatName{0, 646376, 11};
constexpr SPegField kEFileName{0, 646548, 11};
constexpr SPegField kEFileName2{3, 687820, 7};
constexpr SPegField kGuiName{3, 687828, 7};

// The field's bytes in the given layout (0 first, 1 second); bytes past the file's end read 0.
std::vector<uint8_t> ReadField(FILE* f, const SPegField& field, int layout)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(field.length), 0);
    const long offset = field.offset - (layout ? 16L * field.shift : 0L);
    if (std::fseek(f, offset, SEEK_SET) == 0) {
        const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fill(bytes.begin() + static_cast<long>(got), bytes.end(), 0);
    }
    return bytes;
}

CString FieldText(const std::vector<uint8_t>& bytes)
{
    CString s;
    for (uint8_t b : bytes) {
        if (b == 0)
            break;
        s += static_cast<char>(b);
    }
    return s;
}

bool YearInRange(int year)
{
    return year >= 1000 && year <= 3000;
}

} // namespace

BOOL ReadPegGameSet(const CString& exePath, CString& efileName, CString& guiName, CString& datName,
                    uint16_t& baseYear)
{
    FILE* f = plat::FOpen(exePath, "rb");
    if (!f)
        return FALSE;
    int layout = 0;
    int year = LoadLE16(ReadField(f, kYear, 0).data());
    if (!YearInRange(year)) {
        layout = 1;
        year = LoadLE16(ReadField(f, kYear, 1).data());
    }
    const CString dat = FieldText(ReadField(f, kDatName, layout));
    CString efile = SplitPath(FieldText(ReadField(f, kEFileName, layout)), 1);
    if (efile.IsEmpty())
        efile = SplitPath(FieldText(ReadField(f, kEFileName2, layout)), 1);
    const CString gui = FieldText(ReadField(f, kGuiName, layout));
    std::fclose(f);

    // A year neither layout holds would date every item wrongly: the caller's year stays.
    if (YearInRange(year))
        baseYear = static_cast<uint16_t>(year);
    datName = FileNamePart(dat);
    efileName = FileNamePart(efile) + ".eqp";
    guiName = FileNamePart(gui) + ".txt";
    return TRUE;
}

void ConvertPegRecord(const uint8_t* r, int index, BOOL convertHelos, SEqp& e)
{
    e.ECode = static_cast<uint16_t>(index);
    e.SA = r[3];
    e.HA = r[4];
    e.AA = r[5];
    e.NA = r[6];
    e.GD = r[7];
    e.AD = r[8];
    e.RDM = r[9];
    e.Target = r[10];
    e.CD = r[11];
    e.Range = r[12];
    e.Spot = r[13];
    e.Air = r[15];
    e.MovMethod = r[16];
    e.MovRange = r[41] ? r[41] : r[17];
    e.Ammo = r[18];
    e.Cost = r[43] ? r[43] : static_cast<uint16_t>(r[19] * 10 / 12);
    e.Fuel = r[21];
    e.MonthAvail = r[22];
    e.YearAvail = r[23];
    e.Country = r[25];
    const uint16_t wordA = LoadLE16(r + 26);
    const uint16_t wordB = LoadLE16(r + 28);
    e.Ini = r[29];
    e.YearExpired = r[30] ? r[30] : 100;
    e.MonthExpired = r[31] ? r[31] : 12;
    e.BombCode = r[33];
    char icon[7] = {};
    std::memcpy(icon, r + 34, 6);
    for (int set = 0; set < kEqpIconSets; ++set) {
        std::memset(e.IconNames[set], 0, kEqpIconChars);
        std::memcpy(e.IconNames[set], icon, std::strlen(icon));
    }
    e.atkMel = static_cast<uint16_t>(LoadLE16(r + 45) + 2000);
    e.movMel = static_cast<uint16_t>(LoadLE16(r + 47) + 1000);
    e.dieMel = static_cast<uint16_t>(LoadLE16(r + 49) + 3000);

    // The older game's helicopters have no class of their own here: flying flak or class 11,
    // which the shift below makes the tactical bombers' 12.
    int cls = r[2];
    if (cls == 12) {
        if (convertHelos) {
            cls = 5;
            e.MovMethod = 13;
            e.Target = 3;
        } else {
            cls = 11;
        }
    }
    if (cls > 13)
        cls += 2;
    else if (cls >= 8)
        cls += 1;
    e.Class = static_cast<uint8_t>(cls);
    e.SuperClass = static_cast<uint8_t>(cls <= 10 ? 0 : cls <= 15 ? 1 : 2);

    const int kind = r[24];
    uint16_t transport = static_cast<uint16_t>(kind == 1 ? 3 : kind == 2 ? 0x12 : kind);
    if (cls < 11)
        transport |= 0x8 | 0x1;
    if (wordA & (1u << 9))
        transport |= 0x4;
    e.TransportFlags = transport;

    uint16_t special = 0;
    if ((wordA & (1u << 2)) || (wordA & (1u << 15)) || (wordB & 1u))
        special |= 0x4;
    if (wordA & (1u << 3))
        special |= 0x8;
    if (wordA & (1u << 4))
        special |= 0x10;
    if (wordA & (1u << 5))
        special |= 0x20;
    if (wordA & (1u << 10))
        special |= 0x40;
    if (r[32])
        special |= 0x80;
    e.Special1 = static_cast<uint8_t>(special & 0xFF);
    e.Special2 = static_cast<uint8_t>(special >> 8);
}

int CheckPegEqp(const CString& eqpPath)
{
    FILE* f = plat::FOpen(eqpPath, "rb");
    if (!f) {
        MsgNotFound(eqpPath);
        return 0;
    }
    uint8_t head[2] = {};
    const size_t got = std::fread(head, 1, 2, f);
    std::fclose(f);
    const int count = got == 2 ? LoadLE16(head) : 0;
    if (count < 1 || count > kPegMaxItems) {
        MsgError("Not valid e-file\nAborting\n");
        return 0;
    }
    return count;
}

BOOL WritePegNations(const CString& guiPath, const CString& nationsPath)
{
    std::vector<CString> lines;
    if (!ReadTextLines(guiPath, lines))
        return FALSE;
    if (plat::FileExists(nationsPath) &&
        !MsgYesNo("%s already exists\nDo you want to replace it ?", nationsPath.GetString()))
        return FALSE;
    plat::CAtomicFile out;
    if (!out.Open(nationsPath, "wt")) {
        MsgErrorCreating(nationsPath);
        return FALSE;
    }
    FILE* f = out.fp();
    std::fprintf(f, "* Nations file created from %s\n", guiPath.GetString());
    std::fprintf(f, "\n* Sides ...\nAxis\nAllied\n\n* Countries ...\nAll Countries\n");
    for (int i = 0; i < 31; ++i) {
        CString line = i < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(i)] : CString();
        line.TrimRight(" \t");
        // The country list ends where the interface texts go on with the unit classes.
        if (i == 20 && line.CompareNoCase("recon") == 0)
            break;
        std::fprintf(f, "%s\n", line.GetString());
    }
    if (!out.Commit()) {
        MsgErrorCreating(nationsPath);
        return FALSE;
    }
    return TRUE;
}

BOOL ImportPegEqp(EFile& efile, const CString& eqpPath, BOOL convertHelos, int baseYear)
{
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(eqpPath, bytes)) {
        MsgNotFound(eqpPath);
        return FALSE;
    }
    const CString namesPath = PathWithTxtExt(eqpPath);
    std::vector<CString> names;
    if (!ReadTextLines(namesPath, names)) {
        MsgNotFound(namesPath);
        return FALSE;
    }
    const int count = bytes.size() >= 2 ? LoadLE16(bytes.data()) : 0;
    if (count < 1 || count > kPegMaxItems) {
        MsgError("Not valid e-file\nAborting\n");
        return FALSE;
    }
    if (!efile.SetSize(count))
        return FALSE;
    for (int i = 0; i < count; ++i)
        efile.ClearEqp(i);
    for (int i = 0; i < count; ++i) {
        const size_t at = 2 + static_cast<size_t>(i) * kPegRecordSize;
        if (at + kPegRecordSize > bytes.size())
            break;
        SEqp& e = efile.entries[i];
        e = SEqp();
        // Line 0 of the names text belongs to item 0, which carries the base year instead.
        const CString line = i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : CString();
        e.SetName(i == 0 ? FormatStr("Imported from Peg BYEAR%d", baseYear).GetString() : line.GetString());
        ConvertPegRecord(bytes.data() + at, i, convertHelos, e);
    }
    return TRUE;
}

BOOL RunPegImport(const SPegImportFiles& files)
{
    if (!CheckPegEqp(files.eqpPath))
        return FALSE;
    if (!plat::FileExists(PathWithTxtExt(files.eqpPath))) {
        MsgNotFound(PathWithTxtExt(files.eqpPath));
        return FALSE;
    }
    if (!files.guiPath.IsEmpty() && WritePegNations(files.guiPath, theSettings.GetNationsTxtPath(TRUE)))
        MsgNotice("New Nations.txt succesfully created\nPress to go on ...");
    const BOOL convert = MsgYesNo(
        "Halvard has no 'Attack-Helicopter' (helos) class\nYou can convert 'helos' to 'flying-flaks' or "
        "normal tactical bombers (TB)\nDo you want to convert peg's helos to hv's flaks ?\n");
    if (!ImportPegEqp(theFileEQP, files.eqpPath, convert, files.baseYear))
        return FALSE;
    theFileEQP.loaded = 1;
    theFileEQP.path = theSettings.EFileFolder + "EQUIP.xeqp";
    // Only proposed: the folder may hold an EQUIP.xeqp of its own, which a save must ask about.
    theFileEQP.neverWritten = 1;
    theFileEQP.namesPath.Empty();
    theFileEQP.ToFix = 0;
    // The user asked for this file and reviews it next: it is theirs to edit even with the
    // e-file locked to files opened as documents.
    theFileEQP.OpenedAsDocument = 1;
    theFileEQP.LoadTexts();
    if (!theIconLib.IsLoaded())
        theIconLib.Load(CString(), FALSE);
    theFileEQP.CountNameChars();
    theFileEQP.BuildIconUseMap();
    // Entry 0 of the converted file names its base year and no SPBASE: both switches follow it,
    // as after a load, and nothing of the file before it stays in force.
    ApplyEntryZeroSwitches(theFileEQP.entries[0].Denomination);
    theFileEQP.SetModified(1);
    MsgInfo(" Conversion made. Review data before saving\n Remember to create proper flag_med and flag_small "
            "files "
            "into your HALVDAT folder\n Review unit icons, as maybe some are not available from "
            "HalvIcons.dat\n To "
            "test conversion you can copy peg's datfile %s \n  into this efolder: %s \n \n Equipment files "
            "are not "
            "created yet, you should save or discard conversion at your choice !\n",
            files.datName.GetString(), theSettings.EFileFolder.GetString());
    return TRUE;
}
