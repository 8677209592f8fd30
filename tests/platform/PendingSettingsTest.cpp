// A value written soon is seen by every read at once, reaches the file once the event loop
// has gone round, never after a later write of the same value, and a failure is told.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/PendingSettings.h"
#include "platform/SettingsFile.h"

namespace kalv {
namespace {

class PendingSettingsTest : public ::testing::Test {
 protected:
  ~PendingSettingsTest() override { SetLateSettingsWriteFailure(nullptr); }
  std::string Path() const { return (Dir.path() + QStringLiteral("/Veltrano/Kalvorine.toml")).toStdString(); }
  std::string Bytes() const {
    std::ostringstream text;
    text << std::ifstream(Path(), std::ios::binary).rdbuf();
    return text.str();
  }
  static SettingsEntry Mode(std::int64_t mode) { return SettingsEntry{"Game", "Mode", mode}; }

  QTemporaryDir Dir;
};

TEST_F(PendingSettingsTest, EveryReadSeesTheValueAtOnceAndTheFileOnceTheEventLoopHasGoneRound) {
  SettingsFile file(Path());
  file.Write({Mode(0), SettingsEntry{"Game", "Size", std::int64_t{2}}});
  const std::string before = Bytes();
  file.WriteSoon({Mode(1)});
  EXPECT_EQ(Bytes(), before) << "nothing waits on the disk";
  EXPECT_EQ(file.Read("Game", "Mode").Integer, 1);
  EXPECT_EQ(file.Read("Game", "Size").Integer, 2);
  EXPECT_EQ(SettingsFile(Path()).Read("Game", "Mode").Integer, 1) << "through any accessor";
  QCoreApplication::processEvents();
  EXPECT_NE(Bytes(), before);
  EXPECT_FALSE(HasPendingSettings(Path()));
  EXPECT_EQ(file.Read("Game", "Mode").Integer, 1);
}

TEST_F(PendingSettingsTest, ALaterWriteGoesAfterItAndALookAtAllValuesSeesIt) {
  SettingsFile file(Path());
  file.WriteSoon({Mode(1)});
  EXPECT_TRUE(file.HasTable("Game"));
  file.WriteSoon({SettingsEntry{"Interface", "Language", std::string("polski.lng")}});
  file.Write({Mode(2)});
  QCoreApplication::processEvents();
  EXPECT_EQ(file.Read("Game", "Mode").Integer, 2);
  EXPECT_EQ(file.Read("Interface", "Language").Text, "polski.lng");

  file.WriteSoon({Mode(0)});
  const SettingsFile::CurrentValue now = file.Snapshot();
  EXPECT_EQ(now("Game", "Mode").Integer, 0);
  EXPECT_FALSE(HasPendingSettings(Path())) << "written before the look";
}

// A value waiting for a file that is gone does not make the file: every other value reads
// as the first run has it, and the late write puts the whole first-run set back.
TEST_F(PendingSettingsTest, AValueWaitingForAMissingFileDoesNotMakeItPresent) {
  const FirstRunValues firstRun = [] {
    return std::vector<SettingsEntry>{Mode(0), SettingsEntry{"Game", "Size", std::int64_t{0}}};
  };
  SettingsFile file(Path(), firstRun);
  file.WriteSoon({Mode(2)});
  EXPECT_FALSE(file.Exists());
  EXPECT_EQ(file.Read("Game", "Mode").Integer, 2);
  EXPECT_EQ(file.Read("Game", "Size").Kind, SettingsValue::Type::Integer) << "read as the first run has it";
  QCoreApplication::processEvents();
  EXPECT_EQ(Bytes(), "[Game]\nMode = 2\nSize = 0\n");
}

TEST_F(PendingSettingsTest, ALateWriteThatFailsIsToldAndDropped) {
  std::ofstream(Dir.path().toStdString() + "/Veltrano") << "a file where the folder belongs";
  std::string told;
  SetLateSettingsWriteFailure([&](const std::vector<PlayerMessage>& message) { told = Spelled(message.front()); });
  SettingsFile(Path()).WriteSoon({Mode(1)});
  QCoreApplication::processEvents();
  EXPECT_NE(told.find("Veltrano"), std::string::npos) << told;
  EXPECT_FALSE(HasPendingSettings(Path()));
}

}  // namespace
}  // namespace kalv
