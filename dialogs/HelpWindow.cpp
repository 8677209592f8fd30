#include "dialogs/HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextTable>
#include <QTextDocument>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "common/ErrorHandler.h"
#include "common/ShowModal.h"
#include "language/LanguageFile.h"
#include "language/Texts.h"
#include "platform/ProgramFolder.h"
#include "platform/WebPage.h"
#include "store/Settings.h"

namespace kalv {

namespace {

constexpr int BlockRole = Qt::UserRole;  // the heading's block number in the document

QPointer<HelpWindow>& OpenWindow() {
  static QPointer<HelpWindow> window;
  return window;
}

void ReportMissingFile(QWidget* parent, const QString& path) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Kalvorine"),
                  QStringLiteral("The help file %1 cannot be opened.\n\n"
                                 "Reinstalling the game puts it back beside the program.")
                      .arg(QDir::toNativeSeparators(path)),
                  QMessageBox::Ok, parent);
  ShowModal(box);
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle(QStringLiteral("Kalvorine"));
  resize(820, 580);

  Contents = new QTreeWidget;
  Contents->setHeaderHidden(true);
  Contents->setColumnCount(1);
  Contents->setRootIsDecorated(false);
  Contents->setIndentation(14);
  Contents->setUniformRowHeights(true);
  Contents->setExpandsOnDoubleClick(false);

  Text = new QTextBrowser;
  Text->setOpenLinks(false);
  Text->document()->setDocumentMargin(14);

  Splitter = new QSplitter(Qt::Horizontal);
  Splitter->addWidget(Contents);
  Splitter->addWidget(Text);
  Splitter->setStretchFactor(1, 1);
  Splitter->setSizes({230, 590});
  Splitter->setChildrenCollapsible(false);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(Splitter);

  connect(Contents, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* entry) { Guarded([&] { ShowHeading(entry); }); });
  connect(Contents, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* entry) { Guarded([&] { ShowHeading(entry); }); });
  // Links in the guide lead to web pages only, opened in the browser.
  connect(Text, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { Guarded([&] { OpenWebPage(url); }); });
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::ShowGuide(const QString& markdown) {
  Text->setMarkdown(markdown);
  FormatTables();
  FillContents();
  Text->verticalScrollBar()->setValue(0);
}

// Markdown tables come with heavy double borders; thin collapsed lines with some room
// in the cells read better.
void HelpWindow::FormatTables() {
  QTextDocument* document = Text->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    QTextTable* table = QTextCursor(block).currentTable();
    if (!table || table->cellAt(0, 0).firstCursorPosition().block() != block) continue;
    QTextTableFormat format = table->format();
    format.setBorderCollapse(true);
    format.setBorder(1);
    format.setBorderBrush(palette().color(QPalette::Dark));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(4);
    format.setCellSpacing(0);
    table->setFormat(format);
    for (int column = 0; column < table->columns(); ++column) {
      QTextTableCell heading = table->cellAt(0, column);
      QTextCharFormat shade = heading.format();
      shade.setBackground(palette().color(QPalette::Button));
      heading.setFormat(shade);
    }
  }
}

void HelpWindow::FillContents() {
  const QSignalBlocker quiet(Contents);  // filling the list moves no text
  Contents->clear();
  // The last entry of each level, so that a heading nests under the nearest one above.
  std::vector<QTreeWidgetItem*> parents;
  QString title;
  for (QTextBlock block = Text->document()->begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level <= 0 || block.text().trimmed().isEmpty()) continue;
    if (title.isEmpty() && level == 1) title = block.text().trimmed();
    while (!parents.empty() && static_cast<int>(parents.size()) >= level) parents.pop_back();
    QTreeWidgetItem* entry = parents.empty() ? new QTreeWidgetItem(Contents) : new QTreeWidgetItem(parents.back());
    entry->setText(0, block.text().trimmed());
    entry->setData(0, BlockRole, block.blockNumber());
    if (level == 1) {
      QFont bold = entry->font(0);
      bold.setBold(true);
      entry->setFont(0, bold);
    }
    parents.push_back(entry);
  }
  Contents->expandAll();
  setWindowTitle(title.isEmpty() ? QStringLiteral("Kalvorine") : title);
}

void HelpWindow::ShowHeading(QTreeWidgetItem* entry) {
  if (!entry) return;
  const QTextBlock block = Text->document()->findBlockByNumber(entry->data(0, BlockRole).toInt());
  if (!block.isValid()) return;
  Text->setTextCursor(QTextCursor(block));
  // The heading goes to the top; the guide's first heading shows the page from its start.
  const QRectF place = Text->document()->documentLayout()->blockBoundingRect(block);
  const int top = block == Text->document()->firstBlock() ? 0 : static_cast<int>(place.top());
  Text->verticalScrollBar()->setValue(top);
}

QString HelpFilePath(const QString& languageName) {
  const QString english = ProgramPath(QStringLiteral("kalvhlp.hlp"));
  const LanguageFile language = LanguageFile::Open(languageName);
  const QString own = language.Exists() ? texts::Read(language, texts::Info, "Help") : QStringLiteral("kalvhlp-pl.hlp");
  if (!IsBareFileName(own)) return english;
  const QString path = ProgramPath(own);
  return QFileInfo(path).isFile() ? path : english;
}

void ShowHelp(QWidget* parent) {
  const QString path = HelpFilePath(QString::fromStdString(ReadLanguage()));
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    ReportMissingFile(parent, path);
    return;
  }
  const QString markdown = QString::fromUtf8(file.readAll());
  file.close();

  QPointer<HelpWindow>& window = OpenWindow();
  if (!window) window = new HelpWindow(parent);
  window->ShowGuide(markdown);
  window->show();
  window->raise();
  window->activateWindow();
}

HelpWindow* CurrentHelpWindow() { return OpenWindow().data(); }

}  // namespace kalv
