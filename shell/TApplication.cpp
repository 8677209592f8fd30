#include "shell/TApplication.h"

#include <QMessageBox>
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
  HelpFile = QStringLiteral("kalvhlp.hlp");
}

void TApplication::SetHint(const QString& hint) {
  if (hint == Hint_) return;
  Hint_ = hint;
  if (OnHint) OnHint(hint);
}

bool TApplication::event(QEvent* e) {
  if (e->type() == QEvent::ApplicationActivate && OnActivate) Guarded(OnActivate);
  return QApplication::event(e);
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
