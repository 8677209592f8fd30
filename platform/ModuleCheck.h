#pragma once
// A module the game loads at run time is looked at before the loader maps it: the loader
// trusts the file's own account of its layout, and a file that is cut short is mapped
// beyond its end, where the first read kills the process with SIGBUS instead of failing.

#include <string>

namespace kalv {

// Empty when the file at path can be handed to the loader; otherwise what is wrong with
// it, in a phrase that follows the file's name ("is missing", "is cut short: ...").
std::string ModuleFileProblem(const std::string& path);

}  // namespace kalv
