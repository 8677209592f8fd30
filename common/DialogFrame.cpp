#include "common/DialogFrame.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include "common/DialogFonts.h"

namespace kalv {

void SetUpDialogFrame(QDialog& dialog, int clientWidth, int clientHeight) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowStaysOnTopHint);
  dialog.setFixedSize(clientWidth, clientHeight);
  dialog.setModal(true);
  // Every dialog was laid out for the same narrow interface font.
  dialog.setFont(DialogFont());
}

void CentreOnDesktop(QDialog& dialog) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = dialog.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  dialog.move(frame.topLeft());
}

}  // namespace kalv
