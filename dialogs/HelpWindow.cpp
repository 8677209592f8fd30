#include "dialogs/HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextTable>
#include <QTimer>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "common/DialogFrame.h"
#include "common/ErrorHandler.h"
#include "common/ShowModal.h"
#include "language/LanguageFile.h"
#include "language/Messages.h"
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

// The fence that opens or closes a code block ("```", "~~~~"), or empty for any other line.
QString FenceOf(const QString& line) {
  const QString text = line.trimmed();
  if (line.indexOf(text) >= 4) return QString();
  for (const QChar mark : {QLatin1Char('`'), QLatin1Char('~')}) {
    qsizetype length = 0;
    while (length < text.size() && text[length] == mark) ++length;
    if (length >= 3) return text.left(length);
  }
  return QString();
}

bool IsHeadingLine(const QString& line) {
  qsizetype at = 0;
  while (at < line.size() && at < 3 && line[at] == QLatin1Char(' ')) ++at;
  qsizetype hashes = 0;
  while (at + hashes < line.size() && line[at + hashes] == QLatin1Char('#')) ++hashes;
  return hashes >= 1 && hashes <= 6 && (at + hashes == line.size() || line[at + hashes] == QLatin1Char(' '));
}

// The row under a table's head: cells of dashes with optional colons, between bars.
bool IsTableDelimiterLine(const QString& line) {
  static const QRegularExpression delimiter(QStringLiteral("^ {0,3}\\|?( *:?-+:? *\\|)*( *:?-+:? *)\\|? *\\r?$"));
  return line.contains(QLatin1Char('-')) && delimiter.match(line).hasMatch();
}

// A piece ends at the next good place once it is this long, and between any two lines
// once it is half as long again: one paragraph or list of 64 KiB takes most of a second to
// lay out, one of 24 KiB a tenth of that.
constexpr qsizetype PieceLength = 16 * 1024;
constexpr qsizetype LongestPiece = PieceLength + PieceLength / 2;

// Cuts the guide line by line. A piece ends before a heading, at a blank line, between two
// rows of a table (the next piece repeats the table's head, which its import drops again)
// or between two lines of a code block (closed here, opened again there); a paragraph or
// list longer than that is cut between lines, and a line longer than a piece at a blank.
class PieceCutter {
 public:
  std::vector<GuidePiece> Cut(const QString& markdown) {
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const bool last = i + 1 == lines.size();
      Line(lines[i], last ? QString() : lines[i + 1], last);
    }
    if (!piece_.Markdown.isEmpty()) pieces_.push_back(std::move(piece_));
    return std::move(pieces_);
  }

 private:
  void Line(QString line, const QString& next, bool last) {
    while (line.size() > PieceLength) {
      qsizetype cut = line.lastIndexOf(QLatin1Char(' '), PieceLength - 1);
      if (cut <= 0) cut = PieceLength;
      if (line[cut - 1].isHighSurrogate()) --cut;
      Add(line.left(cut));
      EndPiece();
      line = line.mid(cut).trimmed();
    }
    if (!piece_.Markdown.isEmpty() && piece_.Markdown.size() >= PieceLength && fence_.isEmpty() && IsHeadingLine(line)) {
      tableHead_.clear();  // a heading ends a table
      EndPiece();
    }
    Add(line);
    if (!last) piece_.Markdown += QLatin1Char('\n');
    Follow(line, next);
    if (last) return;
    const bool full = piece_.Markdown.size() >= PieceLength;
    if (!fence_.isEmpty()) {
      if (full) EndPiece();
    } else if (!tableHead_.isEmpty()) {
      if (full && !inTableHead_ && !next.trimmed().isEmpty()) EndPiece();
    } else if ((full && line.trimmed().isEmpty()) || piece_.Markdown.size() >= LongestPiece) {
      EndPiece();
    }
  }

  void Add(const QString& text) { piece_.Markdown += text; }

  // Keeps track of the code block or table the line belongs to.
  void Follow(const QString& line, const QString& next) {
    const QString fence = FenceOf(line);
    if (!fence_.isEmpty()) {
      if (!fence.isEmpty() && fence.startsWith(fence_) && line.trimmed() == fence) fence_.clear();
    } else if (!fence.isEmpty()) {
      fence_ = fence;
      fenceOpening_ = line;
      tableHead_.clear();
    } else if (line.trimmed().isEmpty() || IsHeadingLine(line)) {
      tableHead_.clear();
      inTableHead_ = false;
    } else if (inTableHead_) {
      inTableHead_ = false;  // the delimiter row: rows follow
    } else if (tableHead_.isEmpty() && line.contains(QLatin1Char('|')) && IsTableDelimiterLine(next)) {
      tableHead_ = line + QLatin1Char('\n') + next + QLatin1Char('\n');
      inTableHead_ = true;
    }
  }

  // Ends the piece; the next one goes on with the code block or the table it cut.
  void EndPiece() {
    if (!fence_.isEmpty()) {
      if (!piece_.Markdown.endsWith(QLatin1Char('\n'))) piece_.Markdown += QLatin1Char('\n');
      piece_.Markdown += fence_ + QLatin1Char('\n');
    }
    pieces_.push_back(std::move(piece_));
    piece_ = GuidePiece();
    if (!fence_.isEmpty()) {
      piece_.Markdown = fenceOpening_ + QLatin1Char('\n');
    } else if (!tableHead_.isEmpty()) {
      piece_.Markdown = tableHead_;
      piece_.ContinuesTable = true;
    }
  }

  std::vector<GuidePiece> pieces_;
  GuidePiece piece_;
  QString fence_;         // the fence of the open code block
  QString fenceOpening_;  // its opening line, with the language
  QString tableHead_;     // the head and delimiter rows of the open table
  bool inTableHead_ = false;  // between its head and its delimiter row, where it cannot be cut
};

}  // namespace

