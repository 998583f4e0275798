/*
 * Applies one set of prestige expressions and option switches to the scenario slots of a campaign
 * in memory. OnOK first checks the text of every field, then edits the slots in place, and last
 * reports and marks the campaign modified if a slot differs from its earlier copy. The table of
 * boxes links each tick to the bit it changes, and two helpers keep computed numbers within 16
 * bits.
 */
#include "campaign/CCamGlobal.h"

#include "core/MsgBox.h"
#include "core/ValueExpr.h"
#include "data/FileCAM.h"

#include <algorithm>
#include <cstring>

// Entry b belongs to boxes[b] of CCamGlobal, so the order matters. The second value is a shift
// into the slot's options: 8 gives the mask 0x100. The entry with -1 has no bit and goes to
// capDisabled.
const SCamGlobalBox kCamGlobalBoxes[10] = {
    {2313, 0, "Restart (lose) Core units"},
    {2388, 8, "Don't score"},
    {2400, 1, "Disable auto-refit"},
    {2401, 2, "Disable Upgrade"},
    {2402, 3, "Upgrade && OS in SHs"},
    {2070, 6, "Disable Purchase"},
    {2506, 4, "Can't sell Protos"},
    {2507, 5, "Disable auto-supply"},
    {2470, -1, "Dont use Cap"},
    {2845, 9, "Set core units to same player's main country"},
};

namespace {

// The expression's result held to the field's 16 bits instead of wrapping round.
uint16_t Unsigned(const CString& expr, uint16_t old)
{
    // The result is clamped as an int before narrowing: "+10" on 65530 gives 65540, stored as
    // 65535, where a bare cast would leave 4.
    return static_cast<uint16_t>(std::clamp(ApplyValueExpr(expr, old), 0, 65535));
}

// Awards may be negative, so they use the signed evaluator and the range -32768 to 32767.
int16_t Signed(const CString& expr, int16_t old)
{
    return static_cast<int16_t>(std::clamp(ApplySignedValueExpr(expr, old), -32768, 32767));
}

} // namespace

int CCamGlobal::OnOK(FileCAM& cam)
{
    bool noExpr = aiPrestige.IsEmpty() && aiCap.IsEmpty() && playerPrestige.IsEmpty() && cap.IsEmpty();
    for (const CString& a : award)
        noExpr = noExpr && a.IsEmpty();
    if (noExpr && mode == 2)
        return 0;
    // Text that is neither a number nor an expression is refused before any slot changes; the
    // message names the field, as the dialog labels it, and the dialog gives it the focus.
    const struct {
        // The first four entries must stay the unsigned prestige fields and the last four the
        // signed awards, because the message below picks its range by i < 4.
        const CString* text;
        int id;
        const char* label;
    } typed[8] = {{&aiPrestige, IDC_CG_AI_PRESTIGE, "Start AI Prestige"},
                  {&aiCap, IDC_CG_AI_CAP, "AI Carried Prestige Cap"},
                  {&playerPrestige, IDC_CG_PLAYER_PRESTIGE, "Start Player Prestige"},
                  {&cap, IDC_CG_CAP, "Player Prestige Cap"},
                  {&award[0], IDC_CG_BV, "Brilliant Victory award"},
                  {&award[1], IDC_CG_V, "Victory award"},
                  {&award[2], IDC_CG_TV, "T\xe1"
                                         "ctical Victory award"},
                  {&award[3], IDC_CG_LOST, "Lost award"}};
    refusedId = 0;
    for (int i = 0; i < 8; ++i)
        if (!typed[i].text->IsEmpty() && !IsValueExpr(*typed[i].text)) {
            refusedId = typed[i].id;
            MsgError("%s: \"%s\"\nPlease enter an integer between %d and %d.", typed[i].label,
                     typed[i].text->GetString(), i < 4 ? 0 : -32768, i < 4 ? 65535 : 32767);
            return -1;
        }
    int changed = 0;
    for (int i = 0; i < cam.EntryCount(); ++i) {
        SCamScenario& e = cam.scenario[i];
        if (e.options & kCamOptChoice)
            continue;
        // e refers to the campaign's own slot, so edits take effect at once. The copy lets the
        // comparison below leave out a slot where, say, an option being set was already on.
        const SCamScenario before = e;
        // The order of the draws of a random expression: start AI prestige first.
        e.aiPrestige = Unsigned(aiPrestige, e.aiPrestige);
        e.aiPrestigeCap = Unsigned(aiCap, e.aiPrestigeCap);
        e.playerPrestige = Unsigned(playerPrestige, e.playerPrestige);
        e.prestigeCap = Unsigned(cap, e.prestigeCap);
        // award[k] and outcome[k] share their order, brilliant victory first and loss last.
        for (int k = 0; k < 4; ++k)
            e.outcome[k].prestige = Signed(award[k], e.outcome[k].prestige);
        if (mode != 2)
            for (int b = 0; b < 10; ++b) {
                // An unticked box leaves its option as the slot has it, in either mode.
                if (!boxes[b])
                    continue;
                if (kCamGlobalBoxes[b].bit < 0)
                    e.capDisabled = mode == 1 ? 1 : 0;
                else if (mode == 1)
                    e.options |= 1u << kCamGlobalBoxes[b].bit;
                else
                    e.options &= ~(1u << kCamGlobalBoxes[b].bit);
            }
        // Only slots that really changed are counted.
        if (std::memcmp(&before, &e, sizeof e) != 0)
            ++changed;
    }
    // With no slot changed there is no message and the modified mark is not touched.
    if (changed > 0) {
        MsgInfo("  Done ...                             \n  Made changes to  %d scenario slots   \n",
                changed);
        cam.SetModified(1);
    }
    return changed;
}
