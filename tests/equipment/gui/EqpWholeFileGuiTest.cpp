// The equipment view over a small e-file of one item per class, driven through the frame's menu,
// the view's buttons and the dialogs they open:
//  - every command that can change several items leaves entry 0 (the file's description, with
//    its base year and base-strength switch) exactly as it was, whatever is selected;
//  - opening an item and leaving it, page by page, or pressing OK in its dialog, changes nothing;
//  - with the e-file locked ("LockEquip", the file loaded with a scenario) no page, import or
//    command changes a byte.
// The locked, looking and item-dialog tests are disabled until their first full run (one of them
// did not finish in 7 minutes on a loaded machine: a modal not answered, or the walk too slow).
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FrameServices.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "core/CSet.h"
#include "core/TextFormat.h"
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "equipment/EqpItemFile.h"
#include "equipment/EqpPages.h"
#include "equipment/EqpViewData.h"
#include "equipment/ui/CDlgEqp.h"
#include "equipment/ui/CEqpGlobal.h"
#include "equipment/ui/CEqpTabAttachs.h"
#include "equipment/ui/CEqpTabMissions.h"
#include "equipment/ui/CEqpTabSAttributes.h"
#include "equipment/ui/CEqpTabSounds.h"
#include "equipment/ui/CEqpTabTransports.h"
#include "equipment/ui/CEqpTable.h"
#include "equipment/ui/CEquipFormView.h"
#include "equipment/ui/DlgEqpMover.h"
#include "equipment/ui/EqpExport.h"
#include "equipment/ui/EqpImport.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using tktest::Pump;

constexpr const char* kEntry0 = "Fixture e-file BYEAR:1920 (SPBASE)";

template <class D> D* OpenDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<D*>(w); d && d->IsModal())
            return d;
    return nullptr;
}

// Drives the modal dialog of a class that the next call opens; a dialog the driver left open is
// cancelled. Nothing happens when none opened (a disabled command).
template <class D> void WhenOpen(std::function<void(D*)> drive)
{
    wxTheApp->CallAfter([drive] {
        D* dlg = OpenDialog<D>();
        if (!dlg)
            return;
        drive(dlg);
        if (dlg->IsModal())
            dlg->EndModal(wxID_CANCEL);
    });
}

// A button pressed as a click does it: only when it is shown and enabled.
bool Click(wxWindow* parent, int id)
{
    wxWindow* w = parent->FindWindow(id);
    if (!w || !w->IsShownOnScreen() || !w->IsEnabled())
        return false;
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
    return true;
}

