#pragma once
// Little-endian, bounds-checked reading and writing of binary records. A reader never reads
// past its end: the first short read records an error naming the file and the offset, and
// every later read yields zeros, so a record reader can read a whole section and test ok()
// once.
#include "platform/base/CString.h"

#include <cstdint>
#include <cstring>
#include <vector>

class CByteReader {
public:
    CByteReader(const uint8_t* data, size_t size, CString name = CString())
        : m_data(data), m_size(size), m_name(std::move(name)) {}
    explicit CByteReader(const std::vector<uint8_t>& bytes, CString name = CString())
        : CByteReader(bytes.data(), bytes.size(), std::move(name)) {}

    bool ok() const { return m_error.IsEmpty(); }
    const CString& Error() const { return m_error; }
    const CString& Name() const { return m_name; }
    size_t Offset() const { return m_pos; }
    size_t Size() const { return m_size; }
    size_t Remaining() const { return m_size - m_pos; }
    bool AtEnd() const { return m_pos >= m_size; }

    bool Seek(size_t offset);
    bool Skip(size_t n);
    // Records a failure found in the data (a count out of range, a bad tag) at the current
    // offset; the first failure is kept.
    void Fail(const char* why);

    uint8_t U8();
    int8_t I8() { return static_cast<int8_t>(U8()); }
    uint16_t U16();
    int16_t I16() { return static_cast<int16_t>(U16()); }
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32();
    bool Bytes(void* dst, size_t n);
    // A fixed character field of n bytes, kept as its exact bytes up to the first zero.
    CString FixedStr(size_t n);
    // A view of the next n bytes without consuming them; nullptr when fewer remain.
    const uint8_t* Peek(size_t n) const { return m_pos + n <= m_size && ok() ? m_data + m_pos : nullptr; }

private:
    bool Need(size_t n);

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    CString m_name;
    CString m_error;
};

class CByteWriter {
public:
    void U8(uint8_t v) { m_buf.push_back(v); }
    void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
    void U16(uint16_t v);
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void U32(uint32_t v);
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v);
    void Bytes(const void* src, size_t n);
    void Zeros(size_t n) { m_buf.insert(m_buf.end(), n, 0); }
    // n bytes: the text cut to n - 1 bytes, then zeros.
    void FixedStr(const char* s, size_t n);
    void PatchU32(size_t offset, uint32_t v);

    size_t Size() const { return m_buf.size(); }
    const std::vector<uint8_t>& Data() const { return m_buf; }
    std::vector<uint8_t>& Data() { return m_buf; }

private:
    std::vector<uint8_t> m_buf;
};
