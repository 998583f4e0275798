#pragma once
// The campaign view's tooltip texts, by control id.
#include <utility>
#include <vector>

// The tip of a control of the campaign view, null for a control without one.
const char* CampViewToolTip(int id);
// Every control id that has a tip.
std::vector<int> CampViewToolTipIds();
