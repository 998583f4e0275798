/*
 * Clones, removes, copies, pastes and reorders the units of a game's array, whose indexes start at
 * 1. Units refer to each other by index, so an operation that moves units also has to carry the
 * links along. The commands share one path: check the preconditions, ask the user, change the
 * array, then mark the game modified. Those that return an int give a position for the caller to
 * go on with, or -1 when they were refused or cancelled.
 */
#include "units/UnitArrayEdits.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/FileGAM.h"
#include "data/SUnitXud.h"
#include "platform/base/Clipboard.h"
#include "data/CarrierHangars.h"
#include "data/UnitLinks.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

CString ListLine(FileGAM& game, int index)
{
    CString line;
    game.GetUnitListLine(line, index, 0);
    return line;
}

void MarkModified(FileGAM& game)
{
    // The qualified call runs FileZrv's own SetModified, whatever a derived class may define.
    game.FileZrv::SetModified(1);
}

} // namespace

void InitCloneAsk(FileGAM& game, SCloneAsk& ask)
{
    ask.unitText = FormatStr("CLONING UNIT: %s", ListLine(game, ask.source).GetString());
    ask.maxText = FormatStr("Max: %d clones", ask.maximum);
    const CUnit& u = game.UnitAt(ask.source);
    // A name counts only when the flag is set and the index is not 0; otherwise the dialog's name
    // choice is switched off.
    if ((u.flagsA & kUnitA_Named) && u.nameIndex != 0) {
        ask.nameGroup = FormatStr("Name: %s", game.NameEntry(u.nameIndex).GetString());
        ask.namesEnabled = TRUE;
    } else {
        ask.nameGroup = "No Name";
        ask.namesEnabled = FALSE;
    }
}

void FitCloneCount(SCloneAsk& ask)
{
    // The lower bound is applied last, so the result is at least 1 even when the player is over
    // the limit: with a maximum of -2, 5 becomes -2 and then 1.
    if (ask.clones > ask.maximum)
        ask.clones = ask.maximum;
    if (ask.clones <= 0)
        ask.clones = 1;
}

// Opens a gap behind the source and fills it from below. With current 3, 5 units and 2 clones,
// units 4 and 5 move to 6 and 7, and the clones take 4 and 5. Nothing is checked or asked here;
// the caller must have made sure that the index is valid and the total fits.
void MakeClones(FileGAM& game, int current, int clones, int nameMode)
{
    const int count = game.unitCount;
    const CUnit& source = game.units[current];
    const int player = source.player;
    // The units after the source move up by clones, and links to them follow.
    SUnitMoves moves = SUnitMoves::Identity(count);
    for (int i = current + 1; i <= count; ++i)
        moves.to[size_t(i)] = i + clones;
    // Links are rewritten while the units still stand at their old places, so the range 1 to count
    // covers them all, the source included, before it is copied.
    RemapUnitLinks(game, moves, 1, count);
    // Moving starts at the top: going upwards would overwrite units still waiting to move whenever
    // more units than clones follow the source.
    for (int i = count; i > current; --i) {
        game.CopyUnit(i + clones, i);
        CUnit& moved = game.units[i + clones];
        moved.unitNumber = uint16_t(moved.unitNumber + clones);
        // Only units of the source's player shift in the player's own numbering; the other players
        // gain no unit.
        if (moved.player == player)
            moved.playerNumber = uint16_t(moved.playerNumber + clones);
    }
    for (int k = 1; k <= clones; ++k) {
        const int j = current + k;
        // Each clone is copied from the slot before it, not from the source, so adding 1 below
        // gives consecutive numbers: from 3 come 4, then 5.
        game.CopyUnit(j, j - 1);
        CUnit& c = game.units[j];
        c.playerNumber = uint16_t(c.playerNumber + 1);
        c.unitNumber = uint16_t(c.unitNumber + 1);
        // A clone is a new unit outside every carrier: no hangar list, no carrier link.
        std::fill(std::begin(c.hangar), std::end(c.hangar), uint16_t(0));
        c.hangarCount = 0;
        c.word124 = 0;
        c.carrierLink = 0;
        c.flagsB &= uint16_t(~kUnitB_InHangar);
        if (c.HasCustomName() && nameMode == kCloneNewName && game.units[current].nameIndex != 0)
            game.AddUnitName(game.NameEntry(game.units[current].nameIndex), &c);
        c.deploy = kDeployHQ;
        // A clone starts at HQ, so it raises both counts of its player. A player number outside
        // the table has no counts to raise.
        if (player < kPlayers) {
            ++game.player[player].unitCount;
            ++game.player[player].hqCount;
        }
        ++game.unitCount;
    }
    MarkModified(game);
}

