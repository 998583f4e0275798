/*
 * Edits the records of a choice file one at a time, over the map picture they stand on. The
 * selected record is copied to current; ShowCurrentChoice fills the field members from it,
 * CommitControls or a field's own handler brings edits back, Store hands the record to the file
 * and Mark flags the file as changed. Selecting or adding a choice commits first, or edits still
 * in the fields would be lost. The list in lines runs beside the file's choices by index, and
 * selected is -1 when no choice is selected.
 */
#include "campaign/DlgChoiceData.h"

#include "app/MapFileSelect.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileCAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "map/MapPicture.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

CString TitleText(const char (&field)[64])
{
    return CString(field, static_cast<int>(strnlen(field, 63)));
}

// The title field zero-filled, then at most 63 characters of text: the game reads it as a
// zero-terminated string.
void PutTitle(char (&field)[64], const CString& text)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.GetString(), static_cast<size_t>(std::min(text.GetLength(), 63)));
}

} // namespace

DlgChoiceData::DlgChoiceData() = default;

// The number is the list position counted from 1, so callers add 1 to the index: LineText(1, 7)
// gives "#01 - Goto scen #007".
CString DlgChoiceData::LineText(int number, int slot)
{
    return FormatStr("#%02d - Goto scen #%03d", number, slot);
}

void DlgChoiceData::Store()
{
    File().SetCurrentChoice(current);
}

void DlgChoiceData::Mark()
{
    File().SetModified(1);
    UpdateCaption();
}

void DlgChoiceData::SetArea(BOOL realSize)
{
    map.x = mapFrame.left;
    map.y = mapFrame.top;
    // The reduced metrics set the area; real size keeps that area and only changes the hexes.
    map.SetHexMetrics(12, 10, 17, 1);
    if (realSize)
        map.SetHexMetrics(45, 50, 60, 0);
    map.SetViewMode(kViewScaled);
    // Taken last, from the size the metrics left, because OnLButtonDown accepts clicks only inside
    // this rectangle.
    m_area = CRect(map.x, map.y, map.x + map.cx, map.y + map.cy);
}

void DlgChoiceData::OnInitDialog(const CRect& frame)
{
    lines.clear();
    selected = -1;
    flagItems.clear();
    // Item 0 stands for flag 0 and country i lands at index i, so flagSel can be stored as the
    // flag without conversion.
    flagItems.push_back("No Flag");
    if (const FileGUI* texts = CurrentTexts)
        for (int i = 1; i < texts->countryCount; ++i)
            flagItems.push_back(FormatStr("%-2d %s", i, texts->GetCountryName(i).GetString()));
    flagSel = 0;
    mapFrame = frame;
    SetArea(FALSE);

    FileChoice& f = File();
    if (!f.loaded && f.path.IsEmpty()) {
        if (MsgYesNo(" Do you want to load an existing choice-scenario ? ") && f.AskPath(FALSE))
            f.Load(f.path);
    }
    if (!f.loaded) {
        MsgNotice(
            " New scenario choice in memory!    \n Pick a map to show options then   \n Add choices and Save "
            "before exit  \n");
        if (f.path.IsEmpty())
            f.path = WithTrailingSep(theSettings.EFileFolder) + "SCENARIO" + CString(kPathSep) +
                     "NewScnChoice.xsch";
        // OnAddChoice fills the list and the fields itself, so the rest of the set-up is passed
        // over. With selected still -1 it has nothing to commit.
        f.loaded = 1;
        OnAddChoice();
        return;
    }
    // The name may fill the whole field without a closing zero, so its length is bounded by the
    // field.
    const CString name(f.picture, static_cast<int>(strnlen(f.picture, sizeof f.picture)));
    const CString found = name.IsEmpty() ? CString() : FindMapPicture(name, TRUE, TRUE);
    if (found.IsEmpty())
        OnPickPicture();
    else
        LoadMapPicture(found);
    // The count bounds the loop below, so it is brought up to date first.
    f.UpdateCount();
    for (int j = 0; j < f.count; ++j)
        lines.push_back(LineText(j + 1, f.choices[static_cast<size_t>(j)].slot));
    selected = lines.empty() ? -1 : 0;
    if (selected >= 0)
        f.GetChoice(0, current, TRUE);
    UpdateCaption();
    ShowCurrentChoice();
}

