// The record dialog: its description of the record, its keys and focus, its texts.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "records/Unit2.h"
#include "store/SettingsStore.h"
#include "tests/records/RecordsTestSupport.h"

namespace kalv {
namespace {

TEST(BuildScoreDetails, DescribesModeSizeAndTime) {
  struct Case {
    int Mode, Side, Clock;
    const char* Details;
  };
  const Case cases[] = {
      {0, 10, 42, "Tryb gry: Classic; Rozmiar planszy: podstawowy; Wynik: 42;"},
      {1, 20, 187, "Tryb gry: Logic; Rozmiar planszy: ekspert; Wynik: 187;"},
      {2, 15, 0, "Tryb gry: Crazy; Rozmiar planszy: sredniozaawansowany; Wynik: 0;"},
      {2, 20, 998, "Tryb gry: Crazy; Rozmiar planszy: ekspert; Wynik: 998;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildScoreDetails(c.Mode, c.Side, c.Clock), QString::fromUtf8(c.Details)) << c.Details;
  }
  EXPECT_EQ(BuildScoreMessage(QStringLiteral("Anonim"), BuildScoreDetails(0, 10, 42)),
            QStringLiteral("Gracz: Anonim; Tryb gry: Classic; Rozmiar planszy: podstawowy; Wynik: 42;"));
  EXPECT_EQ(BuildScoreMessage(QString(), QStringLiteral("D")), QStringLiteral("Gracz: ; D"));
}

class WinnerFormTest : public test::FreshStoreTest {
 protected:
  TWinnerForm Form;

  void TearDown() override { Form.hide(); }
  void ShowForm() {
    Form.show();
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
  }
};

TEST_F(WinnerFormTest, StartsWithItsOwnLayoutAndTexts) {
  EXPECT_EQ(Form.windowTitle(), QStringLiteral("Rekord!"));
  EXPECT_EQ(Form.size(), QSize(297, 94));
  EXPECT_TRUE(Form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(Form.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
  EXPECT_EQ(Form.Label3->text(), QStringLiteral("Wpisz swoje imię:"));
  EXPECT_EQ(Form.Label3->pos(), QPoint(8, 16));
  EXPECT_EQ(Form.Edit1->text(), QStringLiteral("Anonim"));
  EXPECT_EQ(Form.Edit1->geometry(), QRect(8, 32, 281, 21));
  EXPECT_EQ(Form.Button1->text(), QStringLiteral("OK"));
  EXPECT_EQ(Form.Button1->geometry(), QRect(212, 64, 75, 25));
  EXPECT_TRUE(Form.Button1->isDefault());
  EXPECT_EQ(Form.Button1->statusTip(), QStringLiteral("Zamyka okno dialogowe"));
  EXPECT_TRUE(Form.Button1->toolTip().isEmpty());
  EXPECT_EQ(Form.Button2->text(), QStringLiteral("Zgłoś wynik"));
  EXPECT_EQ(Form.Button2->geometry(), QRect(112, 64, 95, 25));
  EXPECT_EQ(Form.Button2->statusTip(), QStringLiteral("Zgłaszanie wyniku"));
}

TEST_F(WinnerFormTest, EnterClosesAndEscapeDoesNot) {
  ShowForm();
  EXPECT_TRUE(Form.Edit1->hasFocus());
  QTest::keyClick(Form.Edit1, Qt::Key_Escape);
  EXPECT_TRUE(Form.isVisible());
  QTest::keyClicks(Form.Edit1, QStringLiteral("Kret"));
  QTest::keyClick(Form.Edit1, Qt::Key_Return);
  EXPECT_FALSE(Form.isVisible());
  // Typing replaced the selected default name.
  EXPECT_EQ(Form.Edit1->text(), QStringLiteral("Kret"));
}

TEST_F(WinnerFormTest, SelectsTheWholeNameUnlessFocusedByAClick) {
  ShowForm();
  Form.Edit1->setText(QStringLiteral("Kret"));
  struct Case {
    const char* Way;
    QWidget* Start;
    std::function<void()> Focus;
    bool Selected;
  };
  const Case cases[] = {
      {"tab", Form.Button2, [&] { QTest::keyClick(Form.Button2, Qt::Key_Tab); }, true},
      {"backtab", Form.Button1, [&] { QTest::keyClick(Form.Button1, Qt::Key_Backtab); }, true},
      {"program", Form.Button1, [&] { Form.Edit1->setFocus(Qt::OtherFocusReason); }, true},
      {"click", Form.Button1, [&] { QTest::mouseClick(Form.Edit1, Qt::LeftButton, {}, QPoint(5, 10)); }, false},
  };
  for (const Case& c : cases) {
    c.Start->setFocus(Qt::OtherFocusReason);
    Form.Edit1->deselect();
    c.Focus();
    ASSERT_TRUE(Form.Edit1->hasFocus()) << c.Way;
    EXPECT_EQ(Form.Edit1->selectedText(), c.Selected ? QStringLiteral("Kret") : QString()) << c.Way;
  }
}

TEST_F(WinnerFormTest, TheLanguagesPromptIsPlainText) {
  const QString markup = QStringLiteral("<img src=\"/etc/passwd\"><b>Name</b>");
  Env.WriteProgramFile(QStringLiteral("languages/markup.lng"), "[Record]\n002=" + markup.toUtf8() + "\n");
  Form.LoadLanguage(QStringLiteral("markup.lng"));
  EXPECT_EQ(Form.Label3->text(), markup);
  EXPECT_EQ(Form.Label3->textFormat(), Qt::PlainText);
}

TEST_F(WinnerFormTest, ShowingAppliesTheStoredLanguageAndKeepsTheName) {
  Env.WriteProgramFile(QStringLiteral("languages/test.lng"),
                       "[Record]\n001=Record!\n002=Your name:\n003=Send\n004=Mails the result\n005=Done\n");
  {
    SettingsStore store;
    store.OpenKey(InterfaceKey, true);
    store.WriteString("Language", "test.lng");
    store.CloseKey();
  }
  Form.Edit1->setText(QStringLiteral("Kret"));
  test::ModalAnswers answers;
  ShowModal(Form);
  EXPECT_EQ(Form.windowTitle(), QStringLiteral("Record!"));
  EXPECT_EQ(Form.Label3->text(), QStringLiteral("Your name:"));
  EXPECT_EQ(Form.Button2->text(), QStringLiteral("Send"));
  EXPECT_EQ(Form.Button2->toolTip(), QStringLiteral("Mails the result"));
  EXPECT_EQ(Form.Button2->statusTip(), QStringLiteral("Mails the result"));
  EXPECT_EQ(Form.Button1->text(), QStringLiteral("Done"));
  EXPECT_EQ(Form.Button1->statusTip(), QStringLiteral("Zamyka okno dialogowe"));  // missing key: default
  EXPECT_EQ(Form.Edit1->text(), QStringLiteral("Kret"));

  // A file that has gone leaves the texts last applied.
  Env.RemoveProgramFile(QStringLiteral("languages/test.lng"));
  ShowModal(Form);
  EXPECT_EQ(Form.windowTitle(), QStringLiteral("Record!"));
}

}  // namespace
}  // namespace kalv
