// The help window: the guide with its contents list, one window for every call, and the
// message that names a missing help file.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string_view>

#include "dialogs/HelpWindow.h"
#include "common/DialogFrame.h"
#include "tests/dialogs/DialogFixture.h"
#include "tests/support/PipesAndDevices.h"

namespace kalv::test {
namespace {

QByteArray Guide() {
  QByteArray text = "# Guide\n\nIntro.\n\n## First\n\n";
  for (int i = 0; i < 80; ++i) text += "A line of the first chapter.\n\n";
  text += "## Second\n\n### Detail\n\nText.\n\n```\n# not a heading\n```\n\n# Appendix\n\nEnd.\n";
  return text;
}

class HelpWindowTest : public DialogFixture {
 protected:
  void TearDown() override {
    Parent.reset();  // takes the help window with it
    DialogFixture::TearDown();
  }

  // The entries of the contents list, depth first, indented by level.
  static QStringList Entries(QTreeWidgetItem* parent, int depth = 0) {
    QStringList entries;
    for (int i = 0; i < parent->childCount(); ++i) {
      entries << QString(depth * 2, QLatin1Char(' ')) + parent->child(i)->text(0);
      entries << Entries(parent->child(i), depth + 1);
    }
    return entries;
  }

  std::unique_ptr<QWidget> Parent = std::make_unique<QWidget>();
};

TEST_F(HelpWindowTest, ShowsTheGuideBesideItsHeadingsAndScrollsToTheOneClicked) {
  Env.WriteProgramFile(QStringLiteral("kalvhlp.hlp"), Guide());
  ShowHelp(Parent.get());
  HelpWindow* window = CurrentHelpWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_TRUE(BoxTexts.isEmpty());
  EXPECT_EQ(Entries(window->Contents->invisibleRootItem()),
            (QStringList{QStringLiteral("Guide"), QStringLiteral("  First"), QStringLiteral("  Second"),
                         QStringLiteral("    Detail"), QStringLiteral("Appendix")}));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Guide"));
  EXPECT_TRUE(window->Text->toPlainText().contains(QStringLiteral("A line of the first chapter.")));

  QScrollBar* scroll = window->Text->verticalScrollBar();
  EXPECT_EQ(scroll->value(), 0);
  QTreeWidgetItem* appendix = window->Contents->topLevelItem(1);
  QTest::mouseClick(window->Contents->viewport(), Qt::LeftButton, Qt::NoModifier,
                    window->Contents->visualItemRect(appendix).center());
  EXPECT_GT(scroll->value(), 0);
  EXPECT_EQ(window->Text->textCursor().block().text(), QStringLiteral("Appendix"));
}

TEST_F(HelpWindowTest, OneWindowServesEveryCallAndReadsTheFileAnew) {
  Env.WriteProgramFile(QStringLiteral("kalvhlp.hlp"), "# Old\n");
  ShowHelp(Parent.get());
  HelpWindow* first = CurrentHelpWindow();
  first->close();
  Env.WriteProgramFile(QStringLiteral("kalvhlp.hlp"), "# New\n\n## Part\n");
  ShowHelp(Parent.get());
  EXPECT_EQ(CurrentHelpWindow(), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(Entries(first->Contents->invisibleRootItem()),
            (QStringList{QStringLiteral("New"), QStringLiteral("  Part")}));
}

TEST_F(HelpWindowTest, MissingHelpFileIsNamedInAMessageBox) {
  for (const bool asFolder : {false, true}) {
    BoxTexts.clear();
    Env.RemoveProgramFile(QStringLiteral("kalvhlp.hlp"));
    if (asFolder) Env.WriteProgramFile(QStringLiteral("kalvhlp.hlp/inside.txt"), "x");
    ShowHelp(Parent.get());
    ASSERT_EQ(BoxTexts.size(), 1) << asFolder;
    EXPECT_TRUE(BoxTexts.first().contains(QDir::toNativeSeparators(Env.ProgramFolder() + QStringLiteral("/kalvhlp.hlp"))))
        << BoxTexts.first().toStdString();
    EXPECT_TRUE(CurrentHelpWindow() == nullptr || !CurrentHelpWindow()->isVisible());
  }
}

// A pipe would block the window, a huge file would take it minutes to lay out: neither is
// read, and the box says why (in the built-in Polish: no language file is there).
TEST_F(HelpWindowTest, OnlyARegularFileOfAtMostFourMebibytesIsShown) {
  const QString path = Env.ProgramFolder() + QStringLiteral("/kalvhlp.hlp");
  const struct {
    const char* Name;
    std::function<void()> Make;
    const char* Told;
    bool Special;
  } cases[] = {
      {"named pipe", [&] { ASSERT_TRUE(MakeNamedPipe(path)); }, "to potok nazwany, a nie zwykły plik", true},
      {"link to /dev/zero", [&] { ASSERT_TRUE(MakeLinkToDevZero(path)); }, "to urządzenie", true},
      {"too large",
       [&] { Env.WriteProgramFile(QStringLiteral("kalvhlp.hlp"), "# Big\n" + QByteArray(MaxHelpFileBytes, 'x')); },
       "jest za duży (4194310 bajtów; najwyżej 4194304 bajtów, 4 MiB)", false},
  };
  for (const auto& c : cases) {
    if (c.Special && !HasPipesAndDevices) continue;
    SCOPED_TRACE(c.Name);
    BoxTexts.clear();
    QFile::remove(path);
    c.Make();
    ShowHelp(Parent.get());
    ASSERT_EQ(BoxTexts.size(), 1);
    EXPECT_TRUE(BoxTexts.first().contains(QString::fromUtf8(c.Told))) << BoxTexts.first().toStdString();
    EXPECT_TRUE(CurrentHelpWindow() == nullptr || !CurrentHelpWindow()->isVisible());
  }
}

// Raw HTML is text: an unclosed tag hides nothing, an image tag loads nothing.
TEST_F(HelpWindowTest, RawHtmlInTheGuideIsShownAsText) {
  Env.WriteProgramFile(QStringLiteral("kalvhlp.hlp"),
                       "# Guide\n\nBefore <b>bold <img src=\"/etc/passwd\"> <div style=\"display:none\">\n\nAfter\n");
  ShowHelp(Parent.get());
  ASSERT_NE(CurrentHelpWindow(), nullptr);
  const QString text = CurrentHelpWindow()->Text->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("<b>bold <img src=\"/etc/passwd\">"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("After")));
}

QString Imported(const QString& markdown) {
  QTextDocument whole;
  whole.setMarkdown(markdown, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                              QTextDocument::MarkdownNoHTML));
  return whole.toPlainText();
}

// Guides of every shape, long enough to come in pieces: each piece small enough to take
// in without the window stalling, the first screen at once and the rest from the event
// loop, and the whole reading as the guide imported at once.
TEST_F(HelpWindowTest, ALongGuideOfAnyShapeComesInPiecesThatReadAsTheWhole) {
  const auto repeated = [](QString text, const QString& part, int times) {
    for (int i = 0; i < times; ++i) text += part.arg(i);
    return text;
  };
  QString chapters;
  for (int chapter = 0; chapter < 12; ++chapter) {
    chapters += QStringLiteral("# Chapter %1\n\n| a | b |\n|---|---|\n| %1 | x |\n\n```\n# not a heading\n").arg(chapter);
    chapters += QString(6000, QLatin1Char('c')) + QStringLiteral("\n```\n\n## Part\n\n") + QString(3000, QLatin1Char('t'));
    chapters += QStringLiteral("\n\n");
  }
  const struct {
    const char* Name;
    QString Guide;
    int Headings;
  } shapes[] = {
      {"chapters", chapters, 24},
      {"one table", repeated(QStringLiteral("# Keys\n\n| Key | What |\n|:--|--:|\n"), QStringLiteral("| k%1 | does %1 |\n"), 4000), 1},
      {"one code block", repeated(QStringLiteral("# Code\n\n~~~~ text\n"), QStringLiteral("line %1 ``` # no heading\n"), 3000), 1},
      {"one paragraph", repeated(QStringLiteral("# Text\n\n"), QStringLiteral("a line %1 of one paragraph\n"), 3000), 1},
      {"one line", repeated(QStringLiteral("# Text\n\n"), QStringLiteral("word%1 "), 12000), 1},
      {"a list", repeated(QStringLiteral("# List\n\n"), QStringLiteral("- item %1\n"), 7000), 1},
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.Name);
    const std::vector<GuidePiece> pieces = GuidePieces(shape.Guide);
    EXPECT_GT(pieces.size(), 3u);
    for (const GuidePiece& piece : pieces) EXPECT_LE(piece.Markdown.size(), 26 * 1024);

    Env.WriteProgramFile(QStringLiteral("kalvhlp.hlp"), shape.Guide.toUtf8());
    // Asked before the window opens, so that it comes first in the event loop on every
    // system (on Windows a timer of no interval is an event queued like this one).
    bool answered = false;
    QTimer::singleShot(0, [&] { answered = CurrentHelpWindow() != nullptr && CurrentHelpWindow()->Loading(); });
    ShowHelp(Parent.get());
    HelpWindow* window = CurrentHelpWindow();
    ASSERT_NE(window, nullptr);
    // The first piece is there at once, the rest comes from the event loop.
    EXPECT_TRUE(window->Loading());
    EXPECT_TRUE(window->Text->toPlainText().startsWith(Imported(pieces.front().Markdown).left(40)));
    QTRY_VERIFY_WITH_TIMEOUT(!window->Loading(), 60000);
    EXPECT_TRUE(answered) << "the window took events while the guide came in";
    // The same words in the same order; where a table, paragraph or line was cut, a
    // line or two between its parts.
    const QString expected = Imported(shape.Guide);
    const QString shown = window->Text->toPlainText();
    EXPECT_EQ(shown.simplified(), expected.simplified());
    if (std::string_view(shape.Name) == "chapters") {
      EXPECT_EQ(shown, expected) << "cut only at headings and blanks";
    }
    EXPECT_EQ(Entries(window->Contents->invisibleRootItem()).size(), shape.Headings);
  }
}

