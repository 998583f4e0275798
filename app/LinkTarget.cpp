/*
 * Decides whether a text may be opened as a link, by its scheme and then by its characters.
 */
#include "LinkTarget.h"

BOOL IsSafeLinkTarget(const CString& target)
{
    CString lower = target;
    lower.MakeLower();
    int rest = 0;
    for (const char* scheme : {"http://", "https://", "mailto:"}) {
        const int n = static_cast<int>(std::char_traits<char>::length(scheme));
        if (lower.Left(n) == scheme)
            rest = n;
    }
    if (rest == 0 || target.GetLength() <= rest)
        return FALSE;
    for (int i = 0; i < target.GetLength(); ++i) {
        // Without the cast, bytes from 0x80 up could be negative and be refused as control
        // characters.
        const unsigned char c = static_cast<unsigned char>(target[i]);
        if (c <= ' ' || c == 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`' || c == '\\')
            return FALSE;
    }
    return TRUE;
}
