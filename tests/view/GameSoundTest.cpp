#include <QDir>
#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"
#include "view/Painting.h"

namespace kalv {
namespace {

class GameSoundTest : public test::EnvironmentTest {
 protected:
  QString SoundPath(const QString& name) const { return Env.ProgramFolder() + "/sounds/" + name; }
  void PutSound(const QString& name) const { Env.WriteProgramFile("sounds/" + name, "RIFF"); }

  RecordingSoundOutput Sound;
};

TEST_F(GameSoundTest, PlaysOnlyWhenSoundIsOnAndTheFileIsThereNow) {
  EXPECT_FALSE(PlayGameSound(Sound, true, "tick.wav"));  // no file yet
  PutSound("tick.wav");
  EXPECT_FALSE(PlayGameSound(Sound, false, "tick.wav"));
  EXPECT_TRUE(Sound.Played.isEmpty());

  EXPECT_TRUE(PlayGameSound(Sound, true, "tick.wav"));
  EXPECT_EQ(Sound.Played, QStringList{SoundPath("tick.wav")});

  Env.RemoveProgramFile("sounds/tick.wav");
  EXPECT_FALSE(PlayGameSound(Sound, true, "tick.wav"));
  QDir().mkpath(SoundPath("tick.wav"));  // a folder of that name is no sound
  EXPECT_FALSE(PlayGameSound(Sound, true, "tick.wav"));
  EXPECT_EQ(Sound.Played.size(), 1);
}

}  // namespace
}  // namespace kalv
