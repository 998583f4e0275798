// The texts the unit lists show: one line per unit in each display mode of the lists, the sort
// key of each mode, the unit label and the per-code names.
#include "core/TextFormat.h"
#include "data/CGameUnits.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/UnitEqpEntry.h"

namespace {

// The parts most list lines are made of.
struct SLineParts {
    CString S; // short label
    CString D; // side name, 6 characters
    CString L; // leader mark
    CString N; // name with its index
    CString Q; // equipment name when the unit shows an own name
    CString C; // class abbreviation
    CString K; // country name
    int E = 0; // equipment code
    int U = 0; // unit number
    int P = 0; // player + 1
};

const char* LeaderMark(const CUnit& u)
{
    return u.leader ? "+L " : "";
}

// " OH:cc,rr" for an objective hex, " Follow: U:n " for a followed unit, else noObjective.
CString ObjectiveText(const CUnit& u, const char* noObjective)
{
    // The objective packs the column in the low 16 bits and the row in the high 16: 327692 is 5 *
    // 65536 + 12 and gives " OH:12,05". It wins over a followed unit, and a value of 0 or less
    // counts as no objective.
    if (u.aiObjective > 0)
        return FormatStr(" OH:%02d,%02d", u.aiObjective & 0xFFFF, u.aiObjective >> 16);
    if (u.aiFollowUnit != 0)
        return FormatStr(" Follow: U:%d ", u.aiFollowUnit);
    return CString(noObjective);
}

} // namespace

void CGameUnits::GetUnitEqpName(CString& out, int index, int kind) const
{
    out.Empty();
    // The limit is kMaxUnits rather than unitCount, so records past the count, and record 0, can
    // be asked for too.
    if (!units || index < 0 || index > kMaxUnits)
        return;
    units[index].GetEqpName(out, kind);
}

void CGameUnits::GetUnitClassAbbrev(CString& out, int index, int kind) const
{
    // A code outside the equipment file gives "Err" instead of falling back to entry 0 as the rule
    // tests on units do.
    const SEqp* e = ValidEqpEntry(GetUnitCode(index, kind));
    out = e ? e->GetClassAbbrev() : CString("Err");
}

int CGameUnits::GetUnitClass(int index, int kind) const
{
    const SEqp* e = ValidEqpEntry(GetUnitCode(index, kind));
    // Class 0 stands for an invalid code, so callers cannot tell it from an entry whose class is
    // 0.
    return e ? e->Class : 0;
}

void CGameUnits::GetUnitMoveMethodName(CString& out, int index, int kind) const
{
    const SEqp* e = ValidEqpEntry(GetUnitCode(index, kind));
    // The method number comes from the equipment file and is checked against the name table before
    // it is used as an index.
    out = e && e->MovMethod < kMoveMethodNameCount ? CString(MoveMethodNames[e->MovMethod]) : CString("Err");
}

void CGameUnits::GetUnitLayerName(CString& out, int index, int kind) const
{
    const SEqp* e = ValidEqpEntry(GetUnitCode(index, kind));
    // Any nonzero Air value picks the second name, which keeps the index within 0 and 1.
    out = e ? CString(SpaceNames[e->Air ? 1 : 0]) : CString("Err");
}

void CGameUnits::GetCoreText(CString& out, int index) const
{
    out.Empty();
    if (index <= 0)
        return;
    // GetColumnText upper-cases and trims this text, so as a sort key the second one reads "UAUX"
    // and follows "CORE".
    out = IsCore(index) ? "CORE" : "uAUX ";
}

void CGameUnits::GetUnitLabel(CString& out, int index) const
{
    out.Empty();
    if (index <= 0 || !units || index > kMaxUnits)
        return;
    const CUnit& u = units[index];
    CString shown;
    CString eqpName;
    // A unit with its own name shows that name first and its equipment name after the code.
    // Without one the equipment name moves to the front and eqpName stays empty, so it is not
    // printed twice.
    if (u.HasCustomName()) {
        GetUnitName(shown, index, FALSE);
        u.GetEqpName(eqpName, kEqpKindEquipment);
    } else {
        u.GetEqpName(shown, kEqpKindEquipment);
    }
    CString abbrev;
    GetUnitClassAbbrev(abbrev, index, kEqpKindEquipment);
    const CString country = CurrentTexts ? CurrentTexts->GetCountryName(u.country) : CString();
    out.Format("P%d:%03d%s %s  E:%d %s - %s %s", u.player + 1, u.playerNumber, LeaderMark(u),
               shown.GetString(), u.eqpCode, eqpName.GetString(), abbrev.GetString(), country.GetString());
}