// Returns the index of the first clone. The dialog is passed in as a function with its context,
// and a missing dialog counts as a cancel.
int CloneCommand(FileGAM& game, int current, CloneDialogFn dialog, void* context)
{
    if (game.unitCount == 0 || !game.IsValidIndex(current)) {
        MsgError("\nThere is no Units !\nFirst Append a new one");
        return -1;
    }
    if (game.unitCount > kMaxUnits) {
        MsgError("Sorry, no more room for new units");
        return -1;
    }
    const int player = game.units[current].player;
    const int count = player < kPlayers ? game.player[player].unitCount : 0;
    int room = game.unitsPerPlayer - count;
    // The limit per player is a soft one: at or above it the user is only asked, and the dialog
    // may then open with a maximum of 0 or less.
    if (room < 1 && !MsgYesNo("This player has already %d > %d units\nDo you really want to add more units ?",
                              count, game.unitsPerPlayer))
        return -1;
    SCloneAsk ask;
    ask.source = current;
    ask.maximum = room;
    ask.clones = 1;
    InitCloneAsk(game, ask);
    if (!dialog || !dialog(ask, context) || ask.clones < 1)
        return -1;
    // The total limit is hard, unlike the player's limit below, which the user may agree to
    // exceed. With 48 units, a limit of 50 and 5 clones, room falls from 2 to -3 and the question
    // shows 53 > 50.
    if (game.unitCount + ask.clones > kMaxUnits) {
        MsgError("Too many units ...\nTry less clones... ");
        return -1;
    }
    room -= ask.clones;
    if (room < 0 &&
        !MsgYesNo("This player would have %d > %d units\nDo you really want to add so many clones ?",
                  count + ask.clones, game.unitsPerPlayer))
        return -1;
    MakeClones(game, current, ask.clones, ask.nameMode);
    return current + 1;
}

int RemoveSelectedUnits(FileGAM& game, const std::vector<int>& indexes, int current)
{
    EFile* eqp = CurrentEFile();
    if (!eqp || !eqp->HasEntries() || game.unitCount == 0 || indexes.empty())
        return -1;
    if (indexes.size() == 1) {
        // The unit the question names is the one removed: the selected one.
        if (!MsgYesNo("Are you sure you want to REMOVE:\nUnit: %s", ListLine(game, indexes[0]).GetString()))
            return -1;
    } else if (!MsgYesNo("Are you sure you want to REMOVE: %d units?", int(indexes.size()))) {
        return -1;
    }
    std::vector<int> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    // A repeated index would remove a second unit, the one that had moved into the freed place.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // From the top down, so that the indexes still to go keep their places. Each removal takes
    // every link to the removed unit away and renumbers the links to the units after it.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        game.RemoveUnit(*it);
    game.Renumber();
    RebuildAllHangars(game);
    MarkModified(game);
    // Never below 0, so that -1 keeps its meaning of nothing removed.
    return std::max(0, current - 1);
}

BOOL RemoveAllUnits(FileGAM& game)
{
    EFile* eqp = CurrentEFile();
    if (!eqp || !eqp->HasEntries() || game.unitCount == 0)
        return FALSE;
    if (!MsgYesNo(
            " This will remove all units (usually to import from CSV or XUD)  \n Are you sure to REMOVE ALL "
            "units\n\n"))
        return FALSE;
    game.ClearUnits(-1);
    game.Renumber();
    MarkModified(game);
    return TRUE;
}

void CopyUnit(FileGAM& game, int current)
{
    if (!game.loaded || !game.IsValidIndex(current))
        return;
    // The option silences only the confirmation; the copy itself is made either way.
    if (game.CopyUnitToClipboard(current) && !(theSettings.Options2 & kOpt2SkipOKs))
        MsgInfo("Unit %s copied on Clipboard", ListLine(game, current).GetString());
}

int CutUnit(FileGAM& game, int current)
{
    EFile* eqp = CurrentEFile();
    if (!eqp || !eqp->HasEntries() || !game.IsValidIndex(current))
        return -1;
    // The question comes before the copy, so answering No leaves the clipboard's content as it
    // was.
    if (!MsgYesNo("Are you sure you want to REMOVE:\n%s", ListLine(game, current).GetString()))
        return -1;
    // A unit that could not be copied is not removed: nothing could bring it back.
    if (!game.CopyUnitToClipboard(current))
        return -1;
    game.RemoveUnit(current);
    MarkModified(game);
    return std::max(0, current - 1);
}

