#pragma once
// The application object: title, names, and the desktop entry it belongs to. The error
// handler and the application-wide events live in common/, below every window.

#include <QApplication>

namespace kalv {

class TApplication : public QApplication {
  Q_OBJECT
 public:
  TApplication(int& argc, char** argv);
};

}  // namespace kalv
