#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>

#include <iterator>
#endif

namespace kalv {

namespace {

QString& FolderOverride() {
  static QString folder;
  return folder;
}

QString ExecutableFolder() {
  if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationDirPath();
#ifdef Q_OS_WIN
  wchar_t path[32768];
  const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  return QFileInfo(QString::fromWCharArray(path, static_cast<qsizetype>(length))).absolutePath();
#else
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
#endif
}

}  // namespace

// A Windows copy, installed or not, keeps everything beside the .exe.
QString ProgramFolder() {
  if (!FolderOverride().isEmpty()) return FolderOverride();
  const QString own = ExecutableFolder();
#ifdef Q_OS_WIN
  return own;
#else
  if (QFileInfo(own + QStringLiteral("/languages")).isDir()) return own;
  return QDir::cleanPath(own + QStringLiteral("/../share/kalvorine"));
#endif
}

void SetProgramFolder(const QString& folder) { FolderOverride() = folder; }

QString ProgramPath(const QString& relative) { return ProgramFolder() + QLatin1Char('/') + relative; }

}  // namespace kalv
