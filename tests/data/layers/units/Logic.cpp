#include "units/ui/Window.h"
