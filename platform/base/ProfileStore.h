#pragma once
// The per-user settings store, standing in for the application's registry key. It is an
// INI-format file, $XDG_CONFIG_HOME/Zrv_Tools/TesselkitHalv.ini (~/.config/... when the variable
// is unset), with the registry's sections and value names:
//
//   [Settings]
//   Scroll=7
//   PG2 Folder=/home/u/Halvard/
//
// Names are matched without regard to case, as the registry does; values are everything after
// the first '=' of their line, kept as they are. The file holds UTF-8; the program's strings
// hold windows-1252 and are converted on the way in and out.
#include "platform/base/CString.h"

#include <string>
#include <vector>

namespace plat {

class CProfileStore {
public:
    // Replaces the content with that of the file; a missing file gives an empty store (true).
    bool Load(const char* path);
    // Writes the whole store through a temporary file; false when that fails.
    [[nodiscard]] bool Save(const char* path) const;
    void Clear() { m_sections.clear(); }

    bool Has(const char* section, const char* entry) const;
    CString GetString(const char* section, const char* entry, const char* def) const;
    // The decimal value; def when the entry is missing or holds no number.
    int GetInt(const char* section, const char* entry, int def) const;
    void SetString(const char* section, const char* entry, const char* value);
    void SetInt(const char* section, const char* entry, int value);
    void DeleteEntry(const char* section, const char* entry);
    void DeleteSection(const char* section);

    // The file's text, as Save writes it.
    std::string ToText() const;
    void FromText(const std::string& utf8);

private:
    struct Entry {
        CString name;
        CString value;
    };
    struct Section {
        CString name;
        std::vector<Entry> entries;
    };
    Section* FindSection(const char* name);
    const Section* FindSection(const char* name) const;

    std::vector<Section> m_sections;
};

// The application's store at its default place (or the one set below), loaded on first use.
// Every write is saved at once unless a ProfileBatch is open; the batch saves at its end.
CString ProfileStorePath();
// Points the store at another file (tests; nullptr or "" returns to the default) and forgets
// what was loaded.
void SetProfileStorePath(const char* path);

int ProfileGetInt(const char* section, const char* entry, int def);
CString ProfileGetString(const char* section, const char* entry, const char* def);
bool ProfileWriteInt(const char* section, const char* entry, int value);
bool ProfileWriteString(const char* section, const char* entry, const char* value);
bool ProfileDeleteEntry(const char* section, const char* entry);
bool ProfileDeleteSection(const char* section);

// Groups writes into one save. Ok() tells whether every save inside and the final one worked.
class ProfileBatch {
public:
    ProfileBatch();
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;
    // Saves now (the destructor then has nothing left to do); false when the save failed.
    bool Commit();

private:
    bool m_done = false;
};

} // namespace plat
