/*
 * Scans and edits zero-terminated text in the caller's buffer, apart from NextToken, which works
 * on its own copy. SkipCharsOf and CutAtCharOf can be chained over one line, sharing a budget that
 * limits how far they go. NextToken keeps its place in static variables, so one text must be
 * finished before another is started.
 */
#include "core/TextScan.h"

#include <climits>
#include <cstdlib>
#include <cstring>

void TrimTrailingChar(char* text, char c)
{
    if (!text)
        return;
    for (size_t i = std::strlen(text); i > 0 && text[i - 1] == c; --i)
        text[i - 1] = 0;
}

void ExpandEscapes(char* text)
{
    if (!text)
        return;
    size_t oldLen = std::strlen(text);
    CString s(text);
    s.Replace("\\n", "\n");
    s.Replace("\\r", "\r");
    s.Replace("\\t", " ");
    std::memcpy(text, s.GetString(), static_cast<size_t>(s.GetLength()));
    // Each replacement turns two characters into one, so the result fits the buffer; the freed
    // tail is zeroed, which also ends the text.
    std::memset(text + s.GetLength(), 0, oldLen - static_cast<size_t>(s.GetLength()));
}

char* SkipCharsOf(char* text, const char* set, int& budget)
{
    char* p = text;
    // The test of *p is needed because strchr also finds the zero that ends set, and the loop
    // would run past the text.
    while (budget > 0 && *p && std::strchr(set, *p)) {
        ++p;
        --budget;
    }
    return p;
}

char* CutAtCharOf(char* text, const char* set, int& budget)
{
    char* p = text;
    while (budget > 0 && *p && !std::strchr(set, *p)) {
        ++p;
        --budget;
    }
    // Nothing is cut when the budget or the text runs out. A separator that is cut costs no
    // budget.
    if (budget <= 0 || !*p)
        return p;
    *p = 0;
    return p + 1;
}

CString TextUntilCharOf(const char* text, const char* set)
{
    if (!text)
        return CString();
    if (!set)
        return CString(text);
    return CString(text, static_cast<int>(std::strcspn(text, set)));
}

namespace {
constexpr size_t kTokenBufSize = 10240;
char g_tokenBuf[kTokenBufSize];
char* g_tokenCursor = g_tokenBuf;
char g_emptyToken[1] = {0};
} // namespace

// "a,,b" gives "a", "", "b", then null; "a," gives only "a". Tokens point into static storage, so
// a new text overwrites them.
char* NextToken(const char* text, const char* separators)
{
    if (text) {
        std::memset(g_tokenBuf, 0, kTokenBufSize);
        std::strncpy(g_tokenBuf, text, kTokenBufSize - 1);
        g_tokenCursor = g_tokenBuf;
    }
    if (!*g_tokenCursor)
        return nullptr;
    char* start = g_tokenCursor;
    char* sep = separators ? std::strpbrk(start, separators) : nullptr;
    if (sep == start) {
        *sep = 0;
        g_tokenCursor = sep + 1;
        // Zeroed each time, as the caller gets a writable pointer and may have changed it.
        g_emptyToken[0] = 0;
        return g_emptyToken;
    }
    if (sep) {
        *sep = 0;
        g_tokenCursor = sep + 1;
        return start;
    }
    g_tokenCursor = start + std::strlen(start);
    return start;
}

void StripLineEnd(char* line)
{
    if (!line)
        return;
    size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] == '\n')
        line[--n] = 0;
    if (n > 0 && line[n - 1] == '\r')
        line[--n] = 0;
}

int ScanInt(const char* text)
{
    if (!text)
        return 0;
    const long long v = std::strtoll(text, nullptr, 10); // saturates at its own range
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}
