/*
 * Carries single units through the clipboard as fixed-size records. A record is filled from the
 * units in use, so copying makes its own game current while building one. Pasting appends a unit,
 * lays the image over it, then restores or replaces what belongs to the new game and place. The
 * last copied block is remembered with the serial of its units, which lets a paste tell whether
 * the record came from these same units.
 */
#include "data/SUnitXud.h"

#include "core/AppServices.h"
#include "core/MsgBox.h"
#include "data/CGame.h"
#include "data/CGameUnits.h"
#include "data/UnitEqpEntry.h"
#include "data/UnitLinks.h"
#include "platform/base/Clipboard.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstring>
#include <vector>

UINT UnitClipFormat = 0;
const char kUnitClipFormatName[] = "TClip_Ud";

namespace {

// A box with the OK button alone and no icon.
void PlainBox(const char* text)
{
    plat::UiHost().MessageBox(text, AppTitle(), MB_OK);
}

// The block this program put on the clipboard last, and the units it came from.
struct SLastCopy {
    std::vector<uint8_t> block;
    uint64_t units = 0;
} g_lastCopy;

} // namespace

bool UnitClipCopiedFrom(const CGameUnits& units, const std::vector<uint8_t>& block)
{
    // A serial of 0 means nothing was copied yet. The bytes are compared as well because another
    // program may have replaced the clipboard block since.
    return g_lastCopy.units != 0 && g_lastCopy.units == units.UnitsSerial() && g_lastCopy.block == block;
}

SUnitXud::SUnitXud(int index)
{
    Clear();
    CopyFromUnit(index);
}

void SUnitXud::Clear()
{
    CUnit blank;
    blank.GetImage(unit);
    std::memset(name, 0, sizeof name);
    marker = ' ';
}

void SUnitXud::CopyFromUnit(int index)
{
    GetUnitsInUse()->UnitAt(index).GetImage(unit);
    CopyNameFromUnit(index);
    marker = ' ';
}

int SUnitXud::CopyNameFromUnit(int index)
{
    std::memset(name, 0, sizeof name);
    CGameUnits* units = GetUnitsInUse();
    if (!units->UnitHasName(index))
        return 0;
    CString own;
    units->GetUnitName(own, index, FALSE);
    // Cuts at 64 bytes. The zeroing above pads a shorter name; a full one has no terminator, which
    // is why GetName measures it with strnlen.
    std::memcpy(name, own.GetString(), std::min<size_t>(own.GetLength(), sizeof name));
    return 1;
}

CString SUnitXud::GetName() const
{
    return CString(name, static_cast<int>(strnlen(name, sizeof name)));
}

void SUnitXud::GetUnit(CUnit& out) const
{
    out.SetImage(unit);
}

int SUnitXud::GetCode(int kind) const
{
    CUnit u;
    GetUnit(u);
    return u.GetCodeOfKind(kind, EqpEntryCount() + 1);
}

void SUnitXud::GetClassAbbrev(CString& out, int kind) const
{
    const SEqp* e = ValidEqpEntry(GetCode(kind));
    out = e ? e->GetClassAbbrev() : CString("Err");
}

void SUnitXud::GetEqpName(CString& out, int kind) const
{
    const SEqp* e = ValidEqpEntry(GetCode(kind));
    if (!e) {
        out = "Err";
        return;
    }
    out.Format("%s",
               CString(e->Denomination, static_cast<int>(strnlen(e->Denomination, sizeof e->Denomination)))
                   .GetString());
}

int SUnitXud::GetClass(int kind) const
{
    const SEqp* e = ValidEqpEntry(GetCode(kind));
    return e ? e->Class : 0;
}

BOOL CGameUnits::CopyUnitToClipboard(int index)
{
    if (index <= 0)
        return FALSE;
    plat::IClipboard& clip = plat::Clipboard();
    if (UnitClipFormat == 0)
        UnitClipFormat = clip.RegisterFormat(kUnitClipFormatName);
    if (!clip.Open()) {
        PlainBox("Cannot open the Clipboard");
        return FALSE;
    }
    BOOL copied = FALSE;
    if (!clip.Empty()) {
        PlainBox("Cannot empty the Clipboard");
    } else {
        SUnitXud record;
        {
            // The SUnitXud constructor reads the units in use, so without this scope the index
            // would pick a unit of whichever game is current.
            CUnitsInUseScope scope(this);
            record = SUnitXud(index);
        }
        std::vector<uint8_t> block(record.Bytes(), record.Bytes() + kUnitXudSize);
        if (!clip.SetData(UnitClipFormat, block)) {
            MsgError("Unable to set Clipboard data\nError code:%d", clip.LastError());
        } else {
            // Recorded only after SetData succeeded, so a failed copy leaves the previous record
            // in place.
            g_lastCopy = SLastCopy{std::move(block), UnitsSerial()};
            copied = TRUE;
        }
    }
    clip.Close();
    return copied;
}

int CGame::PasteUnitFromClipboard(int deployState, int y, int x, BOOL noPlaceCheck)
{
    plat::IClipboard& clip = plat::Clipboard();
    std::vector<uint8_t> block;
    // A block of any other size is not one of ours, whatever its format says.
    if (UnitClipFormat == 0 || !clip.GetData(UnitClipFormat, block) || block.size() != kUnitXudSize) {
        PlainBox("Cannot read the Clipboard");
        clip.Close();
        return -1;
    }
    SUnitXud record;
    std::memcpy(record.Bytes(), block.data(), kUnitXudSize);
    clip.Close();
    const bool fromHere = UnitClipCopiedFrom(*this, block);

    if (unitCount >= kMaxUnits) {
        MsgError("Cannot append more units!");
        return -1;
    }
    CUnit image;
    record.GetUnit(image);
    const int p = image.player;
    // p indexes player[], so the range test has to come first. unitsPerPlayer is a soft limit the
    // user may override, unlike kMaxUnits.
    if (p < kPlayers && player[p].unitCount > unitsPerPlayer &&
        !MsgYesNo("This player has already %d > %d units\nDo you really want to add more units ?",
                  player[p].unitCount, unitsPerPlayer))
        return -1;
    if (deployState != 0 && !noPlaceCheck &&
        !CanPlaceAt(&image, y, x, "Already used by other unit on same space"))
        return -1;
    // The refusals above return before this call, so no unit has been added when they do.
    const int n = AppendUnit(p);
    if (n < 0)
        return -1;

    CUnit& u = units[n];
    const uint16_t number = u.unitNumber;
    const uint16_t playerNumber = u.playerNumber;
    // Overwrites the numbers the appended unit already had, which is why they are saved before and
    // written back after.
    u.SetImage(record.unit);
    u.unitNumber = number;
    u.playerNumber = playerNumber;
    // The copied image does not bring its cached equipment entries, so they are built here.
    u.CacheEqp();
    // fromHere tells whether the unit and leader numbers in the image still refer to records of
    // this game.
    DetachBroughtInUnit(*this, n, fromHere);
    if (record.HasName())
        SetUnitName(record.GetName(), n);
    else
        u.ClearName();
    u.x = static_cast<int16_t>(x);
    u.y = static_cast<int16_t>(y);
    u.deploy = static_cast<uint8_t>(deployState);
    // Comes after the new position and deploy state have replaced those of the copied image.
    if (deployState == kDeployDeployed)
        FitEmbarkToTerrain(n);
    return n;
}
