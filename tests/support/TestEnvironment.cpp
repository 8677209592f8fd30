#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/ProgramFolder.h"

namespace kalv::test {

namespace {

void CopyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString target = to + path.mid(from.size());
    if (it.fileInfo().isDir()) {
      QDir().mkpath(target);
    } else {
      QFile::copy(path, target);
    }
  }
}

}  // namespace

TestEnvironment::TestEnvironment(bool copyData) : oldConfigHome_(qgetenv("XDG_CONFIG_HOME")) {
  qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
  QDir(program_.path()).mkpath(QStringLiteral("languages"));
  if (copyData) {
    // The test programs sit in the build tree's bin folder beside the copied data.
    const QString built = QCoreApplication::applicationDirPath();
    CopyTree(built + QStringLiteral("/languages"), program_.path() + QStringLiteral("/languages"));
    CopyTree(built + QStringLiteral("/sounds"), program_.path() + QStringLiteral("/sounds"));
    for (const QString& help : QDir(built).entryList({QStringLiteral("kalvhlp*.hlp")}, QDir::Files)) {
      QFile::copy(built + QLatin1Char('/') + help, program_.path() + QLatin1Char('/') + help);
    }
  }
  kalv::SetProgramFolder(program_.path());
}

TestEnvironment::~TestEnvironment() {
  kalv::SetProgramFolder(QString());
  if (oldConfigHome_.isEmpty()) {
    qunsetenv("XDG_CONFIG_HOME");
  } else {
    qputenv("XDG_CONFIG_HOME", oldConfigHome_);
  }
}

QString TestEnvironment::SettingsFile() const {
  return config_.path() + QStringLiteral("/Veltrano/Kalvorine.toml");
}

void TestEnvironment::WriteSettingsFile(const QString& text) const {
  QDir().mkpath(QFileInfo(SettingsFile()).path());
  QFile file(SettingsFile());
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(text.toUtf8());
}

QString TestEnvironment::ReadSettingsFile() const {
  QFile file(SettingsFile());
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

void TestEnvironment::WriteProgramFile(const QString& relative, const QByteArray& bytes) const {
  const QString path = program_.path() + QLatin1Char('/') + relative;
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(bytes);
}

void TestEnvironment::RemoveProgramFile(const QString& relative) const {
  QFile::remove(program_.path() + QLatin1Char('/') + relative);
}

}  // namespace kalv::test
