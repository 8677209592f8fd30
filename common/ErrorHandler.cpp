#include "common/ErrorHandler.h"

#include <QMessageBox>
#include <cstdio>
#include <exception>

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
