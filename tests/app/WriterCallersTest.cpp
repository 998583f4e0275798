// Who may call the low-level writers. A document is written only through the document's one
// save path, a batch rewrite only inside the bracket, and a file is moved, copied or deleted
// only where a reason is written down here: every call of these functions in the program's
// sources (outside platform/, which defines them) is found, and a caller that is not listed
// fails the test, as a listed caller that no longer calls does. A new caller is added to the
// table with why it may write.
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The calls watched: the document writers, and the platform's file moves.
const char* const kWatched[] = {"SaveXscn", "SaveXsav", "SaveGameFile", "SaveMapx", "SaveMapxAsked",
                                "FileCAM::Save", "FileChoice::Save", "MoveFile", "DeleteFile",
                                "CopyFile", "RenameNoReplace", "CopyFileSet"};

struct SAllowed {
    const char* file; // relative to the source root
    const char* call;
    const char* why;
};

#include "WriterCallersTable.inc"

// The calls of one watched name in a source text: "name(" as a call (a definition or a
// declaration of the same name is told apart by the caller's table, not here), comments left out.
std::string WithoutComments(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n')
                ++i;
            out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 1;
        } else if (text[i] == '"') {
            // Strings (messages) are not calls.
            out += '"';
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
            out += '"';
        } else {
            out += text[i];
        }
    }
    return out;
}

// The member-call spellings of the document writers: "cam.Save(" of a FileCAM cannot be told by
// its text, so FileCAM::Save and FileChoice::Save are watched by their object names.
const std::regex& CallPattern(const std::string& call)
{
    static std::map<std::string, std::regex> cache;
    auto it = cache.find(call);
    if (it != cache.end())
        return it->second;
    std::string pattern;
    if (call == "FileCAM::Save")
        pattern = R"((theCampaign|theToolsCampaign|m_cam|cam|campaign)\s*(\.|->)\s*Save\s*\()";
    else if (call == "FileChoice::Save")
        pattern = R"((choice|File\(\)|theChoice|m_choice)\s*(\.|->)\s*Save\s*\()";
    else
        pattern = R"((^|[^A-Za-z0-9_]))" + call + R"(\s*\()";
    return cache.emplace(call, std::regex(pattern)).first->second;
}

bool IsDefinitionOrDeclaration(const std::string& line, const std::string& call)
{
    // "BOOL FileGAM::SaveXscn(CString file, ...)" and "[[nodiscard]] BOOL SaveXscn(...);" name
    // the function; they do not call it.
    const std::string name = call.substr(call.rfind(':') == std::string::npos ? 0 : call.rfind(':') + 1);
    const std::regex decl(R"(^\s*(\[\[nodiscard\]\]\s*)?(virtual\s+)?(static\s+)?(BOOL|bool|int|void|CString)\s+([A-Za-z_0-9]+::)?)" +
                          name + R"(\s*\()");
    return std::regex_search(line, decl);
}

std::map<std::pair<std::string, std::string>, int> FindCallers(const fs::path& root)
{
    std::map<std::pair<std::string, std::string>, int> found;
    for (const char* top : {"analysis", "app", "campaign", "checker", "core", "data", "equipment", "graphics",
                            "icons", "map", "mapview", "program", "scenario", "units", "tools"}) {
        const fs::path dir = root / top;
        if (!fs::exists(dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string text = WithoutComments(ss.str());
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            std::istringstream lines(text);
            std::string line;
            while (std::getline(lines, line))
                for (const char* call : kWatched)
                    if (line.find(std::string(call).substr(std::string(call).rfind(':') == std::string::npos
                                                               ? 0
                                                               : std::string(call).rfind(':') + 1)) !=
                            std::string::npos &&
                        std::regex_search(line, CallPattern(call)) && !IsDefinitionOrDeclaration(line, call))
                        ++found[{rel, call}];
        }
    }
    return found;
}

TEST(WriterCallersTest, EveryCallerOfTheLowLevelWritersIsListedWithItsReason)
{
    const fs::path root = fs::path(tktest::DataPath("")).parent_path().parent_path().parent_path();
    ASSERT_TRUE(fs::exists(root / "app" / "CAppDoc.cpp")) << root;
    const auto found = FindCallers(root);

    std::set<std::pair<std::string, std::string>> allowed;
    for (const SAllowed& a : kAllowed) {
        EXPECT_NE(std::string(a.why), "") << a.file << " " << a.call;
        allowed.insert({a.file, a.call});
    }
    for (const auto& [where, count] : found)
        EXPECT_TRUE(allowed.count(where)) << where.first << " calls " << where.second << " (" << count
                                          << " times) and is not listed: add it to WriterCallersTable.inc"
                                             " with why it may write there, or go through the document"
                                             " or the bracket";
    for (const auto& a : allowed)
        EXPECT_TRUE(found.count(a)) << a.first << " no longer calls " << a.second << ": take it off the list";
}

} // namespace
