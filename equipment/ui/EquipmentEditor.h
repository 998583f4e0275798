#pragma once
// Installs the equipment editor's dialogs where the lower libraries and the other editors reach
// for them: the item dialog, the equipment picker and the list of matching items.
#include <cstdint>
#include <vector>

void InstallEquipmentEditor();

// The list of matching items ("View Data") over a list of codes, without a reference item: the
// scenario editor's list of the equipment a player can get.
void ShowEqpMatchList(int mode, const std::vector<uint16_t>& codes);
