#pragma once
// The one place where an error that stops a handler is shown to the player: a critical
// message box titled "Kalvorine", and a line on standard error.

#include <QString>
#include <functional>

namespace kalv {

// Replaceable so that tests can record errors instead of opening a box.
using ErrorPresenter = std::function<void(const QString& message)>;
void SetErrorPresenter(ErrorPresenter presenter);  // empty restores the message box
void ShowError(const QString& message);
// Something the player should know that stopped nothing (a mail not sent, a page not
// opened): a warning box, through the same presenter.
void ShowWarning(const QString& message);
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