void Type(wxWindow* parent, int id, const char* text)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(parent->FindWindow(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->ChangeValue(text);
}

void Tick(wxWindow* parent, int id)
{
    auto* box = dynamic_cast<wxCheckBox*>(parent->FindWindow(id));
    ASSERT_NE(box, nullptr) << id;
    box->SetValue(true);
    wxCommandEvent e(wxEVT_CHECKBOX, id);
    e.SetEventObject(box);
    e.SetInt(1);
    box->GetEventHandler()->ProcessEvent(e);
}

void SelectAll(wxWindow* parent, int id)
{
    auto* list = dynamic_cast<wxListBox*>(parent->FindWindow(id));
    ASSERT_NE(list, nullptr) << id;
    for (unsigned r = 0; r < list->GetCount(); ++r)
        list->SetSelection(static_cast<int>(r));
    wxCommandEvent e(wxEVT_LISTBOX, id);
    e.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(e);
}

void SelectRow(wxWindow* parent, int id, int row)
{
    auto* list = dynamic_cast<wxListBox*>(parent->FindWindow(id));
    ASSERT_NE(list, nullptr) << id;
    list->SetSelection(wxNOT_FOUND);
    list->SetSelection(row);
    wxCommandEvent e(wxEVT_LISTBOX, id);
    e.SetEventObject(list);
    e.SetInt(row);
    list->GetEventHandler()->ProcessEvent(e);
}

// The bytes of an entry the e-file stores: everything but the two working words.
std::string Stored(const SEqp& e)
{
    const char* p = reinterpret_cast<const char*>(&e);
    return std::string(p, offsetof(SEqp, UsedCount)) +
           std::string(p + offsetof(SEqp, CustomName), sizeof(SEqp) - offsetof(SEqp, CustomName));
}

std::vector<std::string> StoredAll()
{
    std::vector<std::string> out;
    for (int i = 0; theFileEQP.entries && i < theFileEQP.count; ++i)
        out.push_back(Stored(theFileEQP.entries[i]));
    return out;
}

// One item per class, with values that do not survive a careless round trip through a text
// box: odd costs (rarities with many digits), intercept ranges on items that cannot fire at
// aircraft, six-letter icon names, unused bits kept beside the ones the pages show.
void FillItem(SEqp& e, int cls)
{
    const int i = cls + 1;
    e.ECode = static_cast<uint16_t>(i);
    e.SetName(FormatStr("Item %02d %s", cls, EqpClassAbbrev[cls]).GetString());
    e.Country = static_cast<uint8_t>(1 + cls % 5);
    e.CountryMask = 1u << e.Country;
    e.reserved131 = 7;
    e.Class = static_cast<uint8_t>(cls);
    e.SuperClass = cls >= 11 && cls <= 15 ? 1 : (cls >= 16 && cls != 20 ? 2 : 0);
    e.Air = e.SuperClass == 1 ? 1 : 0;
    e.Cost = static_cast<uint16_t>(7 + 13 * cls + (cls == 2 ? 0x0200 : 0));
    e.Ini = static_cast<uint8_t>(1 + cls % 9);
    e.Target = static_cast<uint8_t>(cls % 4);
    e.Range = static_cast<uint8_t>(cls % 5);
    e.Spot = static_cast<uint8_t>(1 + cls % 4);
    e.MovMethod = static_cast<uint8_t>(cls % 16);
    e.MovRange = static_cast<uint8_t>(2 + cls % 7);
    e.Fuel = static_cast<uint8_t>(e.Air ? 51 : (cls % 3) * 17);
    e.Ammo = static_cast<uint8_t>(cls == 5 ? 0 : 3 + cls % 9);
    e.reserved149 = 3;
    e.BombCode = static_cast<uint8_t>(cls % 3);
    e.reserved151 = 5;
    e.MonthAvail = static_cast<uint8_t>(1 + cls % 12);
    e.YearAvail = static_cast<uint8_t>(19 + cls % 5);
    e.MonthExpired = static_cast<uint8_t>(1 + (cls * 5) % 12);
    e.YearExpired = static_cast<uint8_t>(25 + cls % 3);
    e.SA = static_cast<uint8_t>(1 + cls * 3);
    e.HA = static_cast<uint8_t>(2 + cls * 2);
    e.AA = static_cast<uint8_t>(cls == 10 || cls == 5 || cls == 11 ? 9 : cls % 3);
    e.NA = static_cast<uint8_t>(cls % 7);
    e.reserved160[0] = 1;
    e.reserved160[1] = 2;
    e.GD = static_cast<uint8_t>(3 + cls);
    e.AD = static_cast<uint8_t>(4 + cls % 6);
    e.CD = static_cast<uint8_t>(1 + cls % 8);
    e.RDM = static_cast<uint8_t>(cls % 2);
    e.TransportFlags = static_cast<uint16_t>((cls % 2 ? kTrAirborne : 0) | (cls % 3 ? kTrRail : 0) | 0x8000);
    e.GtpW = static_cast<uint16_t>(0x0101 << (cls % 4));
    e.AtpW = static_cast<uint8_t>(cls % 5);
    e.NtpW = static_cast<uint8_t>(cls % 3);
    e.RtpW = static_cast<uint8_t>(1 + cls % 2);
    e.HtpW = static_cast<uint8_t>(cls % 4);
    e.HangarW = static_cast<uint16_t>(cls % 2 ? 0x0003 : 0);
    e.Fronts = 0x5u << (cls % 3);
    e.Factions = cls % 2 ? 0x3u : 0u;
    e.Special1 = static_cast<uint8_t>(1u << (cls % 8));
    e.Special3 = static_cast<uint8_t>(cls % 4 == 1 ? 0x01 : 0);
    e.SpecialEx = cls % 5 == 2 ? 0x00010000u : 0u; // Kamikaze now and then
    // Intercept ranges: a fighter that intercepts, a flak without ammunition, an AD gun that
    // must not intercept, and a tank that cannot.
    if (cls == 11 || cls == 5 || cls == 2)
        e.SetInterceptRange(2);
    if (cls == 10) {
        e.SetSpecial(kSpNoIntercept, TRUE);
        e.SetInterceptRange(1);
    }
    e.AirMissions = e.Air ? static_cast<uint16_t>(0x0005) : 0;
    e.Attachs = static_cast<uint16_t>(0x8001 | (cls % 2 ? 0x0006 : 0x0010));
    e.reserved196 = 9;
    e.movMel = static_cast<uint16_t>(1001 + cls);
    e.atkMel = static_cast<uint16_t>(2003 + cls);
    e.dieMel = static_cast<uint16_t>(cls % 2 ? 3005 : 0);
    std::snprintf(e.DefIcon, sizeof e.DefIcon, "ICON%02d", cls);
    std::snprintf(e.SnowIcon, sizeof e.SnowIcon, "SNOW%02d", cls);
    if (cls % 3 == 0)
        std::snprintf(e.JungleIcon, sizeof e.JungleIcon, "JUNG%02d", cls);
    e.reserved236[0] = 0x1234;
    e.FaceOffset = static_cast<uint8_t>(cls % 4 ? 255 : 3);
    e.BaseStrength = static_cast<uint8_t>(cls % 3 ? 10 : 13);
    e.HangarCap = static_cast<uint8_t>(cls == 19 ? 4 : 0);
    e.MaxUnits = static_cast<uint8_t>(cls % 4 == 3 ? 5 : 0);
    if (cls % 6 == 1)
        e.SetCustomName(FormatStr("Custom %d", cls).GetString());
}

class EqpWholeFileGui : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallStartup();
        theSettings.Options2 |= kOpt2SkipOKs;
        theSettings.OptionsHigh &= ~kOptHiLockEquip;
        theSettings.LogFolder = dir.Path() + "/";
        const char* sample = std::getenv("TK_SAMPLE_GAME");
        ASSERT_NE(sample, nullptr);
        for (const char* name : {"Nations.txt", "TerrainEx.txt", "Strings_Efile.txt", "Weather.txt"}) {
            const std::filesystem::path from = std::filesystem::path(sample) / name;
            if (std::filesystem::exists(from))
                std::filesystem::copy_file(from, std::filesystem::path(dir.Path().GetString()) / name);
        }
        ASSERT_NO_FATAL_FAILURE(WriteFixture("fixture", kEntry0));
        ASSERT_NO_FATAL_FAILURE(WriteFixture("other", "Other e-file BYEAR:1900"));
        file = dir / "fixture.xeqp";
        original = tktest::ReadFileBytes(file);
        ASSERT_FALSE(original.empty());
        OpenFrame();
        ASSERT_TRUE(doc->OpenFile(file));
        Pump();
        ASSERT_EQ(theViewKind, 6);
        ASSERT_EQ(theFileEQP.count, kEqpClassCount + 1);
        ASSERT_EQ(theSettings.BaseYear, 1920);
        ASSERT_TRUE(BaseValuesMode);
        loaded = StoredAll();
    }
    void TearDown() override
    {
        CloseFrame();
        InstallViewCreator(6, nullptr);
        theFileEQP.FreeEqps();
        theFileEQP.path.Empty();
        theFileEQP.modified = 0;
        theFileEQP.OpenedAsDocument = 0;
        FrameTest::TearDown();
    }

    void WriteFixture(const char* name, const char* description)
    {
        EFile f(0);
        ASSERT_TRUE(f.SetSize(kEqpClassCount + 1));
        for (int i = 0; i <= kEqpClassCount; ++i)
            f.ClearEqp(i);
        SEqp& zero = f.entries[0];
        zero.SetName(description);
        // What an older tool may have left in the description's record: a cost with its
        // extended byte, two countries, sounds and the "none" icon the empty items take.
        zero.Cost = 0x0107;
        zero.Country = 2;
        zero.CountryMask = 0x6;
        zero.movMel = 1000;
        zero.atkMel = 2000;
        std::memcpy(zero.DefIcon, "NONE00", 6);
        for (int cls = 0; cls < kEqpClassCount; ++cls)
            FillItem(f.entries[cls + 1], cls);
        f.version = 6;
        ASSERT_TRUE(f.Save(dir / (std::string(name) + ".xeqp").c_str()));
    }

    CEquipFormView* View() const { return dynamic_cast<CEquipFormView*>(theEquipView); }

    // A menu command as the user picks it: only while the menu offers it.
    bool Menu(UINT id)
    {
        if (!frame->RouteUpdate(id).m_enabled)
            return false;
        frame->RouteCommand(id);
        Pump();
        return true;
    }
    // A line of the view's list clicked: the item with that code becomes current.
    void SelectItem(int code)
    {
        CEquipFormView* view = View();
        ASSERT_NE(view, nullptr);
        const std::vector<int> codes = view->ListCodes();
        const auto at = std::find(codes.begin(), codes.end(), code);
        ASSERT_NE(at, codes.end()) << code;
        const int row = static_cast<int>(at - codes.begin());
        view->m_list->SetSelection(row);
        wxCommandEvent pick(wxEVT_LISTBOX, view->m_list->GetId());
        pick.SetEventObject(view->m_list);
        pick.SetInt(row);
        view->m_list->GetEventHandler()->ProcessEvent(pick);
        Pump();
        ASSERT_EQ(view->m_data.current, code);
    }
    bool ClickView(int id)
    {
        const bool clicked = Click(View(), id);
        Pump();
        return clicked;
    }

    // The first entry whose stored bytes differ from the file as loaded; -1 when none.
    int FirstChanged() const
    {
        const std::vector<std::string> now = StoredAll();
        for (size_t i = 0; i < now.size() && i < loaded.size(); ++i)
            if (now[i] != loaded[i])
                return static_cast<int>(i);
        return now.size() == loaded.size() ? -1 : static_cast<int>(now.size());
    }

    CString file;
    std::string original;
    std::vector<std::string> loaded;
};

