#pragma once
// Files that Linux has and Windows has not: a named pipe, a symbolic link to a device. Where
// HasPipesAndDevices is false the helpers make nothing, and the cases that need such a file are
// left out.

#include <QString>

namespace kalv::test {

extern const bool HasPipesAndDevices;

bool MakeNamedPipe(const QString& path);
bool MakeLinkToDevZero(const QString& path);

}  // namespace kalv::test
