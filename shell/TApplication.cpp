#include "shell/TApplication.h"

#include <QEvent>
#include <QMessageBox>
#include <QStatusTipEvent>
#include <cstdio>

namespace kalv {

namespace {

ErrorPresenter& Presenter() {
  static ErrorPresenter presenter;
  return presenter;
}

void ShowErrorBox(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Kalvorine"), message, QMessageBox::Ok);
  box.exec();
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Kalvorine"));
  setApplicationDisplayName(QStringLiteral("Kalvorine"));
  setOrganizationName(QStringLiteral("Veltrano"));
  setDesktopFileName(QStringLiteral("example.veltrano.Kalvorine"));
}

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

void SetErrorPresenter(ErrorPresenter presenter) { Presenter() = std::move(presenter); }

void ShowError(const QString& message) {
  std::fprintf(stderr, "Kalvorine: %s\n", message.toLocal8Bit().constData());
  if (Presenter()) {
    Presenter()(message);
  } else {
    ShowErrorBox(message);
  }
}

void ShowCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    ShowError(QString::fromUtf8(e.what()));
  } catch (...) {
    ShowError(QString());
  }
}

}  // namespace kalv
