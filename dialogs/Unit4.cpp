#include "dialogs/Unit4.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCollator>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "common/DialogFonts.h"
#include "common/DialogFrame.h"
#include "common/ErrorHandler.h"
#include "common/Hints.h"
#include "dialogs/CheckListAccessible.h"
#include "language/LanguageFile.h"
#include "language/Texts.h"
#include "platform/ProgramFolder.h"
#include "game/Variants.h"
#include "store/Settings.h"

namespace kalv {

namespace {

QString Builtin(TextKey key) { return texts::Default(key); }

QString Framed(const QString& caption) { return QLatin1Char(' ') + caption + QLatin1Char(' '); }

// Keeps a control at its place and its design width, widening it only when its text
// would otherwise be cut (longer translations, wider fonts than the design's), never
// beyond the frame. The type stays the dialog's: a text too long for the frame is a
// translation to shorten, which the text-fit test reports.
void FitWidth(QWidget* control, int designWidth, int maxWidth) {
  const int wanted = std::max(designWidth, control->sizeHint().width());
  control->resize(std::min(wanted, maxWidth), control->height());
}

struct LanguageRow {
  QString Language;
  QString FileName;
  QString Version;
};

constexpr int GroupInnerWidth = 281 - 16 - 4;

// The size buttons stand one below the other, each with its two lines of description.
constexpr int SizeRowTop = 24;
constexpr int SizeRowPitch = 56;

// The buttons' design widths, which were the width of their built-in texts; a button
// beyond them takes its own text's width.
int DesignButtonWidth(std::int32_t size) {
  constexpr int widths[] = {97, 153, 65};
  return size < static_cast<std::int32_t>(std::size(widths)) ? widths[size] : 0;
}

}  // namespace

// --- The language list ---------------------------------------------------------------------

TCheckListView::TCheckListView(QWidget* parent) : QTreeWidget(parent) {
  InstallCheckListAccessibility();
  // A mark set by a click or Space is heard in the row's name.
  connect(this, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* item, int) { TellRow(QAccessible::NameChanged, indexOfTopLevelItem(item)); });
}

void TCheckListView::SetMarkWords(const QString& checked, const QString& unchecked) {
  checkedWords_ = checked;
  uncheckedWords_ = unchecked;
}

QString TCheckListView::SpokenRow(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  if (item == nullptr) return QString();
  QStringList columns;
  for (int column = 0; column < columnCount(); ++column) columns << item->text(column);
  const QString rowText = columns.join(QStringLiteral(", "));
  const QString& words = item->checkState(0) == Qt::Checked ? checkedWords_ : uncheckedWords_;
  // Words without their place for the row (a hand-edited file) follow the row.
  if (!words.contains(QLatin1String("%1"))) return rowText + QStringLiteral(", ") + words;
  return words.arg(rowText);
}

// One event per move, naming the row that took the focus. The tree view's own events name
// a cell of a three-column table, and a selection change besides, which the screen reader
// weighs one by one before it speaks; the row's selection is in its state.
void TCheckListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QAbstractItemView::currentChanged(current, previous);
  viewport()->update();  // the focus frame spans the whole row
  if (current.isValid() && hasFocus()) TellRow(QAccessible::Focus, current.row());
}

void TCheckListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
}

// Qt names the list itself as the focus once the keyboard has come: the current row is
// named right after, so the reader lands on it.
void TCheckListView::focusInEvent(QFocusEvent* event) {
  QTreeWidget::focusInEvent(event);
  QTimer::singleShot(0, this, [this] {
    if (hasFocus() && currentItem() != nullptr) TellRow(QAccessible::Focus, indexOfTopLevelItem(currentItem()));
  });
}

void TCheckListView::TellRow(QAccessible::Event type, int row) {
  if (!CheckListHeard() || row < 0) return;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
  QAccessibleInterface* target = list != nullptr ? list->child(row) : nullptr;
  if (target == nullptr) return;
  QAccessibleEvent event(target, type);
  TellCheckList(event);
}

void TCheckListView::mousePressEvent(QMouseEvent* event) {
  QTreeWidget::mousePressEvent(event);
  // A press beside every row leaves no row selected, as the system's list views do.
  if (!indexAt(event->position().toPoint()).isValid()) clearSelection();
  pressed_ = event->button() == Qt::LeftButton;
  if (OnMouseDown) OnMouseDown();
}

void TCheckListView::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  const bool click = pressed_ && event->button() == Qt::LeftButton;
  pressed_ = false;
  if (click && OnClick) OnClick();
}

// --- The dialog ----------------------------------------------------------------------------

