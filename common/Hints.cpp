#include "common/Hints.h"

#include <QAction>
#include <QCoreApplication>
#include <QStatusTipEvent>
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

// Whether the widget's own status tip is the one the pointer shows: it rests on the widget,
// and on no control inside it that has a status tip of its own.
bool ShowsItsStatusTip(const QWidget* widget) {
  if (!widget->underMouse()) return false;
  for (const QWidget* inner : widget->findChildren<QWidget*>()) {
    if (inner->underMouse() && !inner->statusTip().isEmpty()) return false;
  }
  return true;
}

}  // namespace

// The long part travels as Qt's status tip: Qt sends it as a status-tip event when the
// pointer enters a control or a menu item is highlighted, and TApplication passes it on
// to the status bar whichever window it came from.
void ApplyHint(QWidget* widget, const QString& hint) {
  const HintParts parts = SplitHint(hint);
  widget->setToolTip(PlainToolTip(parts.ToolTip));
  if (widget->statusTip() == parts.Long) return;
  widget->setStatusTip(parts.Long);
  // Qt sends the status tip only as the pointer comes or goes; a hint that changes under a
  // resting pointer (the language list's author, as the arrow keys move the selection)
  // goes to the status bar now, as the new one would on entering.
  if (ShowsItsStatusTip(widget)) {
    QStatusTipEvent tip(parts.Long);
    QCoreApplication::sendEvent(widget, &tip);
  }
}

void ApplyHint(QAction* action, const QString& hint) {
  const HintParts parts = SplitHint(hint);
  action->setToolTip(PlainToolTip(parts.ToolTip));
  action->setStatusTip(parts.Long);
}

}  // namespace kalv
