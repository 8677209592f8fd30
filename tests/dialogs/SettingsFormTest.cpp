// The settings dialog: what it shows from the store and the language folder, the
// preview, the check marks, and what OK and Anuluj leave in the store.

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <string>

#include "common/ApplicationEvents.h"
#include "dialogs/CheckListAccessible.h"
#include "dialogs/Unit4.h"
#include "tests/dialogs/DialogFixture.h"

namespace kalv::test {
namespace {

const QByteArray English =
    "[Info]\nLanguage=English\nVersion=1.2\nAuthor=|Translated by Ann Example\n"
    "[Properties]\n001=Program settings\n002=Game settings\n003=Languages\n004=Difficulty\n"
    "005=Beginner\n008=Intermediate\n011=Expert\n020=OK\n022=Cancel\n";
const QByteArray German = "[Info]\nLanguage=Deutsch\nVersion=0.9\n[Properties]\n001=Einstellungen\n";

class SettingsFormTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    WriteLanguage(QStringLiteral("english.lng"), English);
    WriteLanguage(QStringLiteral("deutsch.lng"), German);
  }
  void TearDown() override {
    Form.reset();
    DialogFixture::TearDown();
  }

  // Opens the dialog the way the main window does, on the tab asked for.
  void Open(int tab = 0) {
    if (!Form) Form = std::make_unique<TSettingsForm>();
    Form->PageControl1->setCurrentIndex(tab);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }

  QTreeWidgetItem* Row(const QString& fileName) const {
    for (int i = 0; i < Form->ListView1->topLevelItemCount(); ++i) {
      if (Form->ListView1->topLevelItem(i)->text(TSettingsForm::FileColumn) == fileName) {
        return Form->ListView1->topLevelItem(i);
      }
    }
    return nullptr;
  }

  QStringList Column(int column) const {
    QStringList texts;
    for (int i = 0; i < Form->ListView1->topLevelItemCount(); ++i) {
      texts << Form->ListView1->topLevelItem(i)->text(column);
    }
    return texts;
  }

  QStringList CheckedFiles() const {
    QStringList files;
    for (int i = 0; i < Form->ListView1->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* row = Form->ListView1->topLevelItem(i);
      if (row->checkState(TSettingsForm::LanguageColumn) == Qt::Checked) {
        files << row->text(TSettingsForm::FileColumn);
      }
    }
    return files;
  }

  void ClickRow(const QString& fileName) {
    QTreeWidgetItem* row = Row(fileName);
    ASSERT_NE(row, nullptr) << fileName.toStdString();
    // On the file-name column, away from the check box.
    QRect place = Form->ListView1->visualItemRect(row);
    place.setLeft(Form->ListView1->columnViewportPosition(TSettingsForm::FileColumn));
    QTest::mouseClick(Form->ListView1->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
  }

  void ClickBesideRows() {
    QWidget* viewport = Form->ListView1->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, {viewport->width() / 2, viewport->height() - 5});
  }

  std::unique_ptr<TSettingsForm> Form;
};

