#pragma once
// Qt's X11 backing store hands the window's pixels to the X server as shared memory, and
// before it paints over pixels handed over since its last wait it waits for the server (a
// round trip), so that the server never reads a half-painted picture. With the wait at the
// start of a paint, every click or key that repaints waits for the server once more before
// its paint can begin. This takes the wait just after each paint instead, while the program
// is idle: a paint of the whole window started and ended with nothing drawn and nothing
// handed over makes Qt wait then, and the next paint begins at once.

#include <QObject>

class QWidget;

namespace kalv {

class ServerWaitAfterPaint : public QObject {
 public:
  // window: a top-level window; the waits end with it. Does nothing on other window systems.
  explicit ServerWaitAfterPaint(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WaitNow();

  QWidget& window_;
  bool pending_ = false;
};

}  // namespace kalv
