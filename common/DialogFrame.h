#pragma once
// What every dialog shares: a fixed client size, a title bar without buttons, kept above
// other windows and centred on the desktop whenever it is shown.

#include <QString>
#include <QWidget>

class QDialog;

namespace kalv {

void SetUpDialogFrame(QDialog& dialog, int clientWidth, int clientHeight);

// The title bar shows every title followed by " — Kalvorine" unless it ends with the name, so a
// title that begins with the program's name leaves the name to that ending: "Kalvorine –
// Spielanleitung" becomes "Spielanleitung", shown as "Spielanleitung — Kalvorine". A title
// that is nothing but the name stays as it is.
QString TitleForTitleBar(const QString& title);
void CentreOnDesktop(QDialog& dialog);

// Holds a list's repainting off while it is refilled, and lets it go again also when a
// read error stops the filling half-way.
class UpdateBlock {
 public:
  explicit UpdateBlock(QWidget* widget) : widget_(widget) { widget_->setUpdatesEnabled(false); }
  ~UpdateBlock() { widget_->setUpdatesEnabled(true); }
  UpdateBlock(const UpdateBlock&) = delete;
  UpdateBlock& operator=(const UpdateBlock&) = delete;

 private:
  QWidget* widget_;
};

}  // namespace kalv
