// The shared controls and pickers on real windows: the folder picker and its history, the map
// and picture pickers' preview, the list controls with in-place editing, the drawn buttons,
// labels and interface pictures. Boxes go to the scripted host.
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/FolderSelect.h"
#include "app/MapFileSelect.h"
#include "app/ViewKinds.h"
#include "app/ui/CButtonEx.h"
#include "app/ui/CLabel.h"
#include "app/ui/CListCtrlEx2.h"
#include "app/ui/CResEx.h"
#include "app/ui/CXFolderDialog.h"
#include "app/ui/DlgOpenPreview.h"
#include "app/ui/PreviewPicker.h"
#include "app/ui/SharedPickers.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "map/CGameMap.h"
#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"
#include "platform/image/CImage.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/WxText.h"
#include "platform/ui/WxUiHost.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/FrameFixture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/settings.h>
#include <wx/checkbox.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/statbmp.h>
#include <wx/tooltip.h>

#include <functional>
#include <memory>

namespace {

// Lets gtest compare and print the text, and lets the expected values be joined with + from
// several parts.
std::string S(const CString& s)
{
    return std::string(s.GetString());
}

using tktest::Pump;

// A picture of one colour.
void WritePng(const CString& path, int w, int h, BYTE r, BYTE g, BYTE b)
{
    CImage img;
    ASSERT_TRUE(img.Create(w, h, 24));
    auto* bits = static_cast<uint8_t*>(img.GetBits());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stepped by the pitch and not by w * 3, since a row may be longer than its
            // pixels. A pixel is three bytes in the order blue, green, red.
            uint8_t* p = bits + y * img.GetPitch() + x * 3;
            p[0] = b, p[1] = g, p[2] = r;
        }
    ASSERT_TRUE(img.Save(path));
}

// Runs action on the first top-level window of type T once a modal loop shows it.
template <class T> void WhenShown(std::function<void(T*)> action, int tries = 200)
{
    // The search is only queued here, so this can be called before the modal call that blocks; the
    // modal loop then runs it. If no such window is shown yet, it queues itself again, which makes
    // at most 201 looks with the default of 200 tries. The action is captured by value because the
    // caller's copy may be gone by then.
    wxTheApp->CallAfter([action, tries] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* t = dynamic_cast<T*>(w); t && t->IsShown()) {
                action(t);
                return;
            }
        if (tries > 0)
            WhenShown<T>(action, tries - 1);
    });
}

// Gives each test a temporary folder, a profile store inside it, a scripted host that records
// message boxes and opened links, and a shown frame to put controls and dialogs on. Tests that
// install pickers have to take them out again themselves, as TearDown doesn't.
class SharedControlsGui : public testing::Test {
protected:
    void SetUp() override
    {
        // The folder history is kept in the profile store, so each test begins with an empty one
        // and the user's own isn't touched.
        plat::SetProfileStorePath((tmp / "store.ini").GetString());
        // theSettings is global and may hold bits from an earlier test. With 0 the folder history
        // is on and custom pictures are off.
        theSettings.Options2 = 0;
        frame = new wxFrame(nullptr, wxID_ANY, "controls", wxDefaultPosition, wxSize(600, 400));
        frame->Show();
    }
    void TearDown() override
    {
        frame->Destroy();
        // Destroy() only schedules the deletion of a top-level window. Pumping events here lets it
        // go before the next test starts, and before the store path is reset.
        Pump();
        plat::SetProfileStorePath(nullptr);
    }
    // Creates the folder with any missing parents and returns its full path. It ends in a
    // separator only if rel does, so callers add "/" where they need one.
    CString Folder(const char* rel)
    {
        CString p = tmp / rel;
        plat::CreateFolderTree(p);
        return p;
    }
    tktest::TempDir tmp;
    tktest::ScriptedUiHost ui;
    wxFrame* frame = nullptr;
};

