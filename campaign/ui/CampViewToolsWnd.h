#pragma once
// What the campaign view's tools open in windows: the prototype dialog on a slot's list.
void InstallCampViewTools();
