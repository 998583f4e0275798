#pragma once
// The two read-only aids of the scenario summary view: the list of the scenario's active
// features (one line per set switch of the rule words and the victory word) and the tool tips
// of the form's controls.
#include "platform/base/CString.h"

#include <vector>

struct SGameData;

// The feature lines of a game, in the list's order. In PG2 mode only the rule word A lines and
// the PG2 line: the extended rules do not apply.
std::vector<CString> ScenarioFeatureLines(const SGameData& g);

// The tool tip of a control of form 144; empty for a control without one. purchaseCap: rule
// word B's "Purchase Cap" switch at the moment the tip is asked for.
CString ScenViewToolTip(int id, int purchaseCap);
