/*
 * Keeps clipboard blocks in maps inside the process and holds the pointer that decides which
 * clipboard callers get. While none is installed, Clipboard() returns the in-process one. Blocks
 * can be changed or read only between Open and Close; Close just drops the flag, so the data is
 * there for the next Open.
 */
#include "platform/base/Clipboard.h"
#include <utility>

namespace plat {
namespace {

// The error code a closed clipboard reports (the system's "clipboard not open").
constexpr int kErrClipboardNotOpen = 1418;

CMemClipboard g_memClipboard;
IClipboard* g_clipboard = nullptr;

} // namespace

UINT CMemClipboard::RegisterFormat(const CString& name)
{
    if (name.IsEmpty())
        return 0;
    auto it = m_formats.find(name);
    if (it != m_formats.end())
        return it->second;
    // Ids count up with the names registered: the first gets 0xC000, the second 0xC001.
    const UINT id = 0xC000 + static_cast<UINT>(m_formats.size());
    m_formats.emplace(name, id);
    return id;
}

bool CMemClipboard::Open()
{
    if (m_open)
        return false;
    m_open = true;
    return true;
}

bool CMemClipboard::Empty()
{
    if (!m_open) {
        m_lastError = kErrClipboardNotOpen;
        return false;
    }
    m_blocks.clear();
    return true;
}

bool CMemClipboard::SetData(UINT format, const std::vector<uint8_t>& block)
{
    // Format 0 is what RegisterFormat returns on failure; it is refused with the same error code
    // as a closed clipboard.
    if (!m_open || format == 0) {
        m_lastError = kErrClipboardNotOpen;
        return false;
    }
    m_blocks[format] = block;
    return true;
}

bool CMemClipboard::GetData(UINT format, std::vector<uint8_t>& block)
{
    auto it = m_open ? m_blocks.find(format) : m_blocks.end();
    if (it == m_blocks.end())
        return false;
    block = it->second;
    return true;
}

void CMemClipboard::Close()
{
    m_open = false;
}

IClipboard* SetClipboard(IClipboard* clipboard)
{
    return std::exchange(g_clipboard, clipboard);
}

IClipboard& Clipboard()
{
    return g_clipboard ? *g_clipboard : g_memClipboard;
}

} // namespace plat
