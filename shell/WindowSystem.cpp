#include "shell/WindowSystem.h"

#include <QByteArray>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "language/LanguageFile.h"
#include "language/TextKeys.h"
#include "language/Texts.h"
#include "platform/StandardStreams.h"
#include "store/DesktopLanguage.h"

namespace kalv {

namespace {

QString DesktopLanguage() {
  const std::string_view file = DesktopLanguageFile();
  return QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
}

QString Message(const QString& languageFile, TextKey key) {
  return texts::Read(LanguageFile::Open(languageFile), key);
}

void SayLine(const QString& line) {
  WriteToStream(StandardStream::Error, (QStringLiteral("kalvorine: ") + line + QLatin1Char('\n')).toStdString());
}

// Qt's messages while the application object connects: held until it is known whether
// the connection worked. They are few, so they are kept whole.
struct HeldMessage {
  QtMsgType Type;
  const char* Category;  // Qt's category names are static texts
  QString Text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage>& Held() {
  static std::vector<HeldMessage> held;
  return held;
}

// The platform whose plugin Qt could not start, as its own warning names it.
QString FailedPlatform() {
  static const QRegularExpression named(QStringLiteral("platform plugin \"([^\"]*)\""));
  for (const HeldMessage& message : Held()) {
    const QRegularExpressionMatch match = named.match(message.Text);
    if (match.hasMatch()) return match.captured(1);
  }
  return QString();
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    Held().push_back({type, context.category, text});
    return;
  }
  // The only fatal message of the application object's making: no platform could start.
  SayLine(WindowSystemFailure(DesktopLanguage(), FailedPlatform(), std::getenv("DISPLAY")));
  std::_Exit(1);
}

}  // namespace

QString WindowSystemFailure(const QString& languageFile, const QString& platform, const char* display) {
  if (platform == QLatin1String("xcb") || platform.isEmpty()) {
    if (display == nullptr || *display == '\0') return Message(languageFile, key::messages::NoDisplay);
    return Message(languageFile, key::messages::DisplayUnreachable).arg(QString::fromLocal8Bit(display));
  }
  return Message(languageFile, key::messages::NoWindowSystem).arg(platform);
}

QString UnusableScaleFactor(const QString& languageFile, const QString& value) {
  return Message(languageFile, key::messages::UnusableScaleFactor).arg(value);
}

void DropUnusableScaleFactor() {
  const QByteArray value = qgetenv("QT_SCALE_FACTOR");
  bool isNumber = false;
  const double factor = value.toDouble(&isNumber);
  // Qt ignores a value that is no number, and scales by any other: by zero or less it draws
  // nothing and shows no window (or one of a single pixel), with the process running on.
  if (!isNumber || (factor > 0 && std::isfinite(factor))) return;
  SayLine(UnusableScaleFactor(DesktopLanguage(), QString::fromLocal8Bit(value)));
  qunsetenv("QT_SCALE_FACTOR");
}

WindowSystemWatch::WindowSystemWatch() { previousHandler = qInstallMessageHandler(HoldMessage); }

WindowSystemWatch::~WindowSystemWatch() {
  qInstallMessageHandler(previousHandler);
  std::vector<HeldMessage> held;
  held.swap(Held());
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.Category);
    qt_message_output(message.Type, context, message.Text);
  }
}

}  // namespace kalv