void DlgChoiceData::FieldRange(int id, int& low, int& high) const
{
    switch (id) {
    case IDC_CH_GOTO:
        low = 0;
        high = 255;
        break;
    case IDC_CH_COLUMN:
        // A choice stands on a hex of the largest map the game has, never on column or row 0.
        low = 1;
        high = kMapMaxCols - 1;
        break;
    case IDC_CH_ROW:
        low = 1;
        high = kMapMaxRows - 1;
        break;
    // Prestige takes this range: it is stored in 16 signed bits, and a wider number would change
    // its value in the cast.
    default:
        low = SHRT_MIN;
        high = SHRT_MAX;
        break;
    }
}

BOOL DlgChoiceData::TakeNumber(int id, const CString& typed)
{
    int* member = id == IDC_CH_GOTO       ? &gotoSlot
                  : id == IDC_CH_PRESTIGE ? &prestige
                  : id == IDC_CH_COLUMN   ? &column
                  : id == IDC_CH_ROW      ? &row
                                          : nullptr;
    if (!member)
        return FALSE;
    CString t = typed;
    t.Trim();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const long v = std::strtol(t.GetString(), &end, 10);
    // The whole text has to be a number: "12a" stops at the "a" and is refused.
    const bool number = !t.IsEmpty() && *end == '\0' && errno != ERANGE;
    // The value already held passes before the range is tested: a stored goto of 300 can stay,
    // while a newly typed 300 is refused because the limit is 255.
    if (number && v == *member)
        return TRUE;
    int low = 0, high = 0;
    FieldRange(id, low, high);
    if (!number || v < low || v > high) {
        MsgNoticeStr(FormatStr("Please enter an integer between %d and %d.", low, high));
        return FALSE;
    }
    *member = static_cast<int>(v);
    return TRUE;
}

void DlgChoiceData::UpdateCaption()
{
    caption =
        FormatStr("Editing: %s%s", ShortenPath(File().path, 36).GetString(), File().modified ? " *" : "");
}

void DlgChoiceData::ShowCurrentChoice()
{
    flagSel = current.flag;
    gotoSlot = current.slot; // as stored, so that a goto past a byte is never cut and written back
    prestige = current.prestige;
    column = current.column;
    row = current.row;
    hide = current.hideIfPlayed;
    text = current.text;
    title = TitleText(current.title);
    ++repaint;
}

// Copies only the fields that differ from the record, so leaving a choice untouched does not flag
// the file as changed. Store runs either way.
void DlgChoiceData::CommitControls()
{
    if (selected < 0)
        return;
    BOOL changed = FALSE;
    // Cut before comparing: a typed title of 80 characters would otherwise differ from its stored
    // 63 at each commit and flag the file again.
    const CString cut = title.Left(63);
    if (cut != TitleText(current.title)) {
        PutTitle(current.title, cut);
        changed = TRUE;
    }
    if (text != current.text) {
        current.text = text;
        changed = TRUE;
    }
    if (flagSel != current.flag) {
        current.flag = static_cast<uint8_t>(flagSel);
        changed = TRUE;
    }
    if (gotoSlot != current.slot) {
        current.slot = static_cast<uint16_t>(gotoSlot);
        changed = TRUE;
        if (selected < static_cast<int>(lines.size()))
            lines[static_cast<size_t>(selected)] = LineText(selected + 1, gotoSlot);
    }
    if (prestige != current.prestige) {
        current.prestige = static_cast<int16_t>(prestige);
        changed = TRUE;
    }
    if (column != current.column || row != current.row) {
        current.column = static_cast<int16_t>(column);
        current.row = static_cast<int16_t>(row);
        changed = TRUE;
    }
    if (hide != current.hideIfPlayed) {
        current.hideIfPlayed = static_cast<uint8_t>(hide ? 1 : 0);
        changed = TRUE;
    }
    if (changed)
        Mark();
    Store();
}

