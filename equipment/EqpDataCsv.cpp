#include "equipment/EqpDataCsv.h"

#include "app/FileSelect.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"
#include "equipment/EqpEntryZero.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <array>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace {

// The numeric columns between the custom name and the icon names, in file order. Each names
// the record field it carries; the reader and the writer both walk this table, so they cannot
// drift apart.
//
//   col  header        field                      col  header        field
//    4   Country       byte 130                    29  NTP?          TransportFlags bit 0
//    5   Class         byte 136                    30  RTP?          TransportFlags bit 3
//    6   Cost          word 138, x 12 in the file  31  ATP?          TransportFlags bit 1
//    7   HA .. 14 RDM  bytes                       32  Para?         TransportFlags bit 2
//   15   BombCode      byte 150                    33  HTP?          TransportFlags bit 4
//   16   Target .. 24 Ammo  bytes                  34  GtpW          word 168
//   25   YearAvail .. 28 MonthExpired  bytes       35..38 RtpW NtpW AtpW HtpW  bytes
//   39   HangarW       word 174                    40  Fronts, 41 Factions  32 bits, signed
//   42..45 Special1..4 bytes                       46  SpecialEx     32 bits, signed
//   47..49 ReconAM WealWeaselAM SupplyAM  AirMissions bits 0..2
//   50   HangarCap     byte 250 (a blank field keeps it)
enum class Col : uint8_t { Byte, Word, Cost, Bit, Dword };
struct SCol {
    Col kind;
    uint16_t offset;
    uint8_t bit;
};
constexpr SCol B(size_t off)
{
    return {Col::Byte, static_cast<uint16_t>(off), 0};
}
constexpr SCol W(size_t off)
{
    return {Col::Word, static_cast<uint16_t>(off), 0};
}
constexpr SCol D(size_t off)
{
    return {Col::Dword, static_cast<uint16_t>(off), 0};
}
constexpr SCol Bit(size_t off, int bit)
{
    return {Col::Bit, static_cast<uint16_t>(off), static_cast<uint8_t>(bit)};
}

constexpr SCol kNumbers[] = {
    B(offsetof(SEqp, Country)),
    B(offsetof(SEqp, Class)),
    {Col::Cost, offsetof(SEqp, Cost), 0},
    B(offsetof(SEqp, HA)),
    B(offsetof(SEqp, SA)),
    B(offsetof(SEqp, AA)),
    B(offsetof(SEqp, NA)),
    B(offsetof(SEqp, GD)),
    B(offsetof(SEqp, AD)),
    B(offsetof(SEqp, CD)),
    B(offsetof(SEqp, RDM)),
    B(offsetof(SEqp, BombCode)),
    B(offsetof(SEqp, Target)),
    B(offsetof(SEqp, Ini)),
    B(offsetof(SEqp, Range)),
    B(offsetof(SEqp, Spot)),
    B(offsetof(SEqp, Air)),
    B(offsetof(SEqp, MovMethod)),
    B(offsetof(SEqp, MovRange)),
    B(offsetof(SEqp, Fuel)),
    B(offsetof(SEqp, Ammo)),
    B(offsetof(SEqp, YearAvail)),
    B(offsetof(SEqp, MonthAvail)),
    B(offsetof(SEqp, YearExpired)),
    B(offsetof(SEqp, MonthExpired)),
    Bit(offsetof(SEqp, TransportFlags), 0),
    Bit(offsetof(SEqp, TransportFlags), 3),
    Bit(offsetof(SEqp, TransportFlags), 1),
    Bit(offsetof(SEqp, TransportFlags), 2),
    Bit(offsetof(SEqp, TransportFlags), 4),
    W(offsetof(SEqp, GtpW)),
    B(offsetof(SEqp, RtpW)),
    B(offsetof(SEqp, NtpW)),
    B(offsetof(SEqp, AtpW)),
    B(offsetof(SEqp, HtpW)),
    W(offsetof(SEqp, HangarW)),
    D(offsetof(SEqp, Fronts)),
    D(offsetof(SEqp, Factions)),
    B(offsetof(SEqp, Special1)),
    B(offsetof(SEqp, Special2)),
    B(offsetof(SEqp, Special3)),
    B(offsetof(SEqp, Special4)),
    D(offsetof(SEqp, SpecialEx)),
    Bit(offsetof(SEqp, AirMissions), 0),
    Bit(offsetof(SEqp, AirMissions), 1),
    Bit(offsetof(SEqp, AirMissions), 2),
    B(offsetof(SEqp, HangarCap)),
};
constexpr int kNumberCount = static_cast<int>(sizeof kNumbers / sizeof kNumbers[0]);
static_assert(kNumberCount == 47, "columns 4 to 50");
constexpr int kYearExpiredCol = 24; // index of column 28, written with a trailing blank
constexpr int kHangarCapCol = 46;   // column 50, written with a blank before its separator
constexpr size_t kSounds[] = {offsetof(SEqp, atkMel), offsetof(SEqp, movMel), offsetof(SEqp, dieMel),
                              offsetof(SEqp, Attachs)};

