/*
 * Runs through the .xscn scenarios of one folder and brings units and owned hexes lying past the
 * map's edge back inside. RunFixMap opens the log, lists the files and hands each to a single
 * CFixMapRunner, whose CheckFile reads the scenario, works out the last valid column and row, and
 * only then calls CheckUnits and CheckHexes, which depend on those two values. Changes are made to
 * the scenario in memory and reach the disk only after a verified backup. Findings gather in the
 * run's message set and are logged after the last file.
 */
#include "checker/MapSizeFixer.h"

#include "checker/MapSizeReports.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "core/WaitCursor.h"
#include "data/CGame.h"
#include "data/FileGAM.h"
#include "data/GameTexts.h"
#include "graphics/CDibPic.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"
#include "platform/base/Geom.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

// For an e-file folder ending in Foo, the scenarios are sought in Foo/SCENARIO/, backups go to
// Foo/SCENARIO/BACKUP/ and the log is Foo/HALVLOG/FixMaps_Foo.log.
void SFixMapOptions::Init(const CString& efileFolder)
{
    const CString efolder = WithTrailingSep(efileFolder);
    inputFolder = efolder + "SCENARIO" + kPathSep;
    backupFolder = inputFolder + "BACKUP" + kPathSep;
    CString last = GetLastPathItem(efolder, kPathSep);
    // The last path item can still carry its separator; left on, it would split the log's file
    // name into a folder and a file.
    while (!last.IsEmpty() && IsPathSep(last[last.GetLength() - 1]))
        last = last.Left(last.GetLength() - 1);
    logFile = FormatStr("%sHALVLOG%cFixMaps_%s.log", efolder.GetString(), kPathSep, last.GetString());
    bakInInput = 0;
}

void SFixMapOptions::OnReportOnly()
{
    // Report-only excludes whatever writes: no backup choice, no moving and no size files.
    // Clearing it turns both kinds of moving on, because with both skipped OnSkipOption would
    // count the run as report-only again.
    if (reportOnly) {
        bakInInput = 0;
        skipMoveHexes = 1;
        skipMoveUnits = 1;
        onlySizeFiles = 0;
    } else {
        skipMoveHexes = 0;
        skipMoveUnits = 0;
    }
}

void SFixMapOptions::OnSkipOption()
{
    // The size-files mode wins over the other boxes, and since it writes files it cannot be
    // report-only. Otherwise reportOnly is derived: with both kinds of moving skipped nothing is
    // left to change, so it becomes 1; with either one allowed it becomes 0.
    if (onlySizeFiles) {
        reportOnly = 0;
        skipMoveHexes = 1;
        skipMoveUnits = 1;
        skipSizeReport = 1;
    } else {
        reportOnly = skipMoveHexes && skipMoveUnits ? 1 : 0;
    }
}

CString FixMapProgressText(const SFixMapCounts& c, bool finished)
{
    return FormatStr("%s %d Checked.   %d Wrong.   %d Fixed.   %d NoChecked ", finished ? "Finished * " : "",
                     c.checked, c.wrong, c.fixed, c.notChecked);
}

