/*
 * Splits a whole file, read into memory at once, into lines for the equipment tools.
 */
#include "equipment/EqpTextLines.h"

#include "platform/base/AtomicFile.h"

BOOL ReadTextLines(const CString& path, std::vector<CString>& lines)
{
    lines.clear();
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes))
        return FALSE;
    CString line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (c == '\r' || c == '\n') {
            // CR LF is one line end: without the skip, "a\r\nb" would give an empty line between a
            // and b.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            lines.push_back(line);
            line.Empty();
        } else {
            line += c;
        }
    }
    if (!line.IsEmpty())
        lines.push_back(line);
    return TRUE;
}
