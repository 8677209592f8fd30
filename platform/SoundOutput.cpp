#include "platform/SoundOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace kalv {

QString SoundModulePath(const QString& executableFolder) {
  const QString beside = executableFolder + QLatin1Char('/') + QLatin1String(SoundModuleFileName);
  if (QFileInfo(beside).isFile()) return beside;
  return QDir::cleanPath(executableFolder + QStringLiteral("/../lib/games/kalvorine/") +
                         QLatin1String(SoundModuleFileName));
}

QString SoundModulePath() { return SoundModulePath(QCoreApplication::applicationDirPath()); }

std::unique_ptr<SoundOutput> LoadSoundModule(const QString& path) {
  // The library stays loaded for the rest of the run: the output it made lives on.
  QLibrary module(path);
  const auto create = reinterpret_cast<SoundModuleFactory>(module.resolve(SoundModuleFactoryName));
  if (create == nullptr) {
    std::fprintf(stderr, "Kalvorine: no sound: %s\n", qPrintable(module.errorString()));
    return nullptr;
  }
  return std::unique_ptr<SoundOutput>(create());
}

EffectSoundOutput::EffectSoundOutput() = default;
EffectSoundOutput::~EffectSoundOutput() = default;

void EffectSoundOutput::Play(const QString& path) {
  // One try: a module that is missing or broken stays so for the run, and says so once.
  if (!loaded_) {
    loaded_ = true;
    output_ = LoadSoundModule(SoundModulePath());
  }
  if (output_) output_->Play(path);
}

}  // namespace kalv
