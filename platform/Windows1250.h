#pragma once
// Text in the Windows-1250 code page (Central European, the code page of the game's first
// language files) turned into Unicode. The five bytes the code page leaves undefined become
// the replacement character U+FFFD, so a damaged file still shows where it is damaged.

#include <QByteArray>
#include <QString>

namespace kalv {

QString FromWindows1250(const QByteArray& bytes);

}  // namespace kalv