TEST_F(HelpWindowTest, AShortGuideIsOnePieceAndAnotherGuideStopsTheLoadingOfTheFirst) {
  EXPECT_EQ(GuidePieces(Guide()).size(), 1u);
  QString table = QStringLiteral("# Long\n\n| a | b |\n|---|---|\n");
  for (int i = 0; i < 9000; ++i) table += QStringLiteral("| %1 | x |\n").arg(i);
  Env.WriteProgramFile(QStringLiteral("kalvhlp.hlp"), table.toUtf8());
  ShowHelp(Parent.get());
  ASSERT_TRUE(CurrentHelpWindow()->Loading());
  Env.WriteProgramFile(QStringLiteral("kalvhlp.hlp"), Guide());
  ShowHelp(Parent.get());
  EXPECT_FALSE(CurrentHelpWindow()->Loading());
  QTest::qWait(50);
  EXPECT_EQ(CurrentHelpWindow()->Text->toPlainText(), Imported(QString::fromUtf8(Guide())));
  EXPECT_EQ(CurrentHelpWindow()->Contents->topLevelItemCount(), 2);
}

TEST_F(HelpWindowTest, GuideFollowsTheLanguageFileAndFallsBackToEnglish) {
  const QString folder = Env.ProgramFolder() + QLatin1Char('/');
  Env.WriteProgramFile(QStringLiteral("kalvhlp.hlp"), "# Guide\n");
  Env.WriteProgramFile(QStringLiteral("kalvhlp-de.hlp"), "# Anleitung\n");
  Env.WriteProgramFile(QStringLiteral("secret.hlp"), "# Elsewhere\n");
  WriteLanguage(QStringLiteral("deutsch.lng"), "[Info]\nHelp=kalvhlp-de.hlp\n");
  WriteLanguage(QStringLiteral("nohelp.lng"), "[Info]\nLanguage=Nowhere\n");
  WriteLanguage(QStringLiteral("gone.lng"), "[Info]\nHelp=kalvhlp-fr.hlp\n");
  WriteLanguage(QStringLiteral("outside.lng"), "[Info]\nHelp=languages/../secret.hlp\n");
  const struct {
    const char* Language;
    const char* Guide;
  } cases[] = {
      {"deutsch.lng", "kalvhlp-de.hlp"},
      {"nohelp.lng", "kalvhlp.hlp"},   // a file that names no guide
      {"gone.lng", "kalvhlp.hlp"},     // names one that is not there
      {"outside.lng", "kalvhlp.hlp"},  // names one outside the program folder
      {"missing.lng", "kalvhlp.hlp"},  // built-in Polish texts, no Polish guide yet
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HelpFilePath(QString::fromLatin1(c.Language)), folder + QString::fromLatin1(c.Guide)) << c.Language;
  }
  Env.WriteProgramFile(QStringLiteral("kalvhlp-pl.hlp"), "# Przewodnik\n");
  EXPECT_EQ(HelpFilePath(QStringLiteral("missing.lng")), folder + QStringLiteral("kalvhlp-pl.hlp"));

  StoreString(InterfaceKey, "Language", "deutsch.lng");
  ShowHelp(Parent.get());
  ASSERT_NE(CurrentHelpWindow(), nullptr);
  EXPECT_EQ(CurrentHelpWindow()->windowTitle(), QStringLiteral("Anleitung"));
}

