/*
 * Moves units out to and in from two file forms, a binary one with fixed-size records and a
 * semicolon table. Writing takes unit indexes and keeps their order; reading never touches the
 * game's units but yields records or text lines for the caller to place. The table is read in two
 * steps: the lines are collected first, then each is parsed on its own into a record the caller
 * has cleared. Failures to write are shown to the user here, while failures to read are only
 * reported through the result.
 */
#include "units/UnitExchange.h"

#include "core/CFich.h"
#include "core/DelimitedText.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/CGameUnits.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char kUnitsCsvHeader[] =
    "UnitCode;Player;Country;UnitName;CurrStrength;BaseStrenght;ExpLevel;ExpBars;Entrench;Transport\n";

CString XudHeaderText(const CString& gamePath, const CString& title)
{
    CString text;
    text.Format("%s (%s)", SplitPath(gamePath, 1).GetString(), title.GetString());
    return text;
}

BOOL WriteXudFile(const CString& path, const CString& header, CGameUnits& units,
                  const std::vector<int>& indexes)
{
    // The buffer starts zeroed, so a header shorter than 50 bytes is padded by what is already
    // there; a longer one is cut at 50.
    std::vector<uint8_t> bytes(kXudHeaderSize + 2 + kUnitXudSize * indexes.size(), 0);
    std::memcpy(bytes.data(), header.GetString(), std::min<size_t>(header.GetLength(), kXudHeaderSize));
    // The count field has two bytes, so at most 65535 units are written and the buffer is trimmed
    // to match. The low byte goes first: 300 is stored as 44, 1.
    const size_t n = std::min<size_t>(indexes.size(), 0xffff);
    bytes[kXudHeaderSize] = static_cast<uint8_t>(n & 0xff);
    bytes[kXudHeaderSize + 1] = static_cast<uint8_t>(n >> 8);
    bytes.resize(kXudHeaderSize + 2 + kUnitXudSize * n);
    {
        CUnitsInUseScope inUse(&units);
        for (size_t i = 0; i < n; ++i) {
            // The record is built from an index alone, so the scope opened above has to name the
            // unit array it refers to.
            SUnitXud record(indexes[i]);
            std::memcpy(bytes.data() + kXudHeaderSize + 2 + i * kUnitXudSize, record.Bytes(), kUnitXudSize);
        }
    }
    if (!plat::WriteWholeFile(path.GetString(), bytes)) {
        MsgErrorCreating(path);
        return FALSE;
    }
    return TRUE;
}

EXudRead ReadXudFile(const CString& path, CString& header, std::vector<SUnitXud>& records, size_t* declared)
{
    std::vector<uint8_t> bytes;
    if (!plat::FileExists(path) || !plat::ReadWholeFile(path, bytes))
        return EXudRead::NotFound;
    // Shorter than its header and count: nothing in it can be read as a unit file.
    if (bytes.size() < size_t(kXudHeaderSize) + 2)
        return EXudRead::NotUnitFile;
    const char* head = reinterpret_cast<const char*>(bytes.data());
    header = CString(head, static_cast<int>(strnlen(head, kXudHeaderSize)));
    const size_t count = bytes[kXudHeaderSize] | (size_t(bytes[kXudHeaderSize + 1]) << 8);
    // Set before the count is cut to what the file holds, so a caller can compare it with
    // records.size() and notice a shortened file.
    if (declared)
        *declared = count;
    // The count is the file's word only: never more records than the bytes after it hold.
    const size_t held = std::min(count, (bytes.size() - kXudHeaderSize - 2) / kUnitXudSize);
    // With 10 records promised and 500 bytes after the count, 500 / 205 leaves 2 whole records;
    // the 90 bytes over are ignored.
    records.assign(held, SUnitXud());
    size_t offset = kXudHeaderSize + 2;
    for (size_t i = 0; i < held; ++i, offset += kUnitXudSize)
        std::memcpy(records[i].Bytes(), bytes.data() + offset, kUnitXudSize);
    return EXudRead::Read;
}

CString CsvNameField(const CString& name)
{
    // The reader takes both ';' and ',' as separators.
    return CsvField(name, ";,");
}

BOOL WriteUnitsCsv(const CString& path, CGameUnits& units, const std::vector<int>& indexes)
{
    plat::CAtomicFile out;
    if (!out.Open(path.GetString(), "wt")) {
        MsgErrorCreating(path);
        return FALSE;
    }
    std::fputs(kUnitsCsvHeader, out.fp());
    for (int index : indexes) {
        const CUnit& u = units.UnitAt(index);
        CString name;
        // An unnamed unit gets an empty field, which the line parser takes as "keep the record's
        // name".
        if (units.UnitHasName(index))
            units.GetUnitName(name, index, FALSE);
        std::fprintf(out.fp(), "%d;%d;%d;%s;%d;%d;%d;%d;%d;%d\n", u.eqpCode, u.player, u.country,
                     CsvNameField(name).GetString(), u.strength, u.baseStrength, u.experience, u.bars,
                     u.entrench, u.transportCode);
    }
    // The file counts as written only once Commit succeeds, so the creation error can also appear
    // after every line has gone out.
    if (!out.Commit()) {
        MsgErrorCreating(path);
        return FALSE;
    }
    return TRUE;
}

