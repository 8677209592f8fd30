#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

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

TEST_F(ProgramStart, WithoutSplashTheIconComesOnceTheMainWindowIsPaintedAndNoDialogIsMade) {
  StartProgram(StartOptions{std::chrono::milliseconds(0)});
  ASSERT_NE(MainForm, nullptr);
  EXPECT_TRUE(MainForm->windowIcon().isNull());
  MainForm->show();
  for (int i = 0; i < 500 && MainForm->windowIcon().isNull(); ++i) QTest::qWait(2);
  QTest::qWait(20);
  EXPECT_EQ(MainForm->windowIcon().availableSizes().size(), 4);
  EXPECT_EQ(WinnerForm, nullptr);
  EXPECT_EQ(ResultForm, nullptr);
  EXPECT_EQ(AboutForm, nullptr);
  EXPECT_EQ(SettingsForm, nullptr);
}

// A dialog comes with the first command that shows it, alone, and stays the same one, before
// the first paint as after it.
TEST_F(ProgramStart, EachCommandMakesItsOwnDialogOnceWhenItFirstShowsIt) {
  SetModalRunner([](QDialog&) { return 0; });
  StartProgram(StartOptions{std::chrono::milliseconds(0)});
  MainForm->AboutClick();
  const TAboutForm* about = AboutForm;
  EXPECT_NE(about, nullptr);
  EXPECT_EQ(SettingsForm, nullptr);
  EXPECT_EQ(ResultForm, nullptr);
  MainForm->show();
  QTest::qWait(20);
  MainForm->AboutClick();
  EXPECT_EQ(AboutForm, about) << "made once";
  MainForm->BestResultsClick();
  EXPECT_NE(ResultForm, nullptr);
  EXPECT_EQ(WinnerForm, nullptr);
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

// --- Values the start cannot read ----------------------------------------------------

struct StoredValueCase {
  const char* Section;
  const char* Name;
  const char* Default;  // as the file writes it
  bool Text;
};

std::vector<StoredValueCase> AllValues() {
  static const std::vector<std::string> records = [] {
    std::vector<std::string> names;
    for (const char* mode : {"Classic", "Logic", "Crazy"}) {
      for (const char* size : {"0", "1", "2"}) names.push_back(std::string(mode) + size);
    }
    return names;
  }();
  static const std::vector<std::string> holders = [] {
    std::vector<std::string> names;
    for (const std::string& record : records) names.push_back("Name" + record);
    return names;
  }();
  std::vector<StoredValueCase> values = {
      {"Interface", "SplashScreen", "0", false}, {"Interface", "Language", "\"english.lng\"", true},
      {"Game", "Mode", "0", false},              {"Game", "Size", "0", false},
      {"Game", "Waves", "0", false},
  };
  for (const std::string& record : records) values.push_back({"Score", record.c_str(), "999", false});
  for (const std::string& holder : holders) values.push_back({"Score", holder.c_str(), "\"Anonim\"", true});
  return values;
}

enum class Fault { WrongType, Missing, OutOfRange };

// The default file with one value changed by the fault; its line, or 0 when it is gone.
QString FileWith(const StoredValueCase& changed, Fault fault, int* line) {
  QString text;
  int number = 0;
  const char* section = "";
  for (const StoredValueCase& value : AllValues()) {
    if (std::string_view(section) != value.Section) {
      section = value.Section;
      text += QStringLiteral("[%1]\n").arg(QString::fromLatin1(section));
      ++number;
    }
    const bool isChanged = std::string_view(value.Name) == changed.Name;
    if (isChanged && fault == Fault::Missing) continue;
    QString shown = QString::fromLatin1(value.Default);
    if (isChanged && fault == Fault::WrongType) shown = value.Text ? QStringLiteral("5") : QStringLiteral("'big'");
    if (isChanged && fault == Fault::OutOfRange) shown = QStringLiteral("5000000000");
    text += QStringLiteral("%1 = %2\n").arg(QString::fromLatin1(value.Name), shown);
    ++number;
    if (isChanged) *line = number;
  }
  return text;
}

// Each of the 23 values, each way it can be unreadable: the start ends with exit status 1
// and one message that names the value (with its line where it has one) and its mend,
// before any window is made; the file stays as it was. A missing text is no fault: it
// reads as empty and the game starts.
TEST_F(ProgramStart, EveryUnreadableValueEndsTheStartWithOneMessage) {
  for (const StoredValueCase& value : AllValues()) {
    for (const Fault fault : {Fault::WrongType, Fault::Missing, Fault::OutOfRange}) {
      if (value.Text && fault == Fault::OutOfRange) continue;  // a text has no range
      SCOPED_TRACE(std::string(value.Name) + " fault " + std::to_string(static_cast<int>(fault)));
      int line = 0;
      const QString file = FileWith(value, fault, &line);
      Env.WriteSettingsFile(file);
      Errors.clear();
      const int status = RunUntilShown();
      QTest::qWait(20);  // nothing raises the message again
      if (value.Text && fault == Fault::Missing) {
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
        DestroyForms();
        continue;
      }
      EXPECT_EQ(status, 1);
      ASSERT_EQ(Errors.size(), 1);
      EXPECT_TRUE(Errors[0].contains(QString::fromLatin1(value.Name) + QStringLiteral(" in the section [")))
          << Errors[0].toStdString();
      EXPECT_TRUE(Errors[0].contains(fault == Fault::Missing ? QStringLiteral("is missing: add the line")
                                                              : QStringLiteral("(line %1)").arg(line)))
          << Errors[0].toStdString();
      EXPECT_EQ(MainForm, nullptr);
      EXPECT_EQ(Env.ReadSettingsFile(), file);
    }
  }
}

// A file with several faults is told in one message listing each.
TEST_F(ProgramStart, SeveralUnreadableValuesComeInOneMessage) {
  Env.WriteSettingsFile(QStringLiteral("[Interface]\nSplashScreen = 0\n"));
  EXPECT_EQ(RunUntilShown(), 1);
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains(QStringLiteral("holds 12 values the game cannot use"))) << Errors[0].toStdString();
  for (const char* name : {"Mode", "Size", "Waves", "Classic0", "Crazy2"}) {
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("- %1 in the section").arg(QString::fromLatin1(name))));
  }
}

