#pragma once
// The overlay picture of a map: a platform image with the colour that is drawn transparent
// (the colour of its top-left pixel once loaded) and a loaded flag.
#include "platform/image/CImage.h"

class FileIMG : public CImage {
public:
    FileIMG() = default;
    ~FileIMG() override = default;

    COLORREF m_TransparentColor = CLR_INVALID;
    int m_Loaded = 0;
};