TSettingsForm::TSettingsForm(QWidget* parent) : QDialog(parent) {
  SetUpDialogFrame(*this, 321, 384);
  setFont(DialogFont());
  setWindowTitle(Builtin(key::settings::Caption));

  PageControl1 = new QTabWidget(this);
  PageControl1->setGeometry(8, 8, 305, 337);
  // Both tabs fit in every shipped language; a bar that could scroll turns its hidden scroll
  // buttons on and off at each change of a tab's text, and a screen reader is told of each.
  // A player's own file may bring longer titles: they end in an ellipsis inside the bar
  // rather than run off the dialog's edge, and a screen reader still reads them whole.
  PageControl1->setUsesScrollButtons(false);
  PageControl1->setElideMode(Qt::ElideRight);
  TabSheet1 = new QWidget;
  TabSheet2 = new QWidget;
  PageControl1->addTab(TabSheet1, Builtin(key::settings::GameTab));
  PageControl1->addTab(TabSheet2, Builtin(key::settings::LanguagesTab));
  CreateGameSheet();
  CreateLanguageSheet();

  Button1 = new QPushButton(Builtin(key::settings::Ok), this);
  Button1->setGeometry(152, 354, 75, 25);
  Button1->setDefault(true);
  ApplyHint(Button1, Builtin(key::settings::OkHint));
  Button2 = new QPushButton(Builtin(key::settings::Cancel), this);
  Button2->setGeometry(232, 354, 75, 25);
  ApplyHint(Button2, Builtin(key::settings::CancelHint));

  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([&] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Guarded([&] { Button2Click(); }); });
  PreviewSoon = new QTimer(this);
  PreviewSoon->setSingleShot(true);
  PreviewSoon->setInterval(600);
  connect(PreviewSoon, &QTimer::timeout, this, [this] { Guarded([&] { PreviewLanguage(); }); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    if (GameSheetBehind && PageControl1->currentWidget() == TabSheet1) Guarded([&] { LoadLanguage(); });
  });
  FitLabels();
}

void TSettingsForm::CreateGameSheet() {
  GroupBox1 = new QGroupBox(Framed(Builtin(key::settings::LevelFrame)), TabSheet1);
  GroupBox1->setGeometry(8, 8, 281, 209);
  // The buttons and their lines sit on a plain panel that fills the frame: a screen reader
  // names the frame once on the way in, and each button by its level and its two lines,
  // instead of repeating the frame's caption at every arrow.
  SizePanel = new QWidget(GroupBox1);
  SizePanel->setGeometry(0, 0, 281, 209);

  // One button and its two lines per size, in the order of the size table.
  QFont bold = DialogFont();
  bold.setBold(true);
  for (std::int32_t size = 0; size < SizeCount; ++size) {
    const SizeVariant& variant = Sizes[size];
    const int top = SizeRowTop + size * SizeRowPitch;
    SizeChoice choice;
    choice.Button = new QRadioButton(texts::Default(variant.Level), SizePanel);
    choice.Button->setFont(bold);
    choice.Button->setGeometry(16, top, DesignButtonWidth(size), 17);
    choice.FieldText = MakeSizeLabel(texts::Default(variant.FieldText), top + 16);
    choice.MinesText = MakeSizeLabel(texts::Default(variant.MinesText), top + 32);
    SizeChoices.push_back(choice);
  }
  SizeChoices.front().Button->setChecked(true);
  DescribeSizeButtons();

  // The frame's caption takes the colour of an active window's caption; its contents
  // keep the ordinary text colour.
  const QColor normalText = palette().color(QPalette::WindowText);
  QPalette caption = GroupBox1->palette();
  caption.setColor(QPalette::WindowText, palette().color(QPalette::Active, QPalette::Highlight));
  GroupBox1->setPalette(caption);
  for (QWidget* child : GroupBox1->findChildren<QWidget*>()) {
    QPalette plain = child->palette();
    plain.setColor(QPalette::WindowText, normalText);
    child->setPalette(plain);
  }

  GroupBox2 = new QGroupBox(Framed(Builtin(key::settings::OtherFrame)), TabSheet1);
  GroupBox2->setGeometry(8, 224, 281, 73);
  SplashBox = new QCheckBox(Builtin(key::settings::SplashBox), GroupBox2);
  SplashBox->setGeometry(16, 24, 249, 17);
  WaveBox = new QCheckBox(Builtin(key::settings::WaveBox), GroupBox2);
  WaveBox->setGeometry(16, 40, 105, 17);
}

QLabel* TSettingsForm::MakeSizeLabel(const QString& text, int top) {
  auto* label = new QLabel(text, SizePanel);
  label->setTextFormat(Qt::PlainText);  // language-file texts are never markup
  label->move(46, top);
  return label;
}