// ---------------------------------------------------------------------------------------------
// The commands that change several items (or an item given by code), each as the user runs it
// with entry 0 current, in the selection or in the range. Found from the equipment menu's items
// (the view's RegisterItemCommands / RegisterReportCommands / RegisterUsageCommands and the
// frame's equipment commands) and the view's item-tool buttons.

class EqpCommandsGui : public EqpWholeFileGui {
public:
    using Drive = void (EqpCommandsGui::*)();
    struct Row {
        const char* name;
        Drive drive;
    };
    static std::vector<Row> Rows();

protected:
    void GlobalChanges(const char* from, std::function<void(CEqpGlobal*)> values)
    {
        SelectItem(0);
        WhenOpen<CEqpGlobal>([from, values](CEqpGlobal* dlg) {
            if (from) {
                Type(dlg, CEqpGlobal::IDC_CODE_FROM, from);
                Type(dlg, CEqpGlobal::IDC_CODE_TO, FormatStr("%d", theFileEQP.count).GetString());
            }
            values(dlg);
            dlg->OnFilterChanged();
            Click(dlg, IDOK);
        });
        Menu(ID_EQP_GLOBAL_CHANGES);
    }
    void GlobalNewNameFrom0()
    {
        GlobalChanges("0", [](CEqpGlobal* dlg) { Type(dlg, CEqpGlobal::IDC_NEW_NAME, "Renamed"); });
    }
    void GlobalEmptyItemFrom0()
    {
        GlobalChanges("0", [](CEqpGlobal* dlg) { Tick(dlg, CEqpGlobal::IDC_EMPTY_ITEM); });
    }
    void GlobalCostAndIconsFrom0()
    {
        GlobalChanges("0", [](CEqpGlobal* dlg) {
            Type(dlg, 1110, "+12");
            Tick(dlg, CEqpGlobal::IDC_ALL_ICONS);
        });
    }
    void GlobalStartRangeNewName()
    {
        GlobalChanges(nullptr, [](CEqpGlobal* dlg) { Type(dlg, CEqpGlobal::IDC_NEW_NAME, "Renamed"); });
    }
    void Import(std::function<void(EqpImport*)> rules)
    {
        SelectItem(0);
        ui.pickAnswers.push_back(dir / "other.xeqp");
        WhenOpen<EqpImport>([rules](EqpImport* dlg) {
            Click(dlg, EqpImport::IDC_BROWSE);
            rules(dlg);
            Click(dlg, IDOK);
        });
        Menu(ID_IMPORT_EQUIPMENT);
    }
    void ImportReplaceAll()
    {
        Import([](EqpImport* dlg) {
            SelectAll(dlg, EqpImport::IDC_SOURCE_LIST);
            Click(dlg, EqpImport::IDC_REPLACE);
        });
    }
    void ImportReplaceOntoEntry0()
    {
        Import([](EqpImport* dlg) {
            SelectRow(dlg, EqpImport::IDC_SOURCE_LIST, 0);
            SelectRow(dlg, EqpImport::IDC_CURRENT_LIST, 0);
            Click(dlg, EqpImport::IDC_REPLACE);
        });
    }
    void ImportMergeAll()
    {
        Import([](EqpImport* dlg) {
            SelectAll(dlg, EqpImport::IDC_SOURCE_LIST);
            Click(dlg, EqpImport::IDC_MERGE);
        });
    }
    void ImportAppendAll()
    {
        Import([](EqpImport* dlg) {
            SelectAll(dlg, EqpImport::IDC_SOURCE_LIST);
            Click(dlg, EqpImport::IDC_APPEND);
        });
    }
    void ExportAll()
    {
        SelectItem(0);
        CString written;
        WhenOpen<EqpExport>([&written](EqpExport* dlg) {
            SelectAll(dlg, EqpExport::IDC_SOURCE_LIST);
            Click(dlg, EqpExport::IDC_ADD_SELECTED);
            written = dlg->m_export.path;
            Click(dlg, IDOK);
        });
        if (!Menu(ID_EXPORT_EQUIPMENT))
            return;
        // The new file's description keeps the base year and the switch of this one.
        EFile back(0);
        ASSERT_TRUE(back.Load(written, 0)) << written.GetString();
        const CString name = back.entries[0].Denomination;
        EXPECT_NE(name.Find("BYEAR:1920"), -1) << name.GetString();
        EXPECT_NE(name.Find("SPBASE"), -1) << name.GetString();
    }
    void MoverFromEntry0()
    {
        SelectItem(0);
        WhenOpen<DlgEqpMover>([](DlgEqpMover* dlg) { Click(dlg, DlgEqpMover::IDC_MOVE); });
        ClickView(CEquipFormView::IDC_MOVER);
    }
    void MoverOffersNoEntry0()
    {
        SelectItem(3);
        WhenOpen<DlgEqpMover>([](DlgEqpMover* dlg) {
            auto* only = dynamic_cast<wxCheckBox*>(dlg->FindWindow(DlgEqpMover::IDC_ONLY_EMPTY));
            only->SetValue(false);
            wxCommandEvent e(wxEVT_CHECKBOX, DlgEqpMover::IDC_ONLY_EMPTY);
            e.SetEventObject(only);
            only->GetEventHandler()->ProcessEvent(e);
            for (const SEqpListLine& l : dlg->m_mover.lines)
                EXPECT_NE(l.code, 0);
            SelectRow(dlg, DlgEqpMover::IDC_LIST, 0);
            Click(dlg, DlgEqpMover::IDC_COPY);
        });
        ClickView(CEquipFormView::IDC_MOVER);
    }
    void PasteOntoEntry0()
    {
        SelectItem(1);
        ClickView(CEquipFormView::IDC_COPY);
        SelectItem(0);
        ClickView(CEquipFormView::IDC_PASTE);
    }
    void PasteNameOntoEntry0()
    {
        SelectItem(1);
        ClickView(CEquipFormView::IDC_COPY);
        SelectItem(0);
        ClickView(CEquipFormView::IDC_PASTE_NAME);
        Menu(ID_EQP_PASTE_NAME_KEY);
    }
    void RestoreOntoEntry0()
    {
        SelectItem(1);
        ClickView(CEquipFormView::IDC_SAVE_ITEM);
        // The item's own file, named after it in the e-file's folder.
        CString saved;
        for (const auto& f : std::filesystem::directory_iterator(dir.Path().GetString()))
            if (f.path().extension() == ".eqx")
                saved = f.path().string().c_str();
        if (saved.IsEmpty()) {
            // Not written (locked): one from the other e-file's first item.
            EFile other(0);
            ASSERT_TRUE(other.Load(dir / "other.xeqp", 0));
            ASSERT_TRUE(SaveEqxFile(other, 1, dir / "item.eqx"));
            saved = dir / "item.eqx";
        }
        SelectItem(0);
        ui.pickAnswers.push_back(saved);
        ClickView(CEquipFormView::IDC_RESTORE_ITEM);
    }
    void DataCsvWithEntry0Line()
    {
        SelectItem(0);
        const CString csv = dir / "data.csv";
        ui.boxAnswers.push_back(IDYES);
        ui.pickAnswers.push_back(csv);
        Menu(ID_EQP_EXPORT_DATA_CSV);
        std::string text = tktest::ReadFileBytes(csv);
        if (text.empty()) {
            // Not written (the command was off): a line for entry 0 as another e-file's export
            // would have it.
            text = "E-Code;Name\r\n0 ;Other e-file BYEAR:1900\r\n";
        } else {
            const std::string key = "\r\n0 ;";
            const size_t at = text.find(key);
            ASSERT_NE(at, std::string::npos) << text.substr(0, 300);
            const size_t end = text.find(';', at + key.size());
            text.replace(at + key.size(), end - at - key.size(), "Other e-file BYEAR:1900");
        }
        std::filesystem::remove(csv.GetString());
        dir.Write("data.csv", text);
        ui.boxAnswers.push_back(IDYES);
        ui.pickAnswers.push_back(csv);
        Menu(ID_EQP_IMPORT_DATA_CSV);
    }
    void IconSetCsvWithEntry0Line()
    {
        SelectItem(0);
        dir.Write("iconsets.csv", "E:0;OTHER0;SNOW0;DES0;JUN0\nE:1;NEWICO;NEWSNO\n");
        ui.pickAnswers.push_back(dir / "iconsets.csv");
        Menu(ID_EQP_IMPORT_ICONSETS);
    }
    void ReplaceIconsOfEntry0()
    {
        SelectItem(0);
        dir.Write("replace.csv", "NONE00;OTHER0\nICON01;ICON99\n");
        ui.pickAnswers.push_back(dir / "replace.csv");
        Menu(ID_EQP_REPLACE_ICONS);
    }
    void ConversionTable()
    {
        SelectItem(0);
        WhenOpen<CEqpTable>([this](CEqpTable* dlg) {
            ui.pickAnswers.push_back(dir / "other.xeqp");
            Click(dlg, CEqpTable::IDC_SELECT_EFILE2);
            Click(dlg, CEqpTable::IDC_AUTOSCAN);
            ui.pickAnswers.push_back(dir / "conv.tbl");
            Click(dlg, IDOK);
            ui.boxAnswers.push_back(IDYES);
            Click(dlg, IDCANCEL);
        });
        Menu(ID_EQP_CONVERSION_TABLE);
    }
    void SoundsListWithEntry0Line()
    {
        SelectItem(0);
        dir.Write("sounds.csv", "0;1500;2500;3500;a;b;c\n1;1501;2501;3501;a;b;c\n");
        ui.pickAnswers.push_back(dir / "sounds.csv");
        Menu(ID_UPDATE_SOUNDS);
    }
    void RemoveNameCodes()
    {
        SelectItem(0);
        Menu(ID_EQP_REMOVE_NAME_CODES);
    }
    void ResetExtendedCost()
    {
        SelectItem(0);
        ui.boxAnswers.push_back(IDYES);
        Menu(ID_EQP_RESET_EXT_COST);
    }
    void MakePlayable()
    {
        SelectItem(0);
        ui.boxAnswers.push_back(IDYES);
        Menu(ID_EQP_MAKE_PLAYABLE);
    }
    void CheckMultiCountry()
    {
        SelectItem(0);
        for (int i = 0; i < 4; ++i)
            ui.boxAnswers.push_back(IDYES);
        Menu(ID_EQP_CHECK_MULTI_COUNTRY);
    }
    void AppendAndInsertAfterEntry0()
    {
        SelectItem(0);
        ui.promptAnswers.push_back("2");
        Menu(ID_EQP_APPEND);
        SelectItem(0);
        Menu(ID_EQP_INSERT);
    }
    void InvalidateAndDeleteEntry0()
    {
        SelectItem(0);
        ui.boxAnswers.push_back(IDYES);
        Menu(ID_EQP_INVALIDATE);
        SelectItem(0);
        ui.boxAnswers.push_back(IDYES);
        Menu(ID_EQP_DELETE);
    }
};

