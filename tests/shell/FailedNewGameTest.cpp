#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "dialogs/Unit4.h"
#include "platform/PendingSettings.h"
#include "tests/shell/MainFormFixture.h"

namespace kalv::test {
namespace {

// --- A new game whose values cannot be read ---------------------------------------------

enum class Trigger { NewGameKey, ModeCommand, SettingsOk, StartTick, Face };
// What stands where the settings file belongs when the new game reads it.
enum class Damage { WrongType, ValueDeleted, Unparsable, Pipe, Folder, LinkToDevice, DanglingLink, Huge };

struct FailureCase {
  const char* Name;
  Trigger By;
  Damage Kind;
};

class FailedNewGame : public MainFormFixture, public ::testing::WithParamInterface<FailureCase> {
 protected:
  void DamageSettings(Damage kind) {
    const std::string path = Env.SettingsFile().toStdString();
    QString text = Env.ReadSettingsFile();
    switch (kind) {
      case Damage::WrongType:
        text.replace(QRegularExpression(QStringLiteral("^Size = .*$"), QRegularExpression::MultilineOption),
                     QStringLiteral("Size = 'big'"));
        return Env.WriteSettingsFile(text);
      case Damage::ValueDeleted:
        text.remove(QRegularExpression(QStringLiteral("^Waves = .*\\n"), QRegularExpression::MultilineOption));
        return Env.WriteSettingsFile(text);
      case Damage::Unparsable:
        return Env.WriteSettingsFile(text + QStringLiteral("x = [\n"));
      default:
        break;
    }
    ASSERT_TRUE(QFile::remove(Env.SettingsFile()));
    switch (kind) {
      case Damage::Pipe: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
      case Damage::Folder: std::filesystem::create_directory(path); break;
      case Damage::LinkToDevice: std::filesystem::create_symlink("/dev/zero", path); break;
      case Damage::DanglingLink: std::filesystem::create_symlink(path + ".gone", path); break;
      case Damage::Huge: {
        std::ofstream(path) << "[Game]\n";
        std::filesystem::resize_file(path, std::uintmax_t{2} << 30);  // sparse: costs no disk
        break;
      }
      default: break;
    }
  }
  // What the file is once the command is done: its bytes, or what else stands there.
  static std::string StateOf(const QString& file) {
    const QFileInfo info(file);
    if (info.isSymLink()) return "link to " + info.symLinkTarget().toStdString();
    if (!info.isFile()) return info.exists() ? "not a file" : "missing";
    if (info.size() > 1024 * 1024) return "size " + std::to_string(info.size());
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    return in.readAll().toStdString();
  }
};

TEST_P(FailedNewGame, ShowsOneMessageKeepsTheBoardAndStopsTheClock) {
  const FailureCase& c = GetParam();
  Start();
  if (c.By == Trigger::StartTick) {
    // A mode command lays its board; the start tick after it is the one that fails.
    Widgets(*Form).ClassicGame()->trigger();
    ASSERT_TRUE(Widgets(*Form).Timer()->isActive());
  } else {
    const Cell mine = CellsWhere([](std::int32_t code) { return code == CodeMine; }).front();
    Click(Qt::RightButton, mine.X, mine.Y);
    ASSERT_TRUE(Widgets(*Form).Timer()->isActive()) << "the clock runs before";
  }
  const GameState before = Form->State();
  DamageSettings(c.Kind);
  const std::string damaged = StateOf(Env.SettingsFile());

  switch (c.By) {
    case Trigger::NewGameKey: Widgets(*Form).NewGame()->trigger(); break;
    case Trigger::ModeCommand: Widgets(*Form).LogicGame()->trigger(); break;
    case Trigger::SettingsOk:
      OnDialog = [](QDialog&) {
        SettingsForm->Accepted = 1;
        return 1;
      };
      Widgets(*Form).Options()->trigger();
      break;
    case Trigger::StartTick: break;
    case Trigger::Face:
      QTest::mousePress(Widgets(*Form).ButtonPanel(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
      QTest::mouseRelease(Widgets(*Form).ButtonPanel(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
      break;
  }
  QTest::qWait(30);  // a start tick left waiting would fire, and fail again, meanwhile

  EXPECT_EQ(Errors.size(), 1) << Errors.join('\n').toStdString();
  EXPECT_FALSE(HasPendingSettings(Env.SettingsFile().toStdString())) << "nothing left to fail again later";
  if (c.Kind == Damage::WrongType || c.Kind == Damage::ValueDeleted) {
    // The mode the command wrote stays written, and nothing else of the file changes.
    const std::string expected = c.By == Trigger::ModeCommand
                                     ? std::regex_replace(damaged, std::regex("Mode = 0"), "Mode = 1")
                                     : damaged;
    EXPECT_EQ(StateOf(Env.SettingsFile()), expected);
  } else {
    EXPECT_EQ(StateOf(Env.SettingsFile()), damaged) << "left as it was";
  }
  EXPECT_FALSE(Widgets(*Form).Timer()->isActive());
  EXPECT_EQ(Form->State().CellCode, before.CellCode) << "the old board stays";
  EXPECT_EQ(Form->State().CellOpen, before.CellOpen);
  EXPECT_EQ(Form->State().GameMode, ModeClassic);
  EXPECT_TRUE(Widgets(*Form).ClassicGame()->isChecked()) << "the mode item shows the game still played";
  EXPECT_FALSE(Widgets(*Form).LogicGame()->isChecked());
  EXPECT_EQ(Widgets(*Form).ButtonPanel()->InnerBevel(), Bevel::Raised);
  EXPECT_EQ(Form->Shown().Face(), FaceNormal);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, FailedNewGame,
    ::testing::Values(FailureCase{"F3WrongType", Trigger::NewGameKey, Damage::WrongType},
                      FailureCase{"F3Unparsable", Trigger::NewGameKey, Damage::Unparsable},
                      FailureCase{"F3Pipe", Trigger::NewGameKey, Damage::Pipe},
                      FailureCase{"F3Folder", Trigger::NewGameKey, Damage::Folder},
                      FailureCase{"F3LinkToDevice", Trigger::NewGameKey, Damage::LinkToDevice},
                      FailureCase{"F3DanglingLink", Trigger::NewGameKey, Damage::DanglingLink},
                      FailureCase{"F3Huge", Trigger::NewGameKey, Damage::Huge},
                      FailureCase{"ModeWrongType", Trigger::ModeCommand, Damage::WrongType},
                      FailureCase{"ModeValueDeleted", Trigger::ModeCommand, Damage::ValueDeleted},
                      FailureCase{"ModeUnparsable", Trigger::ModeCommand, Damage::Unparsable},
                      FailureCase{"ModePipe", Trigger::ModeCommand, Damage::Pipe},
                      FailureCase{"ModeFolder", Trigger::ModeCommand, Damage::Folder},
                      FailureCase{"ModeLinkToDevice", Trigger::ModeCommand, Damage::LinkToDevice},
                      FailureCase{"ModeDanglingLink", Trigger::ModeCommand, Damage::DanglingLink},
                      FailureCase{"ModeHuge", Trigger::ModeCommand, Damage::Huge},
                      FailureCase{"SettingsOkWrongType", Trigger::SettingsOk, Damage::WrongType},
                      FailureCase{"StartTickWrongType", Trigger::StartTick, Damage::WrongType},
                      FailureCase{"StartTickValueDeleted", Trigger::StartTick, Damage::ValueDeleted},
                      FailureCase{"FaceWrongType", Trigger::Face, Damage::WrongType},
                      FailureCase{"FacePipe", Trigger::Face, Damage::Pipe}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- A settings file deleted while the game runs -----------------------------------------

// Every command plays on as a first run would: no message, the default values, and the
// file comes back whole with what the command wrote, so that the next start takes it.
TEST_F(MainFormFixture, AFileDeletedDuringPlayStartsAgainFromTheDefaults) {
  enum class Command { NewGameKey, ModeCommand, SettingsOk, Face };
  struct Case {
    const char* Name;
    Command By;
    std::int32_t Mode;  // the mode the file holds afterwards
  };
  Start();
  SetStored(GameKey, "Size", 2);
  Widgets(*Form).NewGame()->trigger();
  WaitForStartTick();
  ASSERT_EQ(Form->State().BoardSide, 20);
  for (const Case c : {Case{"F3", Command::NewGameKey, ModeClassic}, Case{"Logic", Command::ModeCommand, ModeLogic},
                       Case{"settings OK", Command::SettingsOk, ModeClassic}, Case{"face", Command::Face, ModeClassic}}) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(QFile::remove(Env.SettingsFile()));
    switch (c.By) {
      case Command::NewGameKey: Widgets(*Form).NewGame()->trigger(); break;
      case Command::ModeCommand: Widgets(*Form).LogicGame()->trigger(); break;
      case Command::SettingsOk:
        OnDialog = [](QDialog&) {
          SettingsForm->Button1->click();  // OK: keeps what the dialog shows, then the new game
          return 1;
        };
        Widgets(*Form).Options()->trigger();
        OnDialog = nullptr;
        break;
      case Command::Face:
        QTest::mousePress(Widgets(*Form).ButtonPanel(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseRelease(Widgets(*Form).ButtonPanel(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        break;
    }
    WaitForStartTick();
    QTest::qWait(5);  // the mode written soon reaches the file
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    EXPECT_EQ(Form->State().BoardSide, 10) << "the default size";
    EXPECT_EQ(Form->State().GameMode, c.Mode);
    if (c.By == Command::Face) {
      EXPECT_FALSE(QFileInfo::exists(Env.SettingsFile())) << "a new game by the face writes nothing";
      WriteDefaults();
    } else {
      EXPECT_NO_THROW(CheckStoredValues()) << "the next start takes the file";
      EXPECT_EQ(ReadStoredInteger(GameKey, "Mode"), c.Mode);
      EXPECT_EQ(ReadStoredInteger(ScoreKey, "Crazy2"), 999);
    }
    if (c.By == Command::ModeCommand) {
      Widgets(*Form).ClassicGame()->trigger();
      WaitForStartTick();
    }
  }
}

TEST_F(MainFormFixture, AfterAFailedNewGameTheOldGameGoesOnAndAMendedFilePlaysAgain) {
  Start();
  const QString good = Env.ReadSettingsFile();
  Env.WriteSettingsFile(good + QStringLiteral("x = [\n"));
  Widgets(*Form).NewGame()->trigger();
  ASSERT_EQ(Errors.size(), 1);
  const Cell mine = CellsWhere([](std::int32_t code) { return code == CodeMine; }).front();
  Click(Qt::RightButton, mine.X, mine.Y);
  EXPECT_EQ(Form->State().CellCode[mine.X][mine.Y], CodeFlaggedMine);
  EXPECT_TRUE(Widgets(*Form).Timer()->isActive()) << "the next move starts the clock";

  Env.WriteSettingsFile(good);
  Widgets(*Form).NewGame()->trigger();
  WaitForStartTick();
  EXPECT_EQ(Errors.size(), 1);
  EXPECT_EQ(Form->State().MinesLeft, 15);
}

}  // namespace
}  // namespace kalv::test
