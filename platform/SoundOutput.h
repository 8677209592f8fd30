#pragma once
// Asynchronous playing of a WAV file by path; a new sound cuts off one still playing.

#include <QString>
#include <QStringList>
#include <memory>

class QSoundEffect;

namespace kalv {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void Play(const QString& path) = 0;
};

// The real output, over one QSoundEffect.
class EffectSoundOutput : public SoundOutput {
 public:
  EffectSoundOutput();
  ~EffectSoundOutput() override;
  void Play(const QString& path) override;

 private:
  std::unique_ptr<QSoundEffect> effect_;
};

// Remembers what it was asked to play; for tests.
class RecordingSoundOutput : public SoundOutput {
 public:
  void Play(const QString& path) override { Played.append(path); }
  QStringList Played;
};

}  // namespace kalv
