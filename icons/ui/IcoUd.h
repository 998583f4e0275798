#pragma once
// The prepared icon of one unit: its equipment's icon in its facing as a bitmap of the screen,
// with a mask that makes the icon's background see-through, so that the map paints each unit
// with one masked copy instead of decoding its icon again. One per unit slot.
#include "platform/base/WinTypes.h"

#include <wx/bitmap.h>

class CDC;
class CUnit;

class IcoUd {
public:
    IcoUd() = default;
    virtual ~IcoUd() = default;
    IcoUd(const IcoUd&) = delete;
    IcoUd& operator=(const IcoUd&) = delete;

    // Decodes the unit's appearance icon for its facing; 0 without a unit, a valid appearance
    // code or its icon (the previous icon is kept then).
    int Build(CUnit* unit);
    // Centred in the 60 x 50 cell at (x, y); nothing when not built.
    void Draw(CDC* dc, int x, int y) const;
    void DeleteBitmaps();

    BOOL IsCreated() const { return m_created; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const wxBitmap& GetBitmap() const { return m_bitmap; }

private:
    BOOL m_created = FALSE;
    wxBitmap m_bitmap; // the colour bitmap; its mask stands for the monochrome mask bitmap
    int m_width = 0;
    int m_height = 0;
};

// Indexed by unit number; 0 is never used.
constexpr int kUnitIconSlots = 1601;
extern IcoUd theUnitIcons[kUnitIconSlots];

// Builds the icon of the unit's own number when the map settings view exists and shows icons.
void RefreshUnitIcon(CUnit* unit);
// Deletes the icons of units 1 .. unit count of the loaded game.
void DeleteUnitIcons();
// DeleteUnitIcons, then RefreshUnitIcon for every unit of the units in use (only while the map
// settings view exists and shows icons).
void RebuildUnitIcons();
// Every slot's bitmaps, before the toolkit shuts down.
void DeleteAllUnitIcons();

// Whether unit icons are wanted: the map settings view exists and does not show simple marks.
// The application installs it; without it no icon is built.
using UnitIconGateFn = BOOL (*)();
UnitIconGateFn InstallUnitIconGate(UnitIconGateFn fn);

// The frame's image lists that the unit drawing takes its marks from.
namespace plat {
class CImageList;
}
struct SUnitMarkLists {
    const plat::CImageList* experience = nullptr;  // bitmap 146: experience bars 0..5
    const plat::CImageList* marks = nullptr;       // bitmap 256: leader, transport, side marks, hangars
    const plat::CImageList* attachments = nullptr; // bitmap 558: one per attachment kind
    const plat::CImageList* strength[4] = {};      // bitmaps 364, 511, 512, 365: digits of players 1..4
};
void InstallUnitMarkLists(const SUnitMarkLists& lists);
const SUnitMarkLists& UnitMarkLists();

// Installs the unit icons where the lower libraries reach for them: the refresh of one unit and
// the rebuild after a game load.
void InstallUnitIcons();
