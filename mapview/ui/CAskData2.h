#pragma once
// "Enter data to define map size": the first and last column and row of the old map that a
// new, enlarged or reduced map keeps, with the new size shown as the fields change.
#include "analysis/MapSizeTools.h"
#include "mapview/MapEditCommands.h"
#include "platform/ui/CDialog.h"

class CAskData2 : public plat::CDialog {
public:
    explicit CAskData2(wxWindow* parent = nullptr);

    SAskData2 m_data;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;

private:
    void ShowNewSize();
    void OnLeave(int id);
};

// The map size questions of the tiled-map commands outside the map editor, answered with this
// dialog: a resize keeps the part of the old map the request names, a new tiled map starts at
// column and row 0. FALSE when cancelled.
BOOL AskMapSizeByDialog(SMapSizeRequest& req);
BOOL AskNewTiledMapSize(int& lastRow, int& lastCol);
