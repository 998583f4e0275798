/*
 * Shows one leader record at a time and writes the user's choices back into the game's leader
 * table. FillChoices builds the lists and ends in ShowLeader, which turns the record into list
 * positions and remembers what it showed. StoreLeader compares the current positions with the
 * remembered ones and writes only the differences. Handlers that page, change a choice or change
 * the player therefore store first, while m_player and m_leader still name the record on show, and
 * only then move and show again.
 */
#include "units/CLeadersEdit.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "data/FileGAM.h"
#include "units/LeaderAttr.h"
#include "units/LeaderCheck.h"

#include <algorithm>

namespace {

// Without "Allow Any" the class choice offers attributes 1..8, then 35..42: selections 9..16
// stand 26 below their attributes.
constexpr int kClassSelShift = 26;
constexpr int kFirstSeaClassAttr = 35;

bool DebugMode()
{
    return (theSettings.OptionsHigh & kOptHiDebugTitle) != 0;
}

} // namespace

CLeadersEdit::CLeadersEdit(FileGAM& game) : m_game(game)
{
}

CLeadersEdit::CLeadersEdit() : m_game(theGame)
{
}

// Out-of-range numbers are clamped, so the caller gets the nearest valid record and never an index
// outside the table. The records of a player lie together: with 15 leaders each, player 1, leader
// 2 is record 1 * 15 + 2 = 17.
SLeader& CLeadersEdit::Record(int player, int leader)
{
    player = std::clamp(player, 0, kPlayers - 1);
    leader = std::clamp(leader, 0, kLeadersPerPlayer - 1);
    return m_game.leaders[player * kLeadersPerPlayer + leader];
}

SLeader& CLeadersEdit::Record()
{
    return Record(m_player, m_leader);
}

// A record with unitsWith 0 counts as available: its kept skills stay hidden unless the debug
// option is on.
bool CLeadersEdit::ShowsAttributes(const SLeader& rec) const
{
    return rec.unitsWith != 0 || DebugMode();
}

// No selection (-1) counts as "None". Without "Allow Any", selection 9 gives 9 + 26 = 35 and
// selection 16 gives 42. With it, position and attribute are equal, which holds only while
// kLastOwnAttr is directly followed by kFirstSeaClassAttr.
int CLeadersEdit::ClassAttrOfSel(int sel) const
{
    if (sel < 0)
        return 0;
    return !m_allowAny && sel >= kFirstOwnAttr ? sel + kClassSelShift : sel;
}

// Without "Allow Any", attribute 35 goes to position 9. An own attribute would pass through
// unchanged and land on a sea class's position, so ShowLeader turns "Allow Any" on before it maps
// one.
int CLeadersEdit::SelOfClassAttr(int attr) const
{
    return !m_allowAny && attr >= kFirstSeaClassAttr ? attr - kClassSelShift : attr;
}

void CLeadersEdit::MarkModified()
{
    m_modified = 1;
    m_game.SetModified(TRUE);
}

// ShowLeader at the end may turn m_allowAny on and call this again; the second run finds it set,
// so the recursion stops there.
void CLeadersEdit::FillChoices()
{
    m_classItems.assign(1, CString("None"));
    // The own attributes join the class list only with "Allow Any"; otherwise the list jumps from
    // the last land class to the sea classes.
    const int lastLand = m_allowAny ? kLastOwnAttr : kFirstOwnAttr - 1;
    for (int a = 1; a <= lastLand; ++a)
        m_classItems.push_back(FormatString("%s (%s)", LeaderAttrTable[a].name, LeaderAttrTable[a].code));
    for (int a = kFirstSeaClassAttr; a < kLeaderAttrCount; ++a)
        m_classItems.push_back(FormatString("%s (%s)", LeaderAttrTable[a].name, LeaderAttrTable[a].code));

    // Position 1 is kFirstOwnAttr, so a position is the attribute less (kFirstOwnAttr - 1).
    m_ownItems.assign(1, CString("None"));
    for (int a = kFirstOwnAttr; a <= kLastOwnAttr; ++a)
        m_ownItems.push_back(LeaderAttrTable[a].name);

    // Every name gets a line, even an empty one, because StoreLeader uses the position as the name
    // index.
    m_nameItems.clear();
    for (size_t i = 0; i < m_game.leaderNames.size(); ++i)
        m_nameItems.push_back(
            FormatString("%-3d    %s", static_cast<int>(i), m_game.leaderNames[i].GetString()));
    m_nameSel = 0;

    m_playerItems.clear();
    for (int p = 1; p <= kPlayers; ++p)
        m_playerItems.push_back(FormatString("Player %d", p));

    FillTable();
    ShowLeader();
}

