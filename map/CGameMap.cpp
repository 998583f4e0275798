#include "map/CGameMap.h"

#include "platform/base/CodePage.h"

#include "core/AppServices.h"
#include "map/MapId.h"

#include <algorithm>
#include <cstring>
#include <vector>

CGameMap::CGameMap() = default;

CGameMap::~CGameMap() = default;

void CGameMap::ResetHeader()
{
    std::memset(m_UnfoundPicture, 0, sizeof m_UnfoundPicture);
    m_MapNumber = kNoMapNumber;
    // The picture reference goes with the header: a map read next without a picture of its
    // own must not take the file (and with it the number) of the previous one.
    m_Picture = SPictureRef{};
    m_FileCols = 0;
    m_FileRows = 0;
    m_MapDefined = 0;
    m_Modified = 0;
}

void CGameMap::ResetWholeHeader()
{
    ResetHeader();
    m_Rows = 0;
    m_Cols = 0;
    std::memset(m_PictureName, 0, sizeof m_PictureName);
    std::memset(m_OverlayName, 0, sizeof m_OverlayName);
    m_Picture = SPictureRef{};
    m_FilePath.Empty();
    m_NeverWritten = 0;
    m_HasConex = 0;
    m_UnreadableConex.Empty();
}

void CGameMap::ClearMapLayerLeftovers()
{
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            SHex& h = GetCellRC(r, c);
            h.riverConex = 0;
            h.waterSides = 0;
            h.hexState &= static_cast<uint16_t>(~(kStateDirt | kStatePaint));
        }
}

void CGameMap::Clear(BOOL all, BOOL names)
{
    if (all) {
        m_Grid.fill(SHex{});
    } else {
        for (int r = 0; r < kMapMaxRows; ++r)
            for (int c = 0; c < kMapMaxCols; ++c) {
                SHex& h = GetCellRC(r, c);
                h.terrain = 0;
                h.riverSides = 0;
                h.roadSides = 0;
                h.railSides = 0;
                h.hexFlags &= static_cast<uint16_t>(~kHexRailStation);
                h.mineBits &= 0x1F;
                if (names)
                    h.nameIndex = 0;
            }
    }
    if (names)
        ClearNames();
    if (all)
        ResetHeader();
}

int CGameMap::IsOutside(CPos pos) const
{
    return pos.row < 0 || pos.col < 0 || pos.row >= m_Rows || pos.col >= m_Cols;
}

CString CGameMap::GetPictureName() const
{
    return CString(m_PictureName, static_cast<int>(strnlen(m_PictureName, sizeof(m_PictureName))));
}

void CGameMap::SetPictureName(const CString& name)
{
    std::memset(m_PictureName, 0, sizeof(m_PictureName));
    std::memset(m_UnfoundPicture, 0, sizeof m_UnfoundPicture);
    std::strncpy(m_PictureName, name.GetString(), sizeof(m_PictureName) - 1);
}

void CGameMap::SetTiledMarker()
{
    // Reads as an empty name; the word behind the zero tells a tiled map from a new one.
    std::memset(m_PictureName, 0, sizeof(m_PictureName));
    std::memcpy(m_PictureName + 1, "Tiled", 5);
    std::memset(m_UnfoundPicture, 0, sizeof m_UnfoundPicture);
}

void CGameMap::KeepUnfoundPicture(const char (&field)[20])
{
    std::memcpy(m_UnfoundPicture, field, sizeof m_UnfoundPicture);
}

const char* CGameMap::PictureFieldToWrite() const
{
    // Kept only while nothing else was chosen: a picture found or picked since fills the name.
    return m_UnfoundPicture[0] && HasNoPicture() ? m_UnfoundPicture : m_PictureName;
}

void CGameMap::SetModified()
{
    m_Modified = 1;
    if (IDocHost* doc = GetDocHost()) {
        doc->SetModifiedFlag(TRUE);
        doc->UpdateTitle();
    }
}

// --- river connections ---

