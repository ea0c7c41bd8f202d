// A core file that reaches up into the screens: the layer check must name this line.
#include "core/Upward.h"

#include "ui/Screen.h"
