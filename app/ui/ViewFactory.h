#pragma once
// Allocates the view object of a kind (not yet created as a window); null for another value.
class CKindFormView;
CKindFormView* NewViewOfKind(int kind);
