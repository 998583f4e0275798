// The scenario and campaign pickers on the desktop's own file chooser.
#include "app/FileSelect.h"
#include "app/ui/PreviewPicker.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>

#include <string>

namespace {

// Looks at the chooser as it is about to be shown, then answers it with Cancel.
class ChooserLook : public wxModalDialogHook {
public:
    std::string acceptLabel;
    int shown = 0;

    // wx calls this for each modal dialog about to open while the hook is registered. wxID_NONE
    // lets a dialog other than a file chooser open as usual; any other value becomes the dialog's
    // answer and it is never shown.
    int Enter(wxDialog* dialog) override
    {
        if (!dynamic_cast<wxFileDialog*>(dialog))
            return wxID_NONE;
        ++shown;
        auto* widget = static_cast<GtkWidget*>(dialog->GetHandle());
        // The button can be looked up only when the native widget is a GtkDialog. Otherwise
        // acceptLabel stays empty and the comparison in the test fails.
        if (widget && GTK_IS_DIALOG(widget))
            if (GtkWidget* b = gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), GTK_RESPONSE_ACCEPT))
                if (GTK_IS_BUTTON(b) && gtk_button_get_label(GTK_BUTTON(b))) {
                    acceptLabel = gtk_button_get_label(GTK_BUTTON(b));
                    // GTK marks the mnemonic letter with an underscore, so "_Select" is kept as
                    // "Select".
                    std::erase(acceptLabel, '_');
                }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

TEST(PreviewPicker, AcceptButtonSaysSelectForScenariosAndCampaigns)
{
    for (const int kind : {0, 1}) {
        // A new hook for each kind starts with no label and a count of 0, so the second pass can't
        // succeed on what the first one read.
        ChooserLook look;
        look.Register();
        SPreviewPick pick;
        pick.previewKind = kind;
        pick.path = "/tmp/*.xscn";
        pick.title = kind ? "Select Campaign file" : "Select Scenario file";
        pick.filter = "Halv scenario Files (*.XScn)|*.xscn|All Files (*.*)|*.*|";
        pick.defExt = kind ? ".xcam" : ".xscn";
        EXPECT_EQ(RunPreviewPicker(pick), CString()) << "Cancel picks nothing";
        look.Unregister();
        EXPECT_EQ(look.shown, 1);
        EXPECT_EQ(look.acceptLabel, "Select") << "kind " << kind;
    }
}

} // namespace