void TSettingsForm::CreateLanguageSheet() {
  ListView1 = new TCheckListView(TabSheet2);
  ListView1->setGeometry(8, 8, 281, 289);
  ListView1->setRootIsDecorated(false);
  ListView1->setItemsExpandable(false);
  ListView1->setUniformRowHeights(true);
  ListView1->setAllColumnsShowFocus(true);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setSortingEnabled(false);
  ListView1->setColumnCount(3);
  ListView1->setHeaderLabels({Builtin(key::settings::LanguageColumn), Builtin(key::settings::FileColumn), Builtin(key::settings::VersionColumn)});
  QHeaderView* header = ListView1->header();
  header->setSectionsMovable(false);
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ListView1->setColumnWidth(LanguageColumn, 100);
  ListView1->setColumnWidth(FileColumn, 100);
  ListView1->setColumnWidth(VersionColumn, 60);
  ListView1->headerItem()->setTextAlignment(VersionColumn, Qt::AlignCenter);

  ListView1->SetMarkWords(Builtin(key::access::LanguageChecked), Builtin(key::access::LanguageUnchecked));
  ListView1->OnMouseDown = [this] { Guarded([&] { ListView1MouseDown(); }); };
  ListView1->OnClick = [this] { Guarded([&] { ListView1Click(); }); };
  connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
    Guarded([&] {
      const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
      if (!selected.isEmpty()) ListView1SelectItem(selected.first(), true);
    });
  });
}

// A screen reader says a radio button with its description: the size of the field and
// its mines, the two lines beside the button.
void TSettingsForm::DescribeSizeButtons() {
  for (const SizeChoice& choice : SizeChoices) {
    choice.Button->setAccessibleDescription(choice.FieldText->text() + QLatin1Char(' ') + choice.MinesText->text());
  }
}

void TSettingsForm::FitLabels() {
  for (std::int32_t size = 0; size < SizeCount; ++size) {
    const SizeChoice& choice = SizeChoices[static_cast<std::size_t>(size)];
    for (QLabel* label : {choice.FieldText, choice.MinesText}) {
      FitWidth(label, 0, 281 - 46 - 4);
      label->resize(label->width(), label->sizeHint().height());
    }
    FitWidth(choice.Button, DesignButtonWidth(size), GroupInnerWidth);
  }
  FitWidth(SplashBox, 249, GroupInnerWidth);
  FitWidth(WaveBox, 105, GroupInnerWidth);
}

void TSettingsForm::LoadLanguage() { ApplyLanguage(true); }

// A row's preview while a screen reader listens leaves the game sheet's texts until that
// sheet is shown: the reader is told of every text that changes, and twenty changes on a
// sheet no one sees held up the next row's words by a third of a second.
void TSettingsForm::PreviewLanguage() { ApplyLanguage(PageControl1->currentWidget() == TabSheet1); }

void TSettingsForm::ApplyLanguage(bool gameSheetToo) {
  const LanguageFile file = LanguageFile::Open(PendingLanguage);
  if (!file.Exists()) return;
  auto text = [&](TextKey key) { return texts::Read(file, key); };
  ApplyHint(ListView1, texts::Read(file, key::info::Author));
  setWindowTitle(TitleForTitleBar(text(key::settings::Caption)));
  PageControl1->setTabText(PageControl1->indexOf(TabSheet1), text(key::settings::GameTab));
  PageControl1->setTabText(PageControl1->indexOf(TabSheet2), text(key::settings::LanguagesTab));
  GameSheetBehind = !gameSheetToo;
  if (gameSheetToo) {
    GroupBox1->setTitle(Framed(text(key::settings::LevelFrame)));
    for (std::int32_t size = 0; size < SizeCount; ++size) {
      const SizeVariant& variant = Sizes[size];
      const SizeChoice& choice = SizeChoices[static_cast<std::size_t>(size)];
      choice.Button->setText(texts::Read(file, variant.Level));
      choice.FieldText->setText(texts::Read(file, variant.FieldText));
      choice.MinesText->setText(texts::Read(file, variant.MinesText));
    }
    DescribeSizeButtons();
    GroupBox2->setTitle(Framed(text(key::settings::OtherFrame)));
    SplashBox->setText(text(key::settings::SplashBox));
    WaveBox->setText(text(key::settings::WaveBox));
    FitLabels();
  }
  QTreeWidgetItem* header = ListView1->headerItem();
  header->setText(LanguageColumn, text(key::settings::LanguageColumn));
  header->setText(FileColumn, text(key::settings::FileColumn));
  header->setText(VersionColumn, text(key::settings::VersionColumn));
  Button1->setText(text(key::settings::Ok));
  ApplyHint(Button1, text(key::settings::OkHint));
  Button2->setText(text(key::settings::Cancel));
  ApplyHint(Button2, text(key::settings::CancelHint));
}

