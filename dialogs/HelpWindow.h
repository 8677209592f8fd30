#pragma once
// The player's guide: the program folder's kalvhlp.hlp (Markdown) shown beside a
// contents list of its headings.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QSplitter;
class QTextBrowser;
class QTextDocument;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace kalv {

// A help file larger than this is not shown: the guide is some 15 KiB, and the text view
// would take many seconds to lay out a file of tens of megabytes.
inline constexpr qint64 MaxHelpFileBytes = 4 * 1024 * 1024;

// A piece of the guide, Markdown that imports on its own. A piece that goes on with a
// table of the one before begins with that table's head rows again, to be dropped.
struct GuidePiece {
  QString Markdown;
  bool ContinuesTable = false;
};

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  QSplitter* Splitter = nullptr;
  QTreeWidget* Contents = nullptr;
  QTextBrowser* Text = nullptr;

  // Shows the guide and lists its headings, nested by level: its first piece at once,
  // the others in short steps from the event loop, so the window answers meanwhile.
  void ShowGuide(const QString& markdown);
  // Whether pieces of the guide are still to come.
  bool Loading() const;
  // Takes in the rest of the guide now.
  void FinishLoading();
  // Scrolls the text so that the heading of the contents entry stands at the top.
  void ShowHeading(QTreeWidgetItem* entry);

 private:
  void LoadStep();
  void ImportPiece(const GuidePiece& piece);
  void FormatTables(QTextDocument& part, bool continuesTable);
  void AddContents();
  void ShowTitle();

  QTimer* loader_ = nullptr;
  std::vector<GuidePiece> pending_;
  std::size_t next_ = 0;                          // the next piece to take in
  std::vector<QTreeWidgetItem*> headingParents_;  // the last contents entry of each level
  QString title_;                                 // the first top-level heading
  int scannedBlocks_ = 0;                         // blocks already looked at for headings
};

// The guide cut into pieces of some 16 KiB (at most 24 KiB), which the window imports one
// by one: before headings, at blank lines, between rows of a table or lines of a code
// block, else between lines; a guide shorter than that is one piece.
std::vector<GuidePiece> GuidePieces(const QString& markdown);

// The guide for the texts of a language file: the file its [Info] "Help" names, or for the
// built-in Polish texts (no such language file) the Polish guide; the English guide
// "kalvhlp.hlp" whenever that one is not in the program folder.
QString HelpFilePath(const QString& languageName);

// Opens the guide of the stored language, reading the file anew each time; one window
// serves every call. A missing or unreadable file is reported in a message box that names it.
void ShowHelp(QWidget* parent);

// The window ShowHelp opened, while it exists.
HelpWindow* CurrentHelpWindow();

}  // namespace kalv
