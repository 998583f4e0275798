/*
 * Carries out the edits of map names, hex triggers and trigger messages, asking the user through
 * prompts, boxes and the equipment picker. The commands that take a FileGAM do nothing unless a
 * game is loaded, and they set its modified flag only once something has changed; ImportMapNames
 * and ApplyTriggerFields just report the change and leave the marking to their caller. Hexes hold
 * indexes into shared lists of names and messages, where 0 means none, so a changed list entry
 * shows on each hex that points to it.
 */
#include "mapview/MapNames.h"

#include "core/AppServices.h"
#include "core/MsgBox.h"
#include "data/EFile.h"
#include "data/EqpPicker.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/SEqp.h"
#include "platform/base/UiHost.h"
#include "data/ScenarioSideFiles.h"

#include <algorithm>
#include <cstring>
#include <vector>

const char* const kTriggerTypeNames[10] = {"None",
                                           "Replacements",
                                           "Gain Prestige",
                                           "Gain Experience",
                                           "Raise Leader",
                                           "Raise Prototype",
                                           "Change AI stance",
                                           "Extra Spot",
                                           "Raise specific unit",
                                           "Raise specific core"};

namespace {

// The one-line prompt; FALSE on Cancel or an empty text.
BOOL Prompt(const char* prompt, CString& value)
{
    return plat::UiHost().PromptText(AppTitle(), prompt, value) && !value.IsEmpty() ? TRUE : FALSE;
}

// The names and every hex's name index, to tell whether an import changed anything.
struct SNamesSnapshot {
    std::vector<CString> names;
    std::vector<uint16_t> indexes;
};

// Walks the full grid of kMapMaxRows by kMapMaxCols rather than the map's current size, so two
// snapshots have equally long index lists and can be compared element by element.
SNamesSnapshot TakeNames(CGameMap& g)
{
    SNamesSnapshot s;
    for (int i = 0; i < g.GetNameCount(); ++i)
        s.names.push_back(g.GetName(static_cast<uint16_t>(i)));
    s.indexes.reserve(kMapMaxRows * kMapMaxCols);
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c)
            s.indexes.push_back(g.GetCellRC(r, c).nameIndex);
    return s;
}

} // namespace

BOOL ImportMapNames(CGameMap& map)
{
    const SNamesSnapshot before = TakeNames(map);
    if (!map.ImportNames(CString()))
        return FALSE; // cancelled, unreadable or without a name line: the names are kept
    const SNamesSnapshot after = TakeNames(map);
    // The indexes are compared too, as an import can bring the same names and yet place them on
    // other hexes.
    return before.names == after.names && before.indexes == after.indexes ? FALSE : TRUE;
}

BOOL ImportMapNamesCommand(FileGAM& g)
{
    if (!g.loaded || !ImportMapNames(g))
        return FALSE;
    g.FileZrv::SetModified(1);
    return TRUE;
}

CString ExportMapNamesCommand(FileGAM& g)
{
    if (!g.loaded)
        return CString();
    return g.CGameMap::ExportNames(CString(), TRUE);
}

BOOL ClearAllMapNamesCommand(FileGAM& g)
{
    if (!g.loaded)
        return FALSE;
    BOOL changed = FALSE;
    if (!MsgYesNo(
            " This will remove all mapnames. \n You should first export them, so if you change your mind \n"
            " you could recover just importing again. \n\n Do you want to continue, removing Mapnames ? "
            "\n"))
        return FALSE;
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            uint16_t& index = g.GetCellRC(r, c).nameIndex;
            if (index) {
                index = 0;
                changed = TRUE;
            }
        }
    // Marked before the second question, so a No there still leaves the cleared hexes recorded as
    // a change.
    if (changed)
        g.FileZrv::SetModified(1);
    // The list itself is cleaned only on a second Yes: the names can still be put back on the map.
    if (MsgYesNo("All map names reset.   \nTo remove list of map names from combo and file \n"
                 "can use Clean names menu option later \nor can confirm to remove now ?\n")) {
        // The count comes back through the pointer. A grid that had no names can still end in TRUE
        // here, when only list entries were removed.
        int cleaned = 0;
        g.CGameMap::CleanMapNames(&cleaned);
        if (cleaned) {
            g.FileZrv::SetModified(1);
            changed = TRUE;
        }
    }
    return changed;
}

