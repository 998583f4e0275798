#pragma once
// The application's one document. It owns no data: the loaded files are global objects. It
// routes opening and saving, asks to save, keeps the framework's modified flag equal to
// whether any loaded object is modified, and builds the main window's title. It is the
// document host that FileZrv::SetModified reaches.
#include "core/AppServices.h"
#include "platform/base/CDocument.h"
#include "platform/base/CString.h"

// What the document asks of the main frame (installed by the frame).
class IDocFrame {
public:
    virtual ~IDocFrame() = default;
    virtual void SwitchView(int kind) = 0;
};

class CAppDoc : public plat::CDocument, public IDocHost {
public:
    CAppDoc();
    ~CAppDoc() override;

    void SetFrame(IDocFrame* frame) { m_frame = frame; }
    // The program's document saves the settings when it goes (at exit).
    void SetSaveSettingsOnClose(bool save) { m_saveSettingsOnClose = save; }
    IDocFrame* GetFrame() const { return m_frame; }

    // IDocHost and the framework document.
    void SetModifiedFlag(BOOL modified = TRUE) override;
    void UpdateTitle() override;
    // Ignores its argument: the framework's own retitling also gives the program's title.
    void SetTitle(const char* title) override;

    // Clears the modified flag, then sets it when any loaded object is modified.
    BOOL RefreshModified();
    // The title text for the current view and loaded state (what UpdateTitle hands on).
    CString BuildTitle() const;

    // The open router: loads path into the object of its kind.
    BOOL OpenFile(const CString& path);
    // A Load command: asks for a file of view kind's type and opens it.
    void LoadByType(int kind);
    // Asks to save each modified object of kind (0 all, 1 the game); FALSE when cancelled.
    BOOL AskSave(int kind);
    // May the document close (the program end)?
    BOOL SaveModified();
    void OnFileSave();
    void OnFileSaveAs();

private:
    IDocFrame* m_frame = nullptr;
    IDocHost* m_previousHost = nullptr;
    void (*m_previousInvalidate)(BOOL) = nullptr;
    bool m_saveSettingsOnClose = false;
};