namespace {

bool InMap(int col, int row, int lastCol, int lastRow)
{
    // lastCol and lastRow are the last valid indices, not counts, so both ends are inclusive.
    return col >= 0 && row >= 0 && col <= lastCol && row <= lastRow;
}

// The hex's owner, flag and the victory/supply and deployment/escape words: what makes it
// count for the game, and what moves with it.
void MoveHexMarks(SHex& from, SHex& to)
{
    // The target's own marks are overwritten, so the caller must pick a hex without an owner. The
    // source keeps its terrain but loses its owner, and CheckHexes ignores a hex whose owner is
    // below 1, so a later run does not find it again.
    to.terrain = from.terrain;
    to.owner = from.owner;
    to.flag = from.flag;
    to.victory = from.victory;
    to.hexFlags = from.hexFlags;
    from.owner = 0;
    from.flag = 0;
    from.victory = 0;
    from.hexFlags = 0;
}

// A victory and supply hex of owner 2 without a flag reads "VH+SH without flag Owned by P2". The
// terrain name is added only when none of the four marks applies.
CString HexDescription(const SHex& hex)
{
    CString d;
    if (hex.IsVictoryHex())
        d += "VH";
    if (hex.IsSupplyHex())
        d += d.IsEmpty() ? "SH" : "+SH";
    if (hex.IsEscapeHex())
        d += d.IsEmpty() ? "EH" : "+EH";
    if (hex.IsDeployHex())
        d += d.IsEmpty() ? "DH" : "+DH";
    const bool marked = !d.IsEmpty();
    if (hex.flag == 0)
        d += " without flag";
    d += FormatStr(" Owned by P%d", hex.owner);
    if (!marked) {
        // A terrain value past the name table falls back to entry 0 instead of reading beyond the
        // table.
        const int t = hex.terrain < kTerrainNameCount ? hex.terrain : 0;
        d += FormatStr(" (%s)", TerrainTypeNames[t]);
    }
    return d;
}

// Hexes of the map that units stand on, and the free one nearest the bottom-right corner for
// a unit that has to come back inside: units taken off the map never end up stacked.
class CUnitPlaces {
public:
    CUnitPlaces(CGame& game, int lastCol, int lastRow) : m_lastCol(lastCol), m_lastRow(lastRow)
    {
        // One entry per hex, row after row: lastCol 9 and lastRow 4 give 50 entries.
        m_taken.assign(static_cast<size_t>(lastCol + 1) * (lastRow + 1), false);
        // Units are numbered from 1. Those outside the map occupy nothing here, and Index would be
        // wrong for them.
        for (int i = 1; i <= game.unitCount; ++i) {
            const CUnit& u = game.UnitAt(i);
            if (InMap(u.x, u.y, lastCol, lastRow))
                m_taken[Index(u.x, u.y)] = true;
        }
    }

    // The nearest free hex (ties: lower, then further right), taken from now on; the corner
    // itself when the map is full.
    CPos TakeNearestFree()
    {
        // CPos takes the row first, while InMap and Index take the column first.
        const CPos corner(m_lastRow, m_lastCol);
        CPos best = corner;
        int bestDistance = -1;
        // Scanning from the bottom right and replacing the best hex only for a strictly smaller
        // distance is what settles ties towards the lower, then the further right hex.
        for (int row = m_lastRow; row >= 0; --row)
            for (int col = m_lastCol; col >= 0; --col) {
                if (m_taken[Index(col, row)])
                    continue;
                const int d = HexDistance(corner, CPos(row, col));
                if (bestDistance < 0 || d < bestDistance) {
                    bestDistance = d;
                    best = CPos(row, col);
                    // Leaves the inner loop only; the remaining rows are still scanned, but no
                    // distance is below 0, so the corner stays the choice.
                    if (d == 0)
                        break;
                }
            }
        // The distance is still -1 when no free hex was found; the corner is then handed out
        // although it is occupied, so units can share it on a full map.
        if (bestDistance >= 0)
            m_taken[Index(best.col, best.row)] = true;
        return best;
    }

private:
    // With m_lastCol 9, column 3 of row 2 is entry 2 * 10 + 3 = 23.
    size_t Index(int col, int row) const { return static_cast<size_t>(row) * (m_lastCol + 1) + col; }

    int m_lastCol;
    int m_lastRow;
    std::vector<bool> m_taken;
};

// found without loaded means that the picture file was located but could not be decoded; width and
// height count only when loaded is set.
struct SPictureSize {
    bool found = false;
    bool loaded = false;
    int width = 0;
    int height = 0;
    CString folder; // where the picture was found: its size file belongs beside it
};

// A copy that cannot be read back counts as different, so the caller does not go on to overwrite
// the original.
bool SameBytes(const CString& path, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> copy;
    return plat::ReadWholeFile(path, copy) && copy == bytes;
}

// Lives for a whole run and holds references to the options and the run, so both must outlast it.
// The picture cache carries over from file to file, while the edge values and the two flags belong
// to the scenario being checked.
class CFixMapRunner {
public:
    CFixMapRunner(const SFixMapOptions& o, SFixMapRun& run) : m_o(o), m_run(run) {}

