#pragma once
// The application's one document. It owns no data: the loaded files are global objects. It
// routes opening and saving, asks to save, keeps the framework's modified flag equal to
// whether any loaded object is modified, and builds the main window's title. It is the
// document host that FileZrv::SetModified reaches and the game files' host.
#include "core/AppServices.h"
#include "core/BatchWriter.h"
#include "data/GameFileHost.h"
#include "platform/base/CDocument.h"
#include "platform/base/CString.h"

#include <vector>

struct SUnitMoves;

// What the document asks of the main frame (installed by the frame).
class IDocFrame {
public:
    virtual ~IDocFrame() = default;
    virtual void SwitchView(int kind) = 0;
    // The views that show the current game forget it (the game was emptied).
    virtual void ClearGameViews() {}
    // Records of the current game moved or went (to[old] = new number, 0 gone): the views that
    // hold unit numbers of their own (selection, tool, deploy list) follow them.
    virtual void FollowMovedUnits(const SUnitMoves&) {}
};

class CAppDoc : public plat::CDocument, public IDocHost {
public:
    CAppDoc();
    ~CAppDoc() override;

    void SetFrame(IDocFrame* frame) { m_frame = frame; }
    // The program's document saves the settings at exit: when the main window closes, while it
    // still stands (SaveSettingsAtExit), else when the document goes. Only a failure is told.
    void SetSaveSettingsOnClose(bool save) { m_saveSettingsOnClose = save; }
    void SaveSettingsAtExit();
    IDocFrame* GetFrame() const { return m_frame; }

    // IDocHost and the framework document.
    void SetModifiedFlag(BOOL modified = TRUE) override;
    void UpdateTitle() override;
    // Ignores its argument: the framework's own retitling also gives the program's title.
    void SetTitle(const char* title) override;

    // Clears the modified flag, then sets it when any loaded object is modified.
    BOOL RefreshModified();
    // The title text for the current view and loaded state (what UpdateTitle hands on), with
    // paths shortened to pathLength characters (0: whole paths, as the window's title bar
    // shows them).
    CString BuildTitle(int pathLength = 36) const;

    // The open router: loads path into the object of its kind. TRUE when a file was loaded
    // (an unknown extension loads nothing but still counts as opened).
    BOOL OpenFile(const CString& path);
    // A Load command: asks for a file of view kind's type and opens it (-1: the current view).
    void LoadByType(int kind);
    // The one save path of every loaded document (ESavedDoc): Ctrl+S, Save As, the close and
    // open questions' Yes, a batch tool's offer and the editors' own Save commands. The final
    // name (the kind's extension) is decided before any question; a document never written
    // under that name (new, imported, converted, or read from another format) has it asked
    // for, with the question about a file of that name; the writer is given exactly that name.
    // FALSE when nothing was written (cancelled, refused or failed).
    [[nodiscard]] BOOL SaveDocument(int docKind, bool saveAs) override;
    // Asks to save each modified object of kind (0 all, 1 the game, 2 the campaign, 3 the
    // equipment file, 5 the editor's map); FALSE when cancelled.
    BOOL AskSave(int kind);
    // May the document close (the program end)?
    [[nodiscard]] BOOL SaveModified();
    void OnFileSave();
    void OnFileSaveAs();

    // Before a tool rewrites files on disk. Each path that is the loaded game, equipment file,
    // campaign or editor map (compared as the file system resolves it) is offered for saving
    // when it holds unsaved edits (the question says that No loses them if the tool rewrites
    // the file); FALSE when the user cancelled (or a save failed): the tool ends and nothing
    // was written. Each such object is remembered for EndBatchRewrite.
    [[nodiscard]] BOOL BeginBatchRewrite(const std::vector<CString>& paths);
    // After the rewrite: the objects found among the paths that the tool wrote are read again
    // from their files, so the views show the new bytes and a later Save cannot put the old
    // ones back. An object whose file was not written keeps what it holds, unsaved edits
    // included. The view shown stays the one that was shown.
    void EndBatchRewrite(const std::vector<CString>& written);

private:
    // The document as the game files' host: their save question and view updates.
    class CGameHost final : public IGameFileHost {
    public:
        explicit CGameHost(CAppDoc& doc) : m_doc(doc) {}
        BOOL AskSaveGame() override;
        BOOL AskSaveEquipment() override;
        BOOL RunNewScenarioDialog(SNewScenarioChoice& choice) override;
        void UpdateAllViews(int hint) override;
        void DetachMapViews(CGameMap* map) override;
        void RebuildUnitIcons() override;

    private:
        CAppDoc& m_doc;
    };

    void SwitchTo(int kind);
    // Save As of the current view's object, the picker starting at proposal.
    [[nodiscard]] BOOL SaveAs(const CString& proposal);
    [[nodiscard]] BOOL SaveDocumentAs(int docKind, bool saveAs, const CString& proposal);
    // The save picker of a document kind, starting at start: the name the kind is written
    // under (asked about), empty when cancelled.
    CString AskSaveName(int docKind, const CString& start, const CString& title);
    // Opens a file after the questions: the load and its bookkeeping (folders, recent list,
    // title, views).
    BOOL OpenAnswered(const CString& path, int fileKind);
    // The commands on the loaded game's names, killed units and scenario file.
    void RegisterGameTools();
    // Loads a file of a known kind after the questions were answered; FALSE when nothing was
    // loaded. path becomes the path the loaded object holds.
    BOOL LoadKind(int fileKind, CString& path);

    IDocFrame* m_frame = nullptr;
    IDocHost* m_previousHost = nullptr;
    void (*m_previousInvalidate)(BOOL) = nullptr;
    CGameHost m_gameHost{*this};
    IGameFileHost* m_previousGameHost = nullptr;
    bool m_saveSettingsOnClose = false;
    std::vector<CString> m_reloadAfterBatch; // what BeginBatchRewrite found loaded
};

// A tool's rewrite of files on disk, bracketed by the document (when there is one): the writer
// the tool writes through, over the files it will write. Go() is false when the user cancelled
// the offer to save a loaded file among them, and every write is refused; when the scope ends,
// what was loaded from the files written is read again.
class CBatchRewriteScope final : public CBatchWriter {
public:
    explicit CBatchRewriteScope(std::vector<CString> paths);
    ~CBatchRewriteScope() override;

private:
    bool m_begun = false;
};
