#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/ErrorHandler.h"
#include "common/ShowModal.h"
#include "dialogs/about.h"
#include "shell/Forms.h"
#include "shell/ProgramStart.h"
#include "shell/Unit1.h"
#include "shell/Unit5.h"
#include "store/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

namespace kalv::test {
namespace {

class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    SetErrorPresenter([this](const QString& message) { Errors.append(message); });
  }
  void TearDown() override {
    DestroyForms();
    SetErrorPresenter(nullptr);
  }
  // Runs the program until its main window is up, then asks it to end.
  int RunUntilShown(std::chrono::milliseconds splashWait = std::chrono::milliseconds(0)) {
    QTimer::singleShot(50, [] { QCoreApplication::quit(); });
    return RunProgram(StartOptions{splashWait});
  }
  TestEnvironment Env{true};
  QStringList Errors;
};

TEST_F(ProgramStart, FirstRunWritesTheDefaultsAndEndsWell) {
  ASSERT_FALSE(QFile::exists(Env.SettingsFile()));
  EXPECT_EQ(RunUntilShown(), 0);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
  EXPECT_EQ(ReadStoredString(InterfaceKey, "Language"), "english.lng");
  EXPECT_EQ(ReadStoredInteger(ScoreKey, "Crazy2"), 999);
  EXPECT_EQ(ReadStoredString(ScoreKey, "NameCrazy2"), "Anonim");
}

TEST_F(ProgramStart, DefaultsExistBeforeTheMainWindowIsMade) {
  StartProgram(StartOptions{std::chrono::milliseconds(0)});
  ASSERT_NE(MainForm, nullptr);
  EXPECT_EQ(MainForm->windowTitle(), "Kalvorine");
  EXPECT_FALSE(ReadStoredBool(InterfaceKey, "SplashScreen"));
  EXPECT_EQ(ReadStoredInteger(GameKey, "Size"), 0);
}

TEST_F(ProgramStart, MissingSplashSettingEndsTheStartWithStatusOne) {
  Env.WriteSettingsFile("[Interface]\nLanguage = 'english.lng'\n");
  EXPECT_EQ(RunUntilShown(), 1);
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains("SplashScreen"));
  EXPECT_EQ(MainForm, nullptr) << "no window is made";
  EXPECT_EQ(Env.ReadSettingsFile(), "[Interface]\nLanguage = 'english.lng'\n") << "nothing is repaired";
}

TEST_F(ProgramStart, DamagedSettingsFileIsReportedAndKept) {
  const QString damaged = "[Interface]\nSplashScreen = 0\nLanguage = 'english.lng\n";
  Env.WriteSettingsFile(damaged);
  EXPECT_EQ(RunUntilShown(), 1);
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains(Env.SettingsFile())) << Errors[0].toStdString();
  EXPECT_TRUE(Errors[0].contains("3")) << "names the line";
  EXPECT_EQ(Env.ReadSettingsFile(), damaged);
}

TEST_F(ProgramStart, WithoutSplashTheIconAndTheDialogsComeOnceTheMainWindowIsPainted) {
  StartProgram(StartOptions{std::chrono::milliseconds(0)});
  ASSERT_NE(MainForm, nullptr);
  EXPECT_EQ(WinnerForm, nullptr);
  EXPECT_EQ(SettingsForm, nullptr);
  EXPECT_TRUE(MainForm->windowIcon().isNull());
  MainForm->show();
  for (int i = 0; i < 500 && SettingsForm == nullptr; ++i) QTest::qWait(2);
  EXPECT_EQ(MainForm->windowIcon().availableSizes().size(), 4);
  EXPECT_NE(WinnerForm, nullptr);
  EXPECT_NE(ResultForm, nullptr);
  EXPECT_NE(AboutForm, nullptr);
  EXPECT_NE(SettingsForm, nullptr);
}

TEST_F(ProgramStart, ACommandBeforeTheFirstPaintMakesTheDialogsItself) {
  SetModalRunner([](QDialog&) { return 0; });
  StartProgram(StartOptions{std::chrono::milliseconds(0)});
  MainForm->AboutClick();
  const TAboutForm* about = AboutForm;
  EXPECT_NE(about, nullptr);
  MainForm->show();
  QTest::qWait(20);
  EXPECT_EQ(AboutForm, about) << "made once";
  SetModalRunner(nullptr);
}

// The only test that waits for the splash screen.
TEST_F(ProgramStart, SplashStaysForTheWaitAndIsGoneBeforeTheMainWindowShows) {
  WriteDefaults();
  {
    SettingsStore store;
    store.OpenKey(InterfaceKey, true);
    store.WriteBool("SplashScreen", true);
    store.CloseKey();
  }
  QElapsedTimer clock;
  clock.start();
  StartProgram(StartOptions{std::chrono::milliseconds(3000)});
  EXPECT_GE(clock.elapsed(), 3000);
  ASSERT_NE(MainForm, nullptr);
  EXPECT_FALSE(MainForm->isVisible());
  MainForm->show();
  for (int i = 0; i < 500 && MainForm->windowIcon().isNull(); ++i) QTest::qWait(2);
  EXPECT_FALSE(MainForm->windowIcon().isNull()) << "the icon comes after the first paint here too";
  for (QWidget* w : QApplication::topLevelWidgets()) {
    EXPECT_EQ(qobject_cast<TSplashScreen*>(w), nullptr) << "the splash window is destroyed";
  }
}

}  // namespace
}  // namespace kalv::test
