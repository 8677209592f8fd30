#include "platform/SoundOutput.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

#include "language/Messages.h"
#include "tests/support/EnglishMessages.h"

namespace kalv {
namespace {

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray BuiltModule() {
  QFile file(SoundModulePath());
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

TEST(SoundModuleTest, IsFoundBesideTheExecutableElseInTheInstalledLibraryFolder) {
  QTemporaryDir prefix;
  ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("games")));
  const QString games = prefix.path() + QStringLiteral("/games");
  EXPECT_EQ(SoundModulePath(games), prefix.path() + QStringLiteral("/lib/games/kalvorine/kalvorine-sound.so"));
  Write(games + QStringLiteral("/kalvorine-sound.so"), "not a library");
  EXPECT_EQ(SoundModulePath(games), games + QStringLiteral("/kalvorine-sound.so"));
}

TEST(SoundModuleTest, TheBuiltModuleLoadsAndMakesAnOutput) {
  // Only made, never played: no test plays real sound.
  const QString path = SoundModulePath();
  EXPECT_EQ(path, QCoreApplication::applicationDirPath() + QStringLiteral("/kalvorine-sound.so"));
  PlayerMessage problem;
  EXPECT_NE(LoadSoundModule(path, &problem), nullptr);
  EXPECT_EQ(problem.Key.Key, nullptr) << Spelled(problem);
}

// What may stand where the module should be. Each must leave the game silent, say why
// once, and never crash or hang it: a cut file is mapped beyond its end (SIGBUS at the
// first read) and a pipe would block the loader for good, unless the file is looked at
// before the loader gets it.
struct BrokenModule {
  const char* Name;
  void (*Make)(const QString& path);
  const char* Told;  // what the line says of the module, in English
};

const BrokenModule BrokenModules[] = {
    {"Missing", [](const QString&) {}, "it is missing"},
    {"Garbage", [](const QString& path) { Write(path, QByteArray(20000, '\x5a')); }, "it is not a library"},
    {"CutShort", [](const QString& path) { Write(path, BuiltModule().left(5000)); }, "it is cut short"},
    {"HeaderOnly", [](const QString& path) { Write(path, BuiltModule().left(64)); }, "it is damaged"},
    {"NoFactory",
     [](const QString& path) {
       QFile library(QStringLiteral(KALV_NO_FACTORY_MODULE));
       ASSERT_TRUE(library.copy(path));
     },
     "it lacks the function KalvorineCreateSoundOutput"},
    {"Folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }, "it is a folder"},
    {"Pipe", [](const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
     "it is a named pipe"},
};

class BrokenModuleTest : public ::testing::TestWithParam<BrokenModule> {
 protected:
  QTemporaryDir folder;
  QString path = folder.path() + QStringLiteral("/kalvorine-sound.so");
};

TEST_P(BrokenModuleTest, LoadingItNamesTheModuleAndTheFault) {
  GetParam().Make(path);
  PlayerMessage found;
  EXPECT_EQ(LoadSoundModule(path, &found), nullptr);
  const QString problem = QString::fromStdString(test::InEnglish(found));
  EXPECT_TRUE(problem.startsWith(QStringLiteral("no sound: the sound module ") + path + QStringLiteral(" cannot be used: ")))
      << problem.toStdString();
  EXPECT_TRUE(problem.contains(QLatin1String(GetParam().Told))) << problem.toStdString();
  EXPECT_FALSE(problem.contains(QLatin1Char('\n'))) << problem.toStdString();
}

TEST_P(BrokenModuleTest, TheFirstSoundsAreSilentAndToldOnce) {
  GetParam().Make(path);
  EffectSoundOutput output(path);
  texts::TellMessagesInShownLanguage();  // as the game does at its start
  ::testing::internal::CaptureStderr();
  output.Play(QStringLiteral("tick.wav"));
  output.Play(QStringLiteral("win.wav"));
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(told.rfind("Kalvorine: no sound: the sound module ", 0), 0u) << told;
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  SetMessageTeller(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenModuleTest, ::testing::ValuesIn(BrokenModules),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kalv