void DlgChoiceData::OnSelectChoice(int line)
{
    // What the fields hold belongs to the choice shown until now, typed text included.
    CommitControls();
    // Tested after the commit, so even a line out of range leaves the edits stored.
    if (line < 0 || line >= static_cast<int>(lines.size()))
        return;
    selected = line;
    File().GetChoice(line, current, TRUE);
    UpdateCaption();
    ShowCurrentChoice();
}

void DlgChoiceData::OnAddChoice()
{
    if (selected >= 0)
        CommitControls();
    FileChoice& f = File();
    const int n = f.count;
    // A new choice takes over the flag of the one shown, else the loaded campaign's country, else
    // 1. Flag 0 is not carried over, since Markers leaves such a choice off the map.
    const int chosenFlag = selected >= 0 ? flagSel : 0;
    current.Clear();
    current.text = "New choice... type some text to show";
    PutTitle(current.title, FormatStr("Choice #%02d", n + 1));
    current.inUse = 1;
    if (chosenFlag >= 1)
        current.flag = static_cast<uint8_t>(chosenFlag);
    else
        current.flag = theCampaign.loaded ? theCampaign.country : 1;
    current.column = 3;
    current.row = 3;
    // AddChoice is given the finished record, so no Store follows. n was read before the call,
    // which puts the count at exactly one more than it was.
    f.AddChoice(current);
    f.count = static_cast<uint16_t>(n + 1);
    Mark();
    lines.push_back(LineText(n + 1, current.slot));
    selected = static_cast<int>(lines.size()) - 1;
    UpdateCaption();
    ShowCurrentChoice();
}

// Nothing is committed here, as the fields belong to the choice being removed. The choice before
// it becomes selected, or the next one when the first is deleted: of three, deleting index 2
// selects 1 and deleting index 0 keeps 0.
void DlgChoiceData::OnDeleteChoice()
{
    if (selected < 0 || selected >= static_cast<int>(lines.size()))
        return;
    FileChoice& f = File();
    lines.erase(lines.begin() + selected);
    f.DeleteChoice(selected);
    if (f.count > 0)
        --f.count;
    Mark();
    if (selected > 0)
        --selected;
    if (lines.empty()) {
        selected = -1;
        current.Clear();
    } else {
        f.GetChoice(selected, current, TRUE);
    }
    UpdateCaption();
    ShowCurrentChoice();
}

// The field edits change the current choice only; with no choice selected there is none.
void DlgChoiceData::OnTitleChanged()
{
    if (selected < 0)
        return;
    const CString cut = title.Left(63);
    if (cut == TitleText(current.title))
        return;
    PutTitle(current.title, cut);
    Store();
    Mark();
}

void DlgChoiceData::OnTextChanged()
{
    if (selected < 0 || text == current.text)
        return;
    current.text = text;
    Store();
    Mark();
}

void DlgChoiceData::OnGotoChanged()
{
    if (selected < 0 || gotoSlot == current.slot)
        return;
    current.slot = static_cast<uint16_t>(gotoSlot);
    Store();
    Mark();
    // The list line repeats the goto number, so it is rewritten along with the record.
    lines[static_cast<size_t>(selected)] = LineText(selected + 1, gotoSlot);
}

void DlgChoiceData::OnPrestigeOrHideChanged()
{
    // hide may be any nonzero BOOL; it is brought to 1 so that it compares with the stored byte.
    if (selected < 0 || (prestige == current.prestige && (hide ? 1 : 0) == current.hideIfPlayed))
        return;
    current.prestige = static_cast<int16_t>(prestige);
    current.hideIfPlayed = static_cast<uint8_t>(hide ? 1 : 0);
    Store();
    Mark();
}

