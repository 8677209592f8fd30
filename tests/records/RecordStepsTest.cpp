// After a win: the record steps decide, ask for the name and store it with the time.

#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "records/RecordSteps.h"
#include "records/Unit2.h"
#include "store/Settings.h"
#include "tests/records/RecordsTestSupport.h"

namespace kalv {
namespace {

using test::ModalAnswers;
using test::RecordValues;

class RecordStepsTest : public test::FreshStoreTest {
 protected:
  TWinnerForm Winner;
  int Repaints = 0;
  int BestResultsShown = 0;
  // What the store held when the main window repainted and when it showed the best results.
  std::map<std::string, std::string> AtRepaint, AtBestResults;

  void Run(int mode, int side, int clock) {
    RunRecordSteps(
        Winner, mode, side, clock,
        [&] {
          ++Repaints;
          AtRepaint = RecordValues();
        },
        [&] {
          ++BestResultsShown;
          AtBestResults = RecordValues();
        });
  }
};

TEST_F(RecordStepsTest, OnlyAStrictlySmallerTimeIsARecord) {
  struct Case {
    int Clock;
    bool Record;
  };
  for (const Case c : {Case{999, false}, Case{1000, false}, Case{998, true}, Case{0, true}}) {
    QFile::remove(Env.SettingsFile());
    WriteDefaults();
    Repaints = BestResultsShown = 0;
    ModalAnswers answers;
    Run(ModeClassic, 10, c.Clock);
    EXPECT_EQ(answers.Shown.size(), c.Record ? 1u : 0u) << c.Clock;
    EXPECT_EQ(BestResultsShown, c.Record ? 1 : 0) << c.Clock;
    EXPECT_EQ(Repaints, c.Record ? 1 : 0) << c.Clock;
    EXPECT_EQ(RecordValues().at("Classic0"), c.Record ? std::to_string(c.Clock) : "999") << c.Clock;
  }
}

TEST_F(RecordStepsTest, CrazyOnTheMiddleBoardWritesOnlyItsTwoValues) {
  ModalAnswers answers([&](QDialog&) { Winner.Edit1->setText(QStringLiteral("Kret")); });
  const auto before = RecordValues();
  Run(ModeCrazy, 15, 57);

  ASSERT_EQ(answers.Shown.size(), 1u);
  EXPECT_EQ(answers.Shown[0], &Winner);
  EXPECT_EQ(Winner.ScoreDetails, QStringLiteral("Tryb gry: Crazy; Rozmiar planszy: sredniozaawansowany; Wynik: 57;"));
  auto expected = before;
  expected["Crazy1"] = "57";
  expected["NameCrazy1"] = "Kret";
  EXPECT_EQ(RecordValues(), expected);
  // Repainted before anything was written; the best results see the new record.
  EXPECT_EQ(AtRepaint, before);
  EXPECT_EQ(AtBestResults, expected);
}

// A second copy of the game stores a better time while this one's record dialog is open:
// the better time and its holder stay, the player is told, and the best results show.
TEST_F(RecordStepsTest, ABetterTimeStoredMeanwhileIsKept) {
  test::ErrorRecorder errors;
  ModalAnswers answers([&](QDialog&) {
    WriteRecord(ModeLogic, 0, 40, "Other");
    Winner.Edit1->setText(QStringLiteral("Me"));
  });
  Run(ModeLogic, 10, 50);
  EXPECT_EQ(RecordValues().at("Logic0"), "40");
  EXPECT_EQ(RecordValues().at("NameLogic0"), "Other");
  ASSERT_EQ(errors.Errors.size(), 1u);
  EXPECT_TRUE(errors.Errors[0].contains(QString::fromUtf8("Twój czas 50 s nie został zachowany")));
  EXPECT_EQ(BestResultsShown, 1);
}

TEST_F(RecordStepsTest, StoresTheNameExactlyAsTyped) {
  int clock = 100;
  for (const QString& name : {QString(), QStringLiteral("  Kret  "), QStringLiteral("Żółw; 'x' \"y\" [z]"),
                              QString(40000, QLatin1Char('k'))}) {
    ModalAnswers answers([&](QDialog&) { Winner.Edit1->setText(name); });
    Run(ModeLogic, 20, --clock);
    EXPECT_EQ(QString::fromStdString(RecordValues().at("NameLogic2")), name);
  }
}

TEST_F(RecordStepsTest, TheSecondRecordOfARunStartsWithTheNameTypedFirst) {
  EXPECT_EQ(Winner.Edit1->text(), QStringLiteral("Anonim"));
  {
    ModalAnswers answers([&](QDialog&) { Winner.Edit1->setText(QStringLiteral("Kret")); });
    Run(ModeClassic, 10, 50);
  }
  QString nameAtShow;
  ModalAnswers answers([&](QDialog&) { nameAtShow = Winner.Edit1->text(); });
  Run(ModeLogic, 10, 60);
  EXPECT_EQ(nameAtShow, QStringLiteral("Kret"));
  EXPECT_EQ(Winner.ScoreDetails, QStringLiteral("Tryb gry: Logic; Rozmiar planszy: podstawowy; Wynik: 60;"));
  const auto values = RecordValues();
  EXPECT_EQ(values.at("NameClassic0"), "Kret");
  EXPECT_EQ(values.at("NameLogic0"), "Kret");
  EXPECT_EQ(values.at("Logic0"), "60");
}

TEST_F(RecordStepsTest, AnUnreadableBestTimeStopsBeforeAnythingIsShownOrWritten) {
  KALV_LINUX_ONLY("a hand-edited settings file; on Windows the registry keeps the settings");
  Env.WriteSettingsFile(QStringLiteral("[Score]\nClassic0 = 'fast'\nNameClassic0 = 'Anonim'\n"));
  const QString before = Env.ReadSettingsFile();
  ModalAnswers answers;
  EXPECT_THROW(Run(ModeClassic, 10, 5), StoreError);
  EXPECT_TRUE(answers.Shown.empty());
  EXPECT_EQ(BestResultsShown, 0);
  EXPECT_EQ(Env.ReadSettingsFile(), before);
}

}  // namespace
}  // namespace kalv
