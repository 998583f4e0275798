/*
 * Answers whether a folder holds a given name from cached, lower-cased listings. The first
 * question about a folder reads it from disk; later questions and names added meanwhile use the
 * set kept under that folder's exact text.
 */
#include "checker/CFolderNames.h"

#include "platform/base/CFileFind.h"

#include <cctype>

namespace {

std::string Lower(const std::string& s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::unordered_set<std::string>& CFolderNames::Names(const CString& folder)
{
    auto it = m_folders.find(folder.str());
    if (it != m_folders.end())
        return it->second;
    std::unordered_set<std::string>& names = m_folders[folder.str()];
    CFileFind find;
    bool more = find.FindFile(folder + "*");
    while (more) {
        // The result only says whether a further entry follows; the name read next belongs to the
        // entry just reached, so the last one is stored too.
        more = find.FindNextFile();
        names.insert(Lower(find.GetFileName().str()));
    }
    return names;
}

bool CFolderNames::Has(const CString& folder, const CString& name)
{
    // Listings hold bare names, so a name with a separator is refused before it can cause a folder
    // to be read.
    if (name.IsEmpty() || name.FindOneOf("\\/") >= 0)
        return false;
    return Names(folder).count(Lower(name.str())) != 0;
}

void CFolderNames::Add(const CString& folder, const CString& name)
{
    Names(folder).insert(Lower(name.str()));
}