TEST_F(SharedControlsGui, FolderPickerRefusesThenConfirmsAndKeepsTheHistory)
{
    const CString start = Folder("games");
    Folder("games/Beta");
    Folder("games/alpha");
    plat::ProfileWriteString("FolderHistory", "Folder0000", "/old/one/");
    // An empty title makes the dialog use its default, "Select Folder".
    auto* dlg = new CXFolderDialog(start, "", 0, frame);
    ASSERT_TRUE(dlg->CreateModeless(frame));
    EXPECT_EQ(dlg->GetTitle(), "Select Folder");
    // The start folder, not the history's first entry, stands in the folder box.
    EXPECT_EQ(S(dlg->FolderBox()->GetEditText()), S(start) + "/");
    ASSERT_EQ(dlg->FolderBox()->GetCount(), 1u);
    EXPECT_EQ(dlg->FolderBox()->GetString(0), "/old/one/");
    auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(CXFolderDialog::IDC_FOLDER_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 2u);
    // "alpha" comes before "Beta", so the list is sorted without regard to case; by byte value the
    // capital B would come first.
    EXPECT_EQ(list->GetString(0), "alpha");

    // An empty box and a missing folder are each refused with one message, and the dialog stays
    // open. The recorded boxes add up, hence the sizes 1 and then 2.
    dlg->FolderBox()->SetEditText("");
    dlg->OnOK();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(S(ui.boxes[0].text), "Please select a folder.");
    const CString missing = tmp / "games/nowhere";
    dlg->FolderBox()->SetEditText(missing);
    dlg->OnOK();
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(S(ui.boxes[1].text), "The folder '" + S(missing) + "' isn't accessible.");
    EXPECT_TRUE(dlg->IsShown());

    dlg->HighlightFolder("Beta");
    EXPECT_EQ(S(dlg->FolderBox()->GetEditText()), S(start) + "/Beta");
    dlg->OnOK();
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_EQ(S(dlg->GetPath()), S(start) + "/Beta");
    // The confirmed folder moves to the front of the history and the older entry shifts to
    // Folder0001. The history stores it with a trailing separator, while GetPath() returns it
    // without one.
    EXPECT_EQ(S(plat::ProfileGetString("FolderHistory", "Folder0000", "")), S(start) + "/Beta/");
    EXPECT_EQ(S(plat::ProfileGetString("FolderHistory", "Folder0001", "")), "/old/one/");
    dlg->Destroy();
}

// A folder typed into the folder box after another was highlighted in the list is the one the
// user confirms: OK takes what the box shows, with the history on or off.
TEST_F(SharedControlsGui, FolderPickerTakesTheFolderTypedAfterAHighlight)
{
    const CString start = Folder("games");
    Folder("games/Beta");
    const CString typed = Folder("elsewhere/maps");
    // Setting kOpt2UseHistory turns the history off, so the pass with 0 is the one that runs with
    // it on.
    for (const DWORD options2 : {DWORD(0), DWORD(kOpt2UseHistory)}) {
        theSettings.Options2 = options2;
        auto* dlg = new CXFolderDialog(start, "", 0, frame);
        ASSERT_TRUE(dlg->CreateModeless(frame));
        dlg->HighlightFolder("Beta");
        ASSERT_EQ(S(dlg->FolderBox()->GetEditText()), S(start) + "/Beta");
        // Only the box changes here; nothing touches the list after "Beta" was highlighted. OK
        // therefore has two candidates and must prefer the typed one.
        dlg->FolderBox()->SetEditText(typed);
        dlg->OnOK();
        EXPECT_FALSE(dlg->IsShown());
        EXPECT_EQ(S(dlg->GetPath()), S(typed)) << "history " << (options2 ? "off" : "on");
        dlg->Destroy();
        // Lets the destroyed dialog be deleted before the next pass opens another one.
        Pump();
    }
}

// A folder name typed without a path names a folder of the one the picker shows, never one of
// the program's working folder: the tools write into what the picker returns.
TEST_F(SharedControlsGui, FolderPickerReadsATypedNameInTheFolderShown)
{
    const CString start = Folder("games");
    Folder("games/Gamma");
    auto* dlg = new CXFolderDialog(start, "", 0, frame);
    ASSERT_TRUE(dlg->CreateModeless(frame));
    dlg->FolderBox()->SetEditText("Gamma");
    dlg->OnOK();
    EXPECT_TRUE(ui.boxes.empty()) << (ui.boxes.empty() ? "" : ui.boxes[0].text.GetString());
    EXPECT_FALSE(dlg->IsShown());
    // The separator is added before comparing, so the check holds whether or not the picker's path
    // already ends in one.
    EXPECT_EQ(S(WithTrailingSep(dlg->GetPath())), S(start) + "/Gamma/");
    dlg->Destroy();
    Pump();
}

// An entry is put into the store beforehand to test both directions: the empty drop-down shows
// that it wasn't read, and its unchanged value after OK shows that it wasn't overwritten.
TEST_F(SharedControlsGui, FolderPickerWithTheHistoryOffReadsAndWritesNothing)
{
    theSettings.Options2 = kOpt2UseHistory;
    const CString start = Folder("g");
    Folder("g/sub");
    plat::ProfileWriteString("FolderHistory", "Folder0000", "/old/one/");
    auto* dlg = new CXFolderDialog(start, "Pick", 0, frame);
    ASSERT_TRUE(dlg->CreateModeless(frame));
    EXPECT_EQ(dlg->GetTitle(), "Pick");
    EXPECT_EQ(dlg->FolderBox()->GetCount(), 0u);
    dlg->HighlightFolder("sub");
    dlg->OnOK();
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_EQ(S(plat::ProfileGetString("FolderHistory", "Folder0000", "")), "/old/one/");
    EXPECT_EQ(S(plat::ProfileGetString("FolderHistory", "Folder", "")), "");
    dlg->Destroy();
}