void DlgChoiceData::OnPositionChanged()
{
    if (selected < 0 || (column == current.column && row == current.row))
        return;
    current.column = static_cast<int16_t>(column);
    current.row = static_cast<int16_t>(row);
    Store();
    Mark();
    // The marker moves with the position, so the map has to be drawn again.
    ++repaint;
}

void DlgChoiceData::OnFlagChanged()
{
    if (selected < 0)
        return;
    // Clamped so that a flagSel of -1 gives 0, not the 255 a plain cast to a byte would make of
    // it.
    current.flag = static_cast<uint8_t>(std::clamp(flagSel, 0, 255));
    Store();
    Mark();
    ++repaint;
}

void DlgChoiceData::OnReadScenarioTitle()
{
    if (!theCampaign.loaded)
        return;
    if (gotoSlot == 0 &&
        !MsgYesNo(" Looks like you have not set which scenario to go ...\n ... or do you really want "
                  "to goto #0 ?              \n"))
        return;
    const CString read = theCampaign.GetScenarioTitle(gotoSlot);
    // A slot without a title puts the stored title back in the field and leaves the record as it
    // is.
    if (read.IsEmpty()) {
        title = TitleText(current.title);
        return;
    }
    title = read.Left(63);
    // With no choice selected the title is shown in the field but stored nowhere.
    if (selected < 0)
        return;
    PutTitle(current.title, title);
    Store();
    Mark();
}

void DlgChoiceData::OnPickPicture()
{
    const CString mapFolder = WithTrailingSep(theSettings.GameFolder) + "MAP" + CString(kPathSep);
    const CString start = mapFolder + (pictureName.IsEmpty() ? CString("*.png") : pictureName);
    const CString chosen = SelectPictureFile(start, "Select map picture");
    if (chosen.IsEmpty() || !plat::FileExists(chosen.GetString()))
        return;
    // A picture picked here flags the file as changed; OnInitDialog loads the stored one directly,
    // so opening a file with its picture present does not.
    if (LoadMapPicture(chosen))
        Mark();
}

BOOL DlgChoiceData::LoadMapPicture(const CString& path)
{
    // The choice file keeps the picture's bare name in 20 bytes: cut, it would name a picture
    // that the game and the next opening cannot find. The choices keep their picture.
    if (!FileNameFitsField(SplitPath(path, 1), sizeof File().picture, "picture", "a choice file"))
        return FALSE;
    // The picture name in the file is replaced only after the load succeeds, so a failed load
    // keeps the stored name.
    if (!picture.Load(path) || picture.GetWidth() < 1 || picture.GetHeight() < 1) {
        MsgError("Error loading %s", path.GetString());
        return FALSE;
    }
    const CSize size(picture.GetWidth(), picture.GetHeight());
    // Each picture brings its own grid, so the positions and their limits are those of the
    // picture on screen.
    map.SetPictureSize(&size, 1, 0);
    // Real size needs both sides smaller than the area; a picture exactly as wide as the area is
    // already shown reduced.
    SetArea(size.cx < kChoiceAreaWidth && size.cy < kChoiceAreaHeight);
    map.CalcVisibleSize();
    pictureName = SplitPath(path, 3);
    pictureLabel = FormatStr("  %s  ( %d x %d )  ( %d x %d )", pictureName.GetString(), map.m_LastCol,
                             map.m_LastRow, size.cx, size.cy);
    const CString bare = SplitPath(path, 1);
    std::memset(File().picture, 0, sizeof File().picture);
    // The copy has no limit of its own: the name check at the top keeps it inside the field, so
    // that check must stay ahead of it.
    std::memcpy(File().picture, bare.GetString(), static_cast<size_t>(bare.GetLength()));
    ++pictureGeneration;
    ++repaint;
    return TRUE;
}

