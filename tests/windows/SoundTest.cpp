// The game's sounds through PlaySound, heard where Wine puts them: its ALSA output goes to a
// file (the .asoundrc the build writes into this test's HOME), so the samples that were
// played can be read back. PlaySound answers TRUE for a file that is not there, so only the
// samples tell what was played.
#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/SoundOutput.h"
#include "tests/support/TestEnvironment.h"
#include "view/Painting.h"

namespace kalv::test {
namespace {

const QString Sink = QStringLiteral(KALV_SOUND_SINK);

// The samples of a WAV file that the game ships: what follows its "data" chunk's header.
QByteArray SamplesOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray wav = file.readAll();
  const qsizetype data = wav.indexOf("data");
  return data < 0 ? QByteArray() : wav.mid(data + 8);
}

QByteArray Played() {
  QFile file(Sink);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What reached the sink once it has held still for a while (the sound is played behind the
// game's back, and the sink is written as it goes).
QByteArray PlayedOnceQuiet() {
  QByteArray last = Played();
  for (int quiet = 0, round = 0; quiet < 8 && round < 200; ++round) {
    QTest::qWait(100);
    const QByteArray now = Played();
    quiet = now == last ? quiet + 1 : 0;
    last = now;
  }
  return last;
}

bool Silent(const QByteArray& samples) { return samples.count('\0') == samples.size(); }

class PlaySoundOutput : public EnvironmentTest {
 protected:
  // Emptied, not removed: the sound card may still be open from the sound before, and go on
  // writing into the file it opened.
  PlaySoundOutput() : EnvironmentTest() { QFile(Sink).resize(0); }
  const QString Sounds = QCoreApplication::applicationDirPath() + QStringLiteral("/sounds/");
  EffectSoundOutput Output;
};

TEST_F(PlaySoundOutput, TheTicksSamplesReachTheSoundCard) {
  const QByteArray tick = SamplesOf(Sounds + QStringLiteral("tick.wav"));
  ASSERT_GT(tick.size(), 1000);
  Output.Play(Sounds + QStringLiteral("tick.wav"));
  EXPECT_TRUE(PlayedOnceQuiet().contains(tick));
}

TEST_F(PlaySoundOutput, ANewSoundCutsOffTheOneStillPlaying) {
  const QByteArray win = SamplesOf(Sounds + QStringLiteral("win.wav"));
  const QByteArray tick = SamplesOf(Sounds + QStringLiteral("tick.wav"));
  Output.Play(Sounds + QStringLiteral("win.wav"));
  QTest::qWait(150);
  Output.Play(Sounds + QStringLiteral("tick.wav"));
  const QByteArray played = PlayedOnceQuiet();
  EXPECT_TRUE(played.contains(tick));
  EXPECT_FALSE(played.contains(win.right(4096))) << "the end of the long sound was never played";
}

TEST_F(PlaySoundOutput, AMissingSoundFileStaysSilent) {
  EXPECT_FALSE(PlayGameSound(Output, true, QStringLiteral("tick.wav")));  // the test's folder has no sounds
  Output.Play(Env.ProgramFolder() + QStringLiteral("/sounds/missing.wav"));
  const QByteArray played = PlayedOnceQuiet();
  EXPECT_TRUE(Silent(played)) << played.size() << " bytes of sound";
}

}  // namespace
}  // namespace kalv::test
