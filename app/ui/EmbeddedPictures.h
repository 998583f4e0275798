#pragma once
// The pictures built into the program (PNG bytes), by resource id: the image-list
// strips 146, 256, 558, 364, 511, 512 and 365, and the interface pictures (173 ...);
// the bitmap buttons' pictures ("IDB_EQP_HQ", "IDB_FLAG", "IDB_GUI") by resource name.
#include "platform/base/WinTypes.h"

#include <cstddef>

struct SEmbeddedPicture {
    const unsigned char* data = nullptr;
    size_t size = 0;
};

// An empty picture for an unknown id.
SEmbeddedPicture EmbeddedPicture(UINT resourceId);
SEmbeddedPicture EmbeddedPictureNamed(const char* name);
