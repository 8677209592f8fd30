#include "dialogs/CheckListAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <utility>
#include <vector>

#include "dialogs/Unit4.h"

namespace kalv {

namespace {

CheckListEventSink& EventSink() {
  static CheckListEventSink sink;
  return sink;
}

// One row of the list as one list item, named by the whole row.
class CheckListRowAccessible : public QAccessibleInterface {
 public:
  CheckListRowAccessible(TCheckListView* view, int row) : view_(view), row_(row) {}

  bool isValid() const override { return view_ && row_ < view_->topLevelItemCount(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && isValid() ? view_->SpokenRow(row_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return QRect();
    QRect place = view_->visualItemRect(view_->topLevelItem(row_));
    place.setLeft(0);
    place.setRight(view_->viewport()->width() - 1);
    return QRect(view_->viewport()->mapToGlobal(place.topLeft()), place.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  // The mark is in the name, in the dialog's language: a check box state besides it would
  // be said a second time, in the reader's.
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invisible = true;
      return s;
    }
    const QTreeWidgetItem* item = view_->topLevelItem(row_);
    s.focusable = true;
    s.selectable = true;
    s.selected = item->isSelected();
    s.focused = view_->hasFocus() && view_->currentItem() == item;
    s.offscreen = !view_->viewport()->rect().intersects(view_->visualItemRect(item));
    return s;
  }

 private:
  QPointer<TCheckListView> view_;
  int row_;
};

// The list as a plain list of its rows. A screen reader reads a table's row cell by cell,
// with the column headers, asking the program for each: a list item is one question and
// one short utterance.
class CheckListAccessible : public QAccessibleWidget {
 public:
  explicit CheckListAccessible(TCheckListView* view) : QAccessibleWidget(view, QAccessible::List) {}
  ~CheckListAccessible() override {
    for (const QAccessible::Id id : rowIds_) QAccessible::deleteAccessibleInterface(id);
  }

  TCheckListView* View() const { return static_cast<TCheckListView*>(widget()); }

  int childCount() const override { return View()->topLevelItemCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Rows are kept by their place: a new filling of the list changes only how many count.
    while (static_cast<int>(rowIds_.size()) <= index) {
      const int row = static_cast<int>(rowIds_.size());
      rowIds_.push_back(QAccessible::registerAccessibleInterface(new CheckListRowAccessible(View(), row)));
    }
    return QAccessible::accessibleInterface(rowIds_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t row = 0; row < rowIds_.size(); ++row) {
      if (QAccessible::accessibleInterface(rowIds_[row]) == child) {
        return static_cast<int>(row) < childCount() ? static_cast<int>(row) : -1;
      }
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = View()->viewport()->mapFromGlobal(QPoint(x, y));
    QTreeWidgetItem* item = View()->itemAt(at);
    return item ? child(View()->indexOfTopLevelItem(item)) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    if (!View()->hasFocus() || View()->currentItem() == nullptr) return nullptr;
    return child(View()->indexOfTopLevelItem(View()->currentItem()));
  }

 private:
  mutable std::vector<QAccessible::Id> rowIds_;
};

QAccessibleInterface* CheckListFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(TCheckListView::staticMetaObject.className()) || !object->isWidgetType()) {
    return nullptr;
  }
  return new CheckListAccessible(static_cast<TCheckListView*>(object));
}

}  // namespace

bool CheckListHeard() { return EventSink() || QAccessible::isActive(); }

void TellCheckList(QAccessibleEvent& event) {
  if (EventSink()) {
    EventSink()(event);
  } else {
    QAccessible::updateAccessibility(&event);
  }
}

void SetCheckListEventSink(CheckListEventSink sink) { EventSink() = std::move(sink); }

void InstallCheckListAccessibility() {
  static const bool installed = (QAccessible::installFactory(CheckListFactory), true);
  (void)installed;
}

}  // namespace kalv
