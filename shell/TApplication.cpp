#include "shell/TApplication.h"

namespace kalv {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The desktop entry's name ties the windows to their launcher: Wayland takes it from the
  // desktop file name, X11 from the window class, which Qt takes from the application name.
  // Every text the player reads says "Kalvorine" through the display name.
  setApplicationName(QStringLiteral("example.veltrano.Kalvorine"));
  setApplicationDisplayName(QStringLiteral("Kalvorine"));
  setOrganizationName(QStringLiteral("Veltrano"));
  setDesktopFileName(QStringLiteral("example.veltrano.Kalvorine"));
}

}  // namespace kalv
