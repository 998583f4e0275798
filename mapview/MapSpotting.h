#pragma once
// The spotting display of the map settings view: what every shown unit sees, and the
// neighbours of every owned hex, marked in the movement grid for the drawing.
class CMapViewData;

// Resets the movement grid and enters the game's deployed units (a unit that cuts sight stops
// it), then marks the hexes each unit the view shows sees, and every owned hex's six
// neighbours as seen by its owner's side. Units of hidden players, units the
// view's filter leaves out and, with the reinforcement turn filter, reinforcements of other
// turns see nothing.
void MarkSpottedHexes(const CMapViewData& v);
