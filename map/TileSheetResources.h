#pragma once
// The tile sheets built into the program (PNG bytes), by resource name: "IDB_TILEHEX1", the
// terrain tiles of 19 terrains in three ground conditions, and "IDB_TILELAYER1", the river,
// road, railway, port and coast pieces. They are drawn by resources/make_pictures.py.
#include <cstddef>

struct STileSheetBytes {
    const unsigned char* data = nullptr;
    size_t size = 0;
};

// Empty for an unknown name.
STileSheetBytes TileSheetResource(const char* name);
