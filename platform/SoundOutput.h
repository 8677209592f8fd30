#pragma once
// Asynchronous playing of a WAV file by path; a new sound cuts off one still playing.

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/PlayerMessage.h"

namespace kalv {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void Play(const QString& path) = 0;
};

// The real output. It lives in the sound module (kalvorine-sound), which alone links
// QtMultimedia: the module, and the audio libraries under it, are loaded at the first
// sound, so the start does without them and a game without sound never loads them.
// Without the module the game stays silent. On Windows the output is PlaySound of winmm,
// built into the program (SoundOutputWindows.cpp), and there is no module.
class EffectSoundOutput : public SoundOutput {
 public:
  // The module at SoundModulePath(), or at modulePath when one is given.
  explicit EffectSoundOutput(QString modulePath = {});
  ~EffectSoundOutput() override;
  void Play(const QString& path) override;

 private:
  QString modulePath_;
  std::unique_ptr<SoundOutput> output_;
  bool loaded_ = false;
};

// The sound module beside the executable when it is there (the build tree, a portable
// copy), else in <executable folder>/../lib/games/kalvorine (an installed copy).
QString SoundModulePath(const QString& executableFolder);
QString SoundModulePath();
// Loads the module and makes its output. When that fails: null, and problem (if given)
// says why in one line that names the module.
std::unique_ptr<SoundOutput> LoadSoundModule(const QString& path, PlayerMessage* problem = nullptr);

// What the module exports: makes the output, which the caller owns.
using SoundModuleFactory = SoundOutput* (*)();
inline constexpr char SoundModuleFactoryName[] = "KalvorineCreateSoundOutput";
inline constexpr char SoundModuleFileName[] = "kalvorine-sound.so";

// Remembers what it was asked to play; for tests.
class RecordingSoundOutput : public SoundOutput {
 public:
  void Play(const QString& path) override { Played.append(path); }
  QStringList Played;
};

}  // namespace kalv