BOOL AddMapNameCommand(FileGAM& g, int row, int col)
{
    if (!g.loaded)
        return FALSE;
    CString text;
    if (!Prompt("\nEnter new name for selected hex", text))
        return FALSE;
    // The question comes before the list grows: a No leaves the names as they were.
    SHex& h = g.GetCellRC(row, col);
    if (h.nameIndex && !MsgYesNo("Selected hex has already a name\nDo you want assign the new one ?\n\n"))
        return FALSE;
    // 0 cannot be given to a hex as a name, since that index means it has none, so it is taken as
    // a failure.
    const uint16_t index = g.CGameMap::AddName(text);
    if (index == 0)
        return FALSE;
    // Typing the name the hex already has leads back to its own index: nothing to store or mark.
    if (h.nameIndex == index)
        return FALSE;
    h.nameIndex = index;
    g.FileZrv::SetModified(1);
    return TRUE;
}

BOOL EditMapNameCommand(FileGAM& g, int row, int col)
{
    if (!g.loaded)
        return FALSE;
    SHex& h = g.GetCellRC(row, col);
    // An index at or past the end of the list counts as no name as well, which keeps the access to
    // m_Names further down within bounds.
    const BOOL adding = h.nameIndex == 0 || h.nameIndex >= g.GetNameListSize();
    CString text;
    if (adding) {
        if (!MsgYesNo("\nThere is no name to edit ! \n  Should I add a new one ? \n"))
            return FALSE;
        text = "??";
    } else {
        text = g.GetName(h.nameIndex);
    }
    if (!Prompt("\nEdit map name", text))
        return FALSE;
    if (adding) {
        // The hex keeps its empty name: the user picks the new one in the list.
        const int before = g.GetNameListSize();
        const uint16_t index = g.CGameMap::AddName(text);
        // An unchanged list size means the text was found among the existing names, so the game is
        // not marked as modified.
        if (index == 0 || g.GetNameListSize() == before)
            return FALSE;
        g.FileZrv::SetModified(1);
        return TRUE;
    }
    if (text == g.GetName(h.nameIndex))
        return FALSE;
    // The entry is overwritten in place, so the other hexes with this index are renamed along with
    // the selected one.
    g.m_Names[h.nameIndex] = text;
    g.NameListChanged();
    g.FileZrv::SetModified(1);
    return TRUE;
}

BOOL EditTriggerMessageCommand(FileGAM& g, int row, int col)
{
    if (!g.loaded || !g.IsScenario())
        return FALSE;
    SHex& h = g.GetCellRC(row, col);
    // A trigText past the end of the list is treated like 0: the user is asked for a new message
    // and the stale index is replaced.
    const BOOL editing = h.trigText != 0 && h.trigText < theTriggerMessages.size();
    CString text = editing ? theTriggerMessages[h.trigText] : CString();
    if (!Prompt(editing ? "\nEdit trigger message" : "\nAdd trigger message", text))
        return FALSE;
    if (editing) {
        if (theTriggerMessages[h.trigText] == text)
            return FALSE;
        theTriggerMessages[h.trigText] = text;
    } else {
        // Entry 0 has to be filled before a real message is added. On an empty list "None" takes 0
        // and the new text gets 1; without it the text would land on 0, which reads as no message.
        if (theTriggerMessages.empty())
            theTriggerMessages.push_back("None");
        theTriggerMessages.push_back(text);
        h.trigText = static_cast<uint16_t>(theTriggerMessages.size() - 1);
    }
    g.FileZrv::SetModified(1);
    return TRUE;
}

BOOL TriggerTransportAllowed(int eqp)
{
    EFile* e = CurrentEFile();
    if (eqp <= 0 || !e || !e->HasEntries() || eqp >= e->count)
        return FALSE;
    return e->GetEqpAt(eqp)->IsGroundTransportable();
}

namespace {

// Looks a code up in the current e-file. Null stands for code 0, a negative or too large code, or
// an e-file that is absent or empty, so callers need only test the pointer.
const SEqp* TriggerItem(int code)
{
    EFile* e = CurrentEFile();
    if (code <= 0 || !e || !e->HasEntries() || code >= e->count)
        return nullptr;
    return e->GetEqpAt(code);
}

} // namespace

