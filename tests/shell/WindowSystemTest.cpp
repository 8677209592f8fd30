// The window system as the environment names it: no display, a display nobody answers
// at, a scale that cannot be drawn at. The real program is run where the failure ends it.

#include "shell/WindowSystem.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

namespace kalv {
namespace {

struct GameRun {
  bool Crashed = true;
  int Status = -1;
  QString Error;
};

GameRun StartGame(const QProcessEnvironment& env) {
  QProcess game;
  game.setProcessEnvironment(env);
  game.start(QStringLiteral(KALV_GAME_PROGRAM), {});
  if (!game.waitForFinished(20000)) {
    game.kill();
    game.waitForFinished();
  }
  return {game.exitStatus() != QProcess::NormalExit, game.exitCode(), QString::fromLocal8Bit(game.readAllStandardError())};
}

TEST(WindowSystemTest, ADisplayThatCannotBeReachedEndsTheGameWithOneLine) {
  KALV_LINUX_ONLY("X11 displays (DISPLAY, xcb) and Wayland are Linux's window systems");
  QTemporaryDir config;
  const struct {
    const char* Name;
    const char* Display;  // null: not set
    const char* Platform;  // null: Qt's own choice
    const char* Told;
  } cases[] = {
      {"no DISPLAY", nullptr, nullptr, "kalvorine: no display to show the game on: DISPLAY is not set."},
      {"empty DISPLAY", "", nullptr, "kalvorine: no display to show the game on: DISPLAY is not set."},
      {"no server there", ":59999", nullptr, "kalvorine: the display :59999 does not answer"},
      {"no server there, X asked for", ":59999", "xcb", "kalvorine: the display :59999 does not answer"},
      {"no compositor", nullptr, "wayland", "kalvorine: the window system cannot be opened (Qt platform wayland)."},
  };
  for (const auto& c : cases) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    if (c.Display != nullptr) env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.Display));
    if (c.Platform != nullptr) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.Platform));
    const GameRun run = StartGame(env);
    EXPECT_FALSE(run.Crashed) << c.Name;
    EXPECT_EQ(run.Status, 1) << c.Name;
    EXPECT_TRUE(run.Error.startsWith(QString::fromLatin1(c.Told))) << c.Name << ": " << run.Error.toStdString();
    EXPECT_EQ(run.Error.count(QLatin1Char('\n')), 1) << c.Name << ": " << run.Error.toStdString();
  }
}

TEST(WindowSystemTest, OnlyAScaleQtCanDrawAtIsKept) {
  const struct {
    const char* Value;
    bool Kept;
  } cases[] = {
      {"1", true}, {"2", true}, {"1.25", true}, {"0.5", true},
      // Qt itself passes over what is no number.
      {"large", true},
#ifndef _WIN32
      {"", true},  // Windows holds no empty variable: setting one removes it
#endif
      {"0", false}, {"-1", false}, {"-0.5", false}, {"0.0", false}, {"nan", false}, {"inf", false},
  };
  for (const auto& c : cases) {
    qputenv("QT_SCALE_FACTOR", c.Value);
    ::testing::internal::CaptureStderr();
    DropUnusableScaleFactor();
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"), c.Kept) << c.Value;
    EXPECT_EQ(told.empty(), c.Kept) << c.Value << ": " << told;
    if (!c.Kept) {
      EXPECT_EQ(told.rfind(std::string("kalvorine: QT_SCALE_FACTOR=") + c.Value + " is no scale", 0), 0u) << told;
    }
  }
  qunsetenv("QT_SCALE_FACTOR");
}

}  // namespace
}  // namespace kalv
