#pragma once
// What every dialog shares: a fixed client size, a title bar without buttons, kept above
// other windows and centred on the desktop whenever it is shown.

#include <QWidget>

class QDialog;

namespace kalv {

void SetUpDialogFrame(QDialog& dialog, int clientWidth, int clientHeight);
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
