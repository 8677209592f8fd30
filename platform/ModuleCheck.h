#pragma once
// A module the game loads at run time is looked at before the loader maps it: the loader
// trusts the file's own account of its layout, and a file that is cut short is mapped
// beyond its end, where the first read kills the process with SIGBUS instead of failing.

#include <string>

#include "platform/PlayerMessage.h"

namespace kalv {

// No key when the file at path can be handed to the loader; otherwise what is wrong with
// it ("it is missing", "it is cut short: ...").
PlayerMessage ModuleFileProblem(const std::string& path);

}  // namespace kalv
