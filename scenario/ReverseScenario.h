#pragma once
// Exchanging the roles of players 1 and 2 of the loaded scenario.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CGame;

// Swaps players 1 and 2 of game: the player records with what hangs off them (fronts and
// factions masks, leader tables, general records, the nations lists), the owners, supply marks
// and deploy marks of every cell, and the player byte of every unit. Units are renumbered.
void ReverseGamePlayers(CGame& game);

// The loaded scenario reversed: TRUE when done; FALSE (the user told) when no scenario is
// loaded, or the loaded game is a saved game.
BOOL ReverseScenario();

// The text of the confirmation after reversing the current game.
CString ReverseDoneText();