// Builds the short key of one display mode; GetUnitListLine also uses it for the front of its mode
// 12 line. Numbers such as the equipment code are padded with zeros so that comparing texts
// follows the numbers: "E:00042" comes before "E:00107".
void CGameUnits::GetColumnText(CString& out, int index, int mode) const
{
    out.Empty();
    if (index <= 0 || index > unitCount || !units)
        return;
    const CUnit& u = units[index];
    const int p = u.player + 1;
    CString text;
    // The mode is taken as unsigned: a negative one is past every mode.
    switch (static_cast<unsigned>(mode)) {
    case 0:
    case 9: text.Format("P%d", p); break;
    case 1: {
        CString name;
        GetUnitNameWithIndex(name, index);
        text.Format("P%d %s", p, name.GetString());
        break;
    }
    case 2: {
        CString name;
        GetUnitNameReversed(name, index);
        text.Format("P%d %s", p, name.GetString());
        break;
    }
    case 3: GetCoreText(text, index); break;
    case 4: text = CurrentTexts ? CurrentTexts->GetSideName(u.side, 6) : CString(); break;
    case 5: text.Format("E:%05d", u.eqpCode); break;
    case 6: GetUnitClassAbbrev(text, index, kEqpKindEquipment); break;
    // After upper-casing, "P:1 L" comes before "P:1 NOL", so in ascending text order a player's
    // leaders precede the other units.
    case 7: text.Format(u.leader ? "P:%d L" : "P:%d NoL", p); break;
    case 8: text.Format("R:%02d", u.reinfTurn); break;
    case 10: {
        CString method;
        GetUnitMoveMethodName(method, index, kEqpKindEquipment);
        text.Format("Mv:%s", method.GetString());
        break;
    }
    case 11: {
        const SEqp* e = ValidEqpEntry(GetUnitCode(index, kEqpKindEquipment));
        text.Format("Trg:%s", e && e->Target < kTargetTypeNameCount ? TargetTypeNames[e->Target] : "Err");
        break;
    }
    case 12: {
        const SEqp* e = ValidEqpEntry(GetUnitCode(index, kEqpKindEquipment));
        // A hangar of its own comes first: a unit with room for 6 and 2 aboard gives "H:2/6" even
        // when it is itself inside a carrier. The carrier is named only when both the in-hangar
        // bit and the link are set.
        if (e && e->HangarCap > 0)
            text.Format("H:%d/%d", u.hangarCount, e->HangarCap);
        else if ((u.flagsB & kUnitB_InHangar) && u.carrierLink != 0)
            text.Format("Into U:%d ", u.carrierLink);
        else
            text = "None";
        break;
    }
    case 13: text = ObjectiveText(u, "-OH no-"); break;
    case 14: text.Format("U:%03d", u.unitNumber); break;
    // Leaves out empty, as it was cleared at the start.
    default: return;
    }
    text.MakeUpper();
    // Removes the padding some formats end with, so "Into U:7 " becomes "INTO U:7".
    text.TrimRight(' ');
    out = text;
}

