// The help window: the guide with its contents list, one window for every call, and the
// message that names a missing help file.

#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "dialogs/HelpWindow.h"
#include "common/DialogFrame.h"
#include "tests/dialogs/DialogFixture.h"
#include "tests/support/SpecialFiles.h"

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
    EXPECT_TRUE(BoxTexts.first().contains(Env.ProgramFolder() + QStringLiteral("/kalvhlp.hlp")))
        << BoxTexts.first().toStdString();
    EXPECT_TRUE(CurrentHelpWindow() == nullptr || !CurrentHelpWindow()->isVisible());
  }
}

// A pipe would block the window, a huge file would take it minutes to lay out: neither is
// read, and the box says why.
TEST_F(HelpWindowTest, OnlyARegularFileOfAtMostFourMebibytesIsShown) {
  const QString path = Env.ProgramFolder() + QStringLiteral("/kalvhlp.hlp");
  const struct {
    const char* Name;
    std::function<void()> Make;
    const char* Told;
    bool Special;
  } cases[] = {
      {"named pipe", [&] { ASSERT_TRUE(MakeNamedPipe(path)); }, "is a named pipe, not a regular file", true},
      {"link to /dev/zero", [&] { ASSERT_TRUE(MakeLinkToDevZero(path)); }, "is a device", true},
      {"too large",
       [&] { Env.WriteProgramFile(QStringLiteral("kalvhlp.hlp"), "# Big\n" + QByteArray(MaxHelpFileBytes, 'x')); },
       "is too large (4194310 bytes; at most 4194304 bytes, 4 MiB)", false},
  };
  for (const auto& c : cases) {
    if (c.Special && !HasSpecialFiles) continue;
    SCOPED_TRACE(c.Name);
    BoxTexts.clear();
    QFile::remove(path);
    c.Make();
    ShowHelp(Parent.get());
    ASSERT_EQ(BoxTexts.size(), 1);
    EXPECT_TRUE(BoxTexts.first().contains(QString::fromLatin1(c.Told))) << BoxTexts.first().toStdString();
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

// A long guide is imported in pieces cut before headings, never inside a code block, and
// reads exactly as the guide imported whole.
TEST_F(HelpWindowTest, ALongGuideComesInPiecesThatReadAsTheWhole) {
  QString guide;
  for (int chapter = 0; chapter < 12; ++chapter) {
    guide += QStringLiteral("# Chapter %1\n\n| a | b |\n|---|---|\n| %1 | x |\n\n```\n# not a heading\n").arg(chapter);
    guide += QString(6000, QLatin1Char('c')) + QStringLiteral("\n```\n\n## Part\n\n") + QString(3000, QLatin1Char('t'));
    guide += QStringLiteral("\n\n");
  }
  const QStringList pieces = GuidePieces(guide);
  EXPECT_GT(pieces.size(), 3);
  EXPECT_EQ(pieces.join(QString()), guide);
  for (const QString& piece : pieces) EXPECT_TRUE(piece.startsWith(QLatin1Char('#')) || piece == pieces.first());
  EXPECT_EQ(GuidePieces(Guide().left(15000)).size(), 1) << "the delivered guide's size is one piece";

  Env.WriteProgramFile(QStringLiteral("kalvhlp.hlp"), guide.toUtf8());
  ShowHelp(Parent.get());
  HelpWindow* window = CurrentHelpWindow();
  ASSERT_NE(window, nullptr);
  QTextDocument whole;
  whole.setMarkdown(guide, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                           QTextDocument::MarkdownNoHTML));
  EXPECT_EQ(window->Text->toPlainText(), whole.toPlainText());
  EXPECT_EQ(window->Contents->topLevelItemCount(), 12);
  EXPECT_EQ(Entries(window->Contents->invisibleRootItem()).count(QStringLiteral("  Part")), 12);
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
      {"polski.lng", "przewodnik gracza", "Gra z klawiatury"},
      {"missing.lng", "przewodnik gracza", "Gra z klawiatury"},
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

// The title bar adds " — Kalvorine" to a title that does not end with the name.
TEST(TitleForTitleBar, LeavesTheProgramsNameToTheTitleBarsEnding) {
  const struct {
    const char* Title;
    const char* Expected;
  } cases[] = {
      {"Kalvorine Player's Guide", "Player's Guide"},
      {"Kalvorine – Spielanleitung", "Spielanleitung"},
      {"Kalvorine: przewodnik gracza", "przewodnik gracza"},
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