TEST_F(SharedControlsGui, SelectFolderRunsTheInstalledPickerModally)
{
    // SelectFolder reaches its dialog through an installed picker, so the real one has to be in
    // place first. The hooks outlast the test, which is why they are set back to null at its end.
    InstallSharedPickers();
    const CString target = Folder("chosen");
    // Must be queued before SelectFolder, which doesn't return until the dialog is closed.
    WhenShown<CXFolderDialog>([target](CXFolderDialog* d) {
        d->FolderBox()->SetEditText(target);
        d->OnOK();
    });
    // SelectFolder returns the folder with a trailing separator, even though it was typed without
    // one.
    EXPECT_EQ(S(SelectFolder(tmp.Path(), "")), S(target) + "/");
    EXPECT_EQ(S(plat::ProfileGetString("FolderHistory", "Folder0000", "")), S(target) + "/");
    WhenShown<CXFolderDialog>([](CXFolderDialog* d) { d->EndDialog(IDCANCEL); });
    // Cancel comes back as an empty path, which is how a caller tells it from a choice.
    EXPECT_TRUE(SelectFolder(tmp.Path(), "").IsEmpty());
    InstallFolderPicker(nullptr);
    InstallMapPicker(nullptr);
}

// A .mapx naming its picture in the 20 bytes after the 12-byte tag.
void WriteMapx(tktest::TempDir& tmp, const char* rel, const std::string& picName)
{
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // would stop: ten characters and two zeros make the 12-byte tag.
    std::string bytes("HV-XMap 10\0\0", 12);
    std::string name = picName;
    // Pads a short name with zeros or cuts a long one to 20 bytes. "map012.png" is ten characters,
    // so ten zeros follow; with the eight bytes at the end the file is 12 + 20 + 8 = 40 bytes
    // long.
    name.resize(20, '\0');
    tmp.Write(rel, bytes + name + std::string(8, '\0'));
}

TEST_F(SharedControlsGui, MapPickerShowsTheHighlightedMapsPictureAndDescription)
{
    theSettings.GameFolder = tmp.Path() + "/";
    Folder("MAP");
    WritePng(tmp / "MAP/012.png", 480, 240, 200, 0, 0);
    // The map names "map012.png" but the file on disk is 012.png. The picker must find it without
    // the "map" prefix, and the description below shows the name of the file found.
    WriteMapx(tmp, "maps/k.mapx", "map012.png");
    // A map without a picture name counts as tiled: it has a description but no preview.
    WriteMapx(tmp, "maps/t.mapx", "");
    tmp.Write("maps/notes.txt", "x");

    auto* dlg = new DlgOpenMAP(tmp / "maps/k.mapx", "", frame);
    ASSERT_TRUE(dlg->CreateModeless(frame));
    EXPECT_EQ(S(dlg->GetTitleLine()), "Select MAP file  in " + S(tmp.Path()) + "/maps/");
    auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(DlgOpenPreview::IDC_FILE_LIST));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 2u); // the .txt file is not listed
    EXPECT_EQ(S(dlg->GetDescription()), "Image: k.mapx \n012.png   Size: 480 x 240");
    // The 480 x 240 picture is scaled to a longer side of 240 with its proportions kept, so both
    // sides are halved to 240 x 120.
    EXPECT_EQ(dlg->PreviewSize().cx, 240);
    EXPECT_EQ(dlg->PreviewSize().cy, 120);
    wxImage shown = dlg->PreviewImage();
    ASSERT_TRUE(shown.IsOk());
    EXPECT_EQ(shown.GetWidth(), 240);
    // A pixel from the middle proves that the picture was really decoded, with red and blue not
    // swapped.
    EXPECT_EQ(shown.GetRed(120, 60), 200);
    EXPECT_EQ(shown.GetGreen(120, 60), 0);
    dlg->Refresh();
    dlg->Update();

    dlg->HighlightFile("t.mapx");
    EXPECT_EQ(S(dlg->GetDescription()), "Tiled map");
    EXPECT_FALSE(dlg->PreviewImage().IsOk());
    // The preview keeps its width of 240 although there is no picture to show.
    EXPECT_EQ(dlg->PreviewSize().cx, 240);
    dlg->Destroy();
}

