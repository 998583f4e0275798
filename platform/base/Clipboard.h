#pragma once
// The system clipboard as the program uses it: private formats registered by name, one block of
// bytes per format, opened and closed around each command. The program installs the desktop
// clipboard (platform/clipboard) at start-up; until then, and in tests, a clipboard inside the
// process stands in, which behaves the same for one running program.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <map>
#include <vector>

namespace plat {

// The plain-text format (the system's own id): its block is windows-1252 text without a
// terminating zero. It needs no registering.
constexpr UINT kClipboardText = 1;

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // The id of a private format; the same name gives the same id for the whole run. 0 when the
    // format cannot be registered.
    virtual UINT RegisterFormat(const CString& name) = 0;
    virtual bool Open() = 0;
    virtual bool Empty() = 0;
    // Puts a copy of the block on the clipboard under a format (kClipboardText included); false
    // on failure (LastError).
    virtual bool SetData(UINT format, const std::vector<uint8_t>& block) = 0;
    // The block held under a format; false when there is none.
    virtual bool GetData(UINT format, std::vector<uint8_t>& block) = 0;
    virtual void Close() = 0;
    // The error code of the last failed call, 0 when none.
    virtual int LastError() const = 0;
};

// A clipboard held in the process: formats get ids from 0xC000 up, like the system's private
// formats. Open fails while it is already open.
class CMemClipboard : public IClipboard {
public:
    UINT RegisterFormat(const CString& name) override;
    bool Open() override;
    bool Empty() override;
    bool SetData(UINT format, const std::vector<uint8_t>& block) override;
    bool GetData(UINT format, std::vector<uint8_t>& block) override;
    void Close() override;
    int LastError() const override { return m_lastError; }

    bool IsOpen() const { return m_open; }

protected:
    std::map<CString, UINT> m_formats;
    std::map<UINT, std::vector<uint8_t>> m_blocks;
    bool m_open = false;
    int m_lastError = 0;
};

// Installs a clipboard (nullptr restores the one in the process); returns the previous one.
IClipboard* SetClipboard(IClipboard* clipboard);
IClipboard& Clipboard();

} // namespace plat
