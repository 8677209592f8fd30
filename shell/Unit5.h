#pragma once
// The splash window: the splash picture alone, borderless, on top, centred.

#include <QWidget>

class QLabel;

namespace kalv {

class TSplashScreen : public QWidget {
  Q_OBJECT
 public:
  explicit TSplashScreen(QWidget* parent = nullptr);
  QLabel* Image1 = nullptr;
};

}  // namespace kalv
