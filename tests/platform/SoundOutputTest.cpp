#include "platform/SoundOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kalv {
namespace {

void Touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a library");
}

TEST(SoundModuleTest, IsFoundBesideTheExecutableElseInTheInstalledLibraryFolder) {
  QTemporaryDir prefix;
  ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("games")));
  const QString games = prefix.path() + QStringLiteral("/games");
  EXPECT_EQ(SoundModulePath(games), prefix.path() + QStringLiteral("/lib/games/kalvorine/kalvorine-sound.so"));
  Touch(games + QStringLiteral("/kalvorine-sound.so"));
  EXPECT_EQ(SoundModulePath(games), games + QStringLiteral("/kalvorine-sound.so"));
}

TEST(SoundModuleTest, TheBuiltModuleLoadsAndMakesAnOutput) {
  // Only made, never played: no test plays real sound.
  const QString path = SoundModulePath();
  EXPECT_EQ(path, QCoreApplication::applicationDirPath() + QStringLiteral("/kalvorine-sound.so"));
  EXPECT_NE(LoadSoundModule(path), nullptr);
}

TEST(SoundModuleTest, AMissingOrBrokenModuleGivesNoOutput) {
  QTemporaryDir folder;
  EXPECT_EQ(LoadSoundModule(folder.path() + QStringLiteral("/kalvorine-sound.so")), nullptr);
  const QString broken = folder.path() + QStringLiteral("/broken.so");
  Touch(broken);
  EXPECT_EQ(LoadSoundModule(broken), nullptr);
}

}  // namespace
}  // namespace kalv
