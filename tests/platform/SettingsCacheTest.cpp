// The settings file's last parse is reused only while the file is the same: every way the
// file can change between two reads shows in the second.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/SettingsFile.h"

namespace kalv {
namespace {

class SettingsCacheTest : public ::testing::Test {
 protected:
  std::string Path() const { return (Dir.path() + QStringLiteral("/Kalvorine.toml")).toStdString(); }

  // Writes over the file's own bytes, so that its inode stays.
  void WriteInPlace(const std::string& text) const { std::ofstream(Path(), std::ios::binary | std::ios::in) << text; }
  void WriteNewFile(const std::string& text) const {
    const std::string temp = Path() + ".new";
    std::ofstream(temp, std::ios::binary) << text;
    ASSERT_EQ(std::rename(temp.c_str(), Path().c_str()), 0);
  }
  std::int64_t Mode() const { return SettingsFile(Path()).Read("Game", "Mode").Integer; }

  QTemporaryDir Dir;
};

TEST_F(SettingsCacheTest, ARewriteOfTheSameSizeRightAfterAReadIsSeen) {
  WriteNewFile("[Game]\nMode = 1\n");
  EXPECT_EQ(Mode(), 1);
  // Within the same tick of the file clock: inode, size and modification time may all stay.
  WriteInPlace("[Game]\nMode = 2\n");
  EXPECT_EQ(Mode(), 2);
  WriteNewFile("[Game]\nMode = 0\n");
  EXPECT_EQ(Mode(), 0);
}

TEST_F(SettingsCacheTest, AnOldFileChangedInPlaceWithItsTimeSetBackIsSeen) {
  WriteNewFile("[Game]\nMode = 1\n");
  struct stat before {};
  ASSERT_EQ(::stat(Path().c_str(), &before), 0);
  // Old enough that its identity alone is trusted.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  EXPECT_EQ(Mode(), 1);
  EXPECT_EQ(Mode(), 1);
  WriteInPlace("[Game]\nMode = 2\n");
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, Path().c_str(), times, 0), 0);
  EXPECT_EQ(Mode(), 2);
}

TEST_F(SettingsCacheTest, AWriteOfTheGameIsReadBackAndADamagedFileIsNeverTakenFromThePast) {
  SettingsFile file(Path());
  file.WriteInteger("Game", "Mode", 2);
  EXPECT_EQ(Mode(), 2);
  WriteNewFile("[Game]\nMode = \n");
  EXPECT_THROW(Mode(), SettingsFileError);
  EXPECT_THROW(Mode(), SettingsFileError);
  WriteNewFile("[Game]\nMode = 1\n");
  EXPECT_EQ(Mode(), 1);
  ASSERT_EQ(std::remove(Path().c_str()), 0);
  EXPECT_EQ(file.Read("Game", "Mode").Kind, SettingsValue::Type::Missing);
}

}  // namespace
}  // namespace kalv
