#pragma once
// What the game answers on the command line before any window exists: --version, --help
// and options it does not know. Qt's own options (-platform, -style, ...) pass through to
// the application object untouched.

#include <QString>
#include <QStringList>
#include <optional>

namespace kalv {

struct CommandLineAnswer {
  int ExitStatus = 0;
  QString Output;  // for standard output
  QString Error;   // for standard error
};

// The answer for the arguments after the program's name, in the texts of languageFile (a
// bare name in the languages folder); nothing when the game is to start.
std::optional<CommandLineAnswer> AnswerCommandLine(const QStringList& arguments, const QString& languageFile);

// The same for main's arguments, in the desktop's language, written out: the exit status
// when the program ends here, nothing when the game starts. Needs no display.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv);

}  // namespace kalv
