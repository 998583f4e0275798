/*
 * Carries out the longer string operations on a std::string of single bytes. Positions and lengths
 * are ints: the cutting and inserting methods clamp them to the text, and the searches answer -1
 * for no match. The printf methods end in AppendFormatV, the trims in the two versions that take a
 * set, and case changes go byte by byte through the windows-1252 functions. GetBuffer hands out
 * the string's own storage, so ReleaseBuffer has to follow to set the length the filler really
 * wrote.
 */
#include "CString.h"

#include "CodePage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kWhite = " \t\r\n\v\f";
}

void CString::FormatV(const char* fmt, va_list ap)
{
    m_s.clear();
    AppendFormatV(fmt, ap);
}

void CString::AppendFormatV(const char* fmt, va_list ap)
{
    // Reading a va_list uses it up, so the first pass works on a copy and leaves ap for a possible
    // second pass.
    va_list ap2;
    va_copy(ap2, ap);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, fmt, ap2);
    va_end(ap2);
    // A negative result is a formatting error: nothing is appended. After FormatV the string is
    // then empty, as it was cleared before.
    if (n < 0)
        return;
    // n leaves out the terminating zero, so up to 511 characters fit in the small buffer; 512 or
    // more need the second pass.
    if (static_cast<size_t>(n) < sizeof small) {
        m_s.append(small, static_cast<size_t>(n));
        return;
    }
    size_t old = m_s.size();
    // vsnprintf also writes a terminating zero, which needs one byte more; the last resize drops
    // it. With 3 old bytes and n = 600 the size goes to 604, then 603.
    m_s.resize(old + static_cast<size_t>(n) + 1);
    std::vsnprintf(&m_s[old], static_cast<size_t>(n) + 1, fmt, ap);
    m_s.resize(old + static_cast<size_t>(n));
}

void CString::Format(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    FormatV(fmt, ap);
    va_end(ap);
}

void CString::AppendFormat(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    AppendFormatV(fmt, ap);
    va_end(ap);
}

CString FormatStringV(const char* fmt, va_list ap)
{
    CString s;
    s.FormatV(fmt, ap);
    return s;
}

CString FormatString(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    CString s = FormatStringV(fmt, ap);
    va_end(ap);
    return s;
}

CString CString::Left(int n) const
{
    n = std::clamp(n, 0, GetLength());
    return CString(m_s.substr(0, static_cast<size_t>(n)));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first >= GetLength())
        return CString();
    // Subtracting avoids first + count, which could overflow for a huge count. "abcde" with first
    // 3 and count 10 gives 2 bytes.
    count = std::min(count, GetLength() - first);
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int n) const
{
    n = std::clamp(n, 0, GetLength());
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(n)));
}

CString CString::SpanIncluding(const char* set) const
{
    // When every byte is in the set, n is npos and substr returns the whole string.
    size_t n = m_s.find_first_not_of(set);
    return CString(m_s.substr(0, n));
}

CString CString::SpanExcluding(const char* set) const
{
    size_t n = m_s.find_first_of(set);
    return CString(m_s.substr(0, n));
}

