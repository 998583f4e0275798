#include "mapview/MapNames.h"

#include "core/AppServices.h"
#include "core/MsgBox.h"
#include "data/EFile.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/SEqp.h"
#include "platform/base/UiHost.h"
#include "scenario/ScenarioSideFiles.h"

#include <algorithm>
#include <cstring>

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

} // namespace

BOOL AddMapNameCommand(FileGAM& g, int row, int col)
{
    if (!g.loaded)
        return FALSE;
    CString text;
    if (!Prompt("\nEnter new name for selected hex", text))
        return FALSE;
    const uint16_t index = g.CGameMap::AddName(text);
    if (index == 0)
        return FALSE;
    SHex& h = g.GetCellRC(row, col);
    if (h.nameIndex && !MsgYesNo("Selected hex has already a name\nDo you want assign the new one ?\n\n"))
        return FALSE;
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
        if (index == 0 || g.GetNameListSize() == before)
            return FALSE;
        g.FileZrv::SetModified(1);
        return TRUE;
    }
    if (text == g.GetName(h.nameIndex))
        return FALSE;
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
    const BOOL editing = h.trigText != 0 && h.trigText < theTriggerMessages.size();
    CString text = editing ? theTriggerMessages[h.trigText] : CString();
    if (!Prompt(editing ? "\nEdit trigger message" : "\nAdd trigger message", text))
        return FALSE;
    if (editing) {
        if (theTriggerMessages[h.trigText] == text)
            return FALSE;
        theTriggerMessages[h.trigText] = text;
    } else {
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

BOOL ApplyTriggerFields(SHex& h, int type, int parameter, int eqp, int transport)
{
    const SHex before = h;
    type = std::clamp(type, 0, 9);
    if (type != h.trigType) {
        if (type == 5)
            parameter = 9;
        else if (type == 7)
            parameter = std::clamp(parameter, 0, 255);
        else
            parameter = 0;
    }
    if ((type == 8 || type == 9) && !TriggerTransportAllowed(eqp))
        transport = 0;
    h.trigType = static_cast<uint8_t>(type);
    h.trigParam = static_cast<uint8_t>(std::clamp(parameter, 0, 255));
    h.trigEqp = static_cast<uint16_t>(std::clamp(eqp, 0, 65535));
    h.trigTransport = static_cast<uint16_t>(std::clamp(transport, 0, 65535));
    return std::memcmp(&before, &h, sizeof h) != 0 ? TRUE : FALSE;
}