std::vector<EqpCommandsGui::Row> EqpCommandsGui::Rows()
{
    using T = EqpCommandsGui;
    return {
        {"GlobalChanges_NewName_From0", &T::GlobalNewNameFrom0},
        {"GlobalChanges_EmptyItem_From0", &T::GlobalEmptyItemFrom0},
        {"GlobalChanges_CostAndIcons_From0", &T::GlobalCostAndIconsFrom0},
        {"GlobalChanges_NewName_StartRange", &T::GlobalStartRangeNewName},
        {"ImportEquipment_ReplaceAll", &T::ImportReplaceAll},
        {"ImportEquipment_ReplaceOntoEntry0", &T::ImportReplaceOntoEntry0},
        {"ImportEquipment_MergeAll", &T::ImportMergeAll},
        {"ImportEquipment_AppendAll", &T::ImportAppendAll},
        {"ExportEquipment_All", &T::ExportAll},
        {"MoveSlot_FromEntry0", &T::MoverFromEntry0},
        {"MoveSlot_ToEntry0", &T::MoverOffersNoEntry0},
        {"Paste_OntoEntry0", &T::PasteOntoEntry0},
        {"PasteName_OntoEntry0", &T::PasteNameOntoEntry0},
        {"RestoreItem_OntoEntry0", &T::RestoreOntoEntry0},
        {"ImportDataCsv_Entry0Line", &T::DataCsvWithEntry0Line},
        {"ImportIconsetsCsv_Entry0Line", &T::IconSetCsvWithEntry0Line},
        {"ReplaceIcons_Entry0Icon", &T::ReplaceIconsOfEntry0},
        {"ConversionTable_AutoScan", &T::ConversionTable},
        {"UpdateSounds_Entry0Line", &T::SoundsListWithEntry0Line},
        {"RemoveNameCodes", &T::RemoveNameCodes},
        {"ResetExtendedCost", &T::ResetExtendedCost},
        {"MakePlayable", &T::MakePlayable},
        {"CheckMultiCountry", &T::CheckMultiCountry},
        {"AppendAndInsert_AfterEntry0", &T::AppendAndInsertAfterEntry0},
        {"InvalidateAndDelete_Entry0", &T::InvalidateAndDeleteEntry0},
    };
}