TEST_F(SettingsFormTest, FrameAndBuiltInTexts) {
  StoreString(InterfaceKey, "Language", "none.lng");
  Open();
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Ustawienia programu"));
  EXPECT_EQ(Form->size(), QSize(321, 384));
  EXPECT_EQ(Form->PageControl1->geometry(), QRect(8, 8, 305, 337));
  EXPECT_EQ(Form->GroupBox1->title(), QStringLiteral(" Poziom trudności "));
  EXPECT_EQ(Form->GroupBox2->title(), QStringLiteral(" Inne ustawienia "));
  EXPECT_EQ(Form->Button2->text(), QStringLiteral("Anuluj"));
  EXPECT_TRUE(Form->Button1->isDefault());
  EXPECT_TRUE(Form->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(Form->windowFlags() & Qt::WindowCloseButtonHint);
  const QTreeWidgetItem* header = Form->ListView1->headerItem();
  EXPECT_EQ(header->text(0), QStringLiteral("Język"));
  EXPECT_EQ(header->text(1), QStringLiteral("Nazwa pliku"));
  EXPECT_EQ(header->text(2), QStringLiteral("Wersja"));
  EXPECT_EQ(Form->ListView1->columnWidth(2), 60);
  // Escape is not a way out of this dialog.
  QTest::keyClick(Form.get(), Qt::Key_Escape);
  EXPECT_TRUE(Form->isVisible());
}

struct SizeCase {
  int Stored;
  int Checked;  // 1, 2 or 3
  int Saved;
};

class SizeRadioTest : public SettingsFormTest, public ::testing::WithParamInterface<SizeCase> {};

// A language file of the player's own may name the tabs at any length; neither tab may then be
// cut off at the dialog's edge with no way to see the rest.
TEST_F(SettingsFormTest, LongTabTitlesFromAPlayersFileStayWithinTheBar) {
  const QString game = QStringLiteral("Settings of the game and of its board, every one of them");
  const QString languages = QStringLiteral("Languages of the program, with their files and versions");
  WriteLanguage(QStringLiteral("long.lng"), "[Info]\nLanguage=Long\nVersion=1\n[Properties]\n002=" +
                                                game.toUtf8() + "\n003=" + languages.toUtf8() + "\n");
  StoreString(InterfaceKey, "Language", "long.lng");
  Open();
  const QTabBar* bar = Form->PageControl1->tabBar();
  ASSERT_EQ(bar->tabText(1), languages);
  for (int tab = 0; tab < bar->count(); ++tab) {
    EXPECT_TRUE(bar->rect().contains(bar->tabRect(tab))) << tab << ": " << bar->tabRect(tab).x() << "+"
                                                         << bar->tabRect(tab).width() << " in " << bar->width();
  }
}

TEST_P(SizeRadioTest, StoredSizeChecksItsButtonAndOkStoresIt) {
  Store(GameKey, "Size", GetParam().Stored);
  Open();
  ASSERT_EQ(Form->SizeChoices.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Form->SizeChoices[i].Button->isChecked(), i + 1 == GetParam().Checked) << i;
  Form->Button1->click();
  EXPECT_EQ(Form->Accepted, 1);
  EXPECT_EQ(ReadStoredInteger(GameKey, "Size"), GetParam().Saved);
  EXPECT_TRUE(Errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeRadioTest,
                         ::testing::Values(SizeCase{0, 1, 0}, SizeCase{1, 2, 1}, SizeCase{2, 3, 2},
                                           SizeCase{5, 1, 0}, SizeCase{-1, 1, 0}),
                         [](const auto& info) {
                           const int stored = info.param.Stored;
                           return (stored < 0 ? std::string("StoredMinus") : std::string("Stored")) +
                                  std::to_string(stored < 0 ? -stored : stored);
                         });

TEST_F(SettingsFormTest, OpensOnTheStoredLanguageWithItsRowSelectedAndChecked) {
  Open(1);
  EXPECT_EQ(Form->PendingLanguage, QStringLiteral("english.lng"));
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Program settings"));
  EXPECT_EQ(Form->GroupBox1->title(), QStringLiteral(" Difficulty "));
  EXPECT_EQ(Form->SizeChoices[0].FieldText->text(), QStringLiteral("Pole gry o rozmiarze 10x10 pól."));  // key absent
  EXPECT_EQ(Form->ListView1->statusTip(), QStringLiteral("Translated by Ann Example"));
  EXPECT_EQ(CheckedFiles(), QStringList{QStringLiteral("english.lng")});
  ASSERT_EQ(Form->ListView1->selectedItems().size(), 1);
  EXPECT_EQ(Form->ListView1->selectedItems().first(), Row(QStringLiteral("english.lng")));
}

TEST_F(SettingsFormTest, StoredNameMatchesOnlyWithTheSameCase) {
  KALV_LINUX_ONLY("Windows file names match without regard to case");
  StoreString(InterfaceKey, "Language", "English.lng");
  Open(1);
  EXPECT_TRUE(CheckedFiles().isEmpty());
  EXPECT_TRUE(Form->ListView1->selectedItems().isEmpty());
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Ustawienia programu"));  // no such file here
  Form->Button1->click();
  EXPECT_EQ(ReadStoredString(InterfaceKey, "Language"), "English.lng");
}

TEST_F(SettingsFormTest, SelectingPreviewsAndCancelStoresNothing) {
  StoreString(InterfaceKey, "Language", "missing.lng");
  const QString before = Env.ReadSettingsFile();
  Open(1);
  ClickRow(QStringLiteral("english.lng"));
  EXPECT_EQ(Form->PendingLanguage, QStringLiteral("english.lng"));
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Program settings"));
  EXPECT_EQ(Form->SizeChoices[1].Button->text(), QStringLiteral("Intermediate"));
  EXPECT_EQ(Form->Button2->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(CheckedFiles(), QStringList{QStringLiteral("english.lng")});

  // A file that lacks the section's keys brings the built-in texts back.
  ClickRow(QStringLiteral("deutsch.lng"));
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Einstellungen"));
  EXPECT_EQ(Form->SizeChoices[1].Button->text(), QStringLiteral("Średniozaawansowany"));
  EXPECT_TRUE(Form->ListView1->statusTip().isEmpty());

  Form->Button2->click();
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Form->Accepted, 0);
  EXPECT_EQ(Env.ReadSettingsFile(), before);
}

TEST_F(SettingsFormTest, KeyboardSelectionPreviewsWithoutMovingTheMark) {
  Open(1);
  Form->ListView1->setFocus();
  // Rows: Deutsch, English; the stored English row is current.
  QTest::keyClick(Form->ListView1, Qt::Key_Up);
  EXPECT_EQ(Form->PendingLanguage, QStringLiteral("deutsch.lng"));
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Einstellungen"));
  EXPECT_EQ(CheckedFiles(), QStringList{QStringLiteral("english.lng")});
  Form->Button1->click();
  EXPECT_EQ(ReadStoredString(InterfaceKey, "Language"), "deutsch.lng");
}

// The status bar shows the author of the selected file while the pointer rests on the
// list, however the selection moves: the hint changes under a pointer that does not.
TEST_F(SettingsFormTest, TheAuthorUnderARestingPointerFollowsTheSelection) {
  WriteLanguage(QStringLiteral("zeta.lng"), "[Info]\nLanguage=Zeta\nAuthor=|Translated by Zoe\n");
  ApplicationEvents& events = ApplicationEvents::Instance();
  Open(1);
  Form->ListView1->setFocus();
  QTest::mouseMove(Form->ListView1->viewport(), Form->ListView1->viewport()->rect().center());
  ASSERT_TRUE(Form->ListView1->underMouse());
  EXPECT_EQ(events.CurrentHint(), QStringLiteral("Translated by Ann Example"));
  // Rows: Deutsch (no author), English, Zeta; the stored English row is current.
  const struct {
    Qt::Key Key;
    const char* Hint;
  } steps[] = {{Qt::Key_Down, "Translated by Zoe"}, {Qt::Key_Up, "Translated by Ann Example"}, {Qt::Key_Up, ""}};
  for (const auto& step : steps) {
    QTest::keyClick(Form->ListView1, step.Key);
    EXPECT_EQ(events.CurrentHint(), QString::fromUtf8(step.Hint)) << Form->PendingLanguage.toStdString();
  }
  // Off the list, the hint goes as Qt takes it away; a change then reaches nobody.
  QTest::mouseMove(Form->Button1, Form->Button1->rect().center());
  const QString away = events.CurrentHint();
  QTest::keyClick(Form->ListView1, Qt::Key_Down);
  EXPECT_EQ(events.CurrentHint(), away);
}

TEST_F(SettingsFormTest, ClickBesideTheRowsClearsMarksButOkStoresTheLastSelection) {
  Open(1);
  ClickRow(QStringLiteral("deutsch.lng"));
  ClickBesideRows();
  EXPECT_TRUE(Form->ListView1->selectedItems().isEmpty());
  EXPECT_TRUE(CheckedFiles().isEmpty());
  EXPECT_EQ(Form->PendingLanguage, QStringLiteral("deutsch.lng"));
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Einstellungen"));
  Form->Button1->click();
  EXPECT_EQ(ReadStoredString(InterfaceKey, "Language"), "deutsch.lng");
}

TEST_F(SettingsFormTest, ClickOnACheckBoxLeavesExactlyTheSelectedRowChecked) {
  Open(1);
  QTreeWidgetItem* row = Row(QStringLiteral("english.lng"));
  ASSERT_NE(row, nullptr);
  // Twice on the box of the selected, checked row: a plain list would uncheck it.
  const QRect place = Form->ListView1->visualItemRect(row);
  const QPoint box(place.left() + 10, place.center().y());
  for (int i = 0; i < 2; ++i) {
    QTest::mouseClick(Form->ListView1->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_EQ(CheckedFiles(), QStringList{QStringLiteral("english.lng")}) << i;
  }
}

TEST_F(SettingsFormTest, EveryMatchingEntryIsListedFoldersAndHiddenFilesToo) {
  Env.WriteProgramFile(QStringLiteral("languages/x.lng/inside.txt"), "folder");
  WriteLanguage(QStringLiteral(".hidden.lng"), "[Info]\nLanguage=Ukryty\n");
  WriteLanguage(QStringLiteral("noinfo.lng"), "[Properties]\n001=Bez opisu\n");
  WriteLanguage(QStringLiteral("readme.txt"), "[Info]\nLanguage=Text\n");
  Open(1);
  EXPECT_EQ(Column(TSettingsForm::FileColumn).size(), 5);
  QTreeWidgetItem* folder = Row(QStringLiteral("x.lng"));
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->text(TSettingsForm::LanguageColumn), QStringLiteral("-"));
  EXPECT_EQ(folder->text(TSettingsForm::VersionColumn), QStringLiteral("-"));
  ASSERT_NE(Row(QStringLiteral(".hidden.lng")), nullptr);
  ASSERT_NE(Row(QStringLiteral("noinfo.lng")), nullptr);
  EXPECT_EQ(Row(QStringLiteral("noinfo.lng"))->text(TSettingsForm::VersionColumn), QStringLiteral("-"));
  EXPECT_EQ(Row(QStringLiteral("readme.txt")), nullptr);

  // Choosing the folder stores its name and changes no text.
  ClickRow(QStringLiteral("x.lng"));
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Program settings"));
  Form->Button1->click();
  EXPECT_EQ(ReadStoredString(InterfaceKey, "Language"), "x.lng");
}

TEST_F(SettingsFormTest, RowsFollowTheLanguageNamesInTheLocalesOrder) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  Env.RemoveProgramFile(QStringLiteral("languages/english.lng"));
  Env.RemoveProgramFile(QStringLiteral("languages/deutsch.lng"));
  WriteLanguage(QStringLiteral("a.lng"), "[Info]\nLanguage=Polski\n");
  WriteLanguage(QStringLiteral("b.lng"), "[Info]\nLanguage=english\n");
  WriteLanguage(QStringLiteral("c.lng"), "[Info]\nLanguage=Deutsch\n");
  WriteLanguage(QStringLiteral("d.lng"), "[Info]\nLanguage=Čeština\n");
  WriteLanguage(QStringLiteral("e.lng"), "[Info]\nLanguage=English\n");
  Open(1);
  QLocale::setDefault(before);
  EXPECT_EQ(Column(TSettingsForm::LanguageColumn),
            (QStringList{QStringLiteral("Čeština"), QStringLiteral("Deutsch"), QStringLiteral("english"),
                         QStringLiteral("English"), QStringLiteral("Polski")}));
}

TEST_F(SettingsFormTest, OkWritesAllFourValuesEvenWhenNothingChanged) {
  Store(GameKey, "Size", 0);
  StoreBool(GameKey, "Waves", true);
  StoreBool(InterfaceKey, "SplashScreen", true);
  Open();
  // Another copy of the game changes the store while the dialog is open.
  Store(GameKey, "Size", 2);
  StoreBool(GameKey, "Waves", false);
  StoreBool(InterfaceKey, "SplashScreen", false);
  StoreString(InterfaceKey, "Language", "deutsch.lng");
  Form->Button1->click();
  EXPECT_EQ(Form->Accepted, 1);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(ReadStoredInteger(GameKey, "Size"), 0);
  EXPECT_TRUE(ReadStoredBool(GameKey, "Waves"));
  EXPECT_TRUE(ReadStoredBool(InterfaceKey, "SplashScreen"));
  EXPECT_EQ(ReadStoredString(InterfaceKey, "Language"), "english.lng");
}

TEST_F(SettingsFormTest, OkStoresTheControlsAndReopeningResetsAccepted) {
  Open(1);
  Form->SizeChoices[2].Button->setChecked(true);
  Form->WaveBox->setChecked(false);
  Form->SplashBox->setChecked(false);
  Form->Button1->click();
  EXPECT_EQ(ReadStoredInteger(GameKey, "Size"), 2);
  EXPECT_FALSE(ReadStoredBool(GameKey, "Waves"));
  EXPECT_FALSE(ReadStoredBool(InterfaceKey, "SplashScreen"));

  // The next opening shows the stored values on the tab left open, and starts unanswered.
  Form->show();
  EXPECT_EQ(Form->Accepted, 0);
  EXPECT_EQ(Form->PageControl1->currentIndex(), 1);
  EXPECT_TRUE(Form->SizeChoices[2].Button->isChecked());
  EXPECT_FALSE(Form->WaveBox->isChecked());
}

TEST_F(SettingsFormTest, MissingValueStopsTheOpeningWithTheStoresMessage) {
  KALV_LINUX_ONLY("a hand-edited settings file; on Windows the registry keeps the settings");
  Env.WriteSettingsFile(QStringLiteral("[Game]\nMode = 0\nSize = 1\n[Interface]\nLanguage = 'english.lng'\n"));
  Open();
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors.first().contains(QStringLiteral("Waves"))) << Errors.first().toStdString();
  EXPECT_TRUE(Form->SizeChoices[1].Button->isChecked());
  EXPECT_TRUE(Form->PendingLanguage.isEmpty());  // the steps after the failing read did not run
}

