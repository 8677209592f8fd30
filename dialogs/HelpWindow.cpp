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
#include <QTreeWidgetItemIterator>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "common/DialogFrame.h"
#include "common/ErrorHandler.h"
#include "common/ShowModal.h"
#include "language/LanguageFile.h"
#include "language/Texts.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"
#include "platform/WebPage.h"
#include "store/Settings.h"

namespace kalv {

namespace {

constexpr int BlockRole = Qt::UserRole;  // the heading's block number in the document

QPointer<HelpWindow>& OpenWindow() {
  static QPointer<HelpWindow> window;
  return window;
}

bool IsFenceLine(const QString& line) {
  const QString text = line.trimmed();
  return line.indexOf(text) < 4 && (text.startsWith(QLatin1String("```")) || text.startsWith(QLatin1String("~~~")));
}

bool IsHeadingLine(const QString& line) {
  qsizetype at = 0;
  while (at < line.size() && at < 3 && line[at] == QLatin1Char(' ')) ++at;
  qsizetype hashes = 0;
  while (at + hashes < line.size() && line[at + hashes] == QLatin1Char('#')) ++hashes;
  return hashes >= 1 && hashes <= 6 && (at + hashes == line.size() || line[at + hashes] == QLatin1Char(' '));
}

}  // namespace

QStringList GuidePieces(const QString& markdown) {
  constexpr qsizetype PieceLength = 16 * 1024;  // cut before the next heading once this long
  constexpr qsizetype LongestPiece = 64 * 1024;  // without headings, cut after a blank line
  QStringList pieces;
  QString piece;
  bool inFence = false;
  const QStringList lines = markdown.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (!inFence && !piece.isEmpty() && piece.size() >= PieceLength && IsHeadingLine(line)) {
      pieces << piece;
      piece.clear();
    }
    piece += line;
    if (i + 1 < lines.size()) piece += QLatin1Char('\n');
    if (IsFenceLine(line)) inFence = !inFence;
    if (!inFence && piece.size() >= LongestPiece && line.trimmed().isEmpty()) {
      pieces << piece;
      piece.clear();
    }
  }
  if (!piece.isEmpty()) pieces << piece;
  return pieces;
}

namespace {

void ReportUnusableFile(QWidget* parent, const QString& path, const RegularFileText& file) {
  const QString name = QDir::toNativeSeparators(path);
  QString text;
  switch (file.Result) {
    case RegularFileText::Status::TooLarge:
      text = QStringLiteral("The help file %1 is too large (%2 bytes; at most %3 bytes, 4 MiB), so it is not shown.")
                 .arg(name)
                 .arg(file.Size)
                 .arg(MaxHelpFileBytes);
      break;
    case RegularFileText::Status::NotRegular:
      text = QStringLiteral("The help file %1 is %2, not a regular file, so it is not shown.")
                 .arg(name, QString::fromStdString(FileKindText(file.Mode)));
      break;
    default:
      text = QStringLiteral("The help file %1 cannot be opened.").arg(name);
      break;
  }
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Kalvorine"),
                  text + QStringLiteral("\n\nReinstalling the game puts it back beside the program."), QMessageBox::Ok,
                  parent);
  box.setTextFormat(Qt::PlainText);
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
  // A caret that the arrow keys move: a screen reader reads the guide line by line.
  Text->setTextInteractionFlags(Text->textInteractionFlags() | Qt::TextSelectableByKeyboard);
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
  // Markdown only: raw HTML in the file is shown as the text it is, never taken as markup
  // (an unclosed tag would hide everything after it, an image tag would load a file).
  const auto features =
      QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML);
  QTextDocument* document = Text->document();
  const QStringList pieces = GuidePieces(markdown);
  if (pieces.size() <= 1) {
    document->setMarkdown(markdown, features);
  } else {
    // Imported apart and joined: the import slows with the square of the tables one
    // document already holds, so a long guide would take minutes in one go.
    document->clear();
    QTextCursor end(document);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      QTextDocument part;
      part.setMarkdown(pieces[i], features);
      end.movePosition(QTextCursor::End);
      // Each piece begins in a block of its own, with its first block's format (a heading).
      if (i > 0) end.insertBlock();
      end.setBlockFormat(part.firstBlock().blockFormat());
      end.insertFragment(QTextDocumentFragment(&part));
    }
  }
  document->setDocumentMargin(14);
  FormatTables();
  FillContents();
  Text->verticalScrollBar()->setValue(0);
}

// Markdown tables come with heavy double borders; thin collapsed lines with some room
// in the cells read better.
void HelpWindow::FormatTables() {
  // The tables are frames of the document's root; looking for them block by block would
  // take time that grows with the square of a long file.
  for (QTextFrame* frame : Text->document()->rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (table == nullptr) continue;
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
  // Only headings with chapters below them open, so that a screen reader hears the others
  // as plain entries, not as open branches.
  for (QTreeWidgetItemIterator it(Contents); *it; ++it) {
    if ((*it)->childCount() > 0) (*it)->setExpanded(true);
  }
  setWindowTitle(title.isEmpty() ? QStringLiteral("Kalvorine") : TitleForTitleBar(title));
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
  const QString own = language.Exists() ? texts::Read(language, key::info::Help) : QStringLiteral("kalvhlp-pl.hlp");
  if (!IsBareFileName(own)) return english;
  const QString path = ProgramPath(own);
  return QFileInfo(path).isFile() ? path : english;
}

void ShowHelp(QWidget* parent) {
  const QString path = HelpFilePath(QString::fromStdString(ReadLanguage()));
  const RegularFileText file = ReadRegularFile(path.toStdString(), MaxHelpFileBytes);
  if (file.Result != RegularFileText::Status::Read) {
    ReportUnusableFile(parent, path, file);
    return;
  }
  const QString markdown = QString::fromUtf8(file.Text.data(), static_cast<qsizetype>(file.Text.size()));

  QPointer<HelpWindow>& window = OpenWindow();
  if (!window) window = new HelpWindow(parent);
  window->ShowGuide(markdown);
  window->show();
  window->raise();
  window->activateWindow();
}

HelpWindow* CurrentHelpWindow() { return OpenWindow().data(); }

}  // namespace kalv