class EqpEntryZeroGui : public EqpCommandsGui, public ::testing::WithParamInterface<EqpCommandsGui::Row> {};

// Whatever the command, entry 0 keeps every stored byte and the file's base year and switch
// stay in use; saved and read back, it is still the same.
TEST_P(EqpEntryZeroGui, EntryZeroKeepsItsBytes)
{
    const std::string zero = loaded[0];
    (this->*GetParam().drive)();
    Pump();
    ASSERT_TRUE(theFileEQP.entries);
    EXPECT_EQ(Stored(theFileEQP.entries[0]), zero) << "entry 0 now: " << theFileEQP.entries[0].Denomination;
    EXPECT_EQ(theSettings.BaseYear, 1920);
    EXPECT_TRUE(BaseValuesMode);
    if (theFileEQP.modified) {
        ASSERT_TRUE(frame->RouteCommand(ID_FILE_SAVE));
        Pump();
    }
    EFile back(0);
    ASSERT_TRUE(back.Load(file, 0));
    EXPECT_EQ(Stored(back.entries[0]), zero) << "entry 0 saved: " << back.entries[0].Denomination;
}

INSTANTIATE_TEST_SUITE_P(Commands, EqpEntryZeroGui, ::testing::ValuesIn(EqpCommandsGui::Rows()),
                         [](const ::testing::TestParamInfo<EqpCommandsGui::Row>& p) {
                             return std::string(p.param.name);
                         });

