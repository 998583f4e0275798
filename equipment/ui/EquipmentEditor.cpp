#include "equipment/ui/EquipmentEditor.h"

#include "app/FrameServices.h"
#include "data/EFile.h"
#include "data/EqpPicker.h"
#include "equipment/EqpItemFile.h"
#include "equipment/ui/CDlgEqp.h"
#include "equipment/ui/CDlgEqpMatch.h"
#include "equipment/ui/CEquipFormView.h"
#include "equipment/ui/DlgAskEqp.h"
#include "equipment/ui/EqpExport.h"

namespace {

int ItemDialog(EFile& file, int index, BOOL readOnly)
{
    return ShowEqpDialog(file, index, readOnly ? FALSE : TRUE);
}

} // namespace

void InstallEquipmentEditor()
{
    InstallEqpDialog(ItemDialog);
    InstallEqpPicker(RunEqpPicker);
    InstallEquipmentView();
    RegisterEqpClipboardFormat();
    FrameServices().exportEquipment = RunEqpExport;
}

void ShowEqpMatchList(int mode, const std::vector<uint16_t>& codes)
{
    CDlgEqpMatch dlg(codes, 0, nullptr, mode >= 0 && mode <= 5 ? mode : 0);
    dlg.DoModal();
}
