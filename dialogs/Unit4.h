#pragma once
// The settings dialog: board size, sound effects, splash screen and language, with a
// preview of the chosen language on the dialog's own texts.

#include <QAccessible>
#include <QDialog>
#include <QTimer>
#include <QString>
#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kalv {

// A report-view list that tells its owner about a mouse press and a click after it has
// handled them itself, and that loses its selection on a press beside every row.
// A screen reader finds it as a list whose items are whole rows (CheckListAccessible.h).
class TCheckListView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TCheckListView(QWidget* parent);
  std::function<void()> OnMouseDown;
  std::function<void()> OnClick;

  // The words around a row's columns for a checked and an unchecked row ("%1, checked").
  void SetMarkWords(const QString& checked, const QString& unchecked);
  // A row as a screen reader says it: its columns in order, then its mark.
  QString SpokenRow(int row) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  void TellRow(QAccessible::Event type, int row);
  bool pressed_ = false;
  QString checkedWords_;
  QString uncheckedWords_;
};

class TSettingsForm : public QDialog {
  Q_OBJECT
 public:
  explicit TSettingsForm(QWidget* parent = nullptr);

  // --- Components --------------------------------------------------------------------
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  // One button per size, with the size's field and mines in words below it.
  struct SizeChoice {
    QRadioButton* Button = nullptr;
    QLabel* FieldText = nullptr;
    QLabel* MinesText = nullptr;
  };
  std::vector<SizeChoice> SizeChoices;  // in the order of the size table
  QWidget* SizePanel = nullptr;  // inside GroupBox1, holding the size buttons and lines
  QGroupBox* GroupBox2 = nullptr;
  QCheckBox* SplashBox = nullptr;
  QCheckBox* WaveBox = nullptr;
  TCheckListView* ListView1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

  // 1 once the dialog was closed with OK, otherwise 0.
  int Accepted = 0;
  // The bare file name of the chosen language; OK stores it.
  QString PendingLanguage;

  // The list's columns.
  static constexpr int LanguageColumn = 0;
  static constexpr int FileColumn = 1;
  static constexpr int VersionColumn = 2;

  // --- Operations and handlers ---------------------------------------------------------
  void LoadLanguage();
  void FormShow();
  void Button1Click();
  void Button2Click();
  void ListView1SelectItem(QTreeWidgetItem* item, bool selected);
  void ListView1MouseDown();
  void ListView1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTimer* PreviewSoon = nullptr;  // the preview of a row chosen while a screen reader listens
  bool GameSheetBehind = false;    // its texts wait for the sheet to be shown
  void PreviewLanguage();
  void ApplyLanguage(bool gameSheetToo);
  void CreateGameSheet();
  void CreateLanguageSheet();
  void FillLanguageList();
  void MarkOnly(QTreeWidgetItem* item);
  void DescribeSizeButtons();
  void FitLabels();
  QLabel* MakeSizeLabel(const QString& text, int top);
  std::int32_t CheckedSize() const;
};

}  // namespace kalv