// The cases a player meets most: a word where a number belongs, a value deleted, and a
// named pipe in the file's place. Each gives one message and the exit status 1.
TEST_F(ProgramStart, ABadValueOrAPipeGivesOneMessageAndStatusOne) {
  const auto defaults = [] {
    int unused = 0;
    return FileWith(StoredValueCase{"", "", "", false}, Fault::Missing, &unused);
  };
  struct Case {
    const char* Name;
    std::function<void()> Make;
    const char* Told;
  };
  const Case cases[] = {
      {"Size = 'big'", [&] { Env.WriteSettingsFile(defaults().replace("Size = 0", "Size = 'big'")); },
       "Size in the section [Game] (line 6) holds the text \"big\" where a whole number belongs"},
      {"Waves deleted", [&] { Env.WriteSettingsFile(defaults().replace("Waves = 0\n", "")); },
       "Waves in the section [Game] is missing: add the line `Waves = 0` under [Game]."},
      {"a named pipe",
       [&] {
         QDir().mkpath(QFileInfo(Env.SettingsFile()).path());
         ASSERT_EQ(::mkfifo(QFile::encodeName(Env.SettingsFile()).constData(), 0600), 0);
       },
       "is a named pipe, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QFile::remove(Env.SettingsFile());
    c.Make();
    const QString before = QFileInfo(Env.SettingsFile()).isFile() ? Env.ReadSettingsFile() : QString();
    Errors.clear();
    const int status = RunUntilShown();
    QTest::qWait(100);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QString::fromUtf8(c.Told))) << Errors[0].toStdString();
    if (!before.isEmpty()) {
      EXPECT_EQ(Env.ReadSettingsFile(), before);
    }
    std::printf("%s: exit status %d, %lld message(s): %s\n", c.Name, status, static_cast<long long>(Errors.size()),
                Errors[0].toUtf8().constData());
  }
  EXPECT_FALSE(QFileInfo(Env.SettingsFile()).isFile()) << "the pipe is still there";
}

}  // namespace
}  // namespace kalv::test
