/*
 * Decodes SHP frames one at a time from a block of bytes that is either read from a file or owned
 * by the caller. ReadFrameTable stores the frame offsets, ReadFrameHeader uses them to fill
 * m_frame and set m_pos, and DecodeFrame sizes the picture from m_frame and decodes from m_pos.
 * Decoded pixels arrive through the virtual PutPixel.
 */
#include "CPg2Shp.h"

#include "core/TextFormat.h"
#include "graphics/Pg2Palette.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"

#include <cstring>

CPg2Shp::CPg2Shp()
{
    m_bpp = 8;
    InitHeader(0);
    SetPaletteRgb(Pg2DefaultPalette);
}

void CPg2Shp::SetBufferLimit(int maxWidth, int maxHeight)
{
    m_maxFrameWidth = maxWidth;
    m_maxFrameHeight = maxHeight;
    // Depends on m_bpp, which the constructor sets to 8. AllocFrame compares this capacity with
    // the image size of each frame.
    m_capacity = maxHeight * static_cast<int>(DibRowBytes(maxWidth, m_bpp));
}

BOOL CPg2Shp::AllocFrame()
{
    // The header holds last indexes, not sizes: a lastColumn of 639 makes a picture 640 wide.
    if (m_frame.lastColumn < 1 || m_frame.lastColumn > 639 || m_frame.lastRow < 1 || m_frame.lastRow > 479)
        return FALSE;
    m_width = m_frame.lastColumn + 1;
    m_height = m_frame.lastRow + 1;
    // An attached buffer cannot grow, so a larger frame is cropped to its limits and PutPixel
    // drops what falls outside.
    if (!m_owns) {
        if (m_width > m_maxFrameWidth)
            m_width = m_maxFrameWidth;
        if (m_height > m_maxFrameHeight)
            m_height = m_maxFrameHeight;
    }
    UpdateHeader(TRUE);
    if (!m_owns && static_cast<int64_t>(m_capacity) < static_cast<int64_t>(m_imageSize))
        return FALSE;
    if (!AllocBuffer())
        return FALSE;
    // PutPixel never writes transparent pixels, so the background must be in place before
    // decoding.
    std::memset(m_buffer, kPg2TransparentIndex, m_imageSize);
    return TRUE;
}

void CPg2Shp::PutPixel(int* x, int row, int value)
{
    if (*x >= m_width || row >= m_height)
        return;
    if (value != kPg2TransparentIndex)
        SetPixel(*x, row, static_cast<BYTE>(value));
    ++*x;
}

int CPg2Shp::DecodeFrame()
{
    if (!AllocFrame())
        return 0;
    if (m_dataOffset > 0)
        m_pos = static_cast<size_t>(m_dataOffset);
    int32_t yStart = m_frame.yStart;
    // PutPixel tests only the right and bottom edges, so a negative start column has to be raised
    // to 0 before decoding.
    if (m_frame.xStart < 0)
        m_frame.xStart = 0;
    int64_t n = DecodeShpRows(m_data, m_size, m_pos, m_frame.xStart, yStart, m_frame.yEnd,
                              [this](int* x, int row, int value, bool) { PutPixel(x, row, value); });
    // Rebases the row range to start at 0, after decoding has used the original values.
    if (m_frame.yStart < 0) {
        m_frame.yEnd = ShpLastRowFromZero(m_frame.yStart, m_frame.yEnd);
        m_frame.yStart = 0;
    }
    return static_cast<int>(n);
}

BOOL CPg2Shp::OpenFile(const CString& path)
{
    CloseFile();
    if (!plat::ReadWholeFile(path, m_ownData)) {
        m_error.Format("Cannot open [%s]", path.GetString());
        return FALSE;
    }
    // Points into m_ownData, so that vector must stay unchanged until CloseFile.
    m_data = m_ownData.data();
    m_size = m_ownData.size();
    m_dataName = path;
    return TRUE;
}

void CPg2Shp::AttachData(const uint8_t* data, size_t size, const CString& name)
{
    CloseFile();
    m_data = data;
    m_size = data ? size : 0;
    m_dataName = name;
}

void CPg2Shp::CloseFile()
{
    m_ownData.clear();
    m_ownData.shrink_to_fit();
    m_data = nullptr;
    m_size = 0;
    m_pos = 0;
    m_base = 0;
    // m_frameCount keeps its old value, but ReadFrameHeader checks against this table and so
    // refuses every index from here on.
    m_frameOffsets.clear();
}

BOOL CPg2Shp::ReadFrameTable(size_t base)
{
    m_error.Empty();
    m_frameCount = 0;
    m_frameOffsets.clear();
    CByteReader in(m_data, m_size, m_dataName);
    in.Seek(base);
    in.Skip(4); // "1.10"
    const uint32_t count = in.U32();
    if (!in.ok()) {
        m_error = in.Error();
        return FALSE;
    }
    // Every frame needs its 8-byte table entry and a 24-byte header: a count the data cannot
    // hold is damage.
    if (static_cast<uint64_t>(count) * 8 > in.Remaining()) {
        // The product is taken in 64 bits: in 32 bits a count of 0x20000000 times 8 would wrap to
        // 0 and pass.
        in.Fail(FormatString("frame count %u does not fit the data", count));
        m_error = in.Error();
        return FALSE;
    }
    m_frameOffsets.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        m_frameOffsets[i] = in.U32();
        in.U32(); // palette offset
    }
    m_base = base;
    m_frameCount = static_cast<int32_t>(count);
    return TRUE;
}

BOOL CPg2Shp::ReadFrameHeader(int index)
{
    m_error.Empty();
    if (index < 0 || index >= static_cast<int>(m_frameOffsets.size())) {
        m_error.Format("[%s] has no frame %d", m_dataName.GetString(), index);
        return FALSE;
    }
    // Offsets count from the start of the SHP data, not of the block: base 100 and offset 24 put
    // the header at 124, and its 24 bytes leave m_pos at 148.
    const uint64_t at = static_cast<uint64_t>(m_base) + m_frameOffsets[static_cast<size_t>(index)];
    if (at + sizeof(SShpFrameHeader) > m_size) {
        m_error.Format("[%s] frame %d: offset %llu is outside the data (%zu bytes)", m_dataName.GetString(),
                       index, static_cast<unsigned long long>(at), m_size);
        return FALSE;
    }
    CByteReader in(m_data, m_size, m_dataName);
    in.Seek(static_cast<size_t>(at));
    ReadShpFrameHeader(in, m_frame);
    m_pos = in.Offset();
    m_currentFrame = index;
    return TRUE;
}
