#pragma once
// Checks of the forms shared by the program's frame tests:
// - the bytes every loaded object would be stored as (the game, the equipment file, the
//   campaign) with their modified marks, so that a test sees any change a form made;
// - the number fields a window shows: every shown, enabled, editable text field whose text is a
//   whole number, the fields a table of number fields must hold;
// - the refusal of text that is not a number in a field's range, typed into the real control
//   and taken by the window's own path (a command for a view, the default button for a dialog).
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/EqpFileIO.h"
#include "platform/base/ByteIO.h"
#include "platform/base/NumberText.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/WxText.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/gui/FrameFixture.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace tkforms {

// What the program would write for each loaded object, and the marks that offer a save.
struct SStoredBytes {
    std::vector<uint8_t> game, eqp, campaign;
    int gameModified = 0, eqpModified = 0, campaignModified = 0;
    bool operator==(const SStoredBytes&) const = default;
};

inline SStoredBytes StoredBytes()
{
    SStoredBytes s;
    if (theGame.loaded) {
        // The writer sets the kind and version it writes; the game in memory keeps its own.
        const auto kind = theGame.kind;
        const auto version = theGame.version;
        CByteWriter out;
        if (theGame.WriteXscnBody(out))
            s.game = out.Data();
        theGame.kind = kind;
        theGame.version = version;
    }
    if (theFileEQP.entries) {
        CByteWriter out;
        for (int i = 0; i < theFileEQP.count; ++i)
            WriteEqpRecord(&out, theFileEQP.entries[i]);
        s.eqp = out.Data();
        const std::vector<uint8_t> attach = EqpAttachBytes(theFileEQP.count, theFileEQP.entries);
        s.eqp.insert(s.eqp.end(), attach.begin(), attach.end());
    }
    if (theCampaign.scenarioCount > 0) {
        CByteWriter out;
        if (WriteXcamData(out, &theCampaign))
            s.campaign = out.Data();
    }
    s.gameModified = theGame.modified ? 1 : 0;
    s.eqpModified = theFileEQP.modified ? 1 : 0;
    s.campaignModified = theCampaign.modified ? 1 : 0;
    return s;
}

// Where two states differ, for a failure message.
inline std::string StoredDifference(const SStoredBytes& a, const SStoredBytes& b)
{
    std::string out;
    auto bytes = [&out](const char* name, const std::vector<uint8_t>& x, const std::vector<uint8_t>& y) {
        if (x == y)
            return;
        size_t at = 0;
        while (at < x.size() && at < y.size() && x[at] == y[at])
            ++at;
        out += std::string(" ") + name + " bytes from " + std::to_string(at);
    };
    bytes("game", a.game, b.game);
    bytes("equipment", a.eqp, b.eqp);
    bytes("campaign", a.campaign, b.campaign);
    if (a.gameModified != b.gameModified)
        out += " game modified " + std::to_string(b.gameModified);
    if (a.eqpModified != b.eqpModified)
        out += " equipment modified " + std::to_string(b.eqpModified);
    if (a.campaignModified != b.campaignModified)
        out += " campaign modified " + std::to_string(b.campaignModified);
    return out;
}

// A number field of a table: its control and the range it takes (the whole int range for a
// field that takes any integer).
struct SNumberField {
    int id;
    long long low;
    long long high;
    const char* refusal = nullptr; // a message of the field's own instead of the range's
    bool filter = false;           // a filter that shows a number and stores nothing: not checked
};

// Boxes that show a number but hold a filter (a condition such as "<5", or a list filter that
// stores nothing): no number check here; their own tests check them.
inline std::vector<SNumberField> Filters(std::initializer_list<int> ids)
{
    std::vector<SNumberField> out;
    for (int id : ids)
        out.push_back({id, 0, 0, nullptr, true});
    return out;
}

// Fields sharing one range.
inline std::vector<SNumberField> Range(long long low, long long high, std::initializer_list<int> ids)
{
    std::vector<SNumberField> out;
    for (int id : ids)
        out.push_back({id, low, high});
    return out;
}
// Fields sharing one range, refused with a message of their own.
inline std::vector<SNumberField> Refused(long long low, long long high, const char* refusal,
                                         std::initializer_list<int> ids)
{
    std::vector<SNumberField> out;
    for (int id : ids)
        out.push_back({id, low, high, refusal});
    return out;
}
// Fields of an unsigned 32-bit number (a mask), refused with their own message.
inline std::vector<SNumberField> Unsigned(const char* refusal, std::initializer_list<int> ids)
{
    std::vector<SNumberField> out;
    for (int id : ids)
        out.push_back({id, 0, 4294967295LL, refusal});
    return out;
}
inline std::vector<SNumberField> Fields(std::initializer_list<std::vector<SNumberField>> groups)
{
    std::vector<SNumberField> out;
    for (const auto& g : groups)
        out.insert(out.end(), g.begin(), g.end());
    return out;
}

