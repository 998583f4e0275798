/*
 * Holds two replaceable function pointers, for the equipment picker and the fronts dialog, and
 * builds the request from which AskEqpCode runs the picker.
 */
#include "data/EqpPicker.h"

#include "data/EFile.h"
#include "data/SEqp.h"

#include <utility>

namespace {
EqpPickerFn g_picker = nullptr;
}

EqpPickerFn InstallEqpPicker(EqpPickerFn fn)
{
    // Hands back the previous picker, so a caller can reinstall it later; passing null uninstalls.
    return std::exchange(g_picker, fn);
}

EqpPickerFn GetEqpPicker()
{
    return g_picker;
}

SEqpPickRequest EqpCodeRequest(EFile* efile, int code, int kind, const ScnSummary* protoWindow)
{
    SEqpPickRequest r;
    r.efile = efile ? efile : CurrentEFile();
    r.code = code;
    r.kind = kind;
    const SEqp* item = r.efile ? r.efile->GetEqpAt(code) : nullptr;
    r.reference = item;
    // Shifted by one because 0 means no filter: country 4 gives 5, a missing item gives 0.
    r.countryIndex = item ? item->Country + 1 : 0;
    r.classIndex = kind == 1 ? 7 : kind == 2 ? 20 : (item ? item->Class : 0);
    r.allTransports = kind == 2 ? TRUE : FALSE;
    r.matchingWeight = kind == 1 ? TRUE : FALSE;
    r.title = kind == 1 ? "Select Transport" : kind == 2 ? "Select Embarkment" : "Select Equipment code";
    r.protoWindow = protoWindow;
    return r;
}

int AskEqpCode(EFile* efile, int code, int kind, wxWindow* anchor, const ScnSummary* protoWindow)
{
    // Same answer as a cancel, so callers cannot tell the two apart.
    if (!g_picker)
        return code;
    SEqpPickRequest r = EqpCodeRequest(efile, code, kind, protoWindow);
    r.anchor = anchor;
    return g_picker(r);
}

namespace {
// Independent of g_picker; null until installed, so test before calling.
EqpFrontsDialogFn g_frontsDialog = nullptr;
}

EqpFrontsDialogFn InstallEqpFrontsDialog(EqpFrontsDialogFn fn)
{
    return std::exchange(g_frontsDialog, fn);
}

EqpFrontsDialogFn GetEqpFrontsDialog()
{
    return g_frontsDialog;
}
