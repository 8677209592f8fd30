#include <QFileInfo>

#include "platform/ProgramFolder.h"
#include "view/Painting.h"

namespace kalv {

bool PlayGameSound(SoundOutput& sound, bool soundOn, const QString& name) {
  if (!soundOn) return false;
  // Looked for anew every time: a file put back or taken away counts at once.
  const QString path = ProgramFolder() + QStringLiteral("/sounds/") + name;
  if (!QFileInfo(path).isFile()) return false;
  sound.Play(path);
  return true;
}

}  // namespace kalv
