#include "common/Hints.h"

#include <QAction>
#include <QTextDocument>
#include <QWidget>

#include "language/LanguageFile.h"

namespace kalv {

namespace {

// Qt shows a tool tip that looks like markup as rich text; a language file's text is
// plain, so one that merely looks like markup is escaped (an <img> would load a file).
QString PlainToolTip(const QString& text) {
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

}  // namespace

// The long part travels as Qt's status tip: Qt sends it as a status-tip event when the
// pointer enters a control or a menu item is highlighted, and TApplication passes it on
// to the status bar whichever window it came from.
void ApplyHint(QWidget* widget, const QString& hint) {
  const HintParts parts = SplitHint(hint);
  widget->setToolTip(PlainToolTip(parts.ToolTip));
  widget->setStatusTip(parts.Long);
}

void ApplyHint(QAction* action, const QString& hint) {
  const HintParts parts = SplitHint(hint);
  action->setToolTip(PlainToolTip(parts.ToolTip));
  action->setStatusTip(parts.Long);
}

}  // namespace kalv
