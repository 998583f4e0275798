#pragma once
// The desktop clipboard behind plat::IClipboard: each private format is a custom wx data
// format named like the format ("TClip_Ud"), so two running copies of the program exchange
// blocks through it. Needs a running wx application.
#include "platform/base/Clipboard.h"

#include <map>

namespace plat {

class CWxClipboard final : public IClipboard {
public:
    UINT RegisterFormat(const CString& name) override;
    bool Open() override;
    bool Empty() override;
    bool SetData(UINT format, const std::vector<uint8_t>& block) override;
    bool GetData(UINT format, std::vector<uint8_t>& block) override;
    void Close() override;
    int LastError() const override { return m_lastError; }

private:
    std::map<UINT, CString> m_names;
    int m_lastError = 0;
};

// Installs one desktop clipboard for the rest of the run (the application calls it at start-up).
void InstallWxClipboard();

} // namespace plat
