// On Windows the settings live in the registry, whose writes do not wait on the disk: every
// write is made at once, inside the command that asked for it, and a failure is that
// command's own. No write is ever late, so there is no late failure to hand on.
#include "platform/PendingSettings.h"

namespace kalv {

void SetLateSettingsWriteFailure(LateSettingsFailure) {}

void WritePendingSettingsUntold() {}

}  // namespace kalv
