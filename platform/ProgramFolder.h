#pragma once
// The folder the game reads its languages, sounds and help from.

#include <QString>

namespace kalv {

// On Windows the executable's own folder. Elsewhere the executable's own folder when it holds
// "languages" (the build tree, a portable copy),
// otherwise <executable>/../share/kalvorine (an installed copy). No trailing slash.
QString ProgramFolder();

// Tests point the game at a folder of their own; an empty text restores the rule above.
void SetProgramFolder(const QString& folder);

// ProgramFolder() + "/" + relative.
QString ProgramPath(const QString& relative);

}  // namespace kalv