BOOL PickTriggerEquipment(FileGAM& g, SHex& h)
{
    EqpPickerFn pick = GetEqpPicker();
    if (!g.loaded || !pick)
        return FALSE;
    const SEqp* item = TriggerItem(h.trigEqp);
    SEqpPickRequest q;
    q.code = h.trigEqp;
    q.kind = 0;
    q.title = "Select Equipment code";
    q.reference = item;
    q.onlyPurchasable = FALSE;
    // Codes 0 and 1, and codes the e-file does not hold, offer no item to preset from. The
    // picker's country index is one above the country number: country 7 is passed as 8.
    if (h.trigEqp < 2 || !item) {
        q.countryIndex = g.player[0].country + 1;
        q.classIndex = 1;
    } else {
        q.countryIndex = item->Country + 1;
        q.classIndex = item->Class;
    }
    const int code = pick(q);
    // The start code back is a Cancel: the trigger stays as it is, its transport too (even one
    // this e-file would not allow for the code).
    if (code == q.code || code < 0 || code > 0xFFFF)
        return FALSE;
    const SHex before = h;
    h.trigEqp = static_cast<uint16_t>(code);
    // Tested on the code just stored, so this has to follow the assignment to trigEqp.
    if (!TriggerTransportAllowed(h.trigEqp))
        h.trigTransport = 0;
    if (h.trigEqp == before.trigEqp && h.trigTransport == before.trigTransport)
        return FALSE;
    g.FileZrv::SetModified(1);
    return TRUE;
}

BOOL PickTriggerTransport(FileGAM& g, SHex& h)
{
    if (!g.loaded)
        return FALSE;
    // An item that cannot ride never reaches the picker. A transport left over from an earlier
    // item is cleared and counts as a change; a second call finds none and returns FALSE.
    if (!TriggerTransportAllowed(h.trigEqp)) {
        if (!h.trigTransport)
            return FALSE;
        h.trigTransport = 0;
        g.FileZrv::SetModified(1);
        return TRUE;
    }
    EqpPickerFn pick = GetEqpPicker();
    if (!pick)
        return FALSE;
    const SEqp* transport = TriggerItem(h.trigTransport);
    // The country of the transport already set goes before that of the trigger item; 0 is passed
    // when neither is found.
    const SEqp* country = transport ? transport : TriggerItem(h.trigEqp);
    SEqpPickRequest q;
    q.code = h.trigTransport;
    q.kind = 1;
    q.title = "Select Transport";
    q.classIndex = 7;
    q.allTransports = TRUE;
    q.onlyPurchasable = FALSE;
    q.countryIndex = country ? country->Country + 1 : 0;
    const int code = pick(q);
    // Code 0 passes this test when a transport is set, and storing it removes the transport.
    if (code < 0 || code > 0xFFFF || code == h.trigTransport)
        return FALSE;
    h.trigTransport = static_cast<uint16_t>(code);
    g.FileZrv::SetModified(1);
    return TRUE;
}

BOOL ApplyTriggerFields(SHex& h, int type, int parameter, int eqp, int transport)
{
    const SHex before = h;
    // A type read from a file beyond the list is kept as it is while only the other fields
    // change; a new type is one of the list's.
    if (type != h.trigType)
        type = std::clamp(type, 0, 9);
    // Compared after the clamp: type 12 entered on a hex of type 9 becomes 9, counts as unchanged
    // and keeps the parameter as given.
    if (type != h.trigType) {
        if (type == 5)
            parameter = 9;
        else if (type == 7)
            parameter = std::clamp(parameter, 0, 255);
        else
            parameter = 0;
    }
    // Only types 8 and 9 have the transport checked against the equipment; other types store the
    // one passed in.
    if ((type == 8 || type == 9) && !TriggerTransportAllowed(eqp))
        transport = 0;
    h.trigType = static_cast<uint8_t>(type);
    // Clamped here as well because an unchanged type skips the branches above: a parameter of 300
    // is stored as 255 instead of wrapping to 44.
    h.trigParam = static_cast<uint8_t>(std::clamp(parameter, 0, 255));
    h.trigEqp = static_cast<uint16_t>(std::clamp(eqp, 0, 65535));
    h.trigTransport = static_cast<uint16_t>(std::clamp(transport, 0, 65535));
    return std::memcmp(&before, &h, sizeof h) != 0 ? TRUE : FALSE;
}