    void CheckFile(const CString& file, int n);

private:
    // The set's byte order arranges the report. The number is padded to four places so 2 comes
    // before 10, and within one number the character after it decides: the quoted heading, then *
    // for size, < for units and hexes, > for the verdict and @ for backup and save. Changing a
    // message's prefix moves its line.
    void Add(const CString& msg) { m_run.messages.insert(std::string(msg.GetString())); }
    SPictureSize MeasurePicture(CGame& game, const CString& name);
    void CheckUnits(CGame& game, int n);
    void CheckHexes(CGame& game, int n);

    const SFixMapOptions& m_o;
    SFixMapRun& m_run;
    // Many scenarios share a map: each picture is decoded once per run.
    std::map<std::string, SPictureSize> m_pictures;
    // Indices of the last column and row of the current map; CheckFile sets them before CheckUnits
    // and CheckHexes run.
    int m_lastCol = 0;
    int m_lastRow = 0;
    // Set when a unit or hex lies outside, whether or not it may be moved.
    bool m_issues = false;
    // Set when something was really moved in memory, which makes the scenario worth saving.
    bool m_changed = false;
};

SPictureSize CFixMapRunner::MeasurePicture(CGame& game, const CString& name)
{
    // Failures are cached as well, so a missing picture is searched for once per name. On a hit
    // the game object is not touched, so callers must use the returned size and folder rather than
    // game.m_Picture.
    auto it = m_pictures.find(name.GetString());
    if (it != m_pictures.end())
        return it->second;
    SPictureSize size;
    if (LoadMapPicture(game, name)) {
        size.found = true;
        size.folder = SplitPath(game.m_Picture.fileName, 0);
        CDibPic pic;
        if (pic.Load(game.m_Picture.fileName)) {
            size.loaded = true;
            size.width = pic.GetWidth();
            size.height = pic.GetHeight();
        }
    }
    m_pictures[name.GetString()] = size;
    return size;
}

// Finds a place for each unit past the right or bottom edge. Only the far edges are tested, so a
// unit at (-1,-1) is passed over.
void CFixMapRunner::CheckUnits(CGame& game, int n)
{
    if (!game.units)
        return;
    std::unique_ptr<CUnitPlaces> places;
    const bool move = !m_o.skipMoveUnits;
    for (int i = 1; i <= game.unitCount; ++i) {
        CUnit& u = game.UnitAt(i);
        if (u.y <= m_lastRow && u.x <= m_lastCol)
            continue;
        m_issues = true;
        // The occupancy table is built at the first unit found outside, so a scenario in order
        // never pays for it. The same table then serves the rest of the loop, which gives each
        // further unit a different hex while free ones remain.
        if (!places)
            places = std::make_unique<CUnitPlaces>(game, m_lastCol, m_lastRow);
        // The hex is reserved even when units are not moved, so the positions reported are those
        // that moving would give.
        const CPos to = places->TakeNearestFree();
        const bool wasDeployed = u.deploy == kDeployDeployed;
        // The deployed message quotes the old x and y, so it has to be built before the unit is
        // changed below.
        if (wasDeployed)
            Add(FormatStr("#%4d <Unit %d> (P%d-%03d) was deployed at (%d,%d) MOVED to HQ", n, i, u.player + 1,
                          u.playerNumber, u.x, u.y));
        else
            Add(FormatStr(
                "#%4d <Unit %d> (P%d-%03d) was NOT deployed but out of map, position moved to (%d,%d)", n, i,
                u.player + 1, u.playerNumber, to.col, to.row));
        // reportOnly is not asked here: should it be set while moving is allowed, the change stays
        // in memory, because CheckFile returns before saving.
        if (move) {
            if (wasDeployed)
                u.deploy = kDeployHQ;
            u.x = static_cast<int16_t>(to.col);
            u.y = static_cast<int16_t>(to.row);
            m_changed = true;
        }
    }
}

// Looks for owned hexes in the part of the fixed grid that lies outside the map. When only
// reporting, no target is reserved, so two hexes may be given the same one.
void CFixMapRunner::CheckHexes(CGame& game, int n)
{
    const bool move = !m_o.reportOnly && !m_o.skipMoveHexes;
    auto check = [&](int row, int col) {
        SHex& hex = game.GetCellRC(row, col);
        if (hex.owner < 1)
            return;
        m_issues = true;
        // Taken before the move, which clears the very marks the description names.
        const CString description = HexDescription(hex);
        CString text;
        if (MoveHexIntoMap(col, row, text, game, m_lastCol, m_lastRow, move))
            m_changed = true;
        Add(FormatStr("#%4d <hex> %s at (%d,%d) %s", n, description.GetString(), col, row, text.GetString()));
    };
    // Two passes cover the outside without overlap. With last row 49 and last column 59, the first
    // takes rows 50 and up in full width, the second columns 60 and up for rows 0 to 49, so the
    // corner block is visited once.
    for (int row = m_lastRow + 1; row < kMapMaxRows; ++row)
        for (int col = 0; col < kMapMaxCols; ++col)
            check(row, col);
    for (int col = m_lastCol + 1; col < kMapMaxCols; ++col)
        for (int row = 0; row <= m_lastRow; ++row)
            check(row, col);
}

// Takes one scenario from reading to saving, with n as its number in the report. Each early return
// leaves the scenario file as it was.
void CFixMapRunner::CheckFile(const CString& file, int n)
{
    const CString path = m_o.inputFolder + file;
    const CString name = SplitPath(file, 1);
    m_issues = false;
    m_changed = false;
    bool sizeReported = false;

    // The raw bytes are kept until the end, since the backup is compared with them before the
    // scenario is overwritten.
    std::vector<uint8_t> bytes;
    auto game = std::make_unique<CGame>();
    game->quiet = 1;
    bool read = plat::ReadWholeFile(path, bytes);
    if (read) {
        CByteReader in(bytes, path);
        read = game->ReadXscnSections(in, path, FALSE) != FALSE;
    }
    if (!read) {
        Add(FormatStr("#%4d @ %s.xscn ... could not open", n, name.GetString()));
        ++m_run.counts.notChecked;
        return;
    }
    // Counted as soon as the file is readable. A scenario whose picture then fails is in both
    // checked and notChecked, and a skipped tiled one in checked alone.
    ++m_run.counts.checked;

    const CString picture = game->GetPictureName();
    const bool tiled = game->HasNoPicture() != 0;
    int width = 0;
    int height = 0;
    if (tiled) {
        if (m_o.skipTiled)
            return;
        // The stored size is all a tiled map has; its last row is rows - 1 like any map's.
        m_lastRow = std::clamp(game->m_Rows - 1, 0, kMapMaxRows - 1);
        m_lastCol = std::clamp(game->m_Cols - 1, 0, kMapMaxCols - 1);
        // Pixel size worked back from the grid, used only in the listing of scenarios without
        // issues: 41 columns and 20 rows give 40 * 45 + 15 = 1815 by 1000.
        width = m_lastCol * 45 + 15;
        height = (m_lastRow + 1) * 50;
        if (width < 1)
            width = 1920;
        if (height < 1)
            height = 1920;
    } else {
        // The picture name comes from the scenario: only a plain file name is looked for, and
        // its size file is written only beside the picture it names.
        if (!plat::IsPlainFileName(picture)) {
            Add(FormatStr("#%4d @ %s.xscn ... %s", n, name.GetString(), NotPlainNameText(picture).GetString()));
            ++m_run.counts.notChecked;
            return;
        }
        const SPictureSize pic = MeasurePicture(*game, picture);
        if (!pic.found || !pic.loaded) {
            Add(FormatStr(pic.found ? "#%4d @ %s.xscn ... could not load map picture %s"
                                    : "#%4d @ %s.xscn ... could not found map picture %s",
                          n, name.GetString(), picture.GetString()));
            ++m_run.counts.notChecked;
            return;
        }
        width = pic.width;
        height = pic.height;
        // The stored size has to be saved before SetPictureSize, after which m_Cols and m_Rows are
        // read again as the size the picture gives.
        const int storedCols = game->m_Cols;
        const int storedRows = game->m_Rows;
        const CSize size(width, height);
        game->SetPictureSize(&size, 1, 0);
        m_lastRow = game->m_LastRow;
        m_lastCol = game->m_LastCol;
        const int cols = game->m_Cols;
        const int rows = game->m_Rows;
        // A stored count below 1 is wrong in any case, even if the picture gave the same value.
        const bool sizeWrong = cols != storedCols || rows != storedRows || storedCols < 1 || storedRows < 1;
        const CString bare = picture;
        const CString sizeName = bare + "_sizeCR.txt";
        // Beside the picture measured (a mod's own MAP folder when the picture is there), where
        // the game looks for it, not always in the game folder's MAP folder.
        const CString mapFolder = pic.folder.IsEmpty()
                                      ? WithTrailingSep(theSettings.GameFolder) + "MAP" + kPathSep
                                      : WithTrailingSep(pic.folder);
        const CString sizeFile = mapFolder + sizeName;
        // A size file is wanted when the stored size disagrees with the picture or when no such
        // file exists; the content of an existing one is not looked at.
        const bool createIt = !bare.IsEmpty() && (sizeWrong || !plat::FileExists(sizeFile));

        // This mode ends here: units and hexes are not checked and the scenario is not saved. The
        // file holds one line such as "41;20", columns first.
        if (m_o.onlySizeFiles) {
            if (createIt) {
                const CString line = FormatStr("%d;%d\n", cols, rows);
                const bool written = plat::WriteWholeFile(sizeFile, line.GetString(), line.GetLength());
                Add(written ? FormatStr("#%4d *Map (%d x %d) * (%s) created as %d;%d cols/rows", n, width,
                                        height, sizeName.GetString(), cols, rows)
                            : FormatStr("#%4d *Map (%d x %d) * (%s) could not be created", n, width, height,
                                        sizeName.GetString()));
            }
            return;
        }
        if (!m_o.skipSizeReport) {
            CString msg = FormatStr("#%4d *Map (%d x %d) has %d;%d cols/rows", n, width, height, cols, rows);
            if (sizeWrong)
                msg += FormatStr(", storing: %d;%d", storedCols, storedRows);
            // The part of the picture the grid covers. A picture of 1820 x 1010 with 41 columns
            // and 20 rows is cut to 1815 x 1000, and the line adds (5<30) (10<25): the pixels
            // lost, against the remainders from which PictureSizeToHexes counts another column or
            // row.
            const int drawnW = (cols - 1) * 45 + 15;
            const int drawnH = rows * 50;
            if (width > drawnW || height > drawnH) {
                msg += FormatStr(" *Size is cut to %d x %d", drawnW, drawnH);
                msg +=
                    FormatStr(" (%d<30) (%d<25)", std::max(0, width - drawnW), std::max(0, height - drawnH));
            }
            if (createIt)
                msg += FormatStr(" >> should create %s", sizeName.GetString());
            // Only a wrong stored size puts the line in the report; a cut picture or a missing
            // size file by itself does not. m_issues stays clear, so a wrong size alone neither
            // counts as wrong nor gets the scenario saved.
            if (sizeWrong) {
                Add(msg);
                sizeReported = true;
            }
        }
    }

    CheckUnits(*game, n);
    CheckHexes(*game, n);

    const int rows = game->m_Rows;
    const int cols = game->m_Cols;
    if (!m_issues) {
        if (m_o.reportAll) {
            const char tag = tiled ? 'T' : '@';
            if (tiled)
                Add(FormatStr("T%4d \"%s.xscn\" Tiled (%d x %d) <->  %d rows; %d cols", n, name.GetString(),
                              width, height, rows, cols));
            else
                Add(FormatStr("@%4d \"%s.xscn\" Map:%s (%d x %d) ->  %d rows; %d cols", n, name.GetString(),
                              picture.GetString(), width, height, rows, cols));
            // The size finding above is then the only one, and this line says it needs no action.
            // It repeats the tag and number of the line before so that both sort together.
            if (sizeReported)
                Add(FormatStr("%c%4d >>> can skip action\n", tag, n));
        }
        return;
    }
    ++m_run.counts.wrong;
    CString head = tiled ? FormatStr("#%4d \"%s.xscn\" Tiled", n, name.GetString())
                         : FormatStr("#%4d \"%s.xscn\" Map:%s", n, name.GetString(), picture.GetString());
    // The size line already gives columns and rows, so the heading repeats them only when there
    // was none.
    if (!sizeReported)
        head += FormatStr(" (%d;%d)", cols, rows);
    Add(head + " ... has issues:");
    // Nothing was moved, or nothing may be written: the scenario counts as wrong but not as fixed,
    // and no backup is made.
    if (!m_changed || m_o.reportOnly) {
        Add(FormatStr("#%4d >>> Requires action ..\n", n));
        return;
    }

    // The old file is copied aside and the copy compared with what was read before anything
    // is written; the scenario itself is replaced only once the new file is complete.
    CString backup;
    CString copied;
    if (m_o.bakInInput) {
        backup = path + ".BAK";
        copied = FormatStr("#%4d @ %s.xscn copied as %s.BAK", n, name.GetString(), name.GetString());
    } else {
        backup = m_o.backupFolder + file;
        copied = FormatStr("#%4d @ %s.xscn copied as .%c%s%s", n, name.GetString(), kPathSep,
                           GetLastPathItem(m_o.backupFolder, kPathSep).GetString(), file.GetString());
    }
    // An earlier backup is never replaced and the scenario is never its own backup: the copy
    // may get a name of its own, which the line names.
    const CString made = plat::MakeBackup(path, backup);
    // MakeBackup returns the name it really used, empty on failure. Comparing the copy with the
    // bytes read at the start also stops the save if the scenario changed on disk in the meantime.
    if (made.IsEmpty() || !SameBytes(made, bytes)) {
        Add(FormatStr("#%4d @ %s.xscn could not be backed up, not saved", n, name.GetString()));
        return;
    }
    if (!plat::SamePath(made, backup))
        copied = FormatStr("#%4d @ %s.xscn copied as %s", n, name.GetString(), made.GetString());
    Add(copied);
    // On failure the backup stays, and the scenario remains counted as wrong without being counted
    // as fixed.
    if (!game->WriteXscnFile(path)) {
        Add(FormatStr("#%4d @ %s.xscn could not be saved", n, name.GetString()));
        return;
    }
    Add(FormatStr("#%4d @Saved: %s.xscn after fixed! \n", n, name.GetString()));
    ++m_run.counts.fixed;
}

std::vector<CString> XscnFiles(const CString& folder)
{
    std::vector<CString> files;
    CFileFind find;
    // FindFile only starts the search. FindNextFile has to be called before a name is read and
    // tells whether more follow, so the last file is handled with more already false.
    bool more = find.FindFile(folder + "*.xscn");
    while (more) {
        more = find.FindNextFile();
        if (!find.IsDirectory())
            files.push_back(find.GetFileName());
    }
    // The position in this list becomes the number in the report, so a fixed order keeps the
    // numbers the same between runs over the same files.
    std::sort(files.begin(), files.end(), [](const CString& a, const CString& b) {
        return std::strcmp(a.GetString(), b.GetString()) < 0;
    });
    return files;
}

} // namespace

