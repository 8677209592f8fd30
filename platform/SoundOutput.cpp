#include "platform/SoundOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

#include "platform/ModuleCheck.h"

namespace kalv {

QString SoundModulePath(const QString& executableFolder) {
  const QString beside = executableFolder + QLatin1Char('/') + QLatin1String(SoundModuleFileName);
  if (QFileInfo(beside).isFile()) return beside;
  return QDir::cleanPath(executableFolder + QStringLiteral("/../lib/games/kalvorine/") +
                         QLatin1String(SoundModuleFileName));
}

QString SoundModulePath() { return SoundModulePath(QCoreApplication::applicationDirPath()); }

std::unique_ptr<SoundOutput> LoadSoundModule(const QString& path, PlayerMessage* problem) {
  namespace says = key::messages;
  const auto fail = [&](PlayerMessage why) {
    if (problem != nullptr) {
      *problem = Message(says::SoundModuleUnusable, {Plain(QDir::toNativeSeparators(path).toStdString()), std::move(why)});
    }
    return nullptr;
  };
  // Looked at first: the loader would map a damaged file and crash the game on reading it.
  PlayerMessage damage = ModuleFileProblem(QFile::encodeName(path).toStdString());
  if (damage.Key.Key != nullptr) return fail(std::move(damage));
  // The library stays loaded for the rest of the run: the output it made lives on.
  QLibrary module(path);
  if (!module.load()) return fail(Message(says::ModuleNotLoaded, {Plain(module.errorString().toStdString())}));
  const auto create = reinterpret_cast<SoundModuleFactory>(module.resolve(SoundModuleFactoryName));
  if (create == nullptr) return fail(Message(says::ModuleLacksFunction, {Plain(SoundModuleFactoryName)}));
  std::unique_ptr<SoundOutput> output(create());
  if (!output) return fail(Message(says::ModuleMadeNothing));
  return output;
}

EffectSoundOutput::EffectSoundOutput(QString modulePath) : modulePath_(std::move(modulePath)) {}
EffectSoundOutput::~EffectSoundOutput() = default;

void EffectSoundOutput::Play(const QString& path) {
  // One try: a module that is missing or broken stays so for the run, and says so once.
  if (!loaded_) {
    loaded_ = true;
    PlayerMessage problem;
    output_ = LoadSoundModule(modulePath_.isEmpty() ? SoundModulePath() : modulePath_, &problem);
    if (!output_) TellPlayer(problem);
  }
  if (output_) output_->Play(path);
}

}  // namespace kalv
