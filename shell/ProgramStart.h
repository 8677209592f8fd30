#pragma once
// The program start, up to the message loop.

#include <chrono>

namespace kalv {

struct StartOptions {
  // How long the splash screen stays after the windows are made.
  std::chrono::milliseconds SplashWait{3000};
};

// Writes the defaults on a first run, shows the splash screen when it is wanted and
// creates the five windows behind it; without the splash screen, the main window is made
// now and the other four once it is painted. Throws when the store cannot be read.
void StartProgram(const StartOptions& options = {});

// The whole run on the running application object: the start, then the message loop.
// A failed start is shown and gives the exit status 1.
int RunProgram(const StartOptions& options = {});

}  // namespace kalv
