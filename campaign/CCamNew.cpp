/*
 * Turns the settings of a new campaign into slot names, text names and branches, and fills a
 * FileCAM with them in memory. The example labels are stored strings, so UpdateExamples has to run
 * after a change to a member they are made from. Build begins with Validate, and its later casts
 * and name writes rely on the ranges and lengths checked there. Validate and Build choose the
 * number pattern by the same condition, so the name that is measured is the name that is written.
 */
#include "campaign/CCamNew.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileCAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstring>

namespace {

// Clears the whole field first, so a shorter text leaves no bytes of an earlier one behind it,
// then copies at most width - 1 bytes to keep a closing 0. A longer text is cut: 25 characters in
// a 20-byte field leave the first 19.
void PutName(char* field, size_t width, const CString& text)
{
    std::memset(field, 0, width);
    std::memcpy(field, text.GetString(), std::min<size_t>(text.GetLength(), width - 1));
}

} // namespace

CCamNew::CCamNew() = default;

void CCamNew::OnInitDialog(const FileCAM& loaded)
{
    // Emptied first so that a second call does not double the list. Items are added from country 0
    // up, so an item's position is its country number, which Build stores from flagSel.
    flagItems.clear();
    if (const FileGUI* texts = CurrentTexts)
        for (int i = 0; i < texts->countryCount; ++i)
            flagItems.push_back(FormatStr("%-2d %s", i, texts->GetCountryName(i).GetString()));
    folder = loaded.path.IsEmpty() ? theSettings.GetScenarioFolder(TRUE) : SplitPath(loaded.path, 0);
    UpdateExamples();
}

void CCamNew::UpdateExamples()
{
    // Padding takes effect only from 10 scenarios up, as in Build. With the prefix "New" and 10
    // scenarios the label is "New##" when pad is set and "New#" when it is not.
    const char* mark = pad && count > 9 ? "##" : "#";
    exIntro = FormatStr("%s.txt", name.GetString());
    exPrefix = FormatStr("%s%s", prefix.GetString(), mark);
    exI = exPrefix + introSuffix;
    exBv = exPrefix + bvSuffix;
    exV = exPrefix + vSuffix;
    exTv = exPrefix + tvSuffix;
    exL = exPrefix + lossSuffix;
}

void CCamNew::OnCamNameChanged()
{
    // Once the prefix differs from "New" it stays: naming the campaign "Alpha" turns the prefix
    // into "Alpha", and a later change to "Beta" leaves it so.
    if (prefix == "New")
        prefix = name;
    UpdateExamples();
}

BOOL CCamNew::FieldRange(int id, int& low, int& high)
{
    // The limits match the casts in Build, uint16_t for the prestige values and int16_t for the
    // awards; widening one here would let a number wrap when stored. An unknown id leaves low and
    // high untouched.
    switch (id) {
    case IDC_CN_COUNT:
        low = 0;
        high = 99;
        return TRUE;
    case IDC_CN_CAP:
    case IDC_CN_PLAYER_PRESTIGE:
    case IDC_CN_AI_PRESTIGE:
    case IDC_CN_AI_CAP:
        low = 0;
        high = 65535;
        return TRUE;
    case IDC_CN_BV:
    case IDC_CN_V:
    case IDC_CN_TV:
    case IDC_CN_LOSS:
        low = -32768;
        high = 32767;
        return TRUE;
    default: return FALSE;
    }
}

CString CCamNew::TargetPath() const
{
    return FormatStr("%s%s.xcam", WithTrailingSep(folder).GetString(), name.GetString());
}

BOOL CCamNew::ConfirmTarget() const
{
    const CString target = TargetPath();
    if (!plat::PathExists(target))
        return TRUE;
    return MsgYesNo("%s already exists\nDo you want to replace it ?", target.GetString());
}

CString CCamNew::FieldRefusal(int id)
{
    static const struct {
        int id;
        const char* what;
    } labels[] = {{IDC_CN_CAP, "Max Prestige (Cap)"},
                  {IDC_CN_PLAYER_PRESTIGE, "Start Player Prestige"},
                  {IDC_CN_AI_PRESTIGE, "Start AI Prestige"},
                  {IDC_CN_AI_CAP, "AI Prestige Cap"},
                  {IDC_CN_BV, "B.Vic"},
                  {IDC_CN_V, "Vic"},
                  {IDC_CN_TV, "T.Vic"},
                  {IDC_CN_LOSS, "Loss"}};
    int low = 0, high = 0;
    // The limits come from FieldRange, so the message cannot disagree with the check.
    if (!FieldRange(id, low, high))
        return CString();
    // The view's own list edits stop at 99 slots; so does a new campaign.
    if (id == IDC_CN_COUNT)
        return "The number of scenarios must be between 0 and 99";
    for (const auto& l : labels)
        if (l.id == id)
            return FormatStr("%s must be between %d and %d", l.what, low, high);
    return CString();
}

// The characters of a slot's name fields, the last of their 20 bytes a 0.
constexpr int kSlotNameChars = static_cast<int>(sizeof(SCamScenario::name)) - 1;

