#include "ByteIO.h"

bool CByteReader::Need(size_t n)
{
    if (!ok())
        return false;
    if (n > m_size - m_pos) {
        m_error.Format("[%s] ends early: %zu bytes needed at offset %zu, %zu left", m_name.GetString(), n,
                       m_pos, m_size - m_pos);
        return false;
    }
    return true;
}

void CByteReader::Fail(const char* why)
{
    if (ok())
        m_error.Format("[%s] %s at offset %zu", m_name.GetString(), why, m_pos);
}

bool CByteReader::Seek(size_t offset)
{
    if (!ok())
        return false;
    if (offset > m_size) {
        m_error.Format("[%s] offset %zu is past the end (%zu bytes)", m_name.GetString(), offset, m_size);
        return false;
    }
    m_pos = offset;
    return true;
}

bool CByteReader::Skip(size_t n)
{
    if (!Need(n))
        return false;
    m_pos += n;
    return true;
}

uint8_t CByteReader::U8()
{
    if (!Need(1))
        return 0;
    return m_data[m_pos++];
}

uint16_t CByteReader::U16()
{
    if (!Need(2))
        return 0;
    uint16_t v = static_cast<uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
    m_pos += 2;
    return v;
}

uint32_t CByteReader::U32()
{
    if (!Need(4))
        return 0;
    uint32_t v = static_cast<uint32_t>(m_data[m_pos]) | (static_cast<uint32_t>(m_data[m_pos + 1]) << 8) |
                 (static_cast<uint32_t>(m_data[m_pos + 2]) << 16) | (static_cast<uint32_t>(m_data[m_pos + 3]) << 24);
    m_pos += 4;
    return v;
}

float CByteReader::F32()
{
    uint32_t u = U32();
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

bool CByteReader::Bytes(void* dst, size_t n)
{
    if (!Need(n)) {
        std::memset(dst, 0, n);
        return false;
    }
    std::memcpy(dst, m_data + m_pos, n);
    m_pos += n;
    return true;
}

CString CByteReader::FixedStr(size_t n)
{
    if (!Need(n))
        return CString();
    const char* p = reinterpret_cast<const char*>(m_data + m_pos);
    size_t len = 0;
    while (len < n && p[len])
        ++len;
    m_pos += n;
    return CString(p, static_cast<int>(len));
}

void CByteWriter::U16(uint16_t v)
{
    m_buf.push_back(static_cast<uint8_t>(v));
    m_buf.push_back(static_cast<uint8_t>(v >> 8));
}

void CByteWriter::U32(uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        m_buf.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void CByteWriter::F32(float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    U32(u);
}

void CByteWriter::Bytes(const void* src, size_t n)
{
    const auto* p = static_cast<const uint8_t*>(src);
    m_buf.insert(m_buf.end(), p, p + n);
}

void CByteWriter::FixedStr(const char* s, size_t n)
{
    if (n == 0)
        return;
    size_t len = s ? std::strlen(s) : 0;
    if (len > n - 1)
        len = n - 1;
    Bytes(s, len);
    Zeros(n - len);
}

void CByteWriter::PatchU32(size_t offset, uint32_t v)
{
    for (int i = 0; i < 4 && offset + static_cast<size_t>(i) < m_buf.size(); ++i)
        m_buf[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
