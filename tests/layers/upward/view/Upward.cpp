// A painting file that reaches up into the main window.
#include "shell/Unit1.h"