CString CCamNew::Validate() const
{
    // The name becomes the campaign's file name and the prefix of its slot files: it may not
    // lead into another folder.
    if (!plat::IsPlainFileName(name))
        return "The campaign name must be a file name, without a folder";
    const struct {
        int id;
        int value;
    } numbers[] = {{IDC_CN_COUNT, count}, {IDC_CN_CAP, cap}, {IDC_CN_PLAYER_PRESTIGE, playerPrestige},
                   {IDC_CN_AI_PRESTIGE, aiPrestige}, {IDC_CN_AI_CAP, aiCap}, {IDC_CN_BV, bv},
                   {IDC_CN_V, v}, {IDC_CN_TV, tv}, {IDC_CN_LOSS, loss}};
    // Each id listed has both a range and a refusal text. A number added without a text would be
    // refused with an empty string, which Build reads as valid.
    for (const auto& n : numbers) {
        int low = 0, high = 0;
        FieldRange(n.id, low, high);
        if (n.value < low || n.value > high)
            return FieldRefusal(n.id);
    }
    // A slot keeps its scenario and text names in 20-byte fields: a longer name would be cut, and
    // the cut could give several slots one scenario file or a slot's texts one name.
    const int longest = std::max(count - 1, 0);
    // The highest slot number has the most digits, so testing it covers the others. With 11
    // scenarios it is 10: a prefix of 18 characters gives 20 and is refused.
    const CString slot = FormatStr(pad && count > 9 ? "%s%02d" : "%s%d", prefix.GetString(), longest);
    if (slot.GetLength() > kSlotNameChars)
        return FormatStr("The scenario file name %s is longer than %d characters\nUse a shorter Scenario Filename",
                         slot.GetString(), kSlotNameChars);
    // A slot name that fits can still be too long with its suffix: 17 prefix characters and one
    // digit make 18, so "i" fits at 19 and "bv" does not at 20.
    for (const CString* suffix : {&introSuffix, &bvSuffix, &vSuffix, &tvSuffix, &lossSuffix}) {
        const CString text = slot + *suffix;
        if (text.GetLength() > kSlotNameChars)
            return FormatStr("The text file name %s is longer than %d characters\nUse a shorter Scenario Filename "
                             "or text suffix",
                             text.GetString(), kSlotNameChars);
    }
    return CString();
}

BOOL CCamNew::Build(FileCAM& cam)
{
    // Has to come before Reset, so that a refusal leaves cam as it was.
    if (!Validate().IsEmpty())
        return FALSE;
    // A folder typed without its closing separator still names the folder.
    folder = WithTrailingSep(folder);
    cam.Reset();
    cam.path = FormatStr("%s%s.xcam", folder.GetString(), name.GetString());
    cam.neverWritten = 1;
    // A negative selection becomes country 0; the cast alone would turn -1 into 255.
    cam.country = static_cast<uint8_t>(std::max(flagSel, 0));
    PutName(cam.introName, sizeof cam.introName, FormatStr("%s.txt", name.GetString()));
    cam.titleText = title;
    PutName(cam.titleCopy, sizeof cam.titleCopy, title);
    const char* pattern = pad && count > 9 ? "%s%02d" : "%s%d";
    cam.scenarioCount = static_cast<uint16_t>(count);
    for (int i = 0; i < count; ++i) {
        SCamScenario& e = cam.scenario[i];
        e.prestigeCap = static_cast<uint16_t>(cap);
        e.capDisabled = noCap ? 1 : 0;
        e.aiPrestige = static_cast<uint16_t>(aiPrestige);
        e.playerPrestige = static_cast<uint16_t>(playerPrestige);
        e.aiPrestigeCap = static_cast<uint16_t>(aiCap);
        const CString slot = FormatStr(pattern, prefix.GetString(), i); // fits: Validate
        PutName(e.name, sizeof e.name, slot);
        PutName(e.text, sizeof e.text, slot + introSuffix);
        const CString* suffix[4] = {&bvSuffix, &vSuffix, &tvSuffix, &lossSuffix};
        const int award[4] = {bv, v, tv, loss};
        // The suffix, the award and the outcome share the index k, so the order of the two arrays
        // decides which text and prestige an outcome gets.
        for (int k = 0; k < 4; ++k) {
            PutName(e.outcome[k].text, sizeof e.outcome[k].text, slot + *suffix[k]);
            e.outcome[k].prestige = static_cast<int16_t>(award[k]);
            e.branch[k].next = static_cast<uint16_t>(i + 1);
        }
        if (loseEnds)
            e.branch[3].next = 255;
        // The last slot has no successor, so its branches are overwritten whatever loseEnds says.
        // With 10 scenarios slot 3 leads to 4, while slot 9 gets 254 three times and 255 for the
        // loss. Slot numbers stay below 99 and cannot meet these two values.
        if (i == count - 1) {
            for (int k = 0; k < 3; ++k)
                e.branch[k].next = 254;
            e.branch[3].next = 255;
        }
    }
    return TRUE;
}
