#include "platform/UiLanguages.h"

namespace kalv {

std::vector<std::string> DesktopUiLanguages() { return {}; }

}  // namespace kalv
