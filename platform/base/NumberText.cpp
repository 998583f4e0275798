/*
 * Turns typed text into whole numbers and keeps a process-wide count of refusals. Both parsers
 * trim a copy, add up its digits in a 64-bit total and store the result only after the last check,
 * so a refused text leaves the caller's value alone. Neither touches the count; NoteRefusal alone
 * raises it.
 */
#include "platform/base/NumberText.h"

#include <cctype>
#include <cstdint>

namespace plat {

bool ParseIntInRange(const CString& text, int low, int high, int& value)
{
    CString t = text;
    t.Trim();
    const char* p = t.GetString();
    bool negative = false;
    if (*p == '-') {
        if (low >= 0)
            return false;
        negative = true;
        ++p;
    }
    // Without this test an empty text or a lone '-' would skip the loop and pass as 0.
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    int64_t v = 0;
    for (; *p; ++p) {
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            return false;
        v = v * 10 + (*p - '0');
        // Stopping here keeps the next tenfold step within 64 bits, however many digits follow.
        if (v > (int64_t(1) << 40))
            return false; // far beyond any field
    }
    if (negative)
        v = -v;
    if (v < low || v > high)
        return false;
    value = static_cast<int>(v);
    return true;
}

CString IntegerRangeText(int low, int high)
{
    return FormatString("Please enter an integer between %d and %d.", low, high);
}

namespace {
int g_refusals = 0;
}

void NoteRefusal()
{
    ++g_refusals;
}

int RefusalCount()
{
    return g_refusals;
}

} // namespace plat

namespace plat {

bool ParseUnsigned32(const CString& text, uint32_t& value)
{
    CString t = text;
    t.Trim();
    if (t.IsEmpty())
        return false;
    uint64_t v = 0;
    for (const char* p = t.GetString(); *p; ++p) {
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            return false;
        v = v * 10 + static_cast<uint64_t>(*p - '0');
        if (v > 0xFFFFFFFFull)
            return false;
    }
    value = static_cast<uint32_t>(v);
    return true;
}

} // namespace plat