// With the e-file loaded with a scenario and "LockEquip" on, every command of the table is
// either not offered or changes nothing at all.
class EqpLockedCommandsGui : public EqpCommandsGui,
                             public ::testing::WithParamInterface<EqpCommandsGui::Row> {};

TEST_P(EqpLockedCommandsGui, LockedFileKeepsEveryByte)
{
    theFileEQP.OpenedAsDocument = 0;
    theSettings.OptionsHigh |= kOptHiLockEquip;
    ASSERT_FALSE(theFileEQP.CanEdit());
    View()->ShowItem();
    (this->*GetParam().drive)();
    Pump();
    ASSERT_TRUE(theFileEQP.entries);
    EXPECT_EQ(theFileEQP.modified, 0);
    EXPECT_EQ(theFileEQP.count, kEqpClassCount + 1);
    const std::vector<std::string> now = StoredAll();
    for (size_t i = 0; i < now.size() && i < loaded.size(); ++i)
        EXPECT_EQ(now[i], loaded[i]) << "item " << i;
    EXPECT_EQ(tktest::ReadFileBytes(file), original);
}

INSTANTIATE_TEST_SUITE_P(Commands, EqpLockedCommandsGui, ::testing::ValuesIn(EqpCommandsGui::Rows()),
                         [](const ::testing::TestParamInfo<EqpCommandsGui::Row>& p) {
                             return std::string(p.param.name);
                         });

