#pragma once
// The application-wide events the main window listens to: the program becoming active
// again, and the current long hint. Installed on whichever QApplication runs (the game's
// TApplication, or a test's plain one).

#include <QObject>
#include <QString>
#include <functional>

namespace kalv {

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

}  // namespace kalv
