/*
 * Shows a batch's progress in a modal wxProgressDialog that lives from Begin to End; outside that
 * span the pointer is null and Step just lets the work go on.
 */
#include "app/ui/BatchProgressWindow.h"

#include "core/AppServices.h"
#include "core/TextFormat.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/progdlg.h>

#include <algorithm>

CBatchProgressWindow::CBatchProgressWindow() = default;
CBatchProgressWindow::~CBatchProgressWindow() = default;

void CBatchProgressWindow::Begin(const CString& title, int steps)
{
    // At least 1, so that Step's cap of m_steps - 1 cannot fall below 0 for a batch without steps.
    m_steps = std::max(steps, 1);
    m_title = title;
    m_dialog = std::make_unique<wxProgressDialog>(plat::ToWx(AppTitle()), plat::ToWx(title), m_steps,
                                                  wxTheApp ? wxTheApp->GetTopWindow() : nullptr,
                                                  wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE |
                                                      wxPD_ELAPSED_TIME);
}

bool CBatchProgressWindow::Step(int done, const CString& text)
{
    if (!m_dialog)
        return true;
    // "Flagging ... 3 of 40: alpha.xscn"; the bar never reaches its end before the last file is
    // read (at the end the window would hide itself).
    const CString line = FormatStr("%s\n%d of %d: %s", m_title.GetString(), done + 1, m_steps, text.GetString());
    // Update returns false once Cancel is pressed, which tells the caller to stop. With 40 steps,
    // done 39 and done 40 both give position 39.
    return m_dialog->Update(std::min(done, m_steps - 1), plat::ToWx(line));
}

void CBatchProgressWindow::End()
{
    m_dialog.reset();
}

CBatchProgressWindow& TheBatchProgressWindow()
{
    static CBatchProgressWindow window;
    return window;
}

void InstallBatchProgressWindow()
{
    InstallBatchProgress(&TheBatchProgressWindow());
}
