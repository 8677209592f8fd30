#include "shell/Unit5.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "view/PictureSets.h"

namespace kalv {

TSplashScreen::TSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  Image1 = new QLabel(this);
  const QPixmap picture = SplashPicture(qApp->devicePixelRatio());
  Image1->setPixmap(picture);
  Image1->setGeometry(0, 0, 450, 235);
  setFixedSize(450, 235);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  move(screen.center() - QPoint(width() / 2, height() / 2));
}

}  // namespace kalv