void DlgChoiceData::OnMouseMove(int x, int y)
{
    if (!mapFrame.PtInRect(CPoint(x, y))) {
        mouseText.Empty();
        return;
    }
    CPos hex;
    map.PointToHex(hex, x, y);
    // The hex is shown as found, without the limits a click puts on it.
    mouseText = FormatStr("Mouse position: (%d,%d)", hex.col, hex.row);
}

BOOL DlgChoiceData::OnLButtonDown(int x, int y)
{
    if (selected < 0 || !m_area.PtInRect(CPoint(x, y)))
        return FALSE;
    // What the fields hold belongs to the choice being placed: kept before the choice is shown
    // again at its new place.
    CommitControls();
    CPos hex;
    map.PointToHex(hex, x, y);
    // A click on column or row 0 is moved to 1, which keeps the choice in the range FieldRange
    // allows for typed positions.
    const int col = std::clamp(hex.col, 1, kMapMaxCols - 1);
    const int r = std::clamp(hex.row, 1, kMapMaxRows - 1);
    current.column = static_cast<int16_t>(col);
    current.row = static_cast<int16_t>(r);
    Store();
    Mark();
    // Brings the new place into the column and row fields; without it the next CommitControls
    // would write the old place back.
    ShowCurrentChoice();
    return TRUE;
}

BOOL DlgChoiceData::SaveAsked()
{
    const BOOL ok = File().Save(CString(), TRUE);
    UpdateCaption();
    return ok;
}

BOOL DlgChoiceData::OnSave()
{
    CommitControls();
    if (!File().modified && !MsgYesNo("File has no changes\nDo you save anyway ?")) {
        UpdateCaption();
        return FALSE;
    }
    return SaveAsked();
}

// FALSE only when a wanted save did not succeed; a file without changes, or a "no" to saving,
// gives TRUE.
BOOL DlgChoiceData::OnExit()
{
    CommitControls();
    if (File().modified && MsgYesNo("Save changes before exit ?"))
        return SaveAsked();
    return TRUE;
}

// Unlike OnExit this commits nothing: edits still only in the fields are dropped, while those a
// handler has stored are asked about.
BOOL DlgChoiceData::OnCancel()
{
    if (File().modified && MsgYesNo("Save changes before exit ?"))
        return SaveAsked();
    return TRUE;
}

// Reads the file's records and not current, so an edit shows on the map only after Store. The
// index is compared with selected, so both must count the choices in the same order.
std::vector<DlgChoiceData::SMarker> DlgChoiceData::Markers() const
{
    std::vector<SMarker> out;
    const std::vector<SChoice>& all = m_file->choices;
    for (size_t i = 0; i < all.size(); ++i) {
        const SChoice& c = all[i];
        if (c.flag == 0)
            continue;
        CPos p;
        map.HexToPos(p, c.row, c.column, 1);
        if (!mapFrame.PtInRect(CPoint(p.sx, p.sy)))
            continue;
        SMarker m;
        m.flag = c.flag;
        m.x = p.sx;
        m.y = p.sy;
        // The flag's box is a real-size hex (60 x 50): centred on a reduced hex.
        if (map.hexHeight != 50) {
            // Half the hex less half the box: with the reduced height of 10, y moves by 5 - 25 =
            // -20. At real size the box fills the hex and needs no shift.
            m.x += map.colStep / 2 - 30;
            m.y += map.hexHeight / 2 - 25;
        }
        m.selected = static_cast<int>(i) == selected ? TRUE : FALSE;
        out.push_back(m);
    }
    return out;
}

CRect DlgChoiceData::PictureSource() const
{
    if (!picture.GetBits())
        return CRect();
    // Limited to the picture's own size so that nothing past its edge is read: an area 800 wide
    // over a picture 600 wide gives 600.
    return CRect(0, 0, std::min(map.m_Scale.area.cx, picture.GetWidth()),
                 std::min(map.m_Scale.area.cy, picture.GetHeight()));
}