inline bool IsWholeNumber(const wxString& s)
{
    if (s.empty())
        return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size())
        return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

// Every text field under root a user can type a number into: shown, enabled, editable and
// showing a whole number.
inline void NumberLookingFields(wxWindow* root, std::vector<wxTextCtrl*>& out)
{
    for (wxWindow* c : root->GetChildren()) {
        if (c->IsTopLevel() || !c->IsShownOnScreen())
            continue;
        if (auto* e = dynamic_cast<wxTextCtrl*>(c)) {
            if (e->IsEnabled() && e->IsEditable() && IsWholeNumber(e->GetValue()))
                out.push_back(e);
            continue;
        }
        NumberLookingFields(c, out);
    }
}

inline const SNumberField* FindField(const std::vector<SNumberField>& table, int id)
{
    for (const SNumberField& f : table)
        if (f.id == id)
            return &f;
    return nullptr;
}

inline CString Refusal(const SNumberField& f)
{
    if (f.refusal)
        return f.refusal;
    return f.low == INT_MIN && f.high == INT_MAX
               ? CString("Please enter an integer.")
               : plat::IntegerRangeText(static_cast<int>(f.low), static_cast<int>(f.high));
}

// The texts every number field refuses: not a number, a typo inside a number, nothing, and
// numbers just beyond each end of its range.
inline std::vector<wxString> BadTexts(const SNumberField& f)
{
    std::vector<wxString> out = {"abc", "1o0", ""};
    if (f.high == INT_MAX)
        out.push_back("99999999999");
    else
        out.push_back(wxString::Format("%lld", f.high + 1));
    if (f.low != INT_MIN)
        out.push_back(wxString::Format("%lld", f.low - 1));
    return out;
}

// Types each bad text into field as the keys do, lets take run the window's own path for a
// typed value and expects: the program's message for the field's range and nothing else, the
// window still open (open) with the focus back in the field, and the stored bytes unchanged.
// The field shows its own value again at the end.
inline void ExpectRefusals(const std::string& where, wxTextCtrl* field, const SNumberField& f,
                           tktest::ScriptedUiHost& ui, const std::function<void()>& take,
                           const std::function<bool()>& open)
{
    const wxString shown = field->GetValue();
    const SStoredBytes before = StoredBytes();
    const std::string name = where + " field " + std::to_string(f.id);
    for (const wxString& text : BadTexts(f)) {
        field->SetFocus();
        tktest::Pump();
        const size_t boxes = ui.boxes.size();
        field->SetValue(text); // typed: the text event the keys send
        take();
        tktest::Pump();
        const std::string typed = name + " \"" + text.ToStdString() + "\"";
        std::vector<CString> said;
        for (size_t i = boxes; i < ui.boxes.size(); ++i)
            said.push_back(ui.boxes[i].text);
        EXPECT_EQ(said, std::vector<CString>{Refusal(f)}) << typed;
        if (!open()) {
            ADD_FAILURE() << typed << " closed the window";
            return;
        }
        EXPECT_EQ(wxWindow::FindFocus(), field) << typed << ": the focus left the field";
        const SStoredBytes after = StoredBytes();
        EXPECT_TRUE(after == before) << typed << " changed" << StoredDifference(before, after);
    }
    field->ChangeValue(shown);
    plat::DropPendingValue(field);
}

// The range the program names when it refuses a number far beyond any range, for a failure
// message about a field a table lacks.
inline std::string ProgramRange(wxTextCtrl* field, tktest::ScriptedUiHost& ui, const std::function<void()>& take)
{
    const wxString shown = field->GetValue();
    const size_t boxes = ui.boxes.size();
    field->SetFocus();
    tktest::Pump();
    field->SetValue("99999999999");
    take();
    tktest::Pump();
    std::string said = ui.boxes.size() > boxes ? std::string(ui.boxes[boxes].text.GetString()) : "(taken silently)";
    field->ChangeValue(shown);
    plat::DropPendingValue(field);
    return said;
}

} // namespace tkforms
