#include "platform/SoundOutput.h"

#include <QSoundEffect>
#include <QUrl>

namespace kalv {

EffectSoundOutput::EffectSoundOutput() = default;
EffectSoundOutput::~EffectSoundOutput() = default;

void EffectSoundOutput::Play(const QString& path) {
  // Made on first use, so a game with sound switched off never opens the audio device.
  if (!effect_) effect_ = std::make_unique<QSoundEffect>();
  // One effect for all sounds: a new one cuts off the one still playing. Loading and
  // playing happen in the background; a file the sound system cannot play stays silent.
  effect_->stop();
  effect_->setSource(QUrl::fromLocalFile(path));
  effect_->play();
}

}  // namespace kalv
