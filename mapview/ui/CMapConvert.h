#pragma once
// "Batch map conversor": converts every map picture of a folder from one picture or tile-set
// type to another, lists what it will create and what the output folder holds, and previews
// any listed picture. The naming and decisions are CMapConvertData's.
#include "graphics/CDibPic.h"
#include "mapview/MapPictureTools.h"
#include "platform/ui/CDialog.h"

class wxListBox;

class CMapConvert : public plat::CDialog, public IPicStatus {
public:
    explicit CMapConvert(wxWindow* parent = nullptr);

    CMapConvertData m_data;
    int m_found = 0;
    // The pauses after an error (600 ms) and after "Done !!!" (1,000 ms), in milliseconds per
    // unit; tests set 0.
    int m_pauseScale = 1;
    bool m_previewOn = false;
    CDibPic m_preview;

    // The buttons and lists (the tests call them as the controls do).
    void OnConvertAll();
    void OnConvertSelected();
    void OnInputType(int type);
    void OnOutputType(int type);
    void PreviewItem(int list, int index); // list 1932 or 1934
    void ClosePreview();
    void ScanInput();
    void ReadControls();

    void SetStatusText(int id, const CString& text) override;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    void ShowPrefix();
    void ShowMasks();
    void FillOutputList();
    void ChooseFolder(bool input);
    void Pause(int ms);
    void PaintPreview();
    void ShowListControls(bool show);

    wxListBox* m_in = nullptr;
    wxListBox* m_create = nullptr;
    wxListBox* m_out = nullptr;
};

// The program's "Convert Map images in a folder" command.
void RunMapConverter();
