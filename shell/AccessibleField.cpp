#include "shell/AccessibleField.h"

namespace kalv {

void InstallFieldAccessibility() {}
void NotifyFieldChanged(TMainForm&) {}
void NotifyCursorMoved(TMainForm&) {}
void NotifyBarChanged(TMainForm&) {}

}  // namespace kalv
