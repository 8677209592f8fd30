// The sound module: the game's sound output over QtMultimedia, in a library of its own that
// the game loads at its first sound.
#include <QSoundEffect>
#include <QUrl>
#include <memory>

#include "platform/SoundOutput.h"

namespace kalv {
namespace {

class EffectSound : public SoundOutput {
 public:
  void Play(const QString& path) override {
    // Made on first use, so that loading the module opens no audio device yet.
    if (!effect_) effect_ = std::make_unique<QSoundEffect>();
    // One effect for all sounds: a new one cuts off the one still playing. Loading and
    // playing happen in the background; a file the sound system cannot play stays silent.
    effect_->stop();
    effect_->setSource(QUrl::fromLocalFile(path));
    effect_->play();
  }

 private:
  std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace
}  // namespace kalv

extern "C" Q_DECL_EXPORT kalv::SoundOutput* KalvorineCreateSoundOutput() { return new kalv::EffectSound; }
