#include "tests/support/PipesAndDevices.h"

namespace kalv::test {

// Windows has no named pipes in the file system and no /dev/zero.
const bool HasPipesAndDevices = false;

bool MakeNamedPipe(const QString&) { return false; }
bool MakeLinkToDevZero(const QString&) { return false; }

}  // namespace kalv::test