// What a screen reader hears: a size button with its two lines and without the frame's
// caption, and the language list as a list of whole rows, each with its mark in the words
// of the language the dialog opened in.
TEST_F(SettingsFormTest, ScreenReadersHearEachSizeAndEachWholeRowWithItsMark) {
  WriteLanguage(QStringLiteral("english.lng"), English + "[Access]\n038=%1, checked\n039=%1, not checked\n");
  StoreString(InterfaceKey, "Language", "english.lng");
  Open(1);
  for (const auto& choice : Form->SizeChoices) {
    EXPECT_EQ(choice.Button->accessibleDescription(), choice.FieldText->text() + ' ' + choice.MinesText->text());
    // A button straight inside the frame would be labelled by its caption at every arrow.
    EXPECT_EQ(qobject_cast<QGroupBox*>(choice.Button->parentWidget()), nullptr);
  }
  EXPECT_EQ(Form->SizeChoices[1].Button->accessibleDescription(),
            QString::fromUtf8("Pole gry o rozmiarze 15x15 pól. 35 min + 6 min specjalnych w trybie Crazy."));

  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Form->ListView1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  const auto spoken = [&] {
    QStringList rows;
    for (int i = 0; i < list->childCount(); ++i) {
      EXPECT_EQ(list->child(i)->role(), QAccessible::ListItem);
      EXPECT_EQ(list->indexOfChild(list->child(i)), i);
      rows << list->child(i)->text(QAccessible::Name);
    }
    return rows;
  };
  EXPECT_EQ(spoken(), (QStringList{"Deutsch, deutsch.lng, 0.9, not checked", "English, english.lng, 1.2, checked"}));
  // Space on the checked row takes its mark away, and its name says so.
  QTest::keyClick(Form->ListView1, Qt::Key_Space);
  EXPECT_EQ(list->child(1)->text(QAccessible::Name), QStringLiteral("English, english.lng, 1.2, not checked"));
  ClickRow(QStringLiteral("deutsch.lng"));
  // The German file has no words of its own: the opening's stay.
  EXPECT_EQ(spoken(), (QStringList{"Deutsch, deutsch.lng, 0.9, checked", "English, english.lng, 1.2, not checked"}));
}