CString CLeadersEdit::TableLine(int leader) const
{
    // Record has no const form; the cast is harmless as the record is only read here.
    const SLeader& rec = const_cast<CLeadersEdit*>(this)->Record(m_player, leader);
    if (!ShowsAttributes(rec))
        return FormatString("Avail: %2d", leader + 1);
    const SLeaderAttr& cls = GetLeaderAttr(rec.skill2);
    return FormatString("%2d  %-3s  %s, %s", leader + 1, cls.code, cls.name, GetLeaderAttr(rec.skill1).name);
}

void CLeadersEdit::FillTable()
{
    m_tableLines.clear();
    m_usedLines.clear();
    for (int i = 0; i < kLeadersPerPlayer; ++i) {
        m_tableLines.push_back(TableLine(i));
        m_usedLines.push_back(FormatString("%3d", Record(m_player, i).unitsWith));
    }
}

void CLeadersEdit::ShowLeader()
{
    m_leader = std::clamp(m_leader, 0, kLeadersPerPlayer - 1);
    const SLeader& rec = Record();
    const bool shown = ShowsAttributes(rec);
    // An available leader shows zeros in place of its kept values; the record itself is not
    // touched.
    const int nameIndex = shown ? LeaderNameIndex(rec) : 0;
    m_useCount = rec.unitsWith;
    m_classAttr = shown ? rec.skill2 : 0;
    m_ownAttr = shown ? rec.skill1 : 0;

    // An own attribute held as class attribute is only offered with "Allow Any".
    if (!m_allowAny && m_classAttr >= kFirstOwnAttr && m_classAttr <= kLastOwnAttr) {
        // The refill ends in a new ShowLeader that sets every member below, so this run has
        // nothing left to do.
        m_allowAny = 1;
        FillChoices();
        return;
    }
    m_classSel = SelOfClassAttr(m_classAttr);
    // Attribute 9 gives position 1; 0 or a class attribute below 9 gives "None".
    m_ownSel = std::max(m_ownAttr - (kFirstOwnAttr - 1), 0);
    // A name index past the list leaves the name choice without a selection.
    m_nameSel = nameIndex < static_cast<int>(m_nameItems.size()) ? nameIndex : -1;

    if (shown) {
        m_classDesc = GetLeaderAttr(m_classAttr).description;
        m_ownDesc = GetLeaderAttr(m_ownAttr).description;
    } else {
        m_classDesc = "According unit's class";
        m_ownDesc.Empty();
    }
    m_classNum.Format("%d", m_classAttr);
    m_ownNum.Format("%d", m_ownAttr);
    m_usedSel = m_leader;
    // Taken back from the selections rather than from the record, by the same mapping StoreLeader
    // uses, so an untouched choice compares equal. An own attribute of 3 shows as "None" and is
    // remembered as 0; the store then sees no change and the record keeps its 3.
    m_shownClassAttr = ClassAttrOfSel(m_classSel);
    m_shownOwnAttr = m_ownSel >= 1 ? m_ownSel + kFirstOwnAttr - 1 : 0;
    m_shownNameSel = m_nameSel;
}