const char kHeader[] =
    "'ECode;Denomination;CustomName;Country;Class;Cost;HA;SA;AA;NA;GD;AD;CD;RDM;BombCode;Target;Ini;"
    "Range;Spot;Air;MovMethod;MovRange;Fuel;Ammo;YearAvail;MonthAvail;YearExpired;MonthExpired;NTP?;"
    "RTP?;ATP?;Para?;HTP?;GtpW;RtpW;NtpW;AtpW;HtpW;HangarW;Fronts;Factions;Special1;Special2;Special3;"
    "Special4;SpecialEx;ReconAM;WealWeaselAM;SupplyAM;HangarCap;DefIcon;SnowIcon;DesertIcon;JungleIcon;"
    "atkMel;movMel;dieMel;Attachs;PediaPic;PediaText\n";

uint8_t U8(const SEqp& e, size_t off)
{
    return e.Bytes()[off];
}
uint16_t U16(const SEqp& e, size_t off)
{
    uint16_t v;
    std::memcpy(&v, e.Bytes() + off, 2);
    return v;
}
uint32_t U32(const SEqp& e, size_t off)
{
    uint32_t v;
    std::memcpy(&v, e.Bytes() + off, 4);
    return v;
}

int64_t ColumnValue(const SEqp& e, const SCol& c)
{
    switch (c.kind) {
    case Col::Byte: return U8(e, c.offset);
    case Col::Word: return U16(e, c.offset);
    case Col::Cost: return static_cast<int64_t>(U16(e, c.offset)) * 12;
    case Col::Bit: return (U16(e, c.offset) >> c.bit) & 1;
    case Col::Dword: return static_cast<int32_t>(U32(e, c.offset));
    }
    return 0;
}

int64_t Clamp(int64_t v, int64_t lo, int64_t hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// A value into a field of the given kind, clamped to it. Inline with a constant kind and offset,
// each column of the fast reader gets its own store without a switch.
template <Col K> [[gnu::always_inline]] inline void Store(SEqp& e, size_t offset, int bit, int64_t v)
{
    uint8_t* p = e.Bytes() + offset;
    if constexpr (K == Col::Byte) {
        *p = static_cast<uint8_t>(Clamp(v, 0, 255));
    } else if constexpr (K == Col::Word) {
        const uint16_t w = static_cast<uint16_t>(Clamp(v, 0, 0xFFFF));
        std::memcpy(p, &w, 2);
    } else if constexpr (K == Col::Cost) {
        const uint16_t w = static_cast<uint16_t>(Clamp(v < 0 ? 0 : v / 12, 0, 0xFFFF));
        std::memcpy(p, &w, 2);
    } else if constexpr (K == Col::Bit) {
        uint16_t w = U16(e, offset);
        w = static_cast<uint16_t>((w & ~(1u << bit)) | ((v & 1) << bit));
        std::memcpy(p, &w, 2);
    } else {
        // Written signed; a mask typed unsigned (above 2^31) is taken as the same bits.
        const uint32_t d = static_cast<uint32_t>(
            Clamp(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max()));
        std::memcpy(p, &d, 4);
    }
}

void SetColumn(SEqp& e, const SCol& c, int64_t v)
{
    switch (c.kind) {
    case Col::Byte: Store<Col::Byte>(e, c.offset, c.bit, v); break;
    case Col::Word: Store<Col::Word>(e, c.offset, c.bit, v); break;
    case Col::Cost: Store<Col::Cost>(e, c.offset, c.bit, v); break;
    case Col::Bit: Store<Col::Bit>(e, c.offset, c.bit, v); break;
    case Col::Dword: Store<Col::Dword>(e, c.offset, c.bit, v); break;
    }
}

void AppendInt(std::string& out, int64_t v)
{
    char buf[24];
    char* end = buf + sizeof buf;
    char* q = end;
    const bool neg = v < 0;
    uint64_t u = neg ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    do {
        *--q = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    if (neg)
        *--q = '-';
    out.append(q, static_cast<size_t>(end - q));
}

// A text field as the spreadsheet reads it back: quoted when it holds a separator, an
// apostrophe or a quote.
void AppendText(std::string& out, const char* text, size_t maxLen)
{
    const size_t n = strnlen(text, maxLen);
    if (std::find_if(text, text + n, [](char ch) { return ch == ';' || ch == '\'' || ch == '"'; }) ==
        text + n) {
        out.append(text, n);
        return;
    }
    out += '"';
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == '"')
            out += '"';
        out += text[i];
    }
    out += '"';
}

