#pragma once
// The player's guide: the program folder's kalvhlp.hlp (Markdown) shown beside a
// contents list of its headings.

#include <QString>
#include <QStringList>
#include <QStringList>
#include <QWidget>

class QSplitter;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace kalv {

// A help file larger than this is not shown: the guide is some 15 KiB, and the text view
// would take many seconds to lay out a file of tens of megabytes.
inline constexpr qint64 MaxHelpFileBytes = 4 * 1024 * 1024;

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  QSplitter* Splitter = nullptr;
  QTreeWidget* Contents = nullptr;
  QTextBrowser* Text = nullptr;

  // Shows the guide and lists its headings, nested by level.
  void ShowGuide(const QString& markdown);
  // Scrolls the text so that the heading of the contents entry stands at the top.
  void ShowHeading(QTreeWidgetItem* entry);

 private:
  void FormatTables();
  void FillContents();
};

// The guide cut into pieces of some 16 KiB before headings (never inside a code block),
// which the window imports one by one; a guide shorter than that is one piece.
QStringList GuidePieces(const QString& markdown);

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
