// A record dialog that reaches sideways into the settings dialog.
#include "dialogs/Unit4.h"
