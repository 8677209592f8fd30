#include "dialogs/Unit4.h"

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
#include <QTabWidget>
#include <algorithm>
#include <vector>

#include "common/DialogFonts.h"
#include "common/DialogFrame.h"
#include "common/ErrorHandler.h"
#include "common/Hints.h"
#include "language/LanguageFile.h"
#include "language/Texts.h"
#include "platform/ProgramFolder.h"
#include "store/Settings.h"

namespace kalv {

namespace {

QString Builtin(const char* key) { return texts::Default(texts::Properties, key); }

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

}  // namespace

// --- The language list ---------------------------------------------------------------------

TCheckListView::TCheckListView(QWidget* parent) : QTreeWidget(parent) {}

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
  setWindowTitle(Builtin("001"));

  PageControl1 = new QTabWidget(this);
  PageControl1->setGeometry(8, 8, 305, 337);
  TabSheet1 = new QWidget;
  TabSheet2 = new QWidget;
  PageControl1->addTab(TabSheet1, Builtin("002"));
  PageControl1->addTab(TabSheet2, Builtin("003"));
  CreateGameSheet();
  CreateLanguageSheet();

  Button1 = new QPushButton(Builtin("020"), this);
  Button1->setGeometry(152, 354, 75, 25);
  Button1->setDefault(true);
  ApplyHint(Button1, Builtin("021"));
  Button2 = new QPushButton(Builtin("022"), this);
  Button2->setGeometry(232, 354, 75, 25);
  ApplyHint(Button2, Builtin("023"));

  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([&] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Guarded([&] { Button2Click(); }); });
  FitLabels();
}

void TSettingsForm::CreateGameSheet() {
  GroupBox1 = new QGroupBox(Framed(Builtin("004")), TabSheet1);
  GroupBox1->setGeometry(8, 8, 281, 209);

  QFont bold = DialogFont();
  bold.setBold(true);
  auto radio = [&](const char* key, int top, int width) {
    auto* button = new QRadioButton(Builtin(key), GroupBox1);
    button->setFont(bold);
    button->setGeometry(16, top, width, 17);
    return button;
  };
  auto label = [&](const char* key, int top) {
    auto* text = new QLabel(Builtin(key), GroupBox1);
    text->setTextFormat(Qt::PlainText);  // language-file texts are never markup
    text->move(46, top);
    return text;
  };
  RadioButton1 = radio("005", 24, 97);
  Label1 = label("006", 40);
  Label2 = label("007", 56);
  RadioButton2 = radio("008", 80, 153);
  Label3 = label("009", 96);
  Label4 = label("010", 112);
  RadioButton3 = radio("011", 136, 65);
  Label5 = label("012", 152);
  Label6 = label("013", 168);
  RadioButton1->setChecked(true);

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

  GroupBox2 = new QGroupBox(Framed(Builtin("014")), TabSheet1);
  GroupBox2->setGeometry(8, 224, 281, 73);
  SplashBox = new QCheckBox(Builtin("015"), GroupBox2);
  SplashBox->setGeometry(16, 24, 249, 17);
  WaveBox = new QCheckBox(Builtin("016"), GroupBox2);
  WaveBox->setGeometry(16, 40, 105, 17);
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
  ListView1->setHeaderLabels({Builtin("017"), Builtin("018"), Builtin("019")});
  QHeaderView* header = ListView1->header();
  header->setSectionsMovable(false);
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ListView1->setColumnWidth(LanguageColumn, 100);
  ListView1->setColumnWidth(FileColumn, 100);
  ListView1->setColumnWidth(VersionColumn, 60);
  ListView1->headerItem()->setTextAlignment(VersionColumn, Qt::AlignCenter);

  ListView1->OnMouseDown = [this] { Guarded([&] { ListView1MouseDown(); }); };
  ListView1->OnClick = [this] { Guarded([&] { ListView1Click(); }); };
  connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
    Guarded([&] {
      const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
      if (!selected.isEmpty()) ListView1SelectItem(selected.first(), true);
    });
  });
}

void TSettingsForm::FitLabels() {
  for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6}) {
    FitWidth(label, 0, 281 - 46 - 4);
    label->resize(label->width(), label->sizeHint().height());
  }
  FitWidth(RadioButton1, 97, GroupInnerWidth);
  FitWidth(RadioButton2, 153, GroupInnerWidth);
  FitWidth(RadioButton3, 65, GroupInnerWidth);
  FitWidth(SplashBox, 249, GroupInnerWidth);
  FitWidth(WaveBox, 105, GroupInnerWidth);
}

void TSettingsForm::LoadLanguage() {
  const LanguageFile file = LanguageFile::Open(PendingLanguage);
  if (!file.Exists()) return;
  auto text = [&](const char* key) { return texts::Read(file, texts::Properties, key); };
  ApplyHint(ListView1, texts::Read(file, texts::Info, "Author"));
  setWindowTitle(text("001"));
  PageControl1->setTabText(PageControl1->indexOf(TabSheet1), text("002"));
  PageControl1->setTabText(PageControl1->indexOf(TabSheet2), text("003"));
  GroupBox1->setTitle(Framed(text("004")));
  RadioButton1->setText(text("005"));
  Label1->setText(text("006"));
  Label2->setText(text("007"));
  RadioButton2->setText(text("008"));
  Label3->setText(text("009"));
  Label4->setText(text("010"));
  RadioButton3->setText(text("011"));
  Label5->setText(text("012"));
  Label6->setText(text("013"));
  GroupBox2->setTitle(Framed(text("014")));
  SplashBox->setText(text("015"));
  WaveBox->setText(text("016"));
  QTreeWidgetItem* header = ListView1->headerItem();
  header->setText(LanguageColumn, text("017"));
  header->setText(FileColumn, text("018"));
  header->setText(VersionColumn, text("019"));
  Button1->setText(text("020"));
  ApplyHint(Button1, text("021"));
  Button2->setText(text("022"));
  ApplyHint(Button2, text("023"));
  FitLabels();
}

void TSettingsForm::FillLanguageList() {
  UpdateBlock update(ListView1);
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
    rows.push_back({texts::Read(file, texts::Info, "Language"), entry.fileName(),
                    texts::Read(file, texts::Info, "Version")});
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
  const std::int32_t size = ReadSizeIndex();
  (size == 1 ? RadioButton2 : size == 2 ? RadioButton3 : RadioButton1)->setChecked(true);
  WaveBox->setChecked(ReadWaves());
  SplashBox->setChecked(ReadSplashScreen());
  PendingLanguage = QString::fromStdString(ReadLanguage());

  LoadLanguage();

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
  LoadLanguage();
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
  SettingsChoices choices;
  choices.SizeIndex = RadioButton1->isChecked() ? 0 : RadioButton2->isChecked() ? 1 : 2;
  choices.Waves = WaveBox->isChecked();
  choices.SplashScreen = SplashBox->isChecked();
  choices.Language = PendingLanguage.toStdString();
  WriteSettingsChoices(choices);
  Accepted = 1;
  LoadLanguage();
  accept();
}

void TSettingsForm::Button2Click() {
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