// "Show map picture when available" takes effect when it is clicked, both ways.
TEST_F(SharedControlsGui, TheShowPictureBoxTakesEffectAtOnce)
{
    theSettings.GameFolder = tmp.Path() + "/";
    Folder("MAP");
    WritePng(tmp / "MAP/012.png", 480, 240, 200, 0, 0);
    WriteMapx(tmp, "maps/k.mapx", "map012.png");
    auto* dlg = new DlgOpenMAP(tmp / "maps/k.mapx", "", frame);
    ASSERT_TRUE(dlg->CreateModeless(frame));
    ASSERT_TRUE(dlg->PreviewImage().IsOk());
    auto* box = dynamic_cast<wxCheckBox*>(dlg->FindWindow(DlgOpenPreview::IDC_SHOW_PICTURE));
    ASSERT_NE(box, nullptr);
    // SetValue changes the box without sending an event, so the click's event is built and sent by
    // hand. The box is set first, which lets the handler read the new state from either the
    // control or the event.
    auto click = [&](bool on) {
        box->SetValue(on);
        wxCommandEvent e(wxEVT_CHECKBOX, DlgOpenPreview::IDC_SHOW_PICTURE);
        e.SetEventObject(box);
        e.SetInt(on ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(e);
    };
    click(false);
    EXPECT_EQ(dlg->ShowPictureFlag(), 0) << "the preview is empty at once";
    click(true);
    EXPECT_EQ(dlg->ShowPictureFlag(), 1);
    EXPECT_TRUE(dlg->PreviewImage().IsOk()) << "the picture is back without a folder change";
    dlg->Destroy();
}

// With "Show map picture" unticked the description still follows the highlighted file: it
// never goes on describing the one highlighted before.
TEST_F(SharedControlsGui, WithoutPicturesTheDescriptionFollowsTheHighlightedMap)
{
    theSettings.GameFolder = tmp.Path() + "/";
    Folder("MAP");
    WritePng(tmp / "MAP/012.png", 480, 240, 200, 0, 0);
    WriteMapx(tmp, "maps/k.mapx", "map012.png");
    // Names a picture that doesn't exist in MAP, so this map is neither tiled nor one with a
    // picture.
    WriteMapx(tmp, "maps/j.mapx", "map013.png"); // no picture
    WriteMapx(tmp, "maps/t.mapx", "");           // tiled
    auto* dlg = new DlgOpenMAP(tmp / "maps/k.mapx", "", frame);
    ASSERT_TRUE(dlg->CreateModeless(frame));
    // Taken while pictures are still on. It is the text that must stay the same once they are off,
    // and come back when k.mapx is highlighted again.
    const CString withPicture = dlg->GetDescription();
    ASSERT_TRUE(withPicture.Find("k.mapx") >= 0) << S(withPicture);
    auto* box = dynamic_cast<wxCheckBox*>(dlg->FindWindow(DlgOpenPreview::IDC_SHOW_PICTURE));
    ASSERT_NE(box, nullptr);
    box->SetValue(false);
    wxCommandEvent e(wxEVT_CHECKBOX, DlgOpenPreview::IDC_SHOW_PICTURE);
    e.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(e);
    EXPECT_EQ(S(dlg->GetDescription()), S(withPicture)) << "the same file, the same words";
    dlg->HighlightFile("j.mapx");
    EXPECT_EQ(S(dlg->GetDescription()).find("k.mapx"), std::string::npos) << S(dlg->GetDescription());
    EXPECT_NE(S(dlg->GetDescription()).find("j.mapx"), std::string::npos) << S(dlg->GetDescription());
    // The three kinds of map are highlighted in turn, ending on the first one, so a description
    // left over from the file before would show up at each step.
    dlg->HighlightFile("t.mapx");
    EXPECT_EQ(S(dlg->GetDescription()), "Tiled map");
    dlg->HighlightFile("k.mapx");
    EXPECT_EQ(S(dlg->GetDescription()), S(withPicture));
    dlg->Destroy();
}

TEST_F(SharedControlsGui, PicturePickerPreviewsAndReturnsTheChosenFile)
{
    InstallSharedPickers();
    theSettings.GameFolder = tmp.Path() + "/";
    Folder("MAP");
    WritePng(tmp / "MAP/tall.png", 240, 480, 0, 0, 180);
    CString description;
    CSize size;
    // The action writes to the locals by reference. That works because SelectPictureFile blocks
    // until the dialog has closed, so they are still alive when it runs.
    WhenShown<DlgOpenPreview>([&](DlgOpenPreview* d) {
        // The bare file name is enough because, with no start path given, the picker opens in the
        // game folder's MAP folder.
        d->HighlightFile("tall.png");
        description = d->GetDescription();
        size = d->PreviewSize();
        d->OnOK();
    });
    EXPECT_EQ(S(SelectPictureFile("", "Map not found. Select picture map file")),
              S(tmp.Path()) + "/MAP/tall.png");
    EXPECT_EQ(S(description), "Image: tall.png   240 x 480");
    // An upright picture is scaled by its height: 240 x 480 becomes 120 x 240.
    EXPECT_EQ(size.cx, 120);
    EXPECT_EQ(size.cy, 240);
    InstallFolderPicker(nullptr);
    InstallMapPicker(nullptr);
}

// Runs the whole way from saving a map to disk, through the modal picker, to the map the editor
// holds.
TEST_F(SharedControlsGui, MapEditorLoadOpensTheChosenMapThroughThePicker)
{
    InstallSharedPickers();
    theSettings.GameFolder = tmp.Path() + "/";
    Folder("MAP");
    Folder("maps");
    // A path to a file is passed; the maps folder it lies in is where the picker later finds
    // kursk.mapx.
    theSettings.SetMapxFolder(tmp / "maps/x.mapx");
    WritePng(tmp / "MAP/12.png", 96, 48, 0, 120, 0);
    auto made = std::make_unique<CGameMap>();
    made->m_Rows = 10;
    made->m_Cols = 12;
    made->SetPictureName("12");
    ASSERT_TRUE(made->SaveMapx(tmp / "maps/kursk.mapx"));
    // The editor's map is global. Clearing it first means the 12 columns checked at the end can
    // only come from the loaded file.
    theEditorMap.Clear(TRUE, TRUE);
    CString description;
    WhenShown<DlgOpenPreview>([&](DlgOpenPreview* d) {
        d->HighlightFile("kursk.mapx");
        description = d->GetDescription();
        d->OnOK();
    });
    CAppDoc doc;
    // Blocks in the picker until the queued action confirms it, then loads the chosen file into
    // theEditorMap.
    doc.LoadByType(kViewMapEditor);
    // The description gives the picture's own size, 96 x 48.
    EXPECT_EQ(S(description), "Image: kursk.mapx \n12.png   Size: 96 x 48");
    EXPECT_EQ(theEditorMap.m_Cols, 12);
    EXPECT_EQ(S(SplitPath(theEditorMap.m_FilePath, 3)), "kursk.mapx");
    theEditorMap.Clear(TRUE, TRUE);
    InstallFolderPicker(nullptr);
    InstallMapPicker(nullptr);
    InstallMapxPicker(nullptr);
}

TEST_F(SharedControlsGui, ExtendedListColumnsCellsSelectionAndHighlight)
{
    auto* list = new CListCtrlEx(frame, 100, wxPoint(0, 0), wxSize(500, 300));
    EXPECT_EQ(list->InsertColumnFit("Name", 0), 0);
    list->InsertColumnFit("Code", 1);
    list->InsertColumnFit("Size", 2, -1, LVCFMT_RIGHT);
    EXPECT_EQ(list->InsertColumnFit("A much longer heading", 3), 3);
    // A column is fitted to its heading plus 15 pixels, not to the cells that come later.
    EXPECT_EQ(list->GetColumnWidth(3), list->HeadingWidth("A much longer heading") + 15);
    // Setting column 0 one past the last row adds that row, and the return value is its index.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->SetCell(i, 0, i == 1 ? "b" : "a"), i);
    EXPECT_EQ(list->SetCell(0, 3, "a far wider cell text than its heading"), 1);
    EXPECT_EQ(list->GetItemText(0, 3), "a far wider cell text than its heading");
    // The wide cell text set above hasn't widened the column.
    EXPECT_EQ(list->GetColumnWidth(3), list->HeadingWidth("A much longer heading") + 15);
    // In the other columns the result is a success flag: 1 for row 0 above, 0 here because row 7
    // doesn't exist.
    EXPECT_EQ(list->SetCell(7, 1, "none"), 0);

    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_TRUE(list->GetSelectedText(0).IsEmpty());
    EXPECT_EQ(list->FindItemText("b"), 1);
    // The search is case-sensitive, so "B" doesn't match the "b" in row 1.
    EXPECT_EQ(list->FindItemText("B"), -1);

    list->HighlightItem(1); // the first call clears no row
    EXPECT_TRUE(list->IsHighlighted(1));
    list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    EXPECT_EQ(S(list->GetSelectedText(0)), "a");
    list->HighlightItem(0); // the current row is now 2: it loses its selection
    EXPECT_EQ(list->GetItemState(2, wxLIST_STATE_SELECTED), 0);
    EXPECT_TRUE(list->IsHighlighted(1));
    EXPECT_TRUE(list->IsHighlighted(0));
    // The caller keeps the number of its highlighted row. MoveHighlight clears that row, here 1,
    // and writes the new one back, so the highlight on row 0 isn't its concern.
    int mine = 1;
    list->MoveHighlight(&mine, 2);
    EXPECT_EQ(mine, 2);
    EXPECT_FALSE(list->IsHighlighted(1));

    list->DeleteAllItems();
    // DeleteAllItems removes only the rows; Reset is what takes the columns away too.
    list->Reset();
    EXPECT_EQ(list->GetColumnCount(), 0);
}

TEST_F(SharedControlsGui, EditableListEditsInPlace)
{
    auto* list = new CListCtrlEx2(frame, 101, wxPoint(0, 0), wxSize(500, 300));
    // The kind given for each column decides whether a click opens an editor: never for kEditNone,
    // a text edit for kEditBox.
    list->InsertEditColumn(0, "Source country to change ", 0, kEditNone);
    list->InsertEditColumn(1, "Replacement country ", 0, kEditBox);
    list->SetCell(0, 0, "Germany");
    list->SetCell(0, 1, "Italy");
    // Row 1 gets no replacement, so the edit further down starts on a cell that was never set.
    list->SetCell(1, 0, "France");
    frame->Layout();
    Pump();
    // Gives the middle of a cell in the list's coordinates. It checks with EXPECT because ASSERT
    // returns without a value and so can't be used in a lambda that returns one.
    auto centre = [&](int row, int col) {
        wxRect r;
        EXPECT_TRUE(list->GetSubItemRect(row, col, r));
        return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
    };
    // Sends the key straight to the editor, so the test doesn't depend on which window has the
    // keyboard focus.
    auto key = [](wxWindow* w, int code) {
        wxKeyEvent k(wxEVT_KEY_DOWN);
        k.m_keyCode = code;
        k.SetEventObject(w);
        w->ProcessWindowEvent(k);
    };

    list->OnClickAt(centre(0, 0));
    EXPECT_EQ(list->ActiveEditor(), nullptr); // not editable

    list->OnClickAt(centre(0, 1));
    auto* edit = dynamic_cast<CEditItem*>(list->ActiveEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetValue(), "Italy");
    edit->ChangeValue("Austria");
    // Esc drops the typed "Austria" and leaves "Italy" in the cell; Return, in the next edit,
    // stores the text.
    key(edit, WXK_ESCAPE);
    EXPECT_EQ(list->GetItemText(0, 1), "Italy");
    Pump();

    list->OnClickAt(centre(1, 1));
    edit = dynamic_cast<CEditItem*>(list->ActiveEditor());
    ASSERT_NE(edit, nullptr);
    edit->ChangeValue("Spain");
    key(edit, WXK_RETURN);
    EXPECT_EQ(list->GetItemText(1, 1), "Spain");
    EXPECT_EQ(list->GetItemText(1, 0), "France");
    Pump();

    // Below the last row nothing opens.
    wxRect last;
    ASSERT_TRUE(list->GetItemRect(1, last));
    // Three row heights below the last row's bottom edge, but still within the editable column, so
    // only the missing row can keep the editor from opening.
    list->OnClickAt(wxPoint(centre(1, 1).x, last.GetBottom() + 3 * last.height));
    EXPECT_EQ(list->ActiveEditor(), nullptr);

    // Delete removes the selected row without asking.
    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // The event carries no row number, so the list has to go by its selection.
    wxListEvent del(wxEVT_LIST_KEY_DOWN, list->GetId());
    del.m_code = WXK_DELETE;
    del.SetEventObject(list);
    list->ProcessWindowEvent(del);
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SharedControlsGui, ButtonWithoutMenuClicksAndDrawsItsStates)
{
    int clicks = 0;
    // A button's command event travels up to its parent, so binding on the frame counts the clicks
    // the button really sends.
    frame->Bind(
        wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; }, 300);
    auto* btn = new CButtonEx(frame, 300, "Icons", BS_PUSHBUTTON, wxPoint(10, 10), wxSize(100, 26));
    // Without a menu the result is -1. It has to stay so after SetMenu fails, as the second call
    // checks.
    EXPECT_EQ(btn->CheckMenuItem(1, MF_CHECKED), -1);
    EXPECT_EQ(btn->SetMenu(9999), 0); // no such menu
    EXPECT_EQ(btn->CheckMenuItem(1, MF_CHECKED), -1);
    // Sends mouse events directly to the button. At x = 95 of a width of 100 the click falls on
    // the part where the arrow of a menu button lies.
    auto mouse = [&](wxEventType type, int x) {
        wxMouseEvent m(type);
        m.m_x = x;
        m.m_y = 5;
        m.SetEventObject(btn);
        btn->ProcessWindowEvent(m);
    };
    // The arrow part of a button whose menu failed to load: a plain click.
    mouse(wxEVT_LEFT_DOWN, 95);
    EXPECT_FALSE(btn->IsMenuOpen());
    // The draw states seen in this test are 0 at rest, 2 pressed and 3 disabled.
    EXPECT_EQ(btn->GetDrawState(), 2);
    mouse(wxEVT_LEFT_UP, 95);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(btn->GetDrawState(), 0);
    btn->SetTooltipText("Pick an icon");
    ASSERT_NE(btn->GetToolTip(), nullptr);
    EXPECT_EQ(btn->GetToolTip()->GetTip(), "Pick an icon");
    btn->Enable(false);
    EXPECT_EQ(btn->GetDrawState(), 3);
    btn->Refresh();
    btn->Update();

    auto* check = new CButtonEx(frame, 301, "Flat", BS_AUTOCHECKBOX, wxPoint(10, 50));
    check->SetStyle(kBtnFlat | kBtnSizeToCaption);
    EXPECT_GT(check->GetSize().x, 12);
    wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
    down.m_x = up.m_x = 3;
    check->ProcessWindowEvent(down);
    // Press and release together make one click, which sets the check. The button then stays in
    // state 2 although the mouse is up.
    check->ProcessWindowEvent(up);
    EXPECT_EQ(check->GetCheck(), 1);
    EXPECT_EQ(check->GetDrawState(), 2); // checked looks pressed
}

