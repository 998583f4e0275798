#include "equipment/EqpDual.h"

#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"
#include "equipment/EqpEntryZero.h"
#include "equipment/EqpShown.h"

#include <cstring>

void CopyEqpData(SEqp& t, const SEqp& s, const EqpDualAsk& ask)
{
    t.AA = s.AA;
    t.AD = s.AD;
    t.Ammo = s.Ammo;
    t.CD = s.CD;
    t.Cost = s.Cost;
    t.Fuel = s.Fuel;
    t.GD = s.GD;
    t.HA = s.HA;
    t.Ini = s.Ini;
    t.NA = s.NA;
    t.Range = s.Range;
    t.RDM = s.RDM;
    t.SA = s.SA;
    t.Spot = s.Spot;
    t.MovRange = s.MovRange;
    t.BombCode = s.BombCode;
    t.GtpW = s.GtpW;
    t.Special1 = s.Special1;
    t.Special2 = s.Special2;
    t.Special3 = s.Special3;
    t.Special4 = s.Special4;
    t.MonthAvail = s.MonthAvail;
    t.YearAvail = s.YearAvail;
    t.MonthExpired = s.MonthExpired;
    t.YearExpired = s.YearExpired;
    if (ask("Copy also equipment name ?"))
        std::memcpy(t.Denomination, s.Denomination, sizeof t.Denomination);
    if (ask("Copy also equipment class ?"))
        t.Class = s.Class;
    if (ask("Copy also equipment country ?"))
        t.Country = s.Country;
    // The whole 8-byte name: copying only its first characters would leave the tail of a
    // longer old name behind the new one.
    if (ask("Copy also icon ?"))
        std::memcpy(t.DefIcon, s.DefIcon, sizeof t.DefIcon);
    t.Target = s.Target;
    t.Air = s.Air;
    t.MovMethod = s.MovMethod;
    t.TransportFlags = s.TransportFlags;
}

namespace {

CString Bits(unsigned v, int first, int n, bool grouped)
{
    CString s;
    for (int i = 0; i < n; ++i) {
        if (grouped && i == 4)
            s += ' ';
        s += ((v >> (first + i)) & 1) ? '1' : '0';
    }
    return s;
}

// Entry 0 of an e-file is its description, never a copy's target (an index past the end stands
// for entry 0 too). The refusal is shown.
BOOL RefusesTarget(const EFile& f, const SEqp* target)
{
    if (!f.entries || target < f.entries || target >= f.entries + f.count)
        return FALSE;
    CString refusal;
    if (!EqpRefusesEntry0(static_cast<int>(target - f.entries), EEqpEntry0Use::Replace, &refusal))
        return FALSE;
    MsgErrorStr(refusal);
    return TRUE;
}

} // namespace

SEqpDualSide EqpDualSide(EFile& efile, const SEqp& e)
{
    SEqpDualSide d;
    const CString country = efile.texts.GetCountryName(e.Country);
    const CString cls = e.GetClassAbbrev();
    const CString name(e.Denomination, static_cast<int>(strnlen(e.Denomination, sizeof e.Denomination)));
    d.header =
        FormatStr("E:%d - %s  [%s  %s]", e.ECode, name.GetString(), cls.GetString(), country.GetString());
    const auto v = EqpStatValues(e);
    for (int i = 0; i < kEqpStatCount; ++i)
        d.stats[i] = v[static_cast<size_t>(i)];
    d.icon = e.GetIcon(0);
    d.target = FormatStr("%s target", EqpTargetName(e.Target).GetString());
    d.layer = FormatStr("%s unit", EqpLayerName(e.Air).GetString());
    d.movement = EqpMoveMethodName(e.MovMethod);
    d.transportKind = EqpTransportKindName(e.TransportFlags);
    d.validity = EqpValidityText(e, efile);
    d.specials = EqpSpecialsText(e);
    d.weightBits = Bits(e.GtpW, 0, 16, false);
    d.weightHigh = Bits(e.GtpW, 8, 8, true);
    d.transportHeader = FormatStr("E:%d - %s", e.ECode, name.GetString());
    d.transportClass = FormatStr("%s  %s", cls.GetString(), country.GetString());
    return d;
}

CEqpDual::CEqpDual(EFile* f1, int item1, EFile* f2, int item2, int m, int t1, int t2)
    : file1(f1), file2(f2), mode(m), transport1(t1), transport2(t2)
{
    if (mode && !theFileEQP.CanEdit())
        mode = 0;
    if (!Valid())
        return;
    eqp1 = file1->GetEqpAt(item1);
    eqp2 = file2->GetEqpAt(item2);
    trans1 = file1->GetEqpAt(transport1);
    trans2 = file2->GetEqpAt(transport2);
}

void CEqpDual::Update1(const EqpDualAsk& ask)
{
    if (!Valid() || !CanUpdate1() || eqp1 == &file1->blank || RefusesTarget(*file1, eqp1))
        return;
    // Each file's dates count from its own base year.
    SEqp source = *eqp2;
    CarryEqpYears(source, *file2, *file1);
    CopyEqpData(*eqp1, source, ask);
    updated1 = 1;
}

void CEqpDual::Update2(const EqpDualAsk& ask)
{
    if (!Valid() || !CanUpdate2() || eqp2 == &file2->blank || RefusesTarget(*file2, eqp2))
        return;
    SEqp source = *eqp1;
    CarryEqpYears(source, *file1, *file2);
    CopyEqpData(*eqp2, source, ask);
    updated2 = 1;
}

int CEqpDual::Result() const
{
    if (!Valid())
        return 3;
    return (updated1 ? 1 : 0) | (updated2 ? 2 : 0);
}
