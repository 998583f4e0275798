#pragma once
// The scenario's two free-text side files and their program-wide stores:
//   <scenario folder><scenario name>.tmsg   the turn messages, one line for each of
//                                           turns 1..40 (an empty line: no message)
//   <scenario folder><scenario name>.xtrig  the trigger messages, one entry a line,
//                                           entry 0 ("None") first
// The scenario folder is the folder of the loaded scenario's own file, not whatever the e-file
// folder is at the time of a save: opening an e-file of another game folder must never make a
// save delete or replace that game's side files. A saved game keeps the SCENARIO folder of the
// e-file folder it was loaded with.
// A side file that is there but cannot be read is left alone: no save writes or deletes it while
// the game that failed to read it is loaded (the save says it cannot open it).
// Both are text-mode files. The stores belong to the game loaded last: the scenario and
// saved-game loaders read them, the scenario saver writes them, and map cells point into the
// trigger list by index.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <vector>

constexpr int kTurnMessageSlots = 50; // turns 1..40 use slots 0..39
constexpr int kTurnMessageTurns = 40;
constexpr int kTurnMessageMaxChars = 316; // what the turn-message box takes

// Turn messages of turns 1..40 in slots 0..39; empty: no message for that turn.
extern std::array<CString, kTurnMessageSlots> theTurnMessages;
// Set when the dialog stores a changed message; cleared by a load that found a .tmsg file and
// by every SaveTurnMessages.
extern int theTurnMessagesModified;
// Trigger messages: entry 0 stands for "no message". Only appended to and edited in place, never
// reordered: map cells keep indexes into it.
extern std::vector<CString> theTriggerMessages;

// The side file of the current game's scenario name with an extension (".tmsg"); empty when
// the name is not a plain file name (a saved game can carry any bytes there), so that no side
// file outside the SCENARIO folder is ever read, written or deleted.
CString ScenarioSideFilePath(const char* extension);
// The side files that saving the current game as the scenario file `scenarioFile` would write
// over or delete, of those that exist now: its nations (.nax) while nation lists are loaded, its
// turn messages (.tmsg) when they would be written there, its trigger messages (.xtrig, written
// or deleted), its river connections (.conex) while the map has some. The .xscn itself is not
// listed. A Save As puts them in its one replace question with the .xscn.
std::vector<CString> ScenarioSideFilesAt(const CString& scenarioFile);
// The folder the side files of the game being loaded lie in, fixed by the loaders (empty: none
// yet, the e-file folder's SCENARIO folder until the scenario has a file of its own).
void SetScenarioSideFolder(const CString& folder);
// A scenario name that may name side files: 1..49 characters, no separator, drive colon,
// ".." or control character.
BOOL IsPlainScenarioName(const CString& name);

// Empties both stores for a game that has none yet (a reset, a new scenario, a game whose
// loader reads no side files, a failed read): no message, the list {"None"}, nothing modified,
// no name the messages belong to. The next save writes only what the new game was given.
void ClearScenarioSideStores();

void LoadTurnMessages();
void SaveTurnMessages();
void LoadScenarioTriggers();
void SaveScenarioTriggers();

// Whether the scenario saver must write the .tmsg file: messages changed since they were last
// loaded or saved, or the scenario is being saved under another name than the one they were
// loaded or saved under (the copy must not lose its messages).
BOOL TurnMessagesNeedSaving();
BOOL AnyTurnMessage();

// Lines of the program-wide trigger list, which bounds the trigger index of map cells; -1
// (unknown: no index is cleared) while no list was read and only "None" is there.
int ScenarioTriggerLineCount();