// ---------------------------------------------------------------------------------------------
// Looking without changing.

// The text boxes, check boxes and choices of a window, depth first.
std::vector<wxWindow*> Controls(wxWindow* parent)
{
    std::vector<wxWindow*> out;
    std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
        for (wxWindow* c : w->GetChildren()) {
            if (dynamic_cast<wxTextCtrl*>(c) || dynamic_cast<wxCheckBox*>(c) || dynamic_cast<wxChoice*>(c) ||
                dynamic_cast<wxComboBox*>(c))
                out.push_back(c);
            else if (!dynamic_cast<wxNotebook*>(c) && !dynamic_cast<wxControl*>(c))
                walk(c);
        }
    };
    walk(parent);
    return out;
}

// Every box of a window entered and left as the user tabs through it; with retype, each text
// box's shown text typed again first (the same text: no value changes).
void TouchAll(wxWindow* parent, bool retype)
{
    for (wxWindow* c : Controls(parent)) {
        if (!c->IsShownOnScreen() || !c->IsEnabled())
            continue;
        auto* edit = dynamic_cast<wxTextCtrl*>(c);
        if (!edit || !edit->IsEditable())
            continue;
        wxFocusEvent enter(wxEVT_SET_FOCUS, edit->GetId());
        enter.SetEventObject(edit);
        edit->GetEventHandler()->ProcessEvent(enter);
        if (retype) {
            // The shown text typed again: the box's text event, as every key sends one.
            edit->ChangeValue(edit->GetValue());
            wxCommandEvent typed(wxEVT_TEXT, edit->GetId());
            typed.SetEventObject(edit);
            typed.SetString(edit->GetValue());
            edit->GetEventHandler()->ProcessEvent(typed);
        }
        wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
        leave.SetEventObject(edit);
        edit->GetEventHandler()->ProcessEvent(leave);
        Pump();
    }
}

class EqpLookingGui : public EqpWholeFileGui, public ::testing::WithParamInterface<bool> {};

// Every item of every class opened from the list, every page shown, every box entered and left
// (with its text typed again when the parameter says so), then the next item: nothing changes.
TEST_P(EqpLookingGui, OpeningEveryItemAndPageChangesNothing)
{
    const bool retype = GetParam();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    for (int code = 1; code < theFileEQP.count; ++code) {
        ASSERT_NO_FATAL_FAILURE(SelectItem(code));
        for (size_t page = 0; page < view->m_sheet->GetPageCount(); ++page) {
            view->m_sheet->SetSelection(page); // the notebook's own change events
            Pump();
            if (page == 0)
                TouchAll(view, retype); // the view's own boxes, once per item
            TouchAll(view->m_sheet->GetPage(page), retype);
            EXPECT_EQ(Stored(theFileEQP.entries[code]), loaded[static_cast<size_t>(code)])
                << "item " << code << " (" << theFileEQP.entries[code].Denomination << ") page "
                << view->m_sheet->GetPageText(page);
            // Put right for the next page, so each failure names its own page.
            if (Stored(theFileEQP.entries[code]) != loaded[static_cast<size_t>(code)]) {
                SEqp& e = theFileEQP.entries[code];
                std::memcpy(static_cast<void*>(&e), loaded[static_cast<size_t>(code)].data(), offsetof(SEqp, UsedCount));
                std::memcpy(e.CustomName, loaded[static_cast<size_t>(code)].data() + offsetof(SEqp, UsedCount),
                            sizeof e.CustomName);
                view->ShowItem();
            }
        }
    }
    SelectItem(1);
    EXPECT_EQ(theFileEQP.modified, 0);
    EXPECT_EQ(StoredAll(), loaded);
}

