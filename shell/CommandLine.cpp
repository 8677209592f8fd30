#include "shell/CommandLine.h"

#include <QDir>
#include <QLatin1StringView>
#include <iterator>
#include <optional>

#include "dialogs/about.h"
#include "language/LanguageFile.h"
#include "language/Texts.h"
#include "platform/ProgramFolder.h"
#include "platform/StandardStreams.h"
#include "store/DesktopLanguage.h"
#include "store/SettingsStore.h"

namespace kalv {

namespace {

// Qt's own options, as QGuiApplication, QApplication and the xcb platform take them; each
// also with two dashes. Those in the first list take the next argument as their value.
constexpr const char* QtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "name", "visual", "style", "stylesheet",
};
constexpr const char* QtFlags[] = {"reverse", "widgetcount", "sync", "nograb", "dograb", "testability"};
// Written with their value after "=" in the same argument.
constexpr const char* QtOptionsJoined[] = {"style=", "stylesheet=", "qmljsdebugger="};

template <std::size_t N>
bool IsOneOf(const QString& name, const char* const (&names)[N]) {
  for (const char* known : names) {
    if (name == QLatin1StringView(known)) return true;
  }
  return false;
}

template <std::size_t N>
bool StartsWithOneOf(const QString& name, const char* const (&names)[N]) {
  for (const char* known : names) {
    if (name.startsWith(QLatin1StringView(known))) return true;
  }
  return false;
}

// "-style" and "--style" alike, as Qt reads them; empty for what is not an option.
QString OptionName(const QString& argument) {
  if (argument.startsWith(QLatin1String("--"))) return argument.mid(2);
  if (argument.startsWith(QLatin1Char('-'))) return argument.mid(1);
  return QString();
}

// The language file is read only for an answer that shows a text: a command line of Qt's own
// options, the one the game is started with, starts at once.
class Messages {
 public:
  explicit Messages(const QString& languageFile) : name_(languageFile) {}
  QString operator()(TextKey key) const { return texts::Read(File(), key); }
  QString Guide() const {
    const QString own = texts::Read(File(), key::info::Help);
    // Named as the desktop names files, as the guide's own messages name it.
    return QDir::toNativeSeparators(ProgramPath(IsBareFileName(own) ? own : QStringLiteral("kalvhlp.hlp")));
  }

 private:
  const LanguageFile& File() const {
    if (!file_) file_ = LanguageFile::Open(name_);
    return *file_;
  }

  QString name_;
  mutable std::optional<LanguageFile> file_;
};

QString VersionLine() { return QStringLiteral("Kalvorine ") + TAboutForm::VersionNumber() + QLatin1Char('\n'); }

QString Usage(const Messages& text) {
  const QStringList lines = {
      text(key::messages::Usage),
      text(key::messages::UsageGame),
      text(key::messages::UsageSettings).arg(QString::fromStdString(SettingsStore::FilePath())),
      text(key::messages::UsageGuide).arg(text.Guide()),
      text(key::messages::UsageOptions),
      QStringLiteral("  -h, --help   ") + text(key::messages::UsageHelp),
      QStringLiteral("  --version    ") + text(key::messages::UsageVersion),
      text(key::messages::UsageQt),
  };
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

CommandLineAnswer Refuse(const Messages& text, TextKey key, const QString& argument) {
  return {2, QString(), QStringLiteral("kalvorine: ") + text(key).arg(argument) + QLatin1Char('\n')};
}

}  // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(const QStringList& arguments, const QString& languageFile) {
  const Messages text(languageFile);
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    const QString name = OptionName(argument);
    if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) return CommandLineAnswer{0, Usage(text), {}};
    if (argument == QLatin1String("--version")) return CommandLineAnswer{0, VersionLine(), {}};
    if (name.isEmpty()) return Refuse(text, key::messages::UnexpectedArgument, argument);
    if (IsOneOf(name, QtOptionsWithValue)) {
      if (i + 1 == arguments.size()) return Refuse(text, key::messages::MissingValue, argument);
      ++i;
    } else if (!IsOneOf(name, QtFlags) && !StartsWithOneOf(name, QtOptionsJoined)) {
      return Refuse(text, key::messages::UnknownOption, argument);
    }
  }
  return std::nullopt;
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv) {
  if (argc <= 1) return std::nullopt;  // nothing to answer, so no language to answer in
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const auto answer = AnswerCommandLine(arguments, QString::fromUtf8(DesktopLanguageFile().data(),
                                                                      static_cast<qsizetype>(DesktopLanguageFile().size())));
  if (!answer) return std::nullopt;
  WriteToStream(StandardStream::Output, answer->Output.toStdString());
  WriteToStream(StandardStream::Error, answer->Error.toStdString());
  return answer->ExitStatus;
}

}  // namespace kalv
