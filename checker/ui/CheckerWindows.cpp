#include "checker/ui/CheckerWindows.h"

#include "app/FrameServices.h"
#include "app/ui/CProgressBar.h"
#include "checker/CRepoClient.h"
#include "checker/CheckerCommands.h"
#include "checker/CheckerStatus.h"
#include "checker/ui/CCheckerView.h"
#include "checker/ui/DlgFixMap.h"
#include "core/AppServices.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/progdlg.h>

#include <memory>

namespace {

class CStatusBarProgress final : public ICheckerBar {
public:
    CStatusBarProgress(const char* text, int size, int max) : m_bar(text, size, max, TRUE, 0) {}
    void StepText(const CString& text) override { m_bar.StepText(text); }
    void SetText(const CString& text) override { m_bar.SetText(text); }
    void OffsetPos(int delta) override { m_bar.OffsetPos(delta); }

private:
    CProgressBar m_bar;
};

std::unique_ptr<ICheckerBar> MakeStatusBar(const char* text, int size, int max)
{
    return std::make_unique<CStatusBarProgress>(text, size, max);
}

// A download's progress in a small window with Cancel; the transfer stops when it is pressed.
class CDownloadProgress final : public IRepoProgress {
public:
    void Begin(const CString& text) override
    {
        m_text = plat::ToWx(text);
        m_dialog = std::make_unique<wxProgressDialog>(plat::ToWx(AppTitle()), m_text, 100,
                                                      wxTheApp ? wxTheApp->GetTopWindow() : nullptr,
                                                      wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    }
    void SetText(const CString& text) override
    {
        m_text = plat::ToWx(text);
        if (m_dialog)
            m_dialog->Update(0, m_text);
    }
    bool Step(int64_t done, int64_t total) override
    {
        if (!m_dialog)
            return true;
        if (total > 0)
            return m_dialog->Update(static_cast<int>(done * 99 / total), m_text);
        return m_dialog->Pulse(m_text);
    }
    void End() override { m_dialog.reset(); }

private:
    std::unique_ptr<wxProgressDialog> m_dialog;
    wxString m_text;
};

} // namespace

void InstallFileChecker()
{
    static CDownloadProgress progress;
    InstallRepoClient();
    InstallCheckerCommands();
    InstallCheckerBar(MakeStatusBar);
    InstallRepoProgress(&progress);
    InstallCheckerView();
    FrameServices().fixMapSizes = [] {
        DlgFixMap dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        dlg.DoModal();
    };
}
