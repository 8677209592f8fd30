#include "shell/TApplication.h"

namespace kalv {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Kalvorine"));
  setApplicationDisplayName(QStringLiteral("Kalvorine"));
  setOrganizationName(QStringLiteral("Veltrano"));
  setDesktopFileName(QStringLiteral("example.veltrano.Kalvorine"));
}

}  // namespace kalv
