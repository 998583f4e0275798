#pragma once
// Little-endian, bounds-checked reading and writing of binary records. A reader never reads
// past its end: the first short read records an error naming the file and the offset, and
// every later read yields zeros, so a record reader can read a whole section and test ok()
// once.
//
// The small reads and writes are inline: one bounds test per call, and a record reader that
// takes its whole record with Take() tests the bounds once for the record and then decodes
// the bytes with LoadLE16/LoadLE32, the one place that knows the byte order.
#include "platform/base/CString.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

// The file's byte order (little-endian) from and to a host value, wherever the bytes sit.
inline uint16_t LoadLE16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    if constexpr (std::endian::native == std::endian::big)
        v = static_cast<uint16_t>((v >> 8) | (v << 8));
    return v;
}
inline uint32_t LoadLE32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big)
        v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    return v;
}
inline void StoreLE16(uint8_t* p, uint16_t v)
{
    if constexpr (std::endian::native == std::endian::big)
        v = static_cast<uint16_t>((v >> 8) | (v << 8));
    std::memcpy(p, &v, 2);
}
inline void StoreLE32(uint8_t* p, uint32_t v)
{
    if constexpr (std::endian::native == std::endian::big)
        v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    std::memcpy(p, &v, 4);
}

class CByteReader {
public:
    CByteReader(const uint8_t* data, size_t size, CString name = CString())
        : m_data(data), m_size(size), m_name(std::move(name))
    {
    }
    explicit CByteReader(const std::vector<uint8_t>& bytes, CString name = CString())
        : CByteReader(bytes.data(), bytes.size(), std::move(name))
    {
    }

    bool ok() const { return m_ok; }
    const CString& Error() const { return m_error; }
    const CString& Name() const { return m_name; }
    size_t Offset() const { return m_pos; }
    size_t Size() const { return m_size; }
    size_t Remaining() const { return m_size - m_pos; }
    bool AtEnd() const { return m_pos >= m_size; }

    bool Seek(size_t offset);
    bool Skip(size_t n) { return Take(n) != nullptr; }
    // Records a failure found in the data (a count out of range, a bad tag) at the current
    // offset; the first failure is kept.
    void Fail(const char* why);

    // The next n bytes, consumed: the one bounds test of a whole record or block. nullptr,
    // with the early end recorded, when fewer remain or the reader has failed before.
    const uint8_t* Take(size_t n)
    {
        if (m_ok && n <= m_size - m_pos) [[likely]] {
            const uint8_t* p = m_data + m_pos;
            m_pos += n;
            return p;
        }
        ShortRead(n);
        return nullptr;
    }

    uint8_t U8()
    {
        const uint8_t* p = Take(1);
        return p ? *p : 0;
    }
    int8_t I8() { return static_cast<int8_t>(U8()); }
    uint16_t U16()
    {
        const uint8_t* p = Take(2);
        return p ? LoadLE16(p) : 0;
    }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    uint32_t U32()
    {
        const uint8_t* p = Take(4);
        return p ? LoadLE32(p) : 0;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32()
    {
        const uint32_t u = U32();
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    bool Bytes(void* dst, size_t n)
    {
        const uint8_t* p = Take(n);
        if (!p) {
            if (n)
                std::memset(dst, 0, n);
            return false;
        }
        if (n)
            std::memcpy(dst, p, n);
        return true;
    }
    // A fixed character field of n bytes, kept as its exact bytes up to the first zero.
    CString FixedStr(size_t n);
    // A view of the next n bytes without consuming them; nullptr when fewer remain.
    const uint8_t* Peek(size_t n) const { return m_ok && n <= m_size - m_pos ? m_data + m_pos : nullptr; }

private:
    // Records the early end of a read of n bytes (unless an earlier failure stands).
    void ShortRead(size_t n);

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
    CString m_name;
    CString m_error;
};

// The fields of a block a reader took whole (CByteReader::Take), read with the same calls as
// from the reader. The bounds are still tested on every call, against the block's end held
// in a register, so a block reader that reads more than its block gets zeros and !ok().
class CByteBlock {
public:
    CByteBlock(const uint8_t* data, size_t size) : m_p(data), m_end(data + size) {}

    bool ok() const { return m_ok; }
    const uint8_t* Take(size_t n)
    {
        if (n <= static_cast<size_t>(m_end - m_p)) [[likely]] {
            const uint8_t* p = m_p;
            m_p += n;
            return p;
        }
        m_ok = false;
        m_p = m_end;
        return nullptr;
    }
    bool Skip(size_t n) { return Take(n) != nullptr; }
    uint8_t U8()
    {
        const uint8_t* p = Take(1);
        return p ? *p : 0;
    }
    uint16_t U16()
    {
        const uint8_t* p = Take(2);
        return p ? LoadLE16(p) : 0;
    }
    uint32_t U32()
    {
        const uint8_t* p = Take(4);
        return p ? LoadLE32(p) : 0;
    }
    bool Bytes(void* dst, size_t n)
    {
        const uint8_t* p = Take(n);
        if (!p) {
            if (n)
                std::memset(dst, 0, n);
            return false;
        }
        if (n)
            std::memcpy(dst, p, n);
        return true;
    }

private:
    const uint8_t* m_p;
    const uint8_t* m_end;
    bool m_ok = true;
};

class CByteWriter {
public:
    // Room for n bytes more, so that a writer that knows its size grows its buffer once.
    void Reserve(size_t n) { m_buf.reserve(m_buf.size() + n); }
    // n bytes appended (zero) for the caller to fill: a fixed-size record is laid out in place.
    // The pointer is valid until the next write.
    uint8_t* Append(size_t n)
    {
        const size_t at = m_buf.size();
        m_buf.resize(at + n);
        return m_buf.data() + at;
    }

    // Drops the bytes past size (a block appended at its largest, then cut to what was used).
    void Truncate(size_t size)
    {
        if (size < m_buf.size())
            m_buf.resize(size);
    }

    void U8(uint8_t v) { m_buf.push_back(v); }
    void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
    void U16(uint16_t v) { StoreLE16(Append(2), v); }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void U32(uint32_t v) { StoreLE32(Append(4), v); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v)
    {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        U32(u);
    }
    void Bytes(const void* src, size_t n)
    {
        const auto* p = static_cast<const uint8_t*>(src);
        m_buf.insert(m_buf.end(), p, p + n);
    }
    void Zeros(size_t n) { m_buf.resize(m_buf.size() + n); }
    // n bytes: the text cut to n - 1 bytes, then zeros.
    void FixedStr(const char* s, size_t n);
    // A value put over bytes already written (a count known only after its items).
    void PatchU16(size_t offset, uint16_t v)
    {
        if (offset + 2 <= m_buf.size())
            StoreLE16(m_buf.data() + offset, v);
    }
    void PatchU32(size_t offset, uint32_t v);

    size_t Size() const { return m_buf.size(); }
    const std::vector<uint8_t>& Data() const { return m_buf; }
    std::vector<uint8_t>& Data() { return m_buf; }

private:
    std::vector<uint8_t> m_buf;
};