namespace {

// The fields of a line: cut at ";" and ",", except inside a field that starts with a quote,
// which runs to its closing quote ("" inside stands for one quote).
std::vector<std::string> SplitCsvFields(const char* p)
{
    std::vector<std::string> fields;
    std::string field;
    while (true) {
        // A quote opens a quoted field only at the field's start; in ab"c it is an ordinary
        // character. The text 5;"a;b""c" gives the two fields 5 and a;b"c. A quote that is never
        // closed runs to the end of the line.
        if (field.empty() && *p == '"') {
            ++p;
            while (*p) {
                if (*p == '"' && p[1] == '"') {
                    field += '"';
                    p += 2;
                } else if (*p == '"') {
                    ++p;
                    break;
                } else {
                    field += *p++;
                }
            }
            // Whatever follows the closing quote up to the separator belongs to the field.
            while (*p && *p != ';' && *p != ',')
                field += *p++;
        }
        // The last field is stored even when empty, so "1;2;" gives three fields and an empty line
        // gives one.
        if (*p == 0) {
            fields.push_back(field);
            break;
        }
        if (*p == ';' || *p == ',') {
            fields.push_back(field);
            field.clear();
            ++p;
            continue;
        }
        field += *p++;
    }
    return fields;
}

} // namespace

// The record is unpacked into a unit, the columns are laid over it, and the unit is packed back at
// the end; only the name is written straight into the record. An absent column leaves its value
// alone, but a number column that is present and empty becomes 0.
void ParseUnitsCsvLine(const char* line, SUnitXud& record)
{
    CUnit u;
    record.GetUnit(u);
    const std::vector<std::string> f = SplitCsvFields(line ? line : "");
    // Read as atoi reads (blanks, a sign, digits; 0 without digits) but without overflowing, and
    // held to the field it goes into: 300 in a byte would be 44, player 258 player 2.
    auto num = [&](size_t i) { return i < f.size() ? std::strtol(f[i].c_str(), nullptr, 10) : 0L; };
    // Clamping works at both ends: in a byte field 300 becomes 255 and -5 becomes 0.
    auto fit8 = [&](size_t i) { return static_cast<uint8_t>(std::clamp(num(i), 0L, 255L)); };
    auto fit16 = [&](size_t i) { return static_cast<uint16_t>(std::clamp(num(i), 0L, 65535L)); };
    const size_t n = std::min<size_t>(f.size(), 10);
    for (size_t i = 0; i < n; ++i) {
        switch (i) {
        case 0:
            u.eqpCode = fit16(0);
            // Code 0 names no equipment to take these values from, so the record's own stay.
            if (u.eqpCode != 0)
                u.SetMoveFuelAmmoFromEqp();
            break;
        case 1: u.player = fit8(1); break;
        case 2: u.country = fit8(2); break;
        case 3:
            // An empty name, or one starting with a space, keeps the name already in the record. A
            // name that fills the field has no terminating zero after it.
            if (!f[3].empty() && f[3][0] != ' ') {
                std::memset(record.name, 0, sizeof record.name);
                std::memcpy(record.name, f[3].data(), std::min<size_t>(f[3].size(), sizeof record.name));
            }
            break;
        case 4: u.strength = fit8(4); break;
        case 5: u.baseStrength = fit8(5); break;
        case 6: u.experience = fit16(6); break;
        case 7: u.bars = fit8(7); break;
        case 8: u.entrench = fit8(8); break;
        case 9: u.transportCode = fit16(9); break;
        default: break;
        }
    }
    u.GetImage(record.unit);
}

BOOL ReadUnitsCsvLines(const CString& path, std::vector<CString>& lines)
{
    lines.clear();
    CFich f;
    if (!f.OpenFile(path.GetString(), "rt", FALSE))
        return FALSE;
    // Room for 1022 characters, the newline and the terminating zero.
    char buffer[kCsvLineMax + 2];
    bool first = true;
    while (f.GetLine(buffer, sizeof buffer)) {
        size_t n = std::strlen(buffer);
        // Must be noted before the line end is stripped; afterwards an overlong line and a
        // complete one look alike.
        const bool whole = n > 0 && buffer[n - 1] == '\n';
        while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r'))
            buffer[--n] = 0;
        // The rest of an overlong line is not a line of its own.
        if (!whole && !f.Eof()) {
            int c;
            while ((c = std::fgetc(f.GetStream())) != EOF && c != '\n') {
            }
        }
        // The first line is dropped whatever it says, so a table without a heading loses its first
        // unit.
        if (first) {
            first = false;
            continue;
        }
        if (n == 0 || buffer[0] == '#' || buffer[0] == 'U')
            continue;
        lines.emplace_back(buffer, static_cast<int>(n));
    }
    f.Close();
    return TRUE;
}