void CLeadersEdit::StoreLeader()
{
    SLeader& rec = Record();
    // Only what the user changed in the choices is written: an available leader shows zeros
    // (and a name out of the list no name) over the values its record keeps, and paging through
    // the table must not store those zeros nor mark the game modified.
    const int shownCls = ClassAttrOfSel(m_classSel);
    const int shownOwn = m_ownSel >= 1 ? m_ownSel + kFirstOwnAttr - 1 : 0;
    // A choice without a selection (-1) is never a change.
    const bool clsChanged = m_classSel >= 0 && shownCls != m_shownClassAttr;
    const bool ownChanged = m_ownSel >= 0 && shownOwn != m_shownOwnAttr;
    const bool named = m_nameSel >= 0 && m_nameSel < static_cast<int>(m_game.leaderNames.size());
    const bool nameChanged = named && m_nameSel != m_shownNameSel;
    // Unchanged choices fall back to the record's own values, not to the zeros that may be on
    // show.
    const int cls = clsChanged ? shownCls : rec.skill2;
    int own = ownChanged ? shownOwn : rec.skill1;
    if (!nameChanged && cls == rec.skill2 && own == rec.skill1)
        return;

    MarkModified();
    if (nameChanged) {
        SetLeaderNameIndex(rec, m_nameSel);
        SetLeaderNameText(rec, m_game.leaderNames[static_cast<size_t>(m_nameSel)]);
    }
    int count = rec.unitsWith;
    // Class "None" makes the leader available again, so its own attribute and use count go with
    // it.
    if (cls == 0) {
        count = 0;
        own = 0;
    } else if (count == 0 && clsChanged) {
        // A class given to an available leader takes it into use; another change leaves it
        // available, with the class its record keeps.
        count = 1;
    }
    rec.skill2 = static_cast<uint8_t>(cls);
    rec.skill1 = static_cast<uint8_t>(own);
    rec.unitsWith = static_cast<uint8_t>(count);

    // Built after the record is written, since ShowsAttributes reads the new use count.
    const SLeaderAttr& c = GetLeaderAttr(cls);
    const char* ownName = GetLeaderAttr(own).name;
    const CString line = ShowsAttributes(rec)
                             ? FormatString("%2d  %-3s  %s, %s", m_leader + 1, c.code, c.name, ownName)
                             : FormatString("Avail: %2d  %-3s  %s %s", m_leader + 1, c.code, c.name, ownName);
    if (m_leader < static_cast<int>(m_tableLines.size()))
        m_tableLines[static_cast<size_t>(m_leader)] = line;
}

// Stops at the first leader; the store comes first because StoreLeader writes to the record
// m_leader names.
void CLeadersEdit::OnPrevLeader()
{
    StoreLeader();
    m_leader = std::max(m_leader - 1, 0);
    ShowLeader();
}

void CLeadersEdit::OnNextLeader()
{
    StoreLeader();
    m_leader = std::min(m_leader + 1, kLeadersPerPlayer - 1);
    ShowLeader();
}

// Showing again after the store brings side effects into view: class "None", for example, also
// sets the own choice to "None".
void CLeadersEdit::OnChoiceChanged()
{
    StoreLeader();
    ShowLeader();
}

// ShowLeader clamps the number, so -1 ends on the first leader.
void CLeadersEdit::OnTableSelect(int leader)
{
    m_leader = leader;
    ShowLeader();
}

void CLeadersEdit::OnPlayerChanged(int player)
{
    // The leader on show belongs to the player shown until now.
    StoreLeader();
    m_player = std::clamp(player, 0, kPlayers - 1);
    FillTable();
    // The same table position stays on show if the new player uses it, else the first leader is
    // shown.
    if (Record().unitsWith == 0)
        m_leader = 0;
    ShowLeader();
}

// The same position means another attribute once the box changes (9 is attribute 35 without it, 9
// with it), so the selection is worked out again from the record and not kept. Clearing the box
// has no lasting effect while the leader holds an own attribute as class.
void CLeadersEdit::OnAllowAny()
{
    FillChoices();
}

// The record is cleared before the question is asked; answering "No" only leaves the units'
// references as they are.
void CLeadersEdit::OnRemove()
{
    SLeader& rec = Record();
    SetLeaderNameIndex(rec, 0);
    rec.skill2 = 0;
    rec.skill1 = 0;
    rec.unitsWith = 0;
    m_useCount = 0;
    m_classAttr = 0;
    m_ownAttr = 0;
    m_classSel = 0;
    m_ownSel = 0;
    m_nameSel = 0;
    if (MsgYesNo("Will you remove this leader from any unit having it ?")) {
        for (int i = 1; m_game.units && i <= m_game.unitCount; ++i) {
            CUnit& u = m_game.units[i];
            // Units name their leader from 1, with 0 for none, so position 4 is matched by 5. The
            // player must match too, as these numbers repeat for each player.
            if (u.player == m_player && u.leader == m_leader + 1) {
                u.leader = 0;
                u.leaderSkill1 = 0;
                u.leaderSkill2 = 0;
            }
        }
    }
    FillTable();
    ShowLeader();
    MarkModified();
}
