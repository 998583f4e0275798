/*
 * Carries byte blocks between the program and the wx desktop clipboard. Text is converted between
 * code page 1252 and Unicode, while other formats travel as plain bytes. A private format has to
 * be registered in this object before SetData or GetData accepts it, and the clipboard must be
 * open for both. A failed Empty or SetData leaves a system error code in m_lastError, which a
 * later success does not clear.
 */
#include "platform/clipboard/CWxClipboard.h"

#include "platform/base/CodePage.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace plat {
namespace {

// Error codes reported through LastError, the system's own values.
constexpr int kErrClipboardNotOpen = 1418;
constexpr int kErrInvalidFormat = 1420;

} // namespace

// The first new name gets 0xC000, the second 0xC001. Nothing removes entries, so the map's size
// gives a free id. A known name returns its earlier id, and an empty name returns 0.
UINT CWxClipboard::RegisterFormat(const CString& name)
{
    if (name.IsEmpty())
        return 0;
    for (const auto& [id, known] : m_names)
        if (known == name)
            return id;
    const UINT id = 0xC000 + static_cast<UINT>(m_names.size());
    m_names.emplace(id, name);
    return id;
}

bool CWxClipboard::Open()
{
    return wxTheClipboard->Open();
}

bool CWxClipboard::Empty()
{
    if (!wxTheClipboard->IsOpened()) {
        m_lastError = kErrClipboardNotOpen;
        return false;
    }
    wxTheClipboard->Clear();
    return true;
}

bool CWxClipboard::SetData(UINT format, const std::vector<uint8_t>& block)
{
    if (format == kClipboardText) {
        if (!wxTheClipboard->IsOpened()) {
            m_lastError = kErrClipboardNotOpen;
            return false;
        }
        // The size is passed along, so the block needs no terminator.
        const std::string utf8 =
            Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(block.data()), block.size()));
        if (!wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(utf8.data(), utf8.size())))) {
            m_lastError = kErrClipboardNotOpen;
            return false;
        }
        return true;
    }
    auto it = m_names.find(format);
    if (it == m_names.end()) {
        m_lastError = kErrInvalidFormat;
        return false;
    }
    if (!wxTheClipboard->IsOpened()) {
        m_lastError = kErrClipboardNotOpen;
        return false;
    }
    auto* data = new wxCustomDataObject(wxDataFormat(wxString::FromAscii(it->second.GetString())));
    data->SetData(block.size(), block.data());
    // The clipboard owns the object from here, whether it took it or not.
    if (!wxTheClipboard->SetData(data)) {
        m_lastError = kErrClipboardNotOpen;
        return false;
    }
    return true;
}

// The block is replaced only on success: each failing path returns before the assign, so the
// caller's old contents stay.
bool CWxClipboard::GetData(UINT format, std::vector<uint8_t>& block)
{
    if (format == kClipboardText) {
        if (!wxTheClipboard->IsOpened() || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
            return false;
        wxTextDataObject text;
        if (!wxTheClipboard->GetData(text))
            return false;
        const wxScopedCharBuffer utf8 = text.GetText().utf8_str();
        const std::string bytes = Utf8ToCp1252(std::string_view(utf8.data(), utf8.length()));
        block.assign(bytes.begin(), bytes.end());
        return true;
    }
    auto it = m_names.find(format);
    if (it == m_names.end() || !wxTheClipboard->IsOpened())
        return false;
    const wxDataFormat fmt(wxString::FromAscii(it->second.GetString()));
    if (!wxTheClipboard->IsSupported(fmt))
        return false;
    wxCustomDataObject data(fmt);
    if (!wxTheClipboard->GetData(data))
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data.GetData());
    block.assign(bytes, bytes + data.GetSize());
    return true;
}

void CWxClipboard::Close()
{
    if (wxTheClipboard->IsOpened())
        wxTheClipboard->Close();
}

void InstallWxClipboard()
{
    // SetClipboard is given a pointer, so the object is static to outlive this call. Calling again
    // installs the same object with its registered ids.
    static CWxClipboard clipboard;
    SetClipboard(&clipboard);
}

} // namespace plat
