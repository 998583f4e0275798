#include "CFakefile.h"

#include "core/CSet.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <vector>

CFakefile theIconKeep;

int CFakefile::Load()
{
    m_count = 0;
    m_list.clear();
    const CString path = theSettings.GameFolder + "HalvIcons.keep";
    std::vector<uint8_t> bytes;
    if (!plat::FileExists(path) || !plat::ReadWholeFile(path, bytes))
        return 0;
    Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    CString lower = path;
    m_fileName = lower.MakeLower();
    return m_count >= 1 ? 1 : 0;
}

int CFakefile::Parse(const char* text, size_t size)
{
    m_count = 0;
    m_list.clear();
    // Lines are taken whole, however long; the last one also without a line end.
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && text[end] != '\n')
            ++end;
        size_t len = end - start;
        if (len > 0 && text[start + len - 1] == '\r')
            --len;
        ParseLine(CString(text + start, static_cast<int>(len)));
        start = end + 1;
    }
    m_count = static_cast<int>(m_list.size());
    return m_count;
}

void CFakefile::ParseLine(CString line)
{
    // A comment mark counts only in the first column.
    if (line.IsEmpty() || line[0] == '*' || line[0] == '#')
        return;
    line.TrimLeft(" \t");
    line.TrimRight('\t');
    // Fields are the non-empty pieces between runs of ';'.
    CString fields[2];
    int found = 0;
    int pos = 0;
    while (found < 2 && pos < line.GetLength()) {
        while (pos < line.GetLength() && line[pos] == ';')
            ++pos;
        const int first = pos;
        while (pos < line.GetLength() && line[pos] != ';')
            ++pos;
        if (pos > first)
            fields[found++] = line.Mid(first, pos - first);
    }
    if (found < 2)
        return;
    // The true name keeps the spaces before the line's end: such a name is not found in the
    // icon directory, as in the game.
    CString fake = fields[0].TrimRight(" \t");
    CString real = fields[1].TrimLeft(' ');
    if (fake.IsEmpty() || real.IsEmpty())
        return;
    fake.MakeUpper();
    real.MakeUpper();
    m_list.emplace(fake, real); // the first line of a fake name wins
}

void CFakefile::Translate(CString& name) const
{
    if (m_list.empty() || name.IsEmpty())
        return;
    auto it = m_list.find(name);
    if (it != m_list.end())
        name = it->second;
}

BOOL CFakefile::Contains(const CString& name) const
{
    return !m_list.empty() && m_list.count(name) ? TRUE : FALSE;
}

CString TranslateIconName(CString name)
{
    name.MakeUpper();
    theIconKeep.Translate(name);
    return name;
}

BOOL IsKeptIconName(const CString& name)
{
    return theIconKeep.Contains(name);
}
