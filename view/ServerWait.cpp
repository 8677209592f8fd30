#include "view/ServerWait.h"

#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QTimer>
#include <QWidget>

namespace kalv {

ServerWaitAfterPaint::ServerWaitAfterPaint(QWidget& window) : QObject(&window), window_(window) {
  // Only the xcb backing store waits at the start of a paint. A translucent window's store
  // clears what a paint begins on, so an empty paint would clear it.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  if (window.testAttribute(Qt::WA_TranslucentBackground)) return;
  window.installEventFilter(this);
}

bool ServerWaitAfterPaint::eventFilter(QObject* watched, QEvent* event) {
  // The window's widgets are painted and handed over in the handling of this event; the
  // wait follows at the event loop's next turn.
  if (watched == &window_ && event->type() == QEvent::UpdateRequest && !pending_) {
    pending_ = true;
    QTimer::singleShot(0, this, [this] { WaitNow(); });
  }
  return false;
}

void ServerWaitAfterPaint::WaitNow() {
  pending_ = false;
  QBackingStore* store = window_.backingStore();
  if (store == nullptr || store->size().isEmpty()) return;
  store->beginPaint(QRegion(QRect(QPoint(0, 0), store->size())));
  store->endPaint();
}

}  // namespace kalv
