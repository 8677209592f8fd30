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

QString TitleForTitleBar(const QString& title) {
  const QString name = QStringLiteral("Kalvorine");
  const QString trimmed = title.trimmed();
  if (!trimmed.startsWith(name, Qt::CaseInsensitive)) return title;
  // The name as a word of its own, then what joins it to the rest: blanks, dashes, a colon.
  qsizetype rest = name.size();
  if (rest < trimmed.size() && trimmed.at(rest).isLetterOrNumber()) return title;
  while (rest < trimmed.size() && (trimmed.at(rest).isSpace() || trimmed.at(rest).isPunct())) ++rest;
  if (rest == trimmed.size()) return name;
  // What follows the name stands first in the title bar, so it begins as a title does
  // ("Kalvorine – przewodnik gracza" shows "Przewodnik gracza — Kalvorine").
  QString shown = trimmed.mid(rest);
  shown[0] = shown.at(0).toUpper();
  return shown;
}

}  // namespace kalv
