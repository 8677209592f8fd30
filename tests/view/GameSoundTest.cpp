#include <QDir>
#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"
#include "tests/view/FakePictures.h"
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

class EndSoundTest : public GameSoundTest {
 protected:
  EndSoundTest() { Panel.resize(204, 204); }
  void PaintFinal() { PaintFinalBoard(Panel, State, Tiles, Sound); }

  GameState State;
  BevelPanel Panel;
  ImageList Tiles = test::FakeTiles();
};

TEST_F(EndSoundTest, EachEndPlaysItsSoundOnceThenLaterPaintingsAreSilent) {
  struct Case {
    bool Won;
    const char* Name;
  };
  PutSound("win.wav");
  PutSound("explo.wav");
  for (const Case& c : {Case{true, "win.wav"}, Case{false, "explo.wav"}}) {
    SCOPED_TRACE(c.Name);
    Sound.Played.clear();
    State.GameOver = true;
    State.GameWon = c.Won;
    State.SoundOn = true;
    PaintFinal();
    EXPECT_EQ(Sound.Played, QStringList{SoundPath(c.Name)});
    EXPECT_FALSE(State.SoundOn);
    PaintFinal();
    PaintFinal();
    EXPECT_EQ(Sound.Played.size(), 1);
  }
}

TEST_F(EndSoundTest, MissingFileIsSilentAndLooksAgainNextTime) {
  PutSound("explo.wav");  // only the other end's sound
  State.GameOver = true;
  State.GameWon = true;
  State.SoundOn = true;
  PaintFinal();
  EXPECT_TRUE(Sound.Played.isEmpty());
  EXPECT_TRUE(State.SoundOn);

  PutSound("win.wav");
  PaintFinal();
  EXPECT_EQ(Sound.Played, QStringList{SoundPath("win.wav")});
  EXPECT_FALSE(State.SoundOn);
}

TEST_F(EndSoundTest, NoSoundWhenSwitchedOffOrTheGameIsNotOver) {
  PutSound("win.wav");
  PutSound("explo.wav");
  struct Case {
    bool SoundOn;
    bool Over;
    bool Won;
  };
  for (const Case& c : {Case{false, true, true}, Case{false, true, false}, Case{true, false, false},
                        Case{true, false, true}}) {
    State.SoundOn = c.SoundOn;
    State.GameOver = c.Over;
    State.GameWon = c.Won;
    PaintFinal();
    EXPECT_TRUE(Sound.Played.isEmpty()) << c.SoundOn << c.Over << c.Won;
    EXPECT_EQ(State.SoundOn, c.SoundOn);
  }
}

}  // namespace
}  // namespace kalv
