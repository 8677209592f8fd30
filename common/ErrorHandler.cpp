#include "common/ErrorHandler.h"

#include <QMessageBox>
#include <exception>

#include "language/Messages.h"
#include "platform/StandardStreams.h"

namespace kalv {

namespace {

ErrorPresenter& Presenter() {
  static ErrorPresenter presenter;
  return presenter;
}

// Messages carry file names and texts from files; none of it is markup.
void ShowBox(QMessageBox::Icon icon, const QString& message) {
  QMessageBox box(icon, QStringLiteral("Kalvorine"), message, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void Present(QMessageBox::Icon icon, const QString& message) {
  WriteToStream(StandardStream::Error, (QStringLiteral("Kalvorine: ") + message + QLatin1Char('\n')).toStdString());
  if (Presenter()) {
    Presenter()(message);
  } else {
    ShowBox(icon, message);
  }
}

}  // namespace

void SetErrorPresenter(ErrorPresenter presenter) { Presenter() = std::move(presenter); }

void ShowError(const QString& message) { Present(QMessageBox::Critical, message); }

void ShowWarning(const QString& message) { Present(QMessageBox::Warning, message); }

void ShowCurrentException() {
  try {
    throw;
  } catch (const MessageError& e) {
    ShowError(texts::Say(e));
  } catch (const std::exception& e) {
    ShowError(QString::fromUtf8(e.what()));
  } catch (...) {
    ShowError(QString());
  }
}

}  // namespace kalv