// One field of a line: *p at its first character. Returns FALSE when the line has no further
// field. A field opening with a quote runs to the closing quote ("" inside is one quote). The
// field is a view into the line; only a quoted field holding a doubled quote is rebuilt, in
// `scratch`, which keeps its buffer from field to field.
bool NextField(const char*& p, const char* end, std::string_view& field, bool& started, std::string& scratch)
{
    if (!started) {
        started = true;
    } else {
        if (p >= end)
            return false;
        ++p; // the separator
    }
    if (p > end)
        return false;
    if (p < end && *p == '"') {
        const char* s = ++p;
        while (p < end && *p != '"')
            ++p;
        if (p + 1 < end && p[1] == '"') {
            // A doubled quote: copy the text so far and unescape the rest.
            scratch.assign(s, static_cast<size_t>(p - s));
            while (p < end) {
                if (*p == '"') {
                    if (p + 1 < end && p[1] == '"') {
                        scratch += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                scratch += *p++;
            }
            field = scratch;
        } else {
            field = std::string_view(s, static_cast<size_t>(p - s));
            if (p < end)
                ++p; // the closing quote
        }
        while (p < end && *p != ';') // anything between the closing quote and the separator
            ++p;
        return true;
    }
    const char* s = p;
    while (p < end && *p != ';')
        ++p;
    field = std::string_view(s, static_cast<size_t>(p - s));
    return true;
}

bool OnlyBlanks(std::string_view s)
{
    for (char ch : s)
        if (ch != ' ' && ch != '\t')
            return false;
    return true;
}

// What a number field held: a number, nothing but blanks (the item keeps its value), or
// something else ("abc", "1o0", "12.5", a lone sign), which is no number either: the item keeps
// its value and the line and column are named, never the digits before the typo stored.
enum class ENum : uint8_t { Number, Blank, Bad };

// The integer of a field: blanks, one sign, digits, blanks.
ENum ParseNumber(std::string_view s, int64_t& v)
{
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    if (p == end)
        return ENum::Blank;
    bool neg = false;
    if (*p == '-' || *p == '+')
        neg = *p++ == '-';
    if (p >= end || static_cast<unsigned>(*p - '0') > 9)
        return ENum::Bad;
    int64_t n = 0;
    for (; p < end && static_cast<unsigned>(*p - '0') <= 9; ++p)
        if (n < (int64_t{1} << 40))
            n = n * 10 + (*p - '0');
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    if (p != end)
        return ENum::Bad;
    v = neg ? -n : n;
    return ENum::Number;
}

// Where the reader is, for naming a field that is no number: the closing message and the log
// list them, and the item keeps that field's value.
struct SLineCtx {
    SEqpDataCsvOutcome* outcome;
    int line;          // 1 for the header
    bool customLayout; // the file has the custom-name column
};

// Header name of the export's column `index` (0 for ECode, custom-name layout).
std::string_view HeaderName(int index)
{
    std::string_view h(kHeader + 1, sizeof kHeader - 3);
    for (int i = 0; i < index; ++i)
        h.remove_prefix(h.find(';') + 1);
    return h.substr(0, h.find(';'));
}

// Field `index` of the export's columns (custom-name layout, 0 for ECode) held `text`.
[[gnu::noinline, gnu::cold]] void RefuseField(const SLineCtx& ctx, int index, std::string_view text)
{
    if (!ctx.outcome)
        return;
    const int column = index + (ctx.customLayout || index < 2 ? 1 : 0);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    const std::string_view name = HeaderName(index);
    ctx.outcome->refused.push_back(FormatStr("line %d, column %d %.*s: \"%.*s\"", ctx.line, column,
                                             static_cast<int>(name.size()), name.data(),
                                             static_cast<int>(std::min<size_t>(text.size(), 40)), text.data()));
}
// The same for a field of the fast reader: s at its first character, the field ends at a separator.
[[gnu::noinline, gnu::cold]] void RefuseFieldAt(const SLineCtx& ctx, int index, const char* s)
{
    const char* e = s;
    while (*e != ';' && *e != '\n' && *e != '\r' && *e != 0)
        ++e;
    RefuseField(ctx, index, std::string_view(s, static_cast<size_t>(e - s)));
}
// Index in the export's columns (custom-name layout) of number column i, and of sound column i.
constexpr int kFirstNumberIndex = 3;

// A quoted number field, rare in files the export wrote: the general reader unquotes it. *p at
// the separator before it.
[[gnu::noinline]] bool QuotedNumber(const char*& p, const char* end, int64_t& v, ENum& has,
                                    std::string& scratch)
{
    std::string_view f;
    bool started = true;
    NextField(p, end, f, started, scratch);
    has = ParseNumber(f, v);
    return true;
}

// The number at s as the line's reader takes it: blanks, one sign, digits, blanks. s is left
// behind them, where the field must end; for a field without digits s stays at its first
// character that is not a blank. No bound is needed: every field ends in a separator, a
// carriage return, a line feed or the zero behind the whole text, none of them blank, sign or
// digit.
[[gnu::always_inline]] inline bool ParseAt(const char*& s, int64_t& v)
{
    while (*s == ' ' || *s == '\t')
        ++s;
    const char* at = s;
    bool neg = false;
    if (*at == '-' || *at == '+')
        neg = *at++ == '-';
    unsigned d = static_cast<unsigned char>(*at) - '0';
    if (d > 9)
        return false;
    // Digits past 2^40 are dropped: every column clamps far below that.
    int64_t n = d;
    while ((d = static_cast<unsigned char>(*++at) - '0') <= 9)
        if (n < (int64_t{1} << 40))
            n = n * 10 + d;
    while (*at == ' ' || *at == '\t')
        ++at;
    s = at;
    v = neg ? -n : n;
    return true;
}

// The next field read as a number in one pass over the line; *p at the separator before it.
// Returns FALSE when the line has no further field; `has` tells what the field held.
[[gnu::always_inline]] inline bool NextNumber(const char*& p, const char* end, int64_t& v, ENum& has,
                                              std::string& scratch)
{
    if (p >= end)
        return false;
    if (p + 1 < end && p[1] == '"')
        return QuotedNumber(p, end, v, has, scratch);
    ++p; // the separator
    const char* field = p;
    const bool number = ParseAt(p, v);
    const bool ended = p >= end || *p == ';';
    has = ended ? (number ? ENum::Number : ENum::Blank) : ENum::Bad;
    if (!ended) {
        p = field;
        while (p < end && *p != ';')
            ++p;
    }
    return true;
}

// The separators of [p, end) from p on, at most `most` of them, as offsets from p into sep;
// their number, 0 for a line too long for the offsets or with a double quote in the part looked
// at (up to the block of the last separator wanted, and the character behind it). The line is looked at 16
// bytes at a time where the text reaches that far: each half block's separators are put in place at once from
// a table, so sep needs room for `most` plus kSepSlack.
constexpr int kSepSlack = 16;
// The set bits of each byte value (the program runs on processors without a bit-count
// instruction, where the library's count is a call).
constexpr auto kBits = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i)
        t[i] = static_cast<uint8_t>(std::popcount(i));
    return t;
}();
// The places of the set bits of each byte value, one per byte, lowest first.
constexpr auto kPlaces = [] {
    std::array<uint64_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        int j = 0;
        for (unsigned b = 0; b < 8; ++b)
            if (i >> b & 1)
                t[i] |= static_cast<uint64_t>(b) << (8 * j++);
    }
    return t;
}();
int FindSeparators(const char* p, const char* end, const char* bufEnd, uint16_t* sep, int most)
{
    if (end - p > 0xFF00)
        return 0;
    int k = 0;
    const char* q = p;
#if defined(__SSE2__)
    const __m128i semi = _mm_set1_epi8(';');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i zero = _mm_setzero_si128();
    unsigned quotes = 0;
    while (k < most && q < end && bufEnd - q >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, semi)));
        unsigned mq = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, quote)));
        if (end - q < 16) {
            m &= (1u << (end - q)) - 1;
            mq &= (1u << (end - q)) - 1;
        }
        quotes |= mq;
        const auto at = static_cast<int16_t>(q - p);
        for (int half = 0; half < 2; ++half) {
            const unsigned bits = (m >> (8 * half)) & 0xFF;
            const __m128i places =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kPlaces[bits])), zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sep + k),
                             _mm_add_epi16(places, _mm_set1_epi16(static_cast<int16_t>(at + 8 * half))));
            k += kBits[bits];
        }
        q += 16;
    }
    if (quotes)
        return 0;