// Text is filled in on every path, including the three that return 0. With last column 59 and last
// row 49, a hex at column 63, row 12 aims for column 59, row 12, and one beyond both edges for the
// corner. Column and row must not be negative, as only the upper limits are applied.
int MoveHexIntoMap(int col, int row, CString& text, CGame& game, int lastCol, int lastRow, bool moveIt)
{
    if (col <= lastCol && row <= lastRow) {
        text = " is inside the map, no need to fix";
        return 0;
    }
    CPos target(std::min(row, lastRow), std::min(col, lastCol));
    if (game.GetCellRC(target.row, target.col).owner >= 1) {
        bool found = false;
        // Neighbours are tried in direction order 0 to 5 and the first free one inside the map
        // wins. The target changes only on success, which also ends the loop, so each try starts
        // from the same edge hex.
        for (int dir = 0; dir < 6 && !found; ++dir) {
            CPos next;
            target.GetNeighbour(next, dir, 1);
            if (InMap(next.col, next.row, lastCol, lastRow) && game.GetCellRC(next.row, next.col).owner < 1) {
                target = CPos(next.row, next.col);
                found = true;
            }
        }
        if (!found) {
            text = " is out of map but could not move it - should fix manually";
            return 0;
        }
    }
    // Asked only after the target is settled, so a report names the hex that a move would use.
    if (!moveIt) {
        text = FormatStr(" is out of map and could be moved to %d,%d", target.col, target.row);
        return 0;
    }
    MoveHexMarks(game.GetCellRC(row, col), game.GetCellRC(target.row, target.col));
    text = FormatStr(" is out of map and was moved to %d,%d", target.col, target.row);
    return 1;
}

