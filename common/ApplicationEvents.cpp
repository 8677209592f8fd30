#include "common/ApplicationEvents.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStatusTipEvent>

#include "common/ErrorHandler.h"

namespace kalv {

ApplicationEvents::ApplicationEvents() {
  if (QCoreApplication::instance() != nullptr) {
    setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(this);
  }
}

ApplicationEvents& ApplicationEvents::Instance() {
  // Owned by the application object, so it goes with it.
  static ApplicationEvents* events = new ApplicationEvents;
  return *events;
}

void ApplicationEvents::SetHint(const QString& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  if (OnHint) Guarded([&] { OnHint(hint); });
}

// Status tips are Qt's carrier of the long hints (see Hints.cpp): whichever window they
// arise in, they end up in the main window's status bar.
bool ApplicationEvents::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    SetHint(static_cast<QStatusTipEvent*>(event)->tip());
  } else if (event->type() == QEvent::ApplicationActivate && watched == QCoreApplication::instance() &&
             OnActivate) {
    Guarded(OnActivate);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kalv