#endif
    for (; k < most && q < end; ++q) {
        if (*q == ';')
            sep[k++] = static_cast<uint16_t>(q - p);
        else if (*q == '"')
            return 0;
    }
    if (k >= most && p + sep[most - 1] + 1 < end && p[sep[most - 1] + 1] == '"')
        return 0;
    return std::min(k, most);
}

// Column I of the numbers, its field starting behind the separator at s.
template <size_t I> [[gnu::always_inline]] inline void NumberColumn(SEqp& e, const char* s, const SLineCtx& ctx)
{
    constexpr SCol c = kNumbers[I];
    int64_t v;
    const char* field = ++s;
    const bool number = ParseAt(s, v);
    if (*s != ';') [[unlikely]]
        RefuseFieldAt(ctx, kFirstNumberIndex + static_cast<int>(I), field);
    else if (number) // blanks only: the value stays
        Store<c.kind>(e, c.offset, c.bit, v);
}

template <size_t I> [[gnu::always_inline]] inline void SoundColumn(SEqp& e, const char* s, const SLineCtx& ctx)
{
    int64_t v;
    const char* field = ++s;
    const bool number = ParseAt(s, v);
    // The last of them may end the line (a file without the Pedia columns).
    if (*s != ';' && *s != '\r' && *s != '\n' && *s != 0) [[unlikely]]
        RefuseFieldAt(ctx, kFirstNumberIndex + kNumberCount + kEqpIconSets + static_cast<int>(I), field);
    else if (number)
        Store<Col::Word>(e, kSounds[I], 0, v);
}