class DeliveredHelpTest : public DialogFixture {
 protected:
  DeliveredHelpTest() : DialogFixture(true) {}
};

TEST_F(DeliveredHelpTest, TheDeliveredGuideOpensWithItsChapters) {
  QWidget parent;
  ShowHelp(&parent);
  HelpWindow* window = CurrentHelpWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(BoxTexts.isEmpty());
  QStringList headings;
  for (QTreeWidgetItemIterator it(window->Contents); *it; ++it) headings << (*it)->text(0);
  for (const char* chapter : {"Game modes", "Logic's hint grid", "Keyboard play", "Shortcut keys", "Language files"}) {
    EXPECT_TRUE(headings.contains(QString::fromUtf8(chapter))) << chapter << " in " << headings.join(", ").toStdString();
  }
}

// Each shipped language opens its own guide, and the translations keep the English
// guide's chapters: the same headings at the same levels.
TEST_F(DeliveredHelpTest, EachLanguageOpensItsGuideWithTheEnglishChapters) {
  const struct {
    const char* Language;  // stored "Language"; a missing file means the built-in Polish texts
    const char* Title;
    const char* Chapter;
  } cases[] = {
      // The guides' first headings begin with the name, which the title bar adds at the end.
      {"english.lng", "Player's Guide", "Keyboard play"},
      {"deutsch.lng", "Spielanleitung", "Spielen mit der Tastatur"},
      {"polski.lng", "Przewodnik gracza", "Gra z klawiatury"},
      {"missing.lng", "Przewodnik gracza", "Gra z klawiatury"},
  };
  QWidget parent;
  std::vector<int> englishLevels;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    StoreString(InterfaceKey, "Language", c.Language);
    ShowHelp(&parent);
    HelpWindow* window = CurrentHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(BoxTexts.isEmpty());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.Title));
    QStringList headings;
    std::vector<int> levels;
    for (QTreeWidgetItemIterator it(window->Contents); *it; ++it) {
      headings << (*it)->text(0);
      int level = 0;
      for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++level;
      levels.push_back(level);
    }
    EXPECT_TRUE(headings.contains(QString::fromUtf8(c.Chapter))) << headings.join(", ").toStdString();
    if (englishLevels.empty()) englishLevels = levels;
    EXPECT_EQ(levels, englishLevels);
  }
}

