#include <QAction>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

#include "dialogs/Unit4.h"
#include "tests/shell/MainFormFixture.h"

namespace kalv::test {
namespace {

// --- A new game whose values cannot be read ---------------------------------------------

enum class Trigger { NewGameKey, ModeCommand, SettingsOk, StartTick, Face };
enum class Damage { WrongType, ValueDeleted, FileDeleted };

struct FailureCase {
  const char* Name;
  Trigger By;
  Damage Kind;
};

class FailedNewGame : public MainFormFixture, public ::testing::WithParamInterface<FailureCase> {
 protected:
  void DamageSettings(Damage kind) {
    if (kind == Damage::FileDeleted) {
      ASSERT_TRUE(QFile::remove(Env.SettingsFile()));
      return;
    }
    QString text = Env.ReadSettingsFile();
    if (kind == Damage::WrongType) {
      text.replace(QRegularExpression(QStringLiteral("^Size = .*$"), QRegularExpression::MultilineOption),
                   QStringLiteral("Size = 'big'"));
    } else {
      text.remove(QRegularExpression(QStringLiteral("^Waves = .*\\n"), QRegularExpression::MultilineOption));
    }
    Env.WriteSettingsFile(text);
  }
};

TEST_P(FailedNewGame, ShowsOneMessageKeepsTheBoardAndStopsTheClock) {
  const FailureCase& c = GetParam();
  Start();
  if (c.By == Trigger::StartTick) {
    // A mode command lays its board; the start tick after it is the one that fails.
    Form->ClassicGame->trigger();
    ASSERT_TRUE(Form->Timer->isActive());
  } else {
    const Cell mine = CellsWhere([](std::int32_t code) { return code == CodeMine; }).front();
    Click(Qt::RightButton, mine.X, mine.Y);
    ASSERT_TRUE(Form->Timer->isActive()) << "the clock runs before";
  }
  const GameState before = Form->State();
  DamageSettings(c.Kind);

  switch (c.By) {
    case Trigger::NewGameKey: Form->NewGame->trigger(); break;
    case Trigger::ModeCommand: Form->LogicGame->trigger(); break;
    case Trigger::SettingsOk:
      OnDialog = [](QDialog&) {
        SettingsForm->Accepted = 1;
        return 1;
      };
      Form->Options->trigger();
      break;
    case Trigger::StartTick: break;
    case Trigger::Face:
      QTest::mousePress(Form->ButtonPanel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
      QTest::mouseRelease(Form->ButtonPanel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
      break;
  }
  QTest::qWait(30);  // a start tick left waiting would fire, and fail again, meanwhile

  EXPECT_EQ(Errors.size(), 1) << Errors.join('\n').toStdString();
  EXPECT_FALSE(Form->Timer->isActive());
  EXPECT_EQ(Form->State().CellCode, before.CellCode) << "the old board stays";
  EXPECT_EQ(Form->State().CellOpen, before.CellOpen);
  EXPECT_EQ(Form->State().GameMode, ModeClassic);
  EXPECT_TRUE(Form->ClassicGame->isChecked()) << "the mode item shows the game still played";
  EXPECT_FALSE(Form->LogicGame->isChecked());
  EXPECT_EQ(Form->ButtonPanel->InnerBevel(), Bevel::Raised);
  EXPECT_EQ(Form->Shown().Face(), FaceNormal);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, FailedNewGame,
    ::testing::Values(FailureCase{"F3WrongType", Trigger::NewGameKey, Damage::WrongType},
                      FailureCase{"F3FileDeleted", Trigger::NewGameKey, Damage::FileDeleted},
                      FailureCase{"ModeValueDeleted", Trigger::ModeCommand, Damage::ValueDeleted},
                      FailureCase{"ModeFileDeleted", Trigger::ModeCommand, Damage::FileDeleted},
                      FailureCase{"SettingsOkWrongType", Trigger::SettingsOk, Damage::WrongType},
                      FailureCase{"SettingsOkFileDeleted", Trigger::SettingsOk, Damage::FileDeleted},
                      FailureCase{"StartTickWrongType", Trigger::StartTick, Damage::WrongType},
                      FailureCase{"StartTickValueDeleted", Trigger::StartTick, Damage::ValueDeleted},
                      FailureCase{"FaceWrongType", Trigger::Face, Damage::WrongType},
                      FailureCase{"FaceFileDeleted", Trigger::Face, Damage::FileDeleted}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MainFormFixture, AfterAFailedNewGameTheOldGameGoesOnAndAMendedFilePlaysAgain) {
  Start();
  const QString good = Env.ReadSettingsFile();
  QFile::remove(Env.SettingsFile());
  Form->NewGame->trigger();
  ASSERT_EQ(Errors.size(), 1);
  const Cell mine = CellsWhere([](std::int32_t code) { return code == CodeMine; }).front();
  Click(Qt::RightButton, mine.X, mine.Y);
  EXPECT_EQ(Form->State().CellCode[mine.X][mine.Y], CodeFlaggedMine);
  EXPECT_TRUE(Form->Timer->isActive()) << "the next move starts the clock";

  Env.WriteSettingsFile(good);
  Form->NewGame->trigger();
  WaitForStartTick();
  EXPECT_EQ(Errors.size(), 1);
  EXPECT_EQ(Form->State().MinesLeft, 15);
}

}  // namespace
}  // namespace kalv::test
