#include "campaign/CampSlotList.h"

#include "core/Paths.h"
#include "data/FileCAM.h"
#include "data/FileChoice.h"
#include "map/MapId.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace {

int Count(const SCamfile& cam)
{
    return std::min<int>(cam.scenarioCount, kCamEntries);
}

void ZeroSlot(SCamScenario& e)
{
    std::memset(static_cast<void*>(&e), 0, sizeof e);
}

void NameSlot(SCamScenario& e, const CString& name)
{
    std::memset(e.name, 0, sizeof e.name);
    std::memcpy(e.name, name.GetString(), std::min<size_t>(name.GetLength(), sizeof e.name - 1));
}

CString NameOf(const SCamScenario& e)
{
    return CString(e.name, static_cast<int>(strnlen(e.name, sizeof e.name)));
}

// A slot number: renumbered by list edits (254, 255 and values of 100 and above are not).
bool IsSlotLink(uint16_t v)
{
    return v < 100;
}

} // namespace

BOOL CampAppendSlot(SCamfile& cam, const CString& name, BOOL choice)
{
    const int n = Count(cam);
    if (n >= kCamSlotLimit)
        return FALSE;
    cam.scenarioCount = static_cast<uint16_t>(n + 1);
    SCamScenario& e = cam.scenario[n];
    ZeroSlot(e);
    if (choice)
        e.options |= kCamOptChoice;
    NameSlot(e, name);
    return TRUE;
}

uint16_t CampRenumberRef(const SCampSlotEdit& e, uint16_t v)
{
    if (!IsSlotLink(v))
        return v;
    switch (e.kind) {
    case SCampSlotEdit::Insert:
        return v >= e.a ? static_cast<uint16_t>(v + 1) : v;
    case SCampSlotEdit::Delete:
        if (v == e.a)
            return e.redirect;
        return v > e.a ? static_cast<uint16_t>(v - 1) : v;
    case SCampSlotEdit::Swap:
        if (v == e.a)
            return static_cast<uint16_t>(e.b);
        if (v == e.b)
            return static_cast<uint16_t>(e.a);
        return v;
    }
    return v;
}

namespace {

// "If not Played": 0 is no condition, and a condition cannot name slot 0. A condition whose
// scenario was deleted, or that would come to name slot 0, is dropped (counted in lost).
uint16_t RenumberCondition(const SCampSlotEdit& e, uint16_t v, int& lost)
{
    if (v == 0 || !IsSlotLink(v))
        return v;
    if (e.kind == SCampSlotEdit::Delete && v == e.a) {
        ++lost;
        return 0;
    }
    const uint16_t now = CampRenumberRef(e, v);
    if (now == 0)
        ++lost;
    return now;
}

// Link r as numbered after slot d is deleted: a slot leading to itself gives the slot before it
// (0 stays 0), as next links do.
uint16_t AfterDelete(uint16_t r, int d)
{
    if (!IsSlotLink(r))
        return r;
    if (r == d)
        return static_cast<uint16_t>(d > 0 ? d - 1 : 0);
    return r > d ? static_cast<uint16_t>(r - 1) : r;
}

// Where a jump to the deleted slot d goes: the deleted slot's own Victory link.
uint16_t DeleteRedirect(const SCamScenario& gone, int d)
{
    return AfterDelete(gone.branch[1].next, d);
}

// "If not Played" and "Goto" of every slot follow the scenario they name. The "Goto" of a
// deleted scenario takes, like a next link, the deleted slot's own link of that outcome.
int RenumberScenarioRefs(SCamfile& cam, const SCampSlotEdit& e, const SCamScenario* gone)
{
    int lost = 0;
    for (int i = 0; i < Count(cam); ++i)
        for (int k = 0; k < 4; ++k) {
            SCamBranch& b = cam.scenario[i].branch[k];
            // A "Goto" of 0 without a condition is unset and names no scenario: it stays 0 (it
            // would otherwise become a jump to slot 1 on an insert at 0). A Goto that was set
            // follows its scenario, condition or not.
            const bool unset = b.ifNotPlayed == 0 && b.alternative == 0;
            b.ifNotPlayed = RenumberCondition(e, b.ifNotPlayed, lost);
            if (unset)
                continue;
            SCampSlotEdit own = e;
            if (gone)
                own.redirect = AfterDelete(gone->branch[k].next, e.a);
            b.alternative = CampRenumberRef(own, b.alternative);
        }
    return lost;
}

} // namespace


