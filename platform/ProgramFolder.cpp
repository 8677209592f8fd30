#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kalv {

namespace {

QString& FolderOverride() {
  static QString folder;
  return folder;
}

QString ExecutableFolder() {
  if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationDirPath();
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

}  // namespace

QString ProgramFolder() {
  if (!FolderOverride().isEmpty()) return FolderOverride();
  const QString own = ExecutableFolder();
  if (QFileInfo(own + QStringLiteral("/languages")).isDir()) return own;
  return QDir::cleanPath(own + QStringLiteral("/../share/kalvorine"));
}

void SetProgramFolder(const QString& folder) { FolderOverride() = folder; }

QString ProgramPath(const QString& relative) { return ProgramFolder() + QLatin1Char('/') + relative; }

}  // namespace kalv
