#pragma once
// Program-wide state put back after every test of a suite. Each suite is its own process, so
// nothing leaks from one suite into another; inside a suite a test that changes a global, stops
// half-way at a failed assertion or forgets a line of its tear-down would otherwise hand its
// state to whichever test runs next, and a shuffled run would fail where the file order passes.
//
// A suite lists what its tests change once, in a file of its own (GuardedGlobals.cpp):
//
//   [[maybe_unused]] const bool g_guarded = [] {
//       tktest::GlobalsGuard& guard = tktest::GuardSettingsGameAndEquipment();
//       guard.Hook(&InstallX);
//       return true;
//   }();
//
// and the guard, a test event listener, takes the values before each test (before the fixture
// is built) and puts them back after it (after the fixture is gone). A suite below the data
// layer has no current game: it starts from GlobalsGuard::Program() and copies the settings.
#include "core/CSet.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/SNacInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace tktest {

class GlobalsGuard final : public ::testing::EmptyTestEventListener {
public:
    // The program's one guard, added to the test listeners on first use.
    static GlobalsGuard& Program()
    {
        static GlobalsGuard* guard = [] {
            auto* g = new GlobalsGuard;
            ::testing::UnitTest::GetInstance()->listeners().Append(g); // owned by the listeners
            return g;
        }();
        return *guard;
    }

    // A global copied before each test and assigned back after it.
    template <class T> GlobalsGuard& Copy(T& global)
    {
        auto saved = std::make_shared<T>();
        m_before.push_back([&global, saved] { *saved = global; });
        m_after.push_back([&global, saved] { global = *saved; });
        return *this;
    }

    // A hook of the program: install(x) puts x in place and returns the hook it replaced. The
    // hook in place before each test is put back after it.
    template <class Fn> GlobalsGuard& Hook(Fn (*install)(Fn))
    {
        auto saved = std::make_shared<Fn>();
        m_before.push_back([install, saved] {
            *saved = install(Fn{});
            install(*saved);
        });
        m_after.push_back([install, saved] { install(*saved); });
        return *this;
    }

    // What brings a global without a copy back to its state at start (emptying the current
    // game, say), done after each test.
    GlobalsGuard& After(std::function<void()> fn)
    {
        m_after.push_back(std::move(fn));
        return *this;
    }

    void OnTestStart(const ::testing::TestInfo&) override
    {
        for (auto& take : m_before)
            take();
    }
    // In the reverse order of the list, so that a hook is back before the state it serves is
    // emptied.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (auto it = m_after.rbegin(); it != m_after.rend(); ++it)
            (*it)();
    }

private:
    GlobalsGuard() = default;

    std::vector<std::function<void()>> m_before;
    std::vector<std::function<void()>> m_after;
};

// The current game as the program's start has it: reset, the members a reset keeps (a load
// sets them anew) emptied, and the nations' records of the game unset.
inline void EmptyCurrentGame()
{
    theGame.Reset();
    theGame.isXscn = 0;
    theGame.quiet = 0;
    theGame.title.Empty();
    theGame.players = 0;
    theGame.unitsPerPlayer = 0;
    theGame.readError.Empty();
    theGame.SetTriggerLineCount(-1);
    theGame.leaderNames.clear();
    theGame.campaignFile = SGameCampaign{};
    // The reset zeroes the nations' records; the program starts with them unset (player 3) and
    // no side file read.
    for (auto& r : NacInfo)
        r = SNacInfo();
    for (auto& l : NationPlayerLists)
        l.clear();
    NationsLoaded = FALSE;
    NationListsSettled = FALSE;
}

// The current equipment file as the program's start has it: no entries, no path, the default
// texts, and the two modes its folder sets off.
inline void EmptyCurrentEquipment()
{
    FileEQP& e = theFileEQP;
    if (e.shared) {
        // Borrowed entries belong to another file, which may be gone by now.
        e.entries = nullptr;
        e.shared = 0;
        e.count = 0;
    }
    e.FreeEqps();
    e.blank = SEqp{};
    e.version = 0;
    e.namesPath.Empty();
    e.customNameCount = 0;
    e.texts.SetDefaults();
    e.texts.path.Empty();
    e.path.Empty();
    e.loaded = 0;
    e.modified = 0;
    e.ToFix = 0;
    e.OpenedAsDocument = 0;
    e.IconUseMap.clear();
    SModeActive = FALSE;
    BaseValuesMode = FALSE;
}

// The guard of a suite whose tests work on the current game: the settings copied and put back,
// the current game and equipment file emptied after each test. The suite adds its hooks.
inline GlobalsGuard& GuardSettingsGameAndEquipment()
{
    return GlobalsGuard::Program().Copy(theSettings).After(&EmptyCurrentGame).After(&EmptyCurrentEquipment);
}

} // namespace tktest
