#pragma once
// The player's guide: the program folder's kalvhlp.hlp (Markdown) shown beside a
// contents list of its headings.

#include <QString>
#include <QWidget>

class QSplitter;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace kalv {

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

// The help file's place: the program folder + "/kalvhlp.hlp".
QString HelpFilePath();

// Opens the guide, reading the file anew each time; one window serves every call.
// A missing or unreadable file is reported in a message box that names it.
void ShowHelp(QWidget* parent);

// The window ShowHelp opened, while it exists.
HelpWindow* CurrentHelpWindow();

}  // namespace kalv
