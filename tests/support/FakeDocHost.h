#pragma once
// A document for tests: records the calls that reach it and, on UpdateTitle, recomputes its
// modified flag from the objects it was told to watch, as the real document does.
#include "core/AppServices.h"

#include <functional>
#include <string>
#include <vector>

namespace tktest {

class FakeDocHost final : public IDocHost {
public:
    FakeDocHost() : m_previous(InstallDocHost(this)) {}
    ~FakeDocHost() override { InstallDocHost(m_previous); }

    // Each watched flag getter returns the modified flag of one loaded object.
    std::vector<std::function<bool()>> watched;
    BOOL modified = FALSE;
    std::vector<std::string> calls;

    void SetModifiedFlag(BOOL m) override
    {
        modified = m;
        calls.push_back(m ? "SetModifiedFlag(1)" : "SetModifiedFlag(0)");
    }
    void UpdateTitle() override
    {
        calls.push_back("UpdateTitle");
        modified = FALSE;
        for (auto& w : watched)
            if (w())
                modified = TRUE;
    }

private:
    IDocHost* m_previous;
};

} // namespace tktest