namespace {

// One cell's part of the pass that figures the river and water sides: its own river sides
// from its neighbours' terrain, and the water sides it gives its neighbours. write(row, col)
// says whether a cell's bytes may be written (the whole pass writes every cell).
template <class Write> void RiverCell(CGameMap& m, int r, int c, const Write& write)
{
    SHex& h = m.GetCellRC(r, c);
    const int T = h.terrain;
    const bool river = IsRiverTerrain(T);
    const bool riverOrPort = river || T == kTerPort;
    const CPos here(r, c);
    uint8_t sides = 0;
    for (int d = 0; d < 6; ++d) {
        CPos p;
        here.GetNeighbour(p, d, TRUE);
        if (p.IsOutOfMap())
            continue;
        SHex& n = m.GetCellRC(p.row, p.col);
        const int U = n.terrain;
        const bool toNeighbour = write(p.row, p.col);
        if (riverOrPort && (IsRiverTerrain(U) || IsWaterTerrain(U))) {
            sides |= SideBit(d);
            if (T == kTerPort && IsRiverTerrain(U) && toNeighbour)
                n.waterSides |= SideBit(OppositeSide(d));
        } else if (river && U == kTerPort) {
            sides |= SideBit(d);
        } else if (IsWaterTerrain(T) && !IsWaterTerrain(U) && U != kTerPort && toNeighbour) {
            n.waterSides |= SideBit(OppositeSide(d));
        }
    }
    // A river that ends with a single side at the top, bottom or right edge runs off the map;
    // the left edge has no such rule.
    if (river && sides != 0 && (r <= 1 || r == m.m_Rows - 1 || c == m.m_Cols - 1)) {
        for (int d = 0; d < 6; ++d) {
            CPos p;
            here.GetNeighbour(p, d, TRUE);
            if (!m.IsOutside(p))
                continue;
            const uint8_t s = sides;
            if (p.col > m.m_Cols - 1 && (s == 0x01 || s == 0x10 || s == 0x20 || s == 0x80))
                sides |= 0x08;
            else if (p.row < 1 && (s == 0x08 || s == 0x10 || s == 0x20))
                sides |= 0x01;
            else if (p.row >= m.m_Rows && (s == 0x01 || s == 0x02 || s == 0x80))
                sides |= 0x10;
        }
    }
    if (!write(r, c))
        return;
    h.riverSides = sides;
    // A port's basin: the water sides its earlier neighbours gave it give way; later ones still add.
    if (T == kTerPort && sides == kAllSideBits)
        h.waterSides = 0xBA;
}

} // namespace

void CGameMap::CalcRiverConnections()
{
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            GetCellRC(r, c).riverSides = 0;
            GetCellRC(r, c).waterSides = 0;
        }
    const auto all = [](int, int) { return true; };
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c)
            RiverCell(*this, r, c, all);
}