// A text into a fixed field: written only when it differs from the field's text, so a field
// that reads back unchanged keeps every byte (also those behind its terminating zero).
void StoreText(char* field, size_t size, size_t maxChars, std::string_view text)
{
    const std::string_view cut = text.substr(0, std::min(text.size(), maxChars));
    if (std::string_view(field, strnlen(field, size)) == cut)
        return;
    std::memset(field, 0, size);
    std::memcpy(field, cut.data(), cut.size());
}

// The file names of a folder, lower-cased, read once: the Pedia column tests thousands of names,
// most of them missing.
std::unordered_set<std::string> FolderNames(const CString& folder)
{
    std::unordered_set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(plat::ResolvePath(folder), ec)) {
        std::string name = entry.path().filename().string();
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.insert(std::move(name));
    }
    return names;
}

// The fields after the code into their item; p at the separator behind the code.
void ApplyFields(SEqp& e, const char* p, const char* end, const char* bufEnd, const SLineCtx& ctx,
                 std::string& scratch)
{
    const bool customLayout = ctx.customLayout;
    std::string_view f;
    bool started = true;
    // The name.
    if (!NextField(p, end, f, started, scratch))
        return;
    if (!f.empty())
        StoreText(e.Denomination, sizeof e.Denomination, 127, f);
    if (customLayout) {
        // The export writes one blank before the custom name; that blank is not part of it.
        // It is taken away once: before the quote of a quoted name, or from the text of a
        // bare one. A blank inside the quotes belongs to the name.
        const bool quoted = p + 2 < end && p[1] == ' ' && p[2] == '"';
        if (quoted)
            ++p; // the blank stands where the separator is skipped
        if (!NextField(p, end, f, started, scratch))
            return;
        if (!quoted && !f.empty() && f[0] == ' ')
            f.remove_prefix(1);
        if (!f.empty())
            StoreText(e.CustomName, sizeof e.CustomName, 127, f);
    }
    // p is at the separator before the first number. In a whole line without a quote after
    // this point every field ends at the next separator: they are all found first, and each
    // number is then read on its own instead of each waiting for the end of the one before it.
    constexpr int kRest = kNumberCount + kEqpIconSets + static_cast<int>(std::size(kSounds));
    {
        uint16_t sep[kRest + kSepSlack];
        if (FindSeparators(p, end, bufEnd, sep, kRest) == kRest) {
            [&]<size_t... I>(std::index_sequence<I...>)
            {
                (NumberColumn<I>(e, p + sep[I], ctx), ...);
            }
            (std::make_index_sequence<kNumberCount>{});
            for (int set = 0; set < kEqpIconSets; ++set) {
                const char* s = p + sep[kNumberCount + set] + 1;
                const std::string_view text(s, static_cast<size_t>(p + sep[kNumberCount + set + 1] - s));
                if (!OnlyBlanks(text))
                    StoreText(e.IconNames[set], kEqpIconChars, kEqpIconChars, text);
            }
            [&]<size_t... I>(std::index_sequence<I...>)
            {
                (SoundColumn<I>(e, p + sep[kNumberCount + kEqpIconSets + I], ctx), ...);
            }
            (std::make_index_sequence<std::size(kSounds)>{});
            return;
        }
    }
    // A line with quotes or one cut short: field after field, up to the last it holds.
    int64_t v = 0;
    ENum has = ENum::Blank;
    for (int i = 0; i < kNumberCount; ++i) {
        const char* field = p + 1;
        if (!NextNumber(p, end, v, has, scratch))
            return;
        if (has == ENum::Number) // blanks only: the value stays
            SetColumn(e, kNumbers[i], v);
        else if (has == ENum::Bad)
            RefuseField(ctx, kFirstNumberIndex + i, std::string_view(field, static_cast<size_t>(p - field)));
    }
    for (int set = 0; set < kEqpIconSets; ++set) {
        if (!NextField(p, end, f, started, scratch))
            return;
        if (OnlyBlanks(f))
            continue;
        StoreText(e.IconNames[set], kEqpIconChars, kEqpIconChars, f);
    }
    for (size_t i = 0; i < std::size(kSounds); ++i) {
        const char* field = p + 1;
        if (!NextNumber(p, end, v, has, scratch))
            return;
        if (has == ENum::Number)
            SetColumn(e, W(kSounds[i]), v);
        else if (has == ENum::Bad)
            RefuseField(ctx, kFirstNumberIndex + kNumberCount + kEqpIconSets + static_cast<int>(i),
                        std::string_view(field, static_cast<size_t>(p - field)));
    }
    // The Pedia columns are written for the reader's information only.
}

