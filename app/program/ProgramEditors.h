#pragma once
// The editors that sit above the frame, as the program puts them together: each installs its
// services and views. The program runs this before its start-up sequence; the tests of the
// program's windows run the same.
void InstallProgramEditors();
// What each editor offers the others (app/EditorLinks.h), from the editor that owns it; part of
// InstallProgramEditors.
void InstallEditorLinks();
