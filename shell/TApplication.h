#pragma once
// The application object: title, help file, the activate and hint handlers, and the one
// place where an error that stops a handler is shown to the player.

#include <QApplication>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>

namespace kalv {

class TApplication : public QApplication {
  Q_OBJECT
 public:
  TApplication(int& argc, char** argv);
};

// The application-wide events the main window listens to. Installed on whichever
// QApplication runs (the game's TApplication, or a test's plain one).
class ApplicationEvents : public QObject {
  Q_OBJECT
 public:
  static ApplicationEvents& Instance();

  QString HelpFile = QStringLiteral("kalvhlp.hlp");
  // Run each time the program becomes the active application again.
  std::function<void()> OnActivate;
  // Run when the current long hint changes (menu item highlighted, control under the pointer).
  std::function<void(const QString&)> OnHint;

  QString CurrentHint() const { return hint_; }
  void SetHint(const QString& hint);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ApplicationEvents();
  QString hint_;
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
