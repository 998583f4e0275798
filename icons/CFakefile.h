#pragma once
// The icon keep list: "HalvIcons.keep" in the game folder maps icon names that have no picture
// of their own (fake names) to the icon whose picture stands in for them. Read once, by the
// first icon-library load that finds the file; never written by the program.
//
// One mapping a line, "fake ; true"; a line starting with '*' or '#' in its first column is a
// comment. Names are compared upper-cased and exactly.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <map>

class CFakefile {
public:
    CFakefile() = default;
    virtual ~CFakefile() = default;

    // Reads the game folder's "HalvIcons.keep"; TRUE when at least one mapping was read. A
    // missing file leaves the file name empty, so the next icon-library load looks again.
    int Load();
    // Reads the list from a file's bytes (the rules of Load; the file name is not touched).
    int Parse(const char* text, size_t size);
    // name becomes its true name when it is a fake name; otherwise it is left alone.
    void Translate(CString& name) const;
    BOOL Contains(const CString& name) const;

    const CString& GetFileName() const { return m_fileName; }
    int GetCount() const { return m_count; }
    const std::map<CString, CString>& GetList() const { return m_list; }

private:
    void ParseLine(CString line);

    CString m_fileName; // lower-cased path, empty until a load found the file
    std::map<CString, CString> m_list;
    int m_count = 0;
};

extern CFakefile theIconKeep;

// The name upper-cased, then translated through the keep list.
CString TranslateIconName(CString name);
// The name (as given) is a fake name of the keep list.
BOOL IsKeptIconName(const CString& name);