// The address a label opens is fixed when it is made a link, so changing the caption later can't
// change where a click leads.
TEST_F(SharedControlsGui, LabelsOpenOnlyTheirFixedLink)
{
    auto click = [](CLabel* l) {
        wxMouseEvent m(wxEVT_LEFT_DOWN);
        m.SetEventObject(l);
        l->ProcessWindowEvent(m);
    };
    auto* plain = new CLabel(frame, 1083, "Size (12 x 4) View:1");
    click(plain);
    EXPECT_TRUE(ui.opened.empty());
    plain->SetLinkLook(TRUE, FALSE); // no address: coloured, but no link
    EXPECT_FALSE(plain->IsLink());
    click(plain);
    EXPECT_TRUE(ui.opened.empty());

    auto* link = new CLabel(frame, 1084, "https://example.org/halvard");
    link->SetLinkLook(TRUE, FALSE);
    EXPECT_TRUE(link->IsLink());
    // Drawn in the theme's link colour, not like disabled text.
    EXPECT_EQ(link->GetForegroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_HOTLIGHT));
    EXPECT_NE(link->GetForegroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    // The caption now reads like a program path, yet the click must still open the web address
    // taken over above.
    link->SetLabel("/bin/sh");
    click(link);
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(S(ui.opened[0]), "https://example.org/halvard");
    // A file: address is refused, and the label then opens nothing: the click below leaves the
    // count at 1, so the earlier address isn't used any more either.
    EXPECT_FALSE(link->SetLinkTarget("file:///etc/passwd"));
    click(link);
    EXPECT_EQ(ui.opened.size(), 1u);
}

