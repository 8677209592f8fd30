// The sound output on Windows: PlaySound of winmm. It is part of the program rather than a
// module of its own: winmm is a system library that Qt's core already loads, and it opens
// the audio device only at the first sound, which is all a module would put off.
#include "platform/SoundOutput.h"

#include <windows.h>
#include <mmsystem.h>

#include <QDir>
#include <utility>

namespace kalv {

// No module to find: the path a test may give is not used.
EffectSoundOutput::EffectSoundOutput(QString modulePath) : modulePath_(std::move(modulePath)) {}

// A sound still playing would go on reading a file the game may be about to remove.
EffectSoundOutput::~EffectSoundOutput() {
  if (loaded_) PlaySoundW(nullptr, nullptr, 0);
}

// Asynchronous, by its path, with no further option: the call returns at once, and since
// the system plays one such sound at a time for the program, a new one cuts off the one
// still playing.
void EffectSoundOutput::Play(const QString& path) {
  loaded_ = true;
  const QString native = QDir::toNativeSeparators(path);
  PlaySoundW(reinterpret_cast<const wchar_t*>(native.utf16()), nullptr, SND_FILENAME | SND_ASYNC);
}

}  // namespace kalv
