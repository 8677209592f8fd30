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
  setWindowTitle(texts::Default(texts::BestResults, "001"));

  ListView1 = new QTreeWidget(this);
  ListView1->setGeometry(8, 8, 401, 209);
  ListView1->setRootIsDecorated(false);
  ListView1->setItemsExpandable(false);
  ListView1->setColumnCount(4);
  ListView1->setHeaderLabels({texts::Default(texts::BestResults, "002"), texts::Default(texts::BestResults, "003"),
                              texts::Default(texts::BestResults, "004"), texts::Default(texts::BestResults, "005")});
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

  Button1 = new QPushButton(texts::Default(texts::BestResults, "008"), this);
  Button1->setGeometry(332, 228, 75, 25);
  Button1->setDefault(true);
  ApplyHint(Button1, texts::Default(texts::BestResults, "009"));

  Button2 = new QPushButton(texts::Default(texts::BestResults, "006"), this);
  Button2->setGeometry(232, 228, 95, 25);
  ApplyHint(Button2, texts::Default(texts::BestResults, "007"));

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
  auto text = [&](const char* key) { return texts::Read(file, texts::BestResults, key); };
  setWindowTitle(TitleForTitleBar(text("001")));
  QTreeWidgetItem* header = ListView1->headerItem();
  header->setText(0, text("002"));
  header->setText(1, text("003"));
  header->setText(2, text("004"));
  header->setText(3, text("005"));
  Button2->setText(text("006"));
  ApplyHint(Button2, text("007"));
  Button1->setText(text("008"));
  ApplyHint(Button1, text("009"));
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
  for (int mode = 0; mode < ModeCount; ++mode) {
    for (int size = 0; size < SizeCount; ++size) {
      auto* row = new QTreeWidgetItem(ListView1);
      row->setText(0, QString::fromStdString(ReadRecordHolder(mode, size)));
      row->setText(1, QString::fromLatin1(ModeName(mode)));
      row->setText(2, texts::Read(file, Sizes[size].Level));
      row->setText(TimeColumn, QString::number(ReadRecordTime(mode, size)));
      row->setTextAlignment(TimeColumn, Qt::AlignCenter);
    }
    if (mode + 1 < ModeCount) new QTreeWidgetItem(ListView1);
  }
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
