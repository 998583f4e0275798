#pragma once
// Precompiled for every GUI library.
#include <wx/wx.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
