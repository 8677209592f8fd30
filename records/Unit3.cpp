#include "records/Unit3.h"

#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

#include "common/DialogFrame.h"
#include "common/ErrorHandler.h"
#include "common/Hints.h"
#include "game/Variants.h"
#include "language/LanguageFile.h"
#include "language/Texts.h"
#include "store/Settings.h"

namespace kalv {

namespace {

constexpr int TimeColumn = 3;

}  // namespace

TResultForm::TResultForm(QWidget* parent) : QDialog(parent) {
  SetUpDialogFrame(*this, 417, 258);
  setWindowTitle(texts::Default(key::best::Caption));

  ListView1 = new QTreeWidget(this);
  ListView1->setGeometry(8, 8, 401, 209);
  ListView1->setRootIsDecorated(false);
  ListView1->setItemsExpandable(false);
  ListView1->setColumnCount(4);
  ListView1->setHeaderLabels({texts::Default(key::best::PlayerColumn), texts::Default(key::best::ModeColumn),
                              texts::Default(key::best::LevelColumn), texts::Default(key::best::TimeColumn)});
  ListView1->header()->setSectionsMovable(false);
  ListView1->header()->setStretchLastSection(false);
  ListView1->header()->setSectionResizeMode(QHeaderView::Fixed);
  ListView1->setColumnWidth(0, 120);
  ListView1->setColumnWidth(1, 60);
  ListView1->setColumnWidth(2, 130);
  ListView1->setColumnWidth(TimeColumn, 60);
  ListView1->headerItem()->setTextAlignment(TimeColumn, Qt::AlignCenter);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setSelectionMode(QAbstractItemView::NoSelection);
  ListView1->setFocusPolicy(Qt::ClickFocus);  // skipped by Tab

  Button1 = new QPushButton(texts::Default(key::best::Ok), this);
  Button1->setGeometry(332, 228, 75, 25);
  Button1->setDefault(true);
  ApplyHint(Button1, texts::Default(key::best::OkHint));

  Button2 = new QPushButton(texts::Default(key::best::Reset), this);
  Button2->setGeometry(232, 228, 95, 25);
  ApplyHint(Button2, texts::Default(key::best::ResetHint));

  setTabOrder(Button1, Button2);
  Button1->setFocus();

  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([&] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Guarded([&] { Button2Click(); }); });
  connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
    Guarded([&] {
      for (QTreeWidgetItem* item : ListView1->selectedItems()) ListView1SelectItem(item, true);
    });
  });
}

void TResultForm::LoadLanguage(const QString& fileName) {
  const LanguageFile file = LanguageFile::Open(fileName);
  if (!file.Exists()) return;
  auto text = [&](TextKey key) { return texts::Read(file, key); };
  setWindowTitle(TitleForTitleBar(text(key::best::Caption)));
  QTreeWidgetItem* header = ListView1->headerItem();
  header->setText(0, text(key::best::PlayerColumn));
  header->setText(1, text(key::best::ModeColumn));
  header->setText(2, text(key::best::LevelColumn));
  header->setText(3, text(key::best::TimeColumn));
  Button2->setText(text(key::best::Reset));
  ApplyHint(Button2, text(key::best::ResetHint));
  Button1->setText(text(key::best::Ok));
  ApplyHint(Button1, text(key::best::OkHint));
}

void TResultForm::FormShow() {
  const QString language = QString::fromStdString(ReadLanguage());
  LoadLanguage(language);
  FillList(language);
}

void TResultForm::FillList(const QString& language) {
  UpdateBlock update(ListView1);
  ListView1->clear();
  new QTreeWidgetItem(ListView1);
  // A missing file, or an empty name, gives the built-in level names.
  const LanguageFile file = LanguageFile::Open(language);
  QStringList records;
  for (int mode = 0; mode < ModeCount; ++mode) {
    for (int size = 0; size < SizeCount; ++size) {
      auto* row = new QTreeWidgetItem(ListView1);
      row->setText(0, QString::fromStdString(ReadRecordHolder(mode, size)));
      row->setText(1, QString::fromLatin1(ModeName(mode)));
      row->setText(2, texts::Read(file, Sizes[size].Level));
      row->setText(TimeColumn, QString::number(ReadRecordTime(mode, size)));
      row->setTextAlignment(TimeColumn, Qt::AlignCenter);
      records << texts::Read(file, key::access::RecordRow)
                     .arg(row->text(1), row->text(2), row->text(0), row->text(TimeColumn));
    }
    if (mode + 1 < ModeCount) new QTreeWidgetItem(ListView1);
  }
  // The list stays out of the Tab order; a screen reader reads a dialog without labels by
  // its description when it opens, so every record is heard there.
  setAccessibleDescription(records.join(QStringLiteral("; ")));
}

void TResultForm::Button1Click() { accept(); }

void TResultForm::Button2Click() {
  const QString language = QString::fromStdString(ReadLanguage());
  ResetRecords();
  FillList(language);
}

// The list never shows a highlighted row.
void TResultForm::ListView1SelectItem(QTreeWidgetItem* item, bool /*selected*/) {
  if (item) item->setSelected(false);
}

void TResultForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  CentreOnDesktop(*this);
  Guarded([&] { FormShow(); });
}

}  // namespace kalv