void CGameMap::CalcRiverConnectionsAround(const CPos& pos)
{
    if (pos.IsOutOfMap())
        return;
    // The sides of the hex and of its neighbours are all that its terrain decides.
    std::vector<CPos> targets{pos};
    for (int d = 0; d < 6; ++d) {
        CPos p;
        pos.GetNeighbour(p, d, TRUE);
        if (!p.IsOutOfMap())
            targets.push_back(p);
    }
    auto isTarget = [&](int r, int c) {
        for (const CPos& t : targets)
            if (t.row == r && t.col == c)
                return true;
        return false;
    };
    // Every cell that gives them water sides, visited in the whole pass's order: a port's basin
    // keeps only what the neighbours after it add.
    std::vector<CPos> cells = targets;
    for (const CPos& t : targets)
        for (int d = 0; d < 6; ++d) {
            CPos p;
            t.GetNeighbour(p, d, TRUE);
            if (!p.IsOutOfMap())
                cells.push_back(p);
        }
    std::sort(cells.begin(), cells.end(),
              [](const CPos& a, const CPos& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    cells.erase(std::unique(cells.begin(), cells.end(),
                            [](const CPos& a, const CPos& b) { return a.row == b.row && a.col == b.col; }),
                cells.end());
    for (const CPos& t : targets) {
        GetCellRC(t.row, t.col).riverSides = 0;
        GetCellRC(t.row, t.col).waterSides = 0;
    }
    for (const CPos& p : cells)
        RiverCell(*this, p.row, p.col, isTarget);
}

// .conex side file (little-endian):
//   0  10  "CONEX:0001" (format version, no terminator)
//  10   2  entry count
//  12  3n  row, column, river connections of each cell that has any, row by row
void CGameMap::WriteConex(CByteWriter& out) const
{
    std::vector<std::pair<int, int>> at;
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c)
            if (GetCellRC(r, c).riverConex)
                at.emplace_back(r, c);
    out.Bytes("CONEX:0001", 10);
    out.U16(static_cast<uint16_t>(at.size()));
    for (auto [r, c] : at) {
        out.U8(static_cast<uint8_t>(r));
        out.U8(static_cast<uint8_t>(c));
        out.U8(GetCellRC(r, c).riverConex);
    }
}

int CGameMap::ReadConex(const std::vector<uint8_t>& bytes, const CString& fileName, CString& error)
{
    m_HasConex = 0;
    CByteReader in(bytes, fileName);
    const uint16_t version = ReadFileTag(in, 10, "CONEX:");
    if (!in.ok()) {
        error = in.Error();
        return 0;
    }
    if (version == 0)
        return 0;
    const uint16_t count = in.U16();
    if (!in.ok()) {
        error = in.Error();
        return 0;
    }
    // Check every entry before the first is stored, so a damaged file changes nothing.
    CByteReader check(bytes, fileName);
    check.Skip(12);
    for (int i = 0; i < count; ++i) {
        const int r = check.U8();
        const int c = check.U8();
        check.U8();
        if (!check.ok()) {
            error = check.Error();
            return 0;
        }
        if (r >= kMapMaxRows || c >= kMapMaxCols) {
            error.Format("[%s] entry %d names hex (%d,%d), outside the map, at offset %zu",
                         fileName.GetString(), i + 1, c, r, check.Offset() - 3);
            return 0;
        }
    }
    if (count == 0)
        return 1;
    m_HasConex = 1;
    for (int i = 0; i < count; ++i) {
        const int r = in.U8();
        const int c = in.U8();
        GetCellRC(r, c).riverConex = in.U8();
    }
    return 1;
}

// --- names ---

void CGameMap::ClearNames()
{
    m_Names.clear();
    m_NameCount = 0;
    NameListChanged();
}

void CGameMap::NameListChanged()
{
    m_NameIndex.clear();
    m_NameIndexed = 0;
}

namespace {
// A name as CompareNoCase sees it: up to its first zero, each character folded to lower case.
std::string FoldedName(const CString& name)
{
    std::string key(name.GetString());
    for (char& ch : key)
        ch = plat::ToLower1252(ch);
    return key;
}
} // namespace

uint16_t CGameMap::AddName(const CString& name)
{
    if (name.IsEmpty())
        return 0;
    if (m_Names.empty())
        m_Names.emplace_back("No name");
    m_NameCount = static_cast<int>(m_Names.size());
    // A list that shrank behind the index is indexed again; entries appended since the last
    // call are taken in (the first of equal names keeps its place, as a search from the
    // front would find it). Entry 0 is never matched.
    if (m_NameIndexed > m_Names.size())
        NameListChanged();
    const std::string key = FoldedName(name);
    for (int pass = 0; pass < 2; ++pass) {
        if (m_NameIndexed == 0)
            m_NameIndexed = 1;
        for (; m_NameIndexed < m_Names.size() && m_NameIndexed <= 0xFFFF; ++m_NameIndexed)
            m_NameIndex.try_emplace(FoldedName(m_Names[m_NameIndexed]), static_cast<uint16_t>(m_NameIndexed));
        const auto it = m_NameIndex.find(key);
        if (it == m_NameIndex.end())
            break;
        if (it->second < m_Names.size() && m_Names[it->second].CompareNoCase(name) == 0)
            return it->second;
        NameListChanged(); // an entry was replaced behind the index: look again from scratch
    }
    // Cell indexes are 16-bit: a list that full cannot take another name.
    if (m_Names.size() > 0xFFFF)
        return 0;
    m_Names.push_back(name);
    m_NameCount = static_cast<int>(m_Names.size());
    return static_cast<uint16_t>(m_NameCount - 1);
}

const CString& CGameMap::GetName(uint16_t index)
{
    if (m_Names.empty())
        m_Names.emplace_back("No name");
    if (index >= m_NameCount || index >= m_Names.size())
        return m_Names[0];
    return m_Names[index];
}

std::vector<CString> CGameMap::NameComboEntries(const CString& first) const
{
    std::vector<CString> out;
    out.push_back(first.IsEmpty() ? CString("None") : first);
    for (int i = 1; i < m_NameCount && i < static_cast<int>(m_Names.size()); ++i)
        out.push_back(FormatString("[%d]  %s", i, m_Names[static_cast<size_t>(i)].GetString()));
    return out;
}
