#pragma once
// The languages the desktop shows its own texts in, most wanted first, as locale names with
// an underscore ("pl_PL", "de_DE"). Windows keeps them in the user's settings; on Linux they
// are the environment's (LANGUAGE, LC_ALL ...), read by the caller, and this list is empty.

#include <string>
#include <vector>

namespace kalv {

std::vector<std::string> DesktopUiLanguages();

}  // namespace kalv