BOOL ClipboardHasUnit()
{
    plat::IClipboard& clip = plat::Clipboard();
    // 0 means the format is not registered yet. The id is shared with PasteUnit, so whichever runs
    // first registers it.
    if (UnitClipFormat == 0)
        UnitClipFormat = clip.RegisterFormat(kUnitClipFormatName);
    if (!clip.Open())
        return FALSE;
    std::vector<uint8_t> block;
    // A block of any other size counts as no unit, the same test PasteUnit makes before it
    // overwrites a record.
    const bool has = clip.GetData(UnitClipFormat, block) && block.size() == kUnitXudSize;
    clip.Close();
    return has ? TRUE : FALSE;
}

// A scenario hands the work to PasteUnitFromClipboard, which yields the index to return. In a
// saved game the current unit is overwritten in place, so the number of units stays the same.
int PasteUnit(FileGAM& game, int current)
{
    if (!game.loaded)
        return -1;
    plat::IClipboard& clip = plat::Clipboard();
    if (UnitClipFormat == 0)
        UnitClipFormat = clip.RegisterFormat(kUnitClipFormatName);
    if (!clip.Open()) {
        MsgError("Cannot open the Clipboard");
        return -1;
    }
    if (game.IsScenario()) {
        const int n = game.PasteUnitFromClipboard(kDeployHQ, 0, 0, TRUE);
        if (n < 0)
            return -1;
        MarkModified(game);
        return n;
    }
    std::vector<uint8_t> block;
    const bool ok = clip.GetData(UnitClipFormat, block) && block.size() == kUnitXudSize;
    // The block is already copied out, so the clipboard is not held open while a message waits for
    // the user.
    clip.Close();
    if (!ok) {
        MsgError("Cannot read the Clipboard");
        return -1;
    }
    if (!game.IsValidIndex(current))
        return -1;
    CUnit& u = game.units[current];
    // Both numbers belong to the place in the array, not to the pasted unit, so they are kept
    // across SetImage and put back.
    const uint16_t number = u.unitNumber, playerNumber = u.playerNumber;
    u.SetImage(block.data());
    u.unitNumber = number;
    u.playerNumber = playerNumber;
    // The pasted unit comes from elsewhere: it is in no carrier here and carries no units.
    DetachBroughtInUnit(game, current, UnitClipCopiedFrom(game, block));
    u.CacheEqp();
    game.Renumber();
    RebuildAllHangars(game);
    MarkModified(game);
    return current;
}

// Does nothing for an invalid index or a unit paired with itself, and leaves marking the game to
// its callers.
void ExchangeUnits(FileGAM& game, int a, int b)
{
    if (!game.IsValidIndex(a) || !game.IsValidIndex(b) || a == b)
        return;
    RemapUnitLinks(game, SUnitMoves::Exchange(game.unitCount, a, b));
    std::swap(game.units[a], game.units[b]);
    // The second swap returns the unit numbers to their places: after units 2 and 5 trade records,
    // place 2 still holds the number it had before.
    std::swap(game.units[a].unitNumber, game.units[b].unitNumber);
    game.units[a].CacheEqp();
    game.units[b].CacheEqp();
    game.Renumber();
    RebuildAllHangars(game);
}

// Here selected holds unit indexes, whereas MoveUnitInList takes line positions.
BOOL SwapUnits(FileGAM& game, const std::vector<int>& selected)
{
    if (selected.size() != 2) {
        MsgError("You must select 2 units \ninstead of %d as you have now", int(selected.size()));
        return FALSE;
    }
    if (!MsgYesNo("If you have defined planes in hangars,\nyou might review the assignments,  as they cuold "
                  "be wrong "
                  "after swapping units\n"))
        return FALSE;
    ExchangeUnits(game, selected[0], selected[1]);
    MarkModified(game);
    return TRUE;
}

int MoveUnitInList(FileGAM& game, const std::vector<int>& listed, const std::vector<int>& selectedLines,
                   int step)
{
    if (selectedLines.size() != 1) {
        MsgError("You must select only one unit \ninstead of %d as you have now", int(selectedLines.size()));
        return -1;
    }
    if (!MsgYesNo("If you have defined planes in hangars,\nyou might review the assignments, as they cuold "
                  "be wrong "
                  "after changing list\n"))
        return -1;
    const int p = selectedLines[0];
    const int q = p + step;
    // A step past either end of the list changes nothing.
    if (p < 0 || p >= int(listed.size()) || q < 0 || q >= int(listed.size()))
        return -1;
    ExchangeUnits(game, listed[p], listed[q]);
    MarkModified(game);
    return q;
}