// RunFixMap does not ask this itself, so its caller has to do so first.
bool FixMapMayRun()
{
    if (!theGame.loaded)
        return true;
    MsgNotice(
        "Need to unload current scenario/savegame to run this tool\nUnload the game and try this option "
        "again\n");
    return false;
}

SFixMapRun RunFixMap(const SFixMapOptions& o, const std::function<void(const SFixMapCounts&)>& progress)
{
    SFixMapRun run;
    // Backups into the folder of the scenarios would be copies of each scenario onto itself.
    if (!o.reportOnly && !o.onlySizeFiles && !o.bakInInput && plat::SamePath(o.backupFolder, o.inputFolder)) {
        // Returned before the log is opened, so a refused run leaves an earlier log as it was.
        run.refused = true;
        MsgError("The backup folder must not be the folder of the scenarios:\n%s", o.backupFolder.GetString());
        return run;
    }
    CWaitCursor wait;
    CFileLog log;
    // The log's folder may not exist yet and has to be there before Open.
    const CString logFolder = SplitPath(o.logFile, 0);
    if (!logFolder.IsEmpty())
        plat::CreateFolderTree(logFolder);
    log.SetPath(o.logFile, TRUE);
    if (!log.Open()) { // the log has said which file it could not create
        run.logFailed = true;
        return run;
    }
    const std::vector<CString> files = XscnFiles(o.inputFolder);
    if (files.empty()) {
        run.noFiles = true;
        log.Log("!!! No .XSCN files found in folder: %s\n", o.inputFolder.GetString());
        log.Close(FALSE);
        return run;
    }
    if (!o.bakInInput && !plat::FolderExists(o.backupFolder))
        plat::CreateFolderTree(o.backupFolder);

    // One runner for all files, since its picture cache only pays off across scenarios.
    CFixMapRunner runner(o, run);
    int n = 0;
    for (const CString& file : files) {
        if (progress)
            progress(run.counts);
        runner.CheckFile(file, ++n);
    }
    // The calls in the loop come before each file, so this last one is needed to show the final
    // totals.
    if (progress)
        progress(run.counts);
    const SFixMapCounts& c = run.counts;
    log.Log("*** Summary:   %d Checked.   %d Wrong.   %d Fixed.   %d NoCheked ***\n", c.checked, c.wrong,
            c.fixed, c.notChecked);
    // Messages hold file names, so they are passed as an argument and not as the format; a percent
    // sign in a name is then printed as it is.
    for (const std::string& line : run.messages)
        log.Log("%s", line.c_str());
    MsgNotice("Done, now you will see the report");
    log.Close(TRUE);
    return run;
}
