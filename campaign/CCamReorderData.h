#pragma once
// Equipment code remapping over a campaign (dialog 311): the equipment, transport and carrier
// codes of the units of every scenario the loaded campaign names go through a code conversion
// table, the renumbering log of the loaded equipment file (mode 0) or a table the user picks
// (mode 1). Each changed scenario keeps a copy of its old file under a prefixed name and is
// written as an .xscn under its own name; a slot that named an older .scn then names the .xscn.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CBatchWriter;
class FileCAM;

constexpr int kReorderDialogIdd = 311;
enum { kReorderByLog = 0, kReorderByTable = 1 };

struct CamReorderResult {
    int scenarios = 0;             // scenarios changed and written
    int units = 0;                 // units changed in them
    BOOL slotRenamed = FALSE;      // a slot's name was changed
    std::vector<CString> notSaved; // scenarios whose back-up copy or new file failed
};

class CCamReorderData {
public:
    explicit CCamReorderData(FileCAM& cam, int mode = kReorderByLog);

    // The mode's text, the log or table looked for in the equipment file's folder, the status
    // and OK's state. efilePath: the loaded equipment file; efileFolder: its folder.
    void OnInitDialog(const CString& efilePath, const CString& efileFolder);
    // Button "...": in table mode the file question; a chosen file becomes the table. TRUE when
    // the members changed.
    BOOL OnSelectTable();
    // OK: FALSE keeps the dialog open (no prefix, a prefix that is no file-name part, or the
    // user kept the loaded game). Otherwise the run over the campaign, its message, the
    // campaign marked changed when a slot's name changed, and the current game unloaded.
    BOOL OnOK();

    // The run itself over every non-choice slot (the undefined-code question reset first, so
    // that it comes once per run), each changed scenario written as its slot's .xscn through
    // batch (opened over CampSlotScenarioFiles of the campaign).
    CamReorderResult Run(CBatchWriter& batch);

    int mode;
    CString prefix = "#_";
    CString file;
    CString status;
    CString explanation; // text 1192
    BOOL okEnabled = FALSE;

private:
    void SetFound(const CString& found);
    FileCAM& m_cam;
};