CString CString::Tokenize(const char* delims, int& start) const
{
    // Callers loop until start is -1, since a token that ends the text leaves start at the length
    // and only the next call reports the end. "a,,b" with "," gives "a" (start 2), "b" (start 4),
    // then an empty string and -1. Empty tokens are skipped.
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    size_t b = m_s.find_first_not_of(delims, static_cast<size_t>(start));
    if (b == std::string::npos) {
        start = -1;
        return CString();
    }
    size_t e = m_s.find_first_of(delims, b);
    if (e == std::string::npos)
        e = m_s.size();
    start = static_cast<int>(e + (e < m_s.size() ? 1 : 0));
    return CString(m_s.substr(b, e - b));
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t p = m_s.find(ch, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* sub, int start) const
{
    // Unlike the search for a single character, start may equal the length here; an empty sub is
    // found there.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t p = m_s.find(sub, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char ch) const
{
    size_t p = m_s.rfind(ch);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* set) const
{
    size_t p = m_s.find_first_of(set);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Replace(char from, char to)
{
    int n = 0;
    for (char& c : m_s)
        if (c == from) {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(const char* from, const char* to)
{
    // An empty search text would match at pos again and again without moving on, so the loop would
    // not end.
    if (!from || !*from)
        return 0;
    std::string f(from), t(to ? to : "");
    int n = 0;
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t p = m_s.find(f, pos);
        if (p == std::string::npos)
            break;
        out.append(m_s, pos, p - pos);
        out += t;
        // The search goes on behind the match in the old text, so inserted text is not searched
        // again: "a" to "aa" turns "aa" into "aaaa" and returns 2.
        pos = p + f.size();
        ++n;
    }
    if (n) {
        out.append(m_s, pos, std::string::npos);
        m_s.swap(out);
    }
    return n;
}

int CString::Remove(char ch)
{
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char ch)
{
    index = std::clamp(index, 0, GetLength());
    m_s.insert(m_s.begin() + index, ch);
    return GetLength();
}

int CString::Insert(int index, const char* s)
{
    index = std::clamp(index, 0, GetLength());
    m_s.insert(static_cast<size_t>(index), s ? s : "");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // A negative index becomes 0 but count stays as it is: Delete(-2, 3) removes the first three
    // bytes. erase stops at the end of the text when count is too large.
    if (index < 0)
        index = 0;
    if (count > 0 && index < GetLength())
        m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString& CString::MakeUpper()
{
    for (char& c : m_s)
        c = plat::ToUpper1252(c);
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_s)
        c = plat::ToLower1252(c);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }
CString& CString::TrimLeft() { return TrimLeft(kWhite); }
CString& CString::TrimRight() { return TrimRight(kWhite); }

CString& CString::TrimLeft(char ch)
{
    const char set[2] = {ch, 0};
    return TrimLeft(set);
}

CString& CString::TrimRight(char ch)
{
    const char set[2] = {ch, 0};
    return TrimRight(set);
}

CString& CString::TrimLeft(const char* set)
{
    // Text made up only of set characters gives npos; the min turns that into the full length and
    // the string becomes empty.
    m_s.erase(0, std::min(m_s.find_first_not_of(set), m_s.size()));
    return *this;
}

CString& CString::TrimRight(const char* set)
{
    size_t p = m_s.find_last_not_of(set);
    m_s.erase(p == std::string::npos ? 0 : p + 1);
    return *this;
}

int CString::Compare(const char* s) const
{
    // strcmp stops at the first zero byte, while operator== on two CStrings compares the full
    // lengths.
    int r = std::strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(const char* s) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_s.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(s ? s : "");
    for (;; ++a, ++b) {
        // Comparing as unsigned bytes puts accented letters after the ASCII ones. Both sides are
        // lowered, so '_' (0x5F) sorts before every ASCII letter.
        unsigned char la = static_cast<unsigned char>(plat::ToLower1252(static_cast<char>(*a)));
        unsigned char lb = static_cast<unsigned char>(plat::ToLower1252(static_cast<char>(*b)));
        if (la != lb)
            return la < lb ? -1 : 1;
        // Both strings end here together. If only one had ended, its zero would have made it the
        // smaller: "ab" comes before "abc".
        if (!la)
            return 0;
    }
}

char* CString::GetBuffer(int minLength)
{
    // The buffer only grows here, and the added bytes are zero, so ReleaseBuffer(-1) finds the end
    // even if the filler writes no terminator in the added part.
    if (minLength > GetLength())
        m_s.resize(static_cast<size_t>(minLength));
    return m_s.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_s.resize(static_cast<size_t>(std::max(length, 0)));
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_s.c_str()));
    // The length can be cut but not raised beyond the buffer that was handed out.
    m_s.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}
