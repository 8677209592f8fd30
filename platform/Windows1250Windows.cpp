#include "platform/Windows1250.h"

#include <windows.h>

#include <limits>

namespace kalv {

QString FromWindows1250(const QByteArray& bytes) {
  if (bytes.isEmpty()) return QString();
  // A language value is at most a few KiB; anything beyond an int cannot be handed over.
  if (bytes.size() > std::numeric_limits<int>::max()) return QString();
  const int size = static_cast<int>(bytes.size());
  // A single-byte code page: every byte gives exactly one UTF-16 unit.
  QString text(size, Qt::Uninitialized);
  const int written = MultiByteToWideChar(1250, 0, bytes.constData(), size,
                                          reinterpret_cast<wchar_t*>(text.data()), size);
  if (written <= 0) return QString::fromLatin1(bytes);
  text.resize(written);
  // The undefined bytes come back as the C1 control of the same number; every defined byte
  // from 0x80 to 0x9F is a printable character, so a C1 control can only be one of them.
  for (QChar& c : text) {
    if (c.unicode() >= 0x80 && c.unicode() <= 0x9F) c = QChar(QChar::ReplacementCharacter);
  }
  return text;
}

}  // namespace kalv