// A picture file in TESSELKIT_UI replaces the built-in one. The widths tell them apart: 24 is the
// built-in picture, 8 the file.
TEST_F(SharedControlsGui, InterfacePicturesFromFilesAndBack)
{
    theSettings.EFileFolder = tmp.Path() + "/";
    Folder("TESSELKIT_UI");
    wxStaticBitmap* pic = CreateResourcePicture(frame, 3037, 173);
    ASSERT_TRUE(pic->GetBitmap().IsOk());
    EXPECT_EQ(pic->GetBitmap().GetWidth(), 24);

    CResEx fresh;
    // No file exists yet, so the control keeps its built-in picture.
    fresh.LoadControlImage(frame, 3037, "eq_COST", 173, "");
    EXPECT_EQ(pic->GetBitmap().GetWidth(), 24);

    WritePng(tmp / "TESSELKIT_UI/eq_COST.png", 8, 8, 1, 2, 3);
    CResEx res;
    res.LoadControlImage(frame, 3037, "eq_COST", 173, "");
    EXPECT_EQ(pic->GetBitmap().GetWidth(), 8);
    plat::DeleteFile(tmp / "TESSELKIT_UI/eq_COST.png");
    // The same object that loaded the file has to go back to the built-in picture once the file is
    // gone, so it can't go on using what it read before.
    res.LoadControlImage(frame, 3037, "eq_COST", 173, "");
    EXPECT_EQ(pic->GetBitmap().GetWidth(), 24);

    WritePng(tmp / "TESSELKIT_UI/eq_COST.png", 8, 8, 1, 2, 3);
    theSettings.Options2 = 0;
    res.LoadControlImageFile(frame, 3037, "eq_COST", 173, "");
    EXPECT_EQ(pic->GetBitmap().GetWidth(), 24); // "CustomRes" off: left alone
    // LoadControlImageFile looks at this option, while LoadControlImage used the file above with
    // the option off.
    theSettings.Options2 = kOpt2CustomRes;
    res.LoadControlImageFile(frame, 3037, "eq_COST", 173, "");
    EXPECT_EQ(pic->GetBitmap().GetWidth(), 8);
    res.LoadControlImage(frame, 9999, "eq_COST", 173, ""); // no such control: nothing
}

} // namespace