std::vector<GuidePiece> GuidePieces(const QString& markdown) { return PieceCutter().Cut(markdown); }

namespace {

void ReportUnusableFile(QWidget* parent, const QString& path, const RegularFileText& file) {
  const PlayerMessage name = Plain(QDir::toNativeSeparators(path).toStdString());
  PlayerMessage message;
  switch (file.Result) {
    case RegularFileText::Status::TooLarge:
      message = Message(key::messages::HelpFileTooLarge, {name, Plain(static_cast<long long>(file.Size)),
                                                          Plain(static_cast<long long>(MaxHelpFileBytes))});
      break;
    case RegularFileText::Status::NotRegular:
      message = Message(key::messages::HelpFileNotRegular, {name, FileKindWords(file.Mode)});
      break;
    default:
      message = Message(key::messages::HelpFileNotOpened, {name});
      break;
  }
  const QString text = texts::Say(message) + QStringLiteral("\n\n") + texts::Say(Message(key::messages::HelpFileReinstall));
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Kalvorine"), text, QMessageBox::Ok, parent);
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
  // Read only: a record of every piece's insertion to undo would only cost time.
  Text->document()->setUndoRedoEnabled(false);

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
  loader_ = new QTimer(this);
  loader_->setInterval(0);
  connect(loader_, &QTimer::timeout, this, [this] { Guarded([&] { LoadStep(); }); });
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::ShowGuide(const QString& markdown) {
  loader_->stop();
  pending_ = GuidePieces(markdown);
  next_ = 0;
  Text->document()->clear();
  Text->document()->setDocumentMargin(14);
  {
    const QSignalBlocker quiet(Contents);
    Contents->clear();
  }
  headingParents_.clear();
  title_.clear();
  scannedBlocks_ = 0;
  // The first screen now: the first piece, and more up to twice a piece's length, so that
  // a guide of the usual size comes whole. The rest in steps from the event loop.
  qsizetype taken = 0;
  while (Loading() && (taken == 0 || taken + pending_[next_].Markdown.size() <= 2 * PieceLength)) {
    taken += pending_[next_].Markdown.size();
    ImportPiece(pending_[next_++]);
  }
  Text->verticalScrollBar()->setValue(0);
  if (Loading()) loader_->start();
  ShowTitle();
}

bool HelpWindow::Loading() const { return next_ < pending_.size(); }

void HelpWindow::FinishLoading() {
  while (Loading()) ImportPiece(pending_[next_++]);
  loader_->stop();
  ShowTitle();
}

// Pieces for a few hundredths of a second, then back to the event loop, so the window
// answers all along and the player reads while the rest comes in.
void HelpWindow::LoadStep() {
  constexpr qint64 StepMilliseconds = 20;
  QElapsedTimer step;
  step.start();
  while (Loading() && (step.elapsed() < StepMilliseconds)) ImportPiece(pending_[next_++]);
  if (!Loading()) {
    loader_->stop();
    pending_.clear();
    next_ = 0;
    ShowTitle();
  }
}

void HelpWindow::ImportPiece(const GuidePiece& piece) {
  // Markdown only: raw HTML in the file is shown as the text it is, never taken as markup
  // (an unclosed tag would hide everything after it, an image tag would load a file).
  const auto features =
      QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML);
  // Each piece is imported alone and appended: one import of a long guide slows with the
  // square of the tables it already holds, and one long table is laid out at once.
  QTextDocument part;
  part.setMarkdown(piece.Markdown, features);
  FormatTables(part, piece.ContinuesTable);
  QTextDocument* document = Text->document();
  QTextCursor end(document);
  end.movePosition(QTextCursor::End);
  const bool first = document->isEmpty();
  end.beginEditBlock();
  // Each piece begins in a block of its own, with its first block's format (a heading).
  if (!first) end.insertBlock();
  end.setBlockFormat(part.firstBlock().blockFormat());
  end.insertFragment(QTextDocumentFragment(&part));
  end.endEditBlock();
  AddContents();
}

// Markdown tables come with heavy double borders; thin collapsed lines with some room
// in the cells read better. A table that goes on from the piece before drops the head it
// was given to be read as a table.
void HelpWindow::FormatTables(QTextDocument& part, bool continuesTable) {
  // The tables are frames of the document's root; looking for them block by block would
  // take time that grows with the square of a long file.
  bool firstTable = true;
  for (QTextFrame* frame : part.rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (table == nullptr) continue;
    const bool continued = continuesTable && firstTable;
    firstTable = false;
    QTextTableFormat format = table->format();
    format.setBorderCollapse(true);
    format.setBorder(1);
    format.setBorderBrush(palette().color(QPalette::Dark));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(4);
    format.setCellSpacing(0);
    table->setFormat(format);
    if (continued) {
      if (table->rows() > 1) table->removeRows(0, 1);
      continue;
    }
    for (int column = 0; column < table->columns(); ++column) {
      QTextTableCell heading = table->cellAt(0, column);
      QTextCharFormat shade = heading.format();
      shade.setBackground(palette().color(QPalette::Button));
      heading.setFormat(shade);
    }
  }
}

// Lists the headings of the blocks added since the last call, nested by level.
void HelpWindow::AddContents() {
  const QSignalBlocker quiet(Contents);  // filling the list moves no text
  QTextBlock block = Text->document()->findBlockByNumber(scannedBlocks_);
  for (; block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level <= 0 || block.text().trimmed().isEmpty()) continue;
    if (title_.isEmpty() && level == 1) title_ = block.text().trimmed();
    // The last entry of each level, so that a heading nests under the nearest one above.
    while (!headingParents_.empty() && static_cast<int>(headingParents_.size()) >= level) headingParents_.pop_back();
    QTreeWidgetItem* entry =
        headingParents_.empty() ? new QTreeWidgetItem(Contents) : new QTreeWidgetItem(headingParents_.back());
    entry->setText(0, block.text().trimmed());
    entry->setData(0, BlockRole, block.blockNumber());
    if (level == 1) {
      QFont bold = entry->font(0);
      bold.setBold(true);
      entry->setFont(0, bold);
    }
    // Only headings with chapters below them open, so that a screen reader hears the others
    // as plain entries, not as open branches.
    if (!headingParents_.empty()) headingParents_.back()->setExpanded(true);
    headingParents_.push_back(entry);
  }
  // Blocks from here on are the next piece's.
  scannedBlocks_ = std::max(0, Text->document()->blockCount());
}

void HelpWindow::ShowTitle() {
  setWindowTitle(title_.isEmpty() ? QStringLiteral("Kalvorine") : TitleForTitleBar(title_));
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
