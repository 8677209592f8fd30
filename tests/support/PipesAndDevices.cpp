#include "tests/support/PipesAndDevices.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace kalv::test {

const bool HasPipesAndDevices = true;

bool MakeNamedPipe(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

bool MakeLinkToDevZero(const QString& path) {
  return ::symlink("/dev/zero", QFile::encodeName(path).constData()) == 0;
}

}  // namespace kalv::test