// The first line of a file the re-import accepts: the export's header, with or without the
// custom-name column (files written before that column existed). A spreadsheet that saved the
// file again may have dropped the leading apostrophe, put a byte-order mark in front, quoted the
// names or added empty columns; any other first line belongs to another file (the icon-set and
// name reports of the same log folder are ";"-separated too), whose columns would be written
// into the wrong fields.
enum class EHeader { None, Custom, Plain };

EHeader ReadHeader(std::string_view line)
{
    if (line.substr(0, 3) == "\xEF\xBB\xBF")
        line.remove_prefix(3);
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= line.size()) {
        size_t stop = line.find(';', start);
        if (stop == std::string_view::npos)
            stop = line.size();
        std::string_view f = line.substr(start, stop - start);
        while (!f.empty() && std::isspace(static_cast<unsigned char>(f.front())))
            f.remove_prefix(1);
        while (!f.empty() && std::isspace(static_cast<unsigned char>(f.back())))
            f.remove_suffix(1);
        if (f.size() >= 2 && f.front() == '"' && f.back() == '"')
            f = f.substr(1, f.size() - 2);
        if (names.empty() && !f.empty() && f.front() == '\'')
            f.remove_prefix(1);
        std::string name(f);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.push_back(std::move(name));
        start = stop + 1;
    }
    while (!names.empty() && names.back().empty())
        names.pop_back();
    // The export's own header, lower-cased, its apostrophe and line feed left off.
    std::vector<std::string> custom;
    std::string_view h(kHeader + 1, sizeof kHeader - 3);
    for (size_t at = 0; at <= h.size();) {
        size_t stop = h.find(';', at);
        if (stop == std::string_view::npos)
            stop = h.size();
        std::string name(h.substr(at, stop - at));
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        custom.push_back(std::move(name));
        at = stop + 1;
    }
    if (names == custom)
        return EHeader::Custom;
    std::vector<std::string> plain = custom;
    plain.erase(plain.begin() + 2); // "customname"
    return names == plain ? EHeader::Plain : EHeader::None;
}

} // namespace

CString CutAtFieldEnd(const CString& text, const char* separators)
{
    const char* s = text.GetString();
    size_t n = 0;
    while (s[n] && s[n] != '\n' && !std::strchr(separators, s[n]))
        ++n;
    return CString(s, static_cast<int>(n));
}

CString EqpDataCsvDefaultPath(const EFile& efile)
{
    return FormatStr("%s%s_data.csv", theSettings.LogFolder.GetString(),
                     GetFolderName(efile.path).GetString());
}

std::string EqpDataCsvText(EFile& efile, const std::vector<int>& codes, const CString& pediaFolder)
{
    std::string out;
    out.reserve(64 + codes.size() * 260);
    out += kHeader;
    const std::unordered_set<std::string> pedia = FolderNames(pediaFolder);
    std::string probe;
    for (int code : codes) {
        if (code < 0 || code >= efile.count)
            continue;
        const SEqp& e = efile.entries[code];
        AppendInt(out, code);
        out += " ;";
        AppendText(out, e.Denomination, sizeof e.Denomination);
        out += "; ";
        AppendText(out, e.CustomName, sizeof e.CustomName);
        out += ';';
        for (int i = 0; i < kNumberCount; ++i) {
            out += ' ';
            AppendInt(out, ColumnValue(e, kNumbers[i]));
            if (i == kHangarCapCol)
                out += ' ';
            out += ';';
            if (i == kYearExpiredCol)
                out += ' ';
        }
        for (int set = 0; set < kEqpIconSets; ++set) {
            AppendText(out, e.IconNames[set], kEqpIconChars);
            out += ';';
        }
        for (size_t off : kSounds) {
            out += ' ';
            AppendInt(out, U16(e, off));
            out += ';';
        }
        for (const char* ext : {".jpg", ".txt"}) {
            probe.clear();
            AppendInt(probe, code);
            probe += ext;
            if (pedia.count(probe)) {
                out += ' ';
                out += probe;
                out += ';';
            } else {
                out += " missing;";
            }
        }
        out += '\n';
    }
    return out;
}

