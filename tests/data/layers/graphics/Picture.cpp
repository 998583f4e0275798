// A picture that reaches up for a record; char x[] = {1, 2}; a[0] = "\\";
#include "graphics/Picture.h"
#include "data/Record.h"
