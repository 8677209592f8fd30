// Kalvorine: the program start.
#include "shell/CommandLine.h"
#include "shell/ProgramStart.h"
#include "shell/TApplication.h"
#include "shell/WindowSystem.h"

#include <optional>

int main(int argc, char** argv) {
  // --help, --version and a mistyped option are answered before any window system is asked
  // for, so they work over ssh and in scripts.
  if (const auto status = kalv::AnswerCommandLine(argc, argv)) return *status;
  kalv::DropUnusableScaleFactor();
  std::optional<kalv::WindowSystemWatch> watch(std::in_place);  // no display: one line, status 1
  kalv::TApplication app(argc, argv);
  watch.reset();
  return kalv::RunProgram();
}
