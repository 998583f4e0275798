/*
 * Edits the messages in the shared array theTurnMessages, one turn at a time. Open selects turn 1
 * without storing the box; SwitchTurn and SaveToFile first hand the box's text to StoreShown,
 * which writes only when the normalized text differs.
 */
#include "scenario/CTurnMessageEdit.h"

#include "data/FileGAM.h"
#include "data/ScenarioSideFiles.h"

namespace {

// Keeps the index inside the array: -1 gives 0, and kTurnMessageTurns gives the last turn.
int ClampTurn(int turn)
{
    return turn < 0 ? 0 : (turn >= kTurnMessageTurns ? kTurnMessageTurns - 1 : turn);
}

} // namespace

CString CTurnMessageEdit::NormalizeMessage(const CString& text)
{
    CString s = text;
    // The pair goes first, so that a CR LF break becomes one space and not two.
    s.Replace("\r\n", " ");
    s.Replace('\r', ' ');
    s.Replace('\n', ' ');
    s.Trim();
    if (s.GetLength() > kTurnMessageMaxChars)
        s = s.Left(kTurnMessageMaxChars);
    return s;
}

void CTurnMessageEdit::Open()
{
    m_turn = 0;
    m_text = theTurnMessages[0];
    m_text.Trim();
    m_count.Format("%d / %d characters", m_text.GetLength(), kTurnMessageMaxChars);
}

BOOL CTurnMessageEdit::StoreShown(const CString& boxText)
{
    const int turn = ClampTurn(m_turn);
    const CString text = NormalizeMessage(boxText);
    if (text == theTurnMessages[turn])
        return FALSE;
    theTurnMessages[turn] = text;
    theTurnMessagesModified = 1;
    // A changed message is a change of the scenario: the document counts as modified, so that
    // leaving the program asks to save it.
    if (theGame.loaded)
        theGame.SetModified(TRUE);
    return TRUE;
}

void CTurnMessageEdit::SwitchTurn(int newTurn, const CString& boxText)
{
    StoreShown(boxText);
    m_turn = ClampTurn(newTurn);
    m_text = theTurnMessages[m_turn];
    m_count.Format("%d / %d chars", m_text.GetLength(), kTurnMessageMaxChars);
}

void CTurnMessageEdit::SaveToFile(const CString& boxText)
{
    StoreShown(boxText);
    SaveTurnMessages();
}
