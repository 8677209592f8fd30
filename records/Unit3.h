#pragma once
// The best-results dialog: the records of the store, one row per mode and size with an
// empty row before each mode, and a reset of all of them. The list is filled from the
// store on every showing and after every reset; the dialog keeps no copy of the records.

#include <QDialog>
#include <QString>

class QPushButton;
class QShowEvent;
class QTreeWidget;
class QTreeWidgetItem;

namespace kalv {


class TResultForm : public QDialog {
  Q_OBJECT
 public:
  explicit TResultForm(QWidget* parent = nullptr);

  QTreeWidget* ListView1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

  void LoadLanguage(const QString& fileName);
  void FormShow();
  void Button1Click();
  void Button2Click();
  void ListView1SelectItem(QTreeWidgetItem* item, bool selected);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Fills the list from the stored records; level names come from the named language.
  void FillList(const QString& language);
};

}  // namespace kalv
