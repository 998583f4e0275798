#pragma once
// A device-independent bitmap: the pixel buffer of CBmp with a Windows info header, a
// 256-entry palette right after it (the two form the BITMAPINFO that drawing takes) and
// reading and writing of uncompressed .bmp files.
#include "graphics/CBmp.h"
#include "platform/base/ByteIO.h"
#include "platform/base/CString.h"
#include "platform/base/Dib.h"

#include <cstdint>
#include <vector>

class CBmpDib : public CBmp {
public:
    CBmpDib();
    ~CBmpDib() override = default;

    // Reads a .bmp file (".bmp" is added to a path without extension). Errors are shown in a
    // box and give FALSE.
    virtual BOOL Load(CString path);
    // Writes the picture as a .bmp file; with bottomUp a top-down picture is written bottom-up
    // (it stays top-down in memory).
    [[nodiscard]] virtual BOOL Save(CString path, BOOL bottomUp);

    void InitHeader(int bpp);
    void UpdateHeader(BOOL recompute);
    void SetFormat(int width, int height, int bpp, int topDown);
    void SetPaletteRgb(const BYTE* rgb768);
    // bytes of palette (at most the 1024 of the table; any surplus is skipped).
    void ReadPalette(int bytes, CByteReader& in);
    void WritePalette(CByteWriter& out) const;
    void AttachBuffer(void* p) { SetBuffer(p, FALSE); }
    // A bitmap of the program's resources by that name, else the .bmp file of that name.
    BOOL LoadResourceOrFile(const char* name);

    const BITMAPINFOHEADER* GetInfo() const { return &m_bmi.bmiHeader; }
    BITMAPINFOHEADER& Header() { return m_bmi.bmiHeader; }
    const RGBQUAD* GetPalette() const { return m_bmi.bmiColors; }
    RGBQUAD* Palette() { return m_bmi.bmiColors; }
    int GetColorCount() const { return m_colorCount; }
    const CString& GetFileName() const { return m_fileName; }
    void SetFileName(const CString& name) { m_fileName = name; }
    int GetCapacity() const { return m_capacity; }

    // The program's bitmap resources: the application installs a finder that returns the
    // bytes of a .bmp file for a resource name; without one, no name is a resource.
    using ResourceFinder = bool (*)(const char* name, std::vector<uint8_t>& bmpFile);
    static ResourceFinder InstallResourceFinder(ResourceFinder finder);

protected:
    CString m_fileName;
    BITMAPINFO256 m_bmi{};
    int m_colorCount = 0;
    int m_capacity = 0;
};