void TSettingsForm::FillLanguageList() {
  UpdateBlock update(ListView1);
  // The new rows are not told to a screen reader text by text as they are filled in.
  const QSignalBlocker quiet(ListView1);
  ListView1->clear();

  // Every entry that matches, whatever its kind: hidden and system files and folders too.
  const QDir folder(ProgramPath(QStringLiteral("languages")));
  const QFileInfoList entries =
      folder.entryInfoList({QStringLiteral("*.lng")},
                           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Unsorted);
  std::vector<LanguageRow> rows;
  rows.reserve(static_cast<std::size_t>(entries.size()));
  for (const QFileInfo& entry : entries) {
    const LanguageFile file = LanguageFile::OpenPath(entry.filePath());
    rows.push_back({texts::Read(file, key::info::Language), entry.fileName(),
                    texts::Read(file, key::info::Version)});
  }

  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseSensitive);
  std::stable_sort(rows.begin(), rows.end(), [&](const LanguageRow& a, const LanguageRow& b) {
    return collator.compare(a.Language, b.Language) < 0;
  });

  for (const LanguageRow& row : rows) {
    auto* item = new QTreeWidgetItem(ListView1);
    item->setText(LanguageColumn, row.Language);
    item->setText(FileColumn, row.FileName);
    item->setText(VersionColumn, row.Version);
    item->setTextAlignment(VersionColumn, Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(LanguageColumn, Qt::Unchecked);
  }
}

void TSettingsForm::FormShow() {
  Accepted = 0;
  FillLanguageList();

  // A missing value stops the opening here with the store's message.
  // A stored size outside the table checks the first.
  SizeChoices[static_cast<std::size_t>(SizeForValue(ReadSizeIndex()))].Button->setChecked(true);
  WaveBox->setChecked(ReadWaves());
  SplashBox->setChecked(ReadSplashScreen());
  PendingLanguage = QString::fromStdString(ReadLanguage());

  LoadLanguage();
  // The marks are said in the language the dialog opened in, whichever preview shows: the
  // words do not change under the arrows.
  const LanguageFile opened = LanguageFile::Open(PendingLanguage);
  ListView1->SetMarkWords(texts::Read(opened, key::access::LanguageChecked),
                          texts::Read(opened, key::access::LanguageUnchecked));

  QTreeWidgetItem* stored = nullptr;
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = ListView1->topLevelItem(i);
    if (!stored && row->text(FileColumn) == PendingLanguage) stored = row;
  }
  MarkOnly(stored);
  if (stored) {
    ListView1->setCurrentItem(stored);  // selects it, which applies its texts once more
    ListView1->scrollToItem(stored);
  } else {
    ListView1->clearSelection();
  }
}

void TSettingsForm::MarkOnly(QTreeWidgetItem* item) {
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = ListView1->topLevelItem(i);
    row->setCheckState(LanguageColumn, row == item ? Qt::Checked : Qt::Unchecked);
  }
}

void TSettingsForm::ListView1SelectItem(QTreeWidgetItem* item, bool selected) {
  if (!item || !selected) return;
  PendingLanguage = item->text(FileColumn);
  // While a screen reader listens, the row is told first and the preview follows once the
  // arrows rest: every text of the dialog changing at each arrow kept the row unsaid.
  if (CheckListHeard()) {
    PreviewSoon->start();
  } else {
    LoadLanguage();
  }
}

void TSettingsForm::ListView1MouseDown() {
  const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
  if (!selected.isEmpty()) MarkOnly(selected.first());
}

void TSettingsForm::ListView1Click() {
  const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
  MarkOnly(selected.isEmpty() ? nullptr : selected.first());
}

void TSettingsForm::Button1Click() {
  PreviewSoon->stop();
  SettingsChoices choices;
  choices.SizeIndex = CheckedSize();
  choices.Waves = WaveBox->isChecked();
  choices.SplashScreen = SplashBox->isChecked();
  choices.Language = PendingLanguage.toStdString();
  WriteSettingsChoices(choices);
  Accepted = 1;
  LoadLanguage();
  accept();
}

// The last size when none is checked, as a click can never leave it.
std::int32_t TSettingsForm::CheckedSize() const {
  for (std::int32_t size = 0; size < SizeCount; ++size) {
    if (SizeChoices[static_cast<std::size_t>(size)].Button->isChecked()) return size;
  }
  return SizeCount - 1;
}

void TSettingsForm::Button2Click() {
  PreviewSoon->stop();
  Accepted = 0;
  reject();
}

void TSettingsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  CentreOnDesktop(*this);
  Guarded([&] { FormShow(); });
}

// Escape closes nothing here: only Anuluj and OK end the dialog.
void TSettingsForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace kalv