INSTANTIATE_TEST_SUITE_P(Boxes, EqpLookingGui, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "TextTypedAgain" : "EnteredAndLeft");
                         });

// The item dialog of every item: OK without a change saves nothing and marks nothing.
TEST_F(EqpWholeFileGui, ItemDialogOkWithoutAChangeChangesNothing)
{
    for (int code = 1; code < theFileEQP.count; ++code) {
        bool seen = false;
        WhenOpen<CDlgEqp>([&seen](CDlgEqp* dlg) {
            seen = true;
            Click(dlg, IDOK);
        });
        EXPECT_EQ(theFileEQP.ShowEqpDialog(code, FALSE), 0) << "item " << code;
        EXPECT_TRUE(seen);
        EXPECT_EQ(Stored(theFileEQP.entries[code]), loaded[static_cast<size_t>(code)])
            << "item " << code << " (" << theFileEQP.entries[code].Denomination << ")";
    }
    EXPECT_EQ(theFileEQP.modified, 0);
}

// Locked: the pages and the view's own boxes offer nothing to change. Every box still enabled
// is toggled or given another number, and every enabled button of the pages pressed: no byte
// of the file changes.
TEST_F(EqpWholeFileGui, LockedPagesAndBoxesChangeNothing)
{
    theFileEQP.OpenedAsDocument = 0;
    theSettings.OptionsHigh |= kOptHiLockEquip;
    ASSERT_FALSE(theFileEQP.CanEdit());
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    for (int code : {2, 6, 11, 12, 19}) {
        // The list's filters, toggled with the view's boxes for the item before, let every
        // item in again (they choose lines, not bytes).
        view->m_data.f = SEqpViewFilters();
        view->FillList();
        Pump();
        ASSERT_NO_FATAL_FAILURE(SelectItem(code));
        ASSERT_EQ(FirstChanged(), -1) << "item " << code << " selected";
        for (size_t page = 0; page < view->m_sheet->GetPageCount(); ++page) {
            view->m_sheet->SetSelection(page);
            Pump();
            ASSERT_EQ(FirstChanged(), -1) << "item " << code << " page " << view->m_sheet->GetPageText(page) << " shown";
            wxWindow* shown = view->m_sheet->GetPage(page);
            std::vector<wxWindow*> controls = Controls(shown);
            if (page == 0) {
                const std::vector<wxWindow*> own = Controls(view);
                controls.insert(controls.end(), own.begin(), own.end());
            }
            for (wxWindow* c : controls) {
                if (!c->IsShownOnScreen() || !c->IsEnabled())
                    continue;
                // A box may open a dialog (the country filter's list): it is cancelled.
                WhenOpen<wxDialog>([](wxDialog*) {});
                if (auto* box = dynamic_cast<wxCheckBox*>(c)) {
                    box->SetValue(!box->GetValue());
                    wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
                    e.SetEventObject(box);
                    e.SetInt(box->GetValue() ? 1 : 0);
                    box->GetEventHandler()->ProcessEvent(e);
                } else if (auto* edit = dynamic_cast<wxTextCtrl*>(c); edit && edit->IsEditable()) {
                    edit->SetValue("1");
                    wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
                    leave.SetEventObject(edit);
                    edit->GetEventHandler()->ProcessEvent(leave);
                } else if (auto* combo = dynamic_cast<wxComboBox*>(c); combo && combo->GetCount() > 1) {
                    combo->SetSelection(combo->GetSelection() == 1 ? 0 : 1);
                    wxCommandEvent e(wxEVT_COMBOBOX, combo->GetId());
                    e.SetEventObject(combo);
                    e.SetInt(combo->GetSelection());
                    combo->GetEventHandler()->ProcessEvent(e);
                } else if (auto* choice = dynamic_cast<wxChoice*>(c); choice && choice->GetCount() > 1) {
                    choice->SetSelection(choice->GetSelection() == 1 ? 0 : 1);
                    wxCommandEvent e(wxEVT_CHOICE, choice->GetId());
                    e.SetEventObject(choice);
                    e.SetInt(choice->GetSelection());
                    choice->GetEventHandler()->ProcessEvent(e);
                }
                Pump();
                EXPECT_EQ(FirstChanged(), -1) << "item " << code << " page " << view->m_sheet->GetPageText(page)
                                              << " control " << c->GetId() << " " << c->GetToolTipText();
            }
            for (wxWindow* c : shown->GetChildren())
                if (dynamic_cast<wxButton*>(c) && c->IsShownOnScreen() && c->IsEnabled()) {
                    WhenOpen<wxDialog>([](wxDialog*) {});
                    Click(shown, c->GetId());
                    Pump();
                    EXPECT_EQ(FirstChanged(), -1) << "item " << code << " page "
                                                  << view->m_sheet->GetPageText(page) << " button " << c->GetLabel();
                }
        }
    }
    EXPECT_EQ(theFileEQP.modified, 0);
    EXPECT_EQ(tktest::ReadFileBytes(file), original);
}

} // namespace
