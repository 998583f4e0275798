#pragma once
// Older campaigns keep a slot's prototype list in "<scenario>.proto"; the list now lives in
// "<target>.xproto", named after the scenario that a Brilliant Victory leads to (each choice's
// target when that is a choice slot). The old file is kept as "<scenario>.proto.back".
#include "platform/base/WinTypes.h"

class FileCAM;

// 1 when the slot's .proto file was converted, else 0. verbose shows what is kept as it was.
int ConvertProtoFile(const FileCAM& cam, int slot, BOOL verbose);
// Every non-choice slot of the loaded campaign, with the closing message; the number converted.
int RunConvertProtos();
