#pragma once
// Reader of Panzer General 2 SHP sprites: decodes one frame at a time into an 8-bit picture
// with the game palette. The flag sets and the icon library derive from it and attach their
// own static buffers (SetBufferLimit), so hundreds of frames decode without allocation.
//
// SHP file (little-endian):
//   0   4      "1.10"
//   4   u32    frame count n
//   8   8 x n  per frame: u32 frame offset (from the start of the SHP data), u32 palette
//              offset (written 0, never read)
//   frame offset: the 24-byte frame header (ShpCodec.h), then the coded rows
//
// Calling order: OpenFile (or AttachData), ReadFrameTable, then per frame ReadFrameHeader and
// DecodeFrame.
#include "graphics/CBmpDib.h"
#include "graphics/ShpCodec.h"

#include <cstdint>
#include <vector>

class CPg2Shp : public CBmpDib {
public:
    CPg2Shp();
    ~CPg2Shp() override = default;

    // Frames are 2..640 pixels wide and 2..480 high; an attached buffer limits them further.
    virtual BOOL AllocFrame();
    // Stores one decoded pixel at (*x, row) and advances *x; the transparent index only
    // advances; pixels outside the frame are dropped without advancing.
    virtual void PutPixel(int* x, int row, int value);

    void SetBufferLimit(int maxWidth, int maxHeight);
    // Decodes the frame whose header is loaded; the number of pixels produced (transparent
    // ones included), 0 when AllocFrame refuses.
    int DecodeFrame();

    // The sprite data: a whole file read into the object, or bytes that stay the caller's.
    BOOL OpenFile(const CString& path);
    void AttachData(const uint8_t* data, size_t size, const CString& name);
    void CloseFile();
    // Reads the frame count and table of the SHP data starting at base (the eye-catcher's
    // position). FALSE when the table does not fit the data.
    BOOL ReadFrameTable(size_t base = 0);
    // Reads the header of frame index; FALSE when the frame's offset or header lies outside
    // the data. Decoding then starts right after the header.
    BOOL ReadFrameHeader(int index);
    const CString& GetError() const { return m_error; }

    int32_t m_frameCount = 0;
    SShpFrameHeader m_frame;
    int32_t m_currentFrame = 0;
    int32_t m_dataOffset = 0; // when above 0, decoding first moves to this position of the data
    int32_t m_maxFrameWidth = 0;
    int32_t m_maxFrameHeight = 0;

protected:
    std::vector<uint8_t> m_ownData;
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    size_t m_base = 0;
    std::vector<uint32_t> m_frameOffsets;
    CString m_dataName;
    CString m_error;
};
