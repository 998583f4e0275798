#pragma once
// Allocates the view object of a kind (not yet created as a window); null for another value.
class CKindFormView;
CKindFormView* NewViewOfKind(int kind);

// An editor's own view of a kind, installed at start-up by the editor that owns it (the editors'
// libraries sit above the frame's). Returns the previous creator; null removes it.
using ViewCreator = CKindFormView* (*)();
ViewCreator InstallViewCreator(int kind, ViewCreator create);