BOOL CampInsertSlot(SCamfile& cam, int s, const CString& name, SCampSlotEdit* edit)
{
    const int n = Count(cam);
    if (n >= kCamSlotLimit || s < 0 || s >= n)
        return FALSE;
    cam.scenarioCount = static_cast<uint16_t>(n + 1);
    for (int i = n - 1; i >= s; --i)
        cam.scenario[i + 1] = cam.scenario[i];
    ZeroSlot(cam.scenario[s]);
    NameSlot(cam.scenario[s], name);
    // Next links equal to s keep their value: what led to the old slot s now leads to the new
    // one, which leads on to the old s.
    for (int i = 0; i <= n; ++i)
        for (SCamBranch& b : cam.scenario[i].branch)
            if (b.next > s && IsSlotLink(b.next))
                ++b.next;
    const SCampSlotEdit e{SCampSlotEdit::Insert, s, 0, 0};
    RenumberScenarioRefs(cam, e, nullptr);
    for (SCamBranch& b : cam.scenario[s].branch)
        b.next = static_cast<uint16_t>(s + 1);
    if (edit)
        *edit = e;
    return TRUE;
}

BOOL CampDeleteSlot(SCamfile& cam, int d, SCampSlotEdit* edit, int* lostConditions)
{
    const int n = Count(cam);
    if (d < 0 || d >= n)
        return FALSE;
    const SCamScenario gone = cam.scenario[d];
    const SCampSlotEdit e{SCampSlotEdit::Delete, d, 0, DeleteRedirect(gone, d)};
    for (int i = 0; i < n; ++i) {
        if (i == d)
            continue;
        for (int k = 0; k < 4; ++k)
            if (cam.scenario[i].branch[k].next == d)
                cam.scenario[i].branch[k].next = gone.branch[k].next;
    }
    for (int i = d; i + 1 < n; ++i)
        cam.scenario[i] = cam.scenario[i + 1];
    cam.scenarioCount = static_cast<uint16_t>(n - 1);
    ZeroSlot(cam.scenario[n - 1]);
    // Next links past the deleted slot move down with their slots. A link equal to the deleted
    // slot (the deleted slot leading to itself) goes to the slot before; slot 0 has none before
    // it and 0 stays 0 rather than wrapping round.
    for (int i = 0; i + 1 < n; ++i)
        for (SCamBranch& b : cam.scenario[i].branch)
            if (b.next >= d && IsSlotLink(b.next) && b.next > 0)
                --b.next;
    const int lost = RenumberScenarioRefs(cam, e, &gone);
    if (edit)
        *edit = e;
    if (lostConditions)
        *lostConditions = lost;
    return TRUE;
}

BOOL CampSwapSlots(SCamfile& cam, int s, int t, SCampSlotEdit* edit, int* lostConditions)
{
    const int n = Count(cam);
    if (s < 0 || t < 0 || s >= n || t >= n || s == t)
        return FALSE;
    SCamScenario& a = cam.scenario[s];
    SCamScenario& b = cam.scenario[t];
    // The next links first, so that after the whole slots are exchanged they are back at their
    // positions: the flow of positions is unchanged, the scenarios change places.
    for (int k = 0; k < 4; ++k)
        std::swap(a.branch[k].next, b.branch[k].next);
    std::swap(a, b);
    const SCampSlotEdit e{SCampSlotEdit::Swap, s, t, 0};
    const int lost = RenumberScenarioRefs(cam, e, nullptr);
    if (edit)
        *edit = e;
    if (lostConditions)
        *lostConditions = lost;
    return TRUE;
}

BOOL CampRenumberChoice(ScenChoice& choice, const SCampSlotEdit& e)
{
    BOOL changed = FALSE;
    for (SChoice& c : choice.choices) {
        const uint16_t now = CampRenumberRef(e, c.slot);
        if (now != c.slot) {
            c.slot = now;
            changed = TRUE;
        }
    }
    return changed;
}

std::vector<CString> CampRenumberChoiceFiles(FileCAM& cam, const SCampSlotEdit& e)
{
    std::vector<CString> unread;
    const CString folder = cam.Folder();
    std::set<CString> done; // a file two slots name is renumbered once
    for (int i = 0; i < Count(cam); ++i) {
        const SCamScenario& slot = cam.scenario[i];
        if (!(slot.options & kCamOptChoice))
            continue;
        // Only a file of the campaign folder is renumbered: a stored name that leads elsewhere
        // is reported, never taken for the plain name at its end.
        const CString stored = NameOf(slot);
        if (stored.IsEmpty())
            continue;
        if (StoredBaseName(stored).IsEmpty()) {
            unread.push_back(stored);
            continue;
        }
        const CString path = StoredNamePath(folder, stored, ".xsch");
        const CString key = SplitPath(path, 3);
        if (!done.insert(key).second)
            continue;
        auto pending = cam.pendingChoices.find(key);
        if (pending != cam.pendingChoices.end()) {
            CampRenumberChoice(pending->second, e);
            continue;
        }
        if (folder.IsEmpty() || !plat::FileExists(path.GetString()))
            continue; // not written yet: nothing in it names a slot
        FileChoice choice;
        if (!choice.Load(path)) {
            unread.push_back(key);
            continue;
        }
        choice.path = path;
        if (CampRenumberChoice(choice, e)) {
            // Differs from its file: the choice editor shows it as changed.
            choice.modified = 1;
            cam.pendingChoices.emplace(key, std::move(choice));
        }
    }
    return unread;
}
