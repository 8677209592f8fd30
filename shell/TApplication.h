#pragma once
// The application object: title, help file, the activate and hint handlers, and the one
// place where an error that stops a handler is shown to the player.

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

namespace kalv {

class TApplication : public QApplication {
  Q_OBJECT
 public:
  TApplication(int& argc, char** argv);

  QString Title() const { return QStringLiteral("Kalvorine"); }
  QString HelpFile;

  // The handler run each time the program becomes the active application again.
  std::function<void()> OnActivate;
  // The handler run when the current long hint changes (menu item or control under the pointer).
  std::function<void(const QString&)> OnHint;
  void SetHint(const QString& hint);

 protected:
  bool event(QEvent* e) override;

 private:
  QString Hint_;
};

// Shows an error in a critical message box titled "Kalvorine" and on standard error.
// Replaceable so that tests can record errors instead of opening a box.
using ErrorPresenter = std::function<void(const QString& message)>;
void SetErrorPresenter(ErrorPresenter presenter);  // empty restores the message box
void ShowError(const QString& message);
void ShowCurrentException();  // call inside a catch block

// Runs an event handler's body; an exception ends the body there and is shown.
template <class Body>
void Guarded(Body&& body) {
  try {
    body();
  } catch (...) {
    ShowCurrentException();
  }
}

}  // namespace kalv