// The title bar adds " — Kalvorine" to a title that does not end with the name; a title
// left after the name begins with a capital, as it stands first there.
TEST(TitleForTitleBar, LeavesTheProgramsNameToTheTitleBarsEnding) {
  const struct {
    const char* Title;
    const char* Expected;
  } cases[] = {
      {"Kalvorine Player's Guide", "Player's Guide"},
      {"Kalvorine – Spielanleitung", "Spielanleitung"},
      {"Kalvorine: przewodnik gracza", "Przewodnik gracza"},
      {"Kalvorine – łamigłówka", "Łamigłówka"},
      {"Kalvorine", "Kalvorine"},
      {"Kalvorine —", "Kalvorine"},
      {"Rekord!", "Rekord!"},
      {"Kalvorines Anleitung", "Kalvorines Anleitung"},
      {"Guide to Kalvorine", "Guide to Kalvorine"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const QString shown = TitleForTitleBar(QString::fromUtf8(c.Title));
    EXPECT_EQ(shown, QString::fromUtf8(c.Expected)) << c.Title;
    const QString bar = shown.endsWith(QStringLiteral("Kalvorine")) ? shown : shown + QStringLiteral(" — Kalvorine");
    EXPECT_EQ(bar.count(QRegularExpression(QStringLiteral("\\bKalvorine\\b"))), 1) << c.Title;
  }
}

// A screen reader reads the guide by its caret, and hears a heading without chapters
// below it as a plain entry, not as an open branch.
TEST_F(HelpWindowTest, TheTextHasACaretAndOnlyBranchesAreOpen) {
  Env.WriteProgramFile(QStringLiteral("kalvhlp.hlp"), Guide());
  ShowHelp(Parent.get());
  HelpWindow* window = CurrentHelpWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
  QStringList open;
  for (QTreeWidgetItemIterator it(window->Contents); *it; ++it) {
    if ((*it)->isExpanded()) open << (*it)->text(0);
  }
  EXPECT_EQ(open, (QStringList{QStringLiteral("Guide"), QStringLiteral("Second")}));
}

}  // namespace
}  // namespace kalv::test