int WriteEqpDataCsv(EFile& efile, const std::vector<int>& codes, const CString& path)
{
    const std::string text = EqpDataCsvText(efile, codes, theSettings.EFileFolder + "UnitPedia/");
    plat::CAtomicFile file;
    if (!file.Open(path, "wt"))
        return -1;
    if (std::fwrite(text.data(), 1, text.size(), file.fp()) != text.size() || !file.Commit())
        return -1;
    int n = 0;
    for (int code : codes)
        if (code >= 0 && code < efile.count)
            ++n;
    return n;
}

int ImportEqpDataCsvText(EFile& efile, const std::string& text, BOOL* changed, SEqpDataCsvOutcome* outcome)
{
    if (changed)
        *changed = FALSE;
    if (outcome)
        *outcome = SEqpDataCsvOutcome();
    if (!efile.entries || efile.count == 0)
        return 0;
    {
        const size_t eol = text.find('\n');
        std::string_view first(text.data(), eol == std::string::npos ? text.size() : eol);
        if (!first.empty() && first.back() == '\r')
            first.remove_suffix(1);
        if (ReadHeader(first) == EHeader::None) {
            if (outcome)
                outcome->firstLine = CString(first.data(), static_cast<int>(std::min<size_t>(first.size(), 80)));
            return kEqpDataCsvRefused;
        }
    }
    // An item keeps its state from before its first changing line; the comparison at the end
    // tells whether anything changed, as a line may set a value and a later line for the same
    // code set it back. Only items a line really changes are kept, so reading back an unedited
    // export copies nothing.
    std::vector<uint8_t> isKept(static_cast<size_t>(efile.count), 0);
    std::vector<SEqp> kept;
    std::vector<int> keptCodes;
    std::string scratch;
    SEqp lineBefore;
    int named = 0;
    bool first = true;
    bool customLayout = false;
    const char* pos = text.data();
    const char* const textEnd = pos + text.size();
    SLineCtx ctx{outcome, 0, false};
    while (pos < textEnd) {
        ++ctx.line;
        const char* p = pos;
        const char* end = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(textEnd - p)));
        if (!end)
            end = textEnd;
        pos = end + 1;
        if (end > p && end[-1] == '\r')
            --end;
        if (first) {
            // The header, checked above; it may have lost its apostrophe.
            first = false;
            customLayout = ReadHeader(std::string_view(p, static_cast<size_t>(end - p))) == EHeader::Custom;
            ctx.customLayout = customLayout;
            continue;
        }
        if (p < end && *p == '\'')
            continue; // a comment line (the header among them)
        std::string_view f;
        bool started = false;
        if (!NextField(p, end, f, started, scratch) || OnlyBlanks(f))
            continue;
        int64_t code = 0;
        const ENum read = ParseNumber(f, code);
        if (read == ENum::Bad) {
            // "1o0" names no item; taking the 1 would write the line into another one.
            RefuseField(ctx, 0, f);
            continue;
        }
        if (read != ENum::Number || code < 0 || code >= efile.count)
            continue;
        ++named;
        // A line exported from another e-file would carry that file's base year and switches.
        if (EqpRefusesEntry0(static_cast<int>(code), EEqpEntry0Use::DataCsv)) {
            if (outcome)
                outcome->entry0Skipped = TRUE;
            continue;
        }
        SEqp& e = efile.entries[code];
        std::memcpy(static_cast<void*>(&lineBefore), &e, sizeof(SEqp));
        ApplyFields(e, p, end, textEnd, ctx, scratch);
        if (!isKept[static_cast<size_t>(code)] && std::memcmp(&lineBefore, &e, sizeof(SEqp)) != 0) {
            isKept[static_cast<size_t>(code)] = 1;
            kept.push_back(lineBefore);
            keptCodes.push_back(static_cast<int>(code));
        }
    }
    int changedItems = 0;
    for (size_t i = 0; i < kept.size(); ++i)
        if (std::memcmp(&kept[i], &efile.entries[keptCodes[i]], sizeof(SEqp)) != 0)
            ++changedItems;
    if (changed)
        *changed = changedItems > 0;
    if (outcome)
        outcome->changedItems = changedItems;
    return named;
}

int ImportEqpDataCsv(EFile& efile, const CString& path, BOOL* changed, SEqpDataCsvOutcome* outcome)
{
    if (changed)
        *changed = FALSE;
    // Read whole in binary: the reader drops the CR of every CR LF line end itself.
    FILE* f = plat::FOpen(path, "rb");
    if (!f)
        return -1;
    // One read at the file's size straight into the text; a file that grew meanwhile is read on.
    std::string text;
    const int64_t size = plat::FileSize(path);
    if (size > 0)
        text.resize(static_cast<size_t>(size));
    text.resize(std::fread(text.data(), 1, text.size(), f));
    char buf[65536];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return -1;
    return ImportEqpDataCsvText(efile, text, changed, outcome);
}