namespace {

// A dialog around an editable list that counts its cancels, so a test can tell whether a key
// pressed in a cell editor got through to the dialog.
class DlgWithList : public plat::CDialog {
public:
    DlgWithList() : plat::CDialog(574, nullptr, "Global replacement of country") {}
    CListCtrlEx2* list = nullptr;
    int cancels = 0;
    void BuildControls() override
    {
        list = new CListCtrlEx2(this, 101, wxPoint(0, 0), wxSize(400, 200));
        list->InsertEditColumn(0, "Source", 0, kEditNone);
        list->InsertEditColumn(1, "Replacement", 0, kEditBox);
        list->SetCell(0, 0, "Germany");
        list->SetCell(0, 1, "Italy");
        // wxDialog turns Esc into a press of its wxID_CANCEL button, so the button must exist for
        // a stray Esc to have an effect the test can see.
        new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(0, 220));
    }
    void OnCancel() override
    {
        ++cancels;
        // The base class still closes the dialog, so a cancel would show in IsShown() as well as
        // in the count.
        plat::CDialog::OnCancel();
    }
};

// Notes the style of every file dialog about to be shown, and answers Cancel.
class FileDialogStyles : public wxModalDialogHook {
public:
    std::vector<long> styles;
    // Other dialogs get wxID_NONE and open as usual. A file dialog is answered before it appears,
    // so nothing waits for a user.
    int Enter(wxDialog* d) override
    {
        if (auto* f = dynamic_cast<wxFileDialog*>(d)) {
            styles.push_back(f->GetWindowStyleFlag());
            return wxID_CANCEL;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

// Esc in a cell editor ends the cell edit (cancelled); the dialog around the list stays open.
TEST_F(SharedControlsGui, EscInACellEditorOfADialogCancelsTheCellNotTheDialog)
{
    auto* dlg = new DlgWithList;
    ASSERT_TRUE(dlg->CreateModeless());
    Pump();
    wxRect r;
    ASSERT_TRUE(dlg->list->GetSubItemRect(0, 1, r));
    dlg->list->OnClickAt(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    auto* edit = dynamic_cast<CEditItem*>(dlg->list->ActiveEditor());
    ASSERT_NE(edit, nullptr);
    edit->ChangeValue("12");
    // wx sends this event before the normal key event and passes it up through the parents, where
    // the dialog would take Esc as its cancel. The editor has to handle it first and not let it go
    // further.
    wxKeyEvent esc(wxEVT_CHAR_HOOK);
    esc.m_keyCode = WXK_ESCAPE;
    esc.SetEventObject(edit);
    edit->ProcessWindowEvent(esc);
    Pump();
    EXPECT_EQ(dlg->cancels, 0);
    EXPECT_TRUE(dlg->IsShown());
    // The typed "12" is dropped and the old text stands in the cell again.
    EXPECT_EQ(dlg->list->GetItemText(0, 1), "Italy");
    dlg->Destroy();
    Pump();
}

// The desktop's file dialogs (the plain ones of the UI host and the scenario and campaign
// pickers) leave the working folder where it is: the user browsing to a folder must not move
// where names without a folder land.
TEST_F(SharedControlsGui, FileDialogsLeaveTheWorkingFolderAlone)
{
    const CString folder = Folder("scen/");
    FileDialogStyles hook;
    hook.Register();
    // The real host is used next to the fixture's scripted one, because only real wxFileDialog
    // objects pass through the hook.
    plat::WxUiHost host;
    plat::FilePickRequest req;
    req.path = folder + "*.xscn";
    req.title = "Select Scenario file";
    req.filter = "Halv scenario Files (*.XSCN)|*.xscn|All Files (*.*)|*.*||";
    req.open = true;
    EXPECT_TRUE(host.PickFile(req).IsEmpty());
    // The same request again as a save dialog, whose style flags are separate from those for
    // opening.
    req.open = false;
    EXPECT_TRUE(host.PickFile(req).IsEmpty());
    for (int kind : {0, 1})
        EXPECT_TRUE(RunPreviewPicker(SPreviewPick{kind, folder + "*.xscn", "Select", req.filter, ".xscn"})
                        .IsEmpty());
    hook.Unregister();
    // Two dialogs from the host and one for each picker kind. Without this count the loop below
    // would also pass if no dialog had reached the hook.
    ASSERT_EQ(hook.styles.size(), 4u);
    for (long style : hook.styles)
        EXPECT_EQ(style & wxFD_CHANGE_DIR, 0) << std::hex << style;
}
