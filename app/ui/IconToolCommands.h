#pragma once
// The frame's icon tool commands: "&Icons Report..." and "Show icons in datfile
// (HalvIcons/Panzer2) ...", and the services the icon tools' windows take from the application.

// "&Icons Report...": the icon report of the equipment file (equipment view) or of the game.
void RunIconsReport();
// "Show icons in datfile": the icon table in browse mode, preset with the selected unit's or
// item's equipment code.
void ShowDatIcons();
// The six-line prompt of the icon table and the icon-sharing window's slot among the views'
// modeless windows.
void InstallIconToolServices();