CString EqpDataCsvRefusedText(const SEqpDataCsvOutcome& outcome, const CString& path)
{
    // Every field goes to the log; the message names the first few.
    constexpr size_t kShown = 10;
    theMainLog.SetName("EquipDataCsv");
    for (const CString& field : outcome.refused)
        theMainLog.Log("%s, %s: not a number, the item keeps its value", path.GetString(), field.GetString());
    const CString log = theMainLog.GetFileName();
    theMainLog.Close(FALSE);
    CString text = FormatStr("%d fields are not numbers and were not imported (the items keep their values):\n",
                             static_cast<int>(outcome.refused.size()));
    for (size_t i = 0; i < outcome.refused.size() && i < kShown; ++i)
        text += outcome.refused[i] + "\n";
    if (outcome.refused.size() > kShown)
        text += FormatStr("... and %d more\n", static_cast<int>(outcome.refused.size() - kShown));
    if (!log.IsEmpty())
        text += FormatStr("All of them are listed in %s\n", log.GetString());
    return text;
}

int RunEqpDataCsvExport(const std::vector<int>& codes)
{
    if (!theFileEQP.HasEntries()) {
        MsgInfo("Must load an Equipment file (efile) first");
        return 0;
    }
    const int n = static_cast<int>(codes.size());
    if (n <= 0) {
        MsgInfo("No items in filter to export...");
        return 0;
    }
    if (!MsgYesNo(
            "This will export data for %d items matching current filter to a CSV file\nthat you can edit "
            "using Excel and then import to replace/add data to this equipment file.\nDo you want to "
            "continue ?\n",
            n))
        return 0;
    return RunEqpDataCsvWrite(codes);
}

int RunEqpDataCsvWrite(const std::vector<int>& codes)
{
    if (codes.empty()) {
        MsgInfo("\n  No report created, no items matching condition  \n");
        return 0;
    }
    const CString path = SelectFile(EqpDataCsvDefaultPath(theFileEQP), "Select Excel CSV file",
                                    "Excel CSV |*.csv|", ".csv", FALSE);
    if (path.IsEmpty())
        return 0;
    const int n = WriteEqpDataCsv(theFileEQP, codes, path);
    if (n < 0) {
        MsgErrorCreating(path);
        return 0;
    }
    plat::UiHost().ShellOpen(path);
    MsgInfo(
        "Generated report as %s: \n\nNotice that you can edit this CSV using Excel and then import changes "
        "using : \n<Menu | Advanced tools | Import data from CSV ...> \nWhen editing you can sort, filter or "
        "even remove lines (but neither remove columns or add lines) \nAfter editing in Excel you migh save "
        "as CSV in order to import in Tesselkit later.\nAlso notice that Tesselkit cannot check if the CSV "
        "to "
        "import match the expected format, \nso save your current efile before importing and check carefully "
        "if importing was ok before saving changes\n",
        path.GetString());
    return n;
}

BOOL RunEqpDataCsvImport()
{
    if (!theFileEQP.HasEntries()) {
        MsgInfo("Must load an Equipment file (efile) first");
        return FALSE;
    }
    MsgInfo(
        "Warning ...\nThis is a dangerous option as Tesselkit cannot check if you are using the proper "
        "file.\nAlso be sure you have saved before if you made some changes to current equipment file.\nYou "
        "might select a CSV file created with Equipment's Menu Advanced Tools option: \n   <Export data to "
        "CSV for items matching current filter> \nthat you have eventually edited using Excel and saved "
        "again as CSV.\nIf you are not sure, cancel when prompted for a CSV file ...\n");
    const CString path = SelectFile(EqpDataCsvDefaultPath(theFileEQP), "Select CSV to import data",
                                    "Excel CSV |*.csv|", ".csv", TRUE);
    if (path.IsEmpty())
        return FALSE;
    BOOL changed = FALSE;
    SEqpDataCsvOutcome outcome;
    const int lines = ImportEqpDataCsv(theFileEQP, path, &changed, &outcome);
    if (lines == kEqpDataCsvRefused) {
        MsgError("%s\nis not an equipment data CSV (first line: %s)\nNothing was imported.", path.GetString(),
                 outcome.firstLine.GetString());
        return FALSE;
    }
    if (lines < 0) {
        MsgError("Cant open %s", path.GetString());
        return FALSE;
    }
    CString skipped;
    if (outcome.entry0Skipped)
        EqpRefusesEntry0(0, EEqpEntry0Use::DataCsv, &skipped);
    CString notNumbers;
    if (!outcome.refused.empty())
        notNumbers = EqpDataCsvRefusedText(outcome, path);
    MsgInfo("Imported data from: %s  \n%d lines read, %d items changed\n%s%s", path.GetString(), lines,
            outcome.changedItems, skipped.GetString(), notNumbers.GetString());
    return changed;
}
