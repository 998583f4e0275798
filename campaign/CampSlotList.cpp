#include "campaign/CampSlotList.h"

#include "data/FileCAM.h"

#include <algorithm>
#include <cstring>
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

BOOL CampInsertSlot(SCamfile& cam, int s, const CString& name)
{
    const int n = Count(cam);
    if (n >= kCamSlotLimit || s < 0 || s >= n)
        return FALSE;
    cam.scenarioCount = static_cast<uint16_t>(n + 1);
    for (int i = n - 1; i >= s; --i)
        cam.scenario[i + 1] = cam.scenario[i];
    ZeroSlot(cam.scenario[s]);
    NameSlot(cam.scenario[s], name);
    // Links equal to s keep their value: what led to the old slot s now leads to the new one.
    // The "If not Played" and "Goto" numbers follow the same rule.
    for (int i = 0; i <= n; ++i)
        for (SCamBranch& b : cam.scenario[i].branch)
            for (uint16_t* v : {&b.next, &b.ifNotPlayed, &b.alternative})
                if (*v > s && IsSlotLink(*v))
                    ++*v;
    for (SCamBranch& b : cam.scenario[s].branch)
        b.next = static_cast<uint16_t>(s + 1);
    return TRUE;
}

BOOL CampDeleteSlot(SCamfile& cam, int d)
{
    const int n = Count(cam);
    if (d < 0 || d >= n)
        return FALSE;
    const SCamScenario gone = cam.scenario[d];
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
    // Numbers past the deleted slot move down with their slots. A number equal to the deleted
    // slot (the deleted slot leading to itself) goes to the slot before; slot 0 has none before
    // it and 0 stays 0 rather than wrapping round.
    for (int i = 0; i + 1 < n; ++i)
        for (SCamBranch& b : cam.scenario[i].branch)
            for (uint16_t* v : {&b.next, &b.ifNotPlayed, &b.alternative})
                if (*v >= d && IsSlotLink(*v) && *v > 0)
                    --*v;
    return TRUE;
}

BOOL CampSwapSlots(SCamfile& cam, int s, int t)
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
    return TRUE;
}
