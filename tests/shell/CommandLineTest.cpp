// The game's command line, run as a player runs it: the real program, no display at all.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ProgramFolder.h"
#include "shell/CommandLine.h"
#include "tests/support/TestEnvironment.h"

namespace kalv {
namespace {

struct Answer {
  int Status = -1;
  bool Crashed = false;
  QString Output;
  QString Error;
};

// The program with no display, no Wayland and no platform chosen: an answer that needed a
// window would fail to connect. Its settings folder is a fresh one, to see nothing is written.
class CommandLine : public ::testing::Test {
 protected:
  QProcessEnvironment Environment(const char* language) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
      env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    if (language != nullptr) env.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(language));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Config.path());
    return env;
  }

  Answer Start(const QStringList& arguments, const char* language = nullptr) const {
    QProcess game;
    game.setProcessEnvironment(Environment(language));
    game.start(QStringLiteral(KALV_GAME_PROGRAM), arguments);
    Answer run;
    if (!game.waitForFinished(20000)) {
      game.kill();
      game.waitForFinished();
    }
    run.Crashed = game.exitStatus() != QProcess::NormalExit;
    run.Status = game.exitCode();
    run.Output = QString::fromUtf8(game.readAllStandardOutput());
    run.Error = QString::fromUtf8(game.readAllStandardError());
    return run;
  }

  bool SettingsWritten() const { return QDir(Config.path() + QStringLiteral("/Veltrano")).exists(); }

  QTemporaryDir Config;
};

TEST_F(CommandLine, AnswersWithoutAWindowAndTouchesNoSettings) {
  KALV_LINUX_ONLY("runs the game with no DISPLAY and its settings in XDG_CONFIG_HOME, and reads its answers as UTF-8");
  const struct {
    QStringList Arguments;
    const char* Language;
    int Status;
    int OutputLines;  // 0: nothing on standard output
    const char* Output;
    const char* Error;  // empty: nothing on standard error
  } cases[] = {
      {{"--version"}, nullptr, 0, 1, "^Kalvorine 1\\.1\\.09\\n$", ""},
      {{"-platform", "offscreen", "--version"}, nullptr, 0, 1, "^Kalvorine 1\\.1\\.09\\n$", ""},
      {{"--help"}, nullptr, 0, 8, "^Usage: kalvorine .*Kalvorine\\.toml.*kalvhlp\\.hlp.*--version", ""},
      {{"-h"}, "de", 0, 8, "^Aufruf: kalvorine .*Kalvorine\\.toml.*kalvhlp-de\\.hlp", ""},
      {{"--help"}, "fr:pl", 0, 8, "^Użycie: kalvorine .*kalvhlp-pl\\.hlp", ""},
      {{"--bogus"}, nullptr, 2, 0, "", "^kalvorine: unknown option --bogus; .*kalvorine --help\\n$"},
      {{"-style", "Fusion", "-x"}, "de", 2, 0, "", "^kalvorine: unbekannte Option -x; .*--help\\n$"},
      {{"record.toml"}, "pl", 2, 0, "", "^kalvorine: niespodziewany argument record\\.toml: .*--help\\n$"},
      {{"-platform"}, nullptr, 2, 0, "", "^kalvorine: the option -platform needs a value; .*--help\\n$"},
      {{"--help", "--bogus"}, nullptr, 0, 8, "^Usage:", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments.join(QLatin1Char(' ')).toStdString());
    const Answer run = Start(c.Arguments, c.Language);
    ASSERT_FALSE(run.Crashed) << run.Error.toStdString();
    EXPECT_EQ(run.Status, c.Status) << run.Error.toStdString();
    EXPECT_EQ(run.Output.count(QLatin1Char('\n')), c.OutputLines) << run.Output.toStdString();
    const QRegularExpression output(QString::fromUtf8(c.Output), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression error(QString::fromUtf8(c.Error), QRegularExpression::DotMatchesEverythingOption);
    if (c.OutputLines > 0) {
      EXPECT_TRUE(output.match(run.Output).hasMatch()) << output.pattern().toStdString() << "\n" << run.Output.toStdString();
    }
    if (*c.Error == '\0') {
      EXPECT_TRUE(run.Error.isEmpty()) << run.Error.toStdString();
    } else {
      EXPECT_TRUE(error.match(run.Error).hasMatch()) << run.Error.toStdString();
      EXPECT_EQ(run.Error.count(QLatin1Char('\n')), 1);
    }
    EXPECT_FALSE(SettingsWritten());
  }
}

// Qt's own options reach Qt: with no display in the environment, only -platform lets the
// game start, and a started game writes its first settings.
TEST_F(CommandLine, QtOptionsStartTheGame) {
  KALV_LINUX_ONLY("runs the game with no DISPLAY and waits for its settings file in XDG_CONFIG_HOME");
  QProcess game;
  game.setProcessEnvironment(Environment(nullptr));
  game.start(QStringLiteral(KALV_GAME_PROGRAM),
             {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style=Fusion"),
              QStringLiteral("--reverse")});
  ASSERT_TRUE(game.waitForStarted());
  const QString settings = Config.path() + QStringLiteral("/Veltrano/Kalvorine.toml");
  for (int i = 0; i < 200 && !QFile::exists(settings) && game.state() == QProcess::Running; ++i) {
    game.waitForFinished(50);
  }
  const bool running = game.state() == QProcess::Running;
  game.terminate();
  if (!game.waitForFinished(5000)) game.kill();
  game.waitForFinished();
  EXPECT_TRUE(running) << game.readAllStandardError().toStdString();
  EXPECT_TRUE(QFile::exists(settings));
}

// The guide is named as the desktop names files: on Windows with backslashes.
TEST(CommandLineHelp, NamesTheGuideInTheProgramFolder) {
  const auto answer = AnswerCommandLine({QStringLiteral("--help")}, QStringLiteral("english.lng"));
  ASSERT_TRUE(answer.has_value());
  const QString guide = QDir::toNativeSeparators(ProgramFolder() + QStringLiteral("/kalvhlp"));
  EXPECT_TRUE(answer->Output.contains(guide)) << answer->Output.toStdString();
}

}  // namespace
}  // namespace kalv