// Collects the parts shared by most modes once, then the switch only arranges them, putting the
// part the mode is about at the front.
void CGameUnits::GetUnitListLine(CString& out, int index, int mode) const
{
    out.Empty();
    if (index < 1 || index > unitCount || !units)
        return;
    // A negative mode is shown as mode 0 here, while GetColumnText returns an empty text for it.
    if (mode < 0)
        mode = 0;
    if (mode > 16)
        return;
    const CUnit& u = units[index];
    SLineParts t;
    u.GetShortLabel(t.S, FALSE);
    t.D = CurrentTexts ? CurrentTexts->GetSideName(u.side, 6) : CString();
    t.L = u.leader ? "+L " : "--  ";
    GetUnitNameWithIndex(t.N, index);
    // The equipment name goes with a usable own name only.
    if (u.HasCustomName() && u.nameIndex != 0 && UnitHasName(index))
        GetUnitEqpName(t.Q, index, kEqpKindEquipment);
    GetUnitClassAbbrev(t.C, index, kEqpKindEquipment);
    t.K = CurrentTexts ? CurrentTexts->GetCountryName(u.country) : CString();
    t.E = u.eqpCode;
    t.U = u.unitNumber;
    t.P = u.player + 1;
    // These pointers refer to the text held in t, so t must not be changed after this point while
    // the formats still use them.
    const char *S = t.S, *D = t.D, *L = t.L, *N = t.N, *Q = t.Q, *C = t.C, *K = t.K;

    switch (mode) {
    case 1:
    case 2: {
        CString name;
        if (mode == 1)
            name = t.N;
        else
            GetUnitNameReversed(name, index);
        out.Format("P%d %s %s  U:%02d %s   * E:%d - %s %s", t.P, name.GetString(), LeaderMark(u), t.U, D, t.E,
                   C, K);
        break;
    }
    case 3: {
        CString core;
        GetCoreText(core, index);
        out.Format("%s %s %s  %s %s  * E:%d %s - %s %s", core.GetString(), S, D, L, N, t.E, Q, C, K);
        break;
    }
    case 4: out.Format("%s %s  %s %s  * E:%d %s - %s %s", D, S, L, N, t.E, Q, C, K); break;
    case 5: out.Format("E:%05d - %s %s  %s %s [%s %s %s]", t.E, S, D, L, N, Q, C, K); break;
    case 6: out.Format("%s - %s %s %s %s * E:%d %s %s", C, S, D, L, N, t.E, Q, K); break;
    case 7: {
        // The leader number itself is printed here, as in "P:1 L05", which is why the usual leader
        // mark is left out of this line.
        const CString leader = u.leader ? FormatStr("P:%d L%02d", t.P, u.leader) : FormatStr("P:%d NoL", t.P);
        out.Format("%s  U:%03d %s  %s  * E:%d %s - %s %s", leader.GetString(), t.U, D, N, t.E, Q, C, K);
        break;
    }
    case 8:
        out.Format("R:%02d  %s %s  %s %s  * E:%d %s - %s %s", u.reinfTurn, S, D, L, N, t.E, Q, C, K);
        break;
    case 10: {
        CString method;
        GetUnitMoveMethodName(method, index, kEqpKindEquipment);
        out.Format("Mv:%s  %s %s  %s %s  * E:%d %s - %s %s", method.GetString(), S, D, L, N, t.E, Q, C, K);
        break;
    }
    case 11: {
        const SEqp* e = ValidEqpEntry(GetUnitCode(index, kEqpKindEquipment));
        const char* target = e && e->Target < kTargetTypeNameCount ? TargetTypeNames[e->Target] : "Err";
        out.Format("%s  %s %s  %s %s  * E:%d %s - %s %s", target, S, D, L, N, t.E, Q, C, K);
        break;
    }
    case 12: {
        CString key;
        // The key arrives upper-cased and trimmed, so a unit inside carrier 7 starts with "INTO
        // U:7 >" and one without hangar or carrier with "NONE >".
        GetColumnText(key, index, 12);
        out.Format("%s > U:%03d P%d  %s %s %s  * E:%d %s - %s %s", key.GetString(), t.U, t.P, D, L, N, t.E, Q,
                   C, K);
        break;
    }
    case 13: {
        const CString objective = ObjectiveText(u, "-OH no  ");
        out.Format("%s  U:%03d P:%d %s%s %s * E:%d %s - %s %s", objective.GetString(), t.U, t.P, D, L, N, t.E,
                   Q, C, K);
        break;
    }
    case 14: out.Format("U:%03d P%d  %s %s %s  * E:%d %s - %s %s", t.U, t.P, D, L, N, t.E, Q, C, K); break;
    // The shortest line: it drops the name, equipment name, class and country.
    case 15: out.Format("%s %s  %s   * E:%d", S, D, LeaderMark(u), t.E); break;
    case 16: out.Format("U:%03d %s %s  %s %s  * E:%d %s - %s %s", t.U, S, D, L, N, t.E, Q, C, K); break;
    // Modes 0 and 9 have no case of their own and end here.
    default: out.Format("%s %s  %s %s  * E:%d %s - %s %s", S, D, L, N, t.E, Q, C, K); break;
    }
}
