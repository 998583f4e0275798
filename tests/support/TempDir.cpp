/*
 * Gives a test its own folder, made by the constructor and deleted by the destructor. Relative
 * paths are joined to it by operator/, which Write and Read both use.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tktest {

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tktest-XXXXXX";
    // mkdtemp replaces the X characters in place, so tmpl holds the real name only after this
    // call.
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

TempDir::~TempDir()
{
    // The error code keeps a failed cleanup from throwing out of the destructor. Owner rights are
    // restored first, as a test may have removed them from the folder.
    std::error_code ec;
    std::filesystem::permissions(m_path.GetString(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path.GetString(), ec);
}

CString TempDir::operator/(const char* rel) const
{
    return m_path + "/" + rel;
}

void TempDir::Write(const char* rel, const std::string& bytes) const
{
    std::filesystem::path p((*this / rel).GetString());
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(const char* rel) const
{
    return ReadFileBytes(*this / rel);
}

std::string ReadFileBytes(const char* path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

} // namespace tktest
