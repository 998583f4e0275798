// A form with hidden rows scrolls without a Gtk-CRITICAL, both by the scroll bar and when a
// field below the fold takes the focus, and its controls stay where the sizer and the scroll
// position put them: a layout after the scroll, and a hidden row shown after it, land in place.
#include "platform/ui/ScrolledForm.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <string>
#include <vector>

namespace {

void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

void Keep(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer data)
{
    static_cast<std::vector<std::string>*>(data)->push_back(std::string(domain ? domain : "") + ": " + message);
}

TEST(ScrolledForm, HiddenRowsScrollWithoutACriticalAndEveryRowLandsInPlace)
{
    std::vector<std::string> logged;
    const guint handler = g_log_set_handler("Gtk", static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                                            Keep, &logged);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "form", wxPoint(40, 40), wxSize(300, 200));
    auto* form = new plat::CScrolledForm(frame, wxID_ANY, wxDefaultPosition, frame->GetClientSize());
    auto* rows = new wxBoxSizer(wxVERTICAL);
    std::vector<wxTextCtrl*> fields;
    for (int i = 0; i < 30; ++i) {
        fields.push_back(new wxTextCtrl(form, wxID_ANY, std::to_string(i), wxDefaultPosition, wxSize(150, 30)));
        rows->Add(fields.back(), 0, wxALL, 2);
    }
    form->SetSizer(rows);
    form->SetScrollRate(10, 10);
    fields[3]->Hide();
    fields[20]->Hide();
    form->FitInside();
    frame->Show();
    Pump();

    const int top = fields[0]->GetPosition().y;
    const int row = fields[2]->GetPosition().y - fields[1]->GetPosition().y;
    form->Scroll(0, 10); // 100 pixels down, as the scroll bar does
    Pump();
    EXPECT_EQ(fields[0]->GetPosition().y, top - 100);
    fields[29]->SetFocus(); // below the fold: the form scrolls to it
    Pump();
    const wxRect shown = fields[29]->GetRect();
    EXPECT_GE(shown.y, 0);
    EXPECT_LE(shown.GetBottom(), form->GetClientSize().y);

    // A layout at the current scroll position, and the hidden row shown, keep every row in order.
    fields[3]->Show();
    form->Layout();
    Pump();
    int x = 0;
    int y = 0;
    form->GetViewStart(&x, &y);
    EXPECT_EQ(fields[0]->GetPosition().y, top - y * 10);
    EXPECT_EQ(fields[3]->GetPosition().y, fields[2]->GetPosition().y + row);

    frame->Destroy();
    Pump();
    g_log_remove_handler("Gtk", handler);
    for (const std::string& m : logged)
        ADD_FAILURE() << m;
}

} // namespace
