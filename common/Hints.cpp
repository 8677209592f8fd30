#include "common/Hints.h"

#include <QAction>
#include <QWidget>

#include "language/LanguageFile.h"

namespace kalv {

// The long part travels as Qt's status tip: Qt sends it as a status-tip event when the
// pointer enters a control or a menu item is highlighted, and TApplication passes it on
// to the status bar whichever window it came from.
void ApplyHint(QWidget* widget, const QString& hint) {
  const HintParts parts = SplitHint(hint);
  widget->setToolTip(parts.ToolTip);
  widget->setStatusTip(parts.Long);
}

void ApplyHint(QAction* action, const QString& hint) {
  const HintParts parts = SplitHint(hint);
  action->setToolTip(parts.ToolTip);
  action->setStatusTip(parts.Long);
}

}  // namespace kalv
