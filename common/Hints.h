#pragma once
// Hints: the part before the first "|" is the tool tip, the part after it the long hint
// that the main window shows in its status bar while the pointer rests on the control or
// the menu item is highlighted. Dialogs set their hints through these too.

#include <QString>

class QAction;
class QWidget;

namespace kalv {

void ApplyHint(QWidget* widget, const QString& hint);
void ApplyHint(QAction* action, const QString& hint);

}  // namespace kalv