// Each arrow in the list is one event, the focus on the new row, named by the whole row:
// no cells, no selection changes. The dialog's texts follow once the arrows rest.
TEST_F(SettingsFormTest, AnArrowInTheLanguagesIsOneFocusOnTheWholeRow) {
  StoreString(InterfaceKey, "Language", "english.lng");
  Open(1);
  Form->ListView1->setFocus();
  QCoreApplication::processEvents();
  QStringList heard;
  SetCheckListEventSink([&](QAccessibleEvent& event) {
    QAccessibleInterface* target = event.accessibleInterface();
    heard << (event.type() == QAccessible::Focus ? QStringLiteral("focus: ") : QStringLiteral("other: ")) +
                 (target && target->state().focused ? target->text(QAccessible::Name) : QString());
  });
  QTest::keyClick(Form->ListView1, Qt::Key_Up);
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Program settings"));
  QTest::qWait(700);
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Einstellungen"));
  QTest::keyClick(Form->ListView1, Qt::Key_Down);
  SetCheckListEventSink(nullptr);

  EXPECT_EQ(heard, (QStringList{"focus: Deutsch, deutsch.lng, 0.9, niezaznaczony",
                                 "focus: English, english.lng, 1.2, zaznaczony"}));
}

// While one listens, the preview leaves the sheet not shown until it is: the reader would
// be told of each of its texts before the next row.
TEST_F(SettingsFormTest, WhileAScreenReaderListensTheHiddenSheetTakesThePreviewWhenShown) {
  StoreString(InterfaceKey, "Language", "english.lng");
  Open(1);
  SetCheckListEventSink([](QAccessibleEvent&) {});
  Form->ListView1->setFocus();
  QTest::keyClick(Form->ListView1, Qt::Key_Up);
  QTest::qWait(700);
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Einstellungen"));
  EXPECT_EQ(Form->SizeChoices[0].Button->text(), QStringLiteral("Beginner"));
  Form->PageControl1->setCurrentIndex(0);
  SetCheckListEventSink(nullptr);
  EXPECT_EQ(Form->SizeChoices[0].Button->text(), QString::fromUtf8("Początkujący"));
}

}  // namespace
}  // namespace kalv::test
