#pragma once
// What the "Turn messages" dialog (CTurnMessage) decides: which turn and text it shows, what a
// turn switch stores, what "Save to file" writes. The dialog only moves the box's text and the
// radio choice in and out.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CTurnMessageEdit {
public:
    // Turn 1 with its message trimmed, counter "%d / 316 characters".
    void Open();
    // A click on the radio of turn newTurn (0 for turn 1) while the box holds boxText: the
    // shown turn's text is stored, then newTurn's message is shown as stored, counter
    // "%d / 316 chars".
    void SwitchTurn(int newTurn, const CString& boxText);
    // "Save to file": stores the box's text for the shown turn and writes the .tmsg file.
    void SaveToFile(const CString& boxText);
    // Stores boxText as the message of the shown turn: trimmed, one line, at most 316
    // characters. A text that differs from the stored message sets the turn-messages modified
    // flag and marks the game modified. TRUE when it changed the message.
    BOOL StoreShown(const CString& boxText);

    // The box's text as the game file takes it: line breaks typed into the box (Ctrl+Enter)
    // become spaces, both ends trimmed, cut to 316 characters.
    static CString NormalizeMessage(const CString& text);

    int m_turn = 0;  // the selected turn, 0 for turn 1
    CString m_text;  // the box's text
    CString m_count; // the character counter
};
