// Every test of this program runs with the per-user settings store in a temporary folder, so
// that nothing a test writes can reach the real home folder.
#include "platform/base/ProfileStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string MakeConfigHome()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/tktest-config-XXXXXX";
    if (!::mkdtemp(tmpl.data()))
        std::abort();
    ::setenv("XDG_CONFIG_HOME", tmpl.c_str(), 1);
    plat::SetProfileStorePath(nullptr);
    return tmpl;
}

class IsolatedConfig : public ::testing::Environment {
public:
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_home, ec);
    }
    std::string m_home = MakeConfigHome();
};

[[maybe_unused]] ::testing::Environment* const g_isolated =
    ::testing::AddGlobalTestEnvironment(new IsolatedConfig);

} // namespace
