#include "language/Messages.h"

#include <QStringList>
#include <optional>

#include "language/LanguageFile.h"
#include "language/Texts.h"
#include "platform/StandardStreams.h"
#include "store/DesktopLanguage.h"
#include "store/Settings.h"

namespace kalv::texts {

namespace {

std::optional<QString>& Shown() {
  static std::optional<QString> shown;
  return shown;
}

// One pass over the text, so that a value is never searched for markers itself.
QString PutIn(const QString& text, const QStringList& values) {
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1).isDigit()) {
      const int n = text.at(i + 1).digitValue();
      if (n >= 1 && n <= values.size()) {
        result += values.at(n - 1);
        ++i;
        continue;
      }
    }
    result += c;
  }
  return result;
}

QString StoredOrDesktopLanguage() {
  try {
    const QString stored = QString::fromStdString(ReadLanguage());
    if (LanguageFile::Open(stored).Exists()) return stored;
  } catch (...) {
    // A settings file the game refuses: the desktop's language tells the player why.
  }
  const std::string_view desktop = DesktopLanguageFile();
  return QString::fromUtf8(desktop.data(), static_cast<qsizetype>(desktop.size()));
}

}  // namespace

QString Say(const LanguageFile& file, const PlayerMessage& message) {
  if (message.Key.Key == nullptr) return QString::fromStdString(message.Text);
  QStringList values;
  for (const PlayerMessage& value : message.Values) values << Say(file, value);
  const QString text = Read(file, message.Key);
  // A key without a text anywhere still tells what it is about.
  if (text.isEmpty() && Default(message.Key).isEmpty()) return QString::fromStdString(Spelled(message));
  return PutIn(text, values);
}

QString Say(const PlayerMessage& message) { return Say(LanguageFile::Open(ShownLanguage()), message); }

QString Say(const MessageError& error) {
  const LanguageFile file = LanguageFile::Open(ShownLanguage());
  QStringList parts;
  for (const PlayerMessage& part : error.Parts()) parts << Say(file, part);
  return parts.join(QLatin1Char('\n'));
}

void SetShownLanguage(const QString& storedName) { Shown() = storedName; }

void ForgetShownLanguage() { Shown().reset(); }

QString ShownLanguage() { return Shown() ? *Shown() : StoredOrDesktopLanguage(); }

void TellMessagesInShownLanguage() {
  SetMessageTeller([](const PlayerMessage& message) {
    WriteToStream(StandardStream::Error, (QStringLiteral("Kalvorine: ") + Say(message) + QLatin1Char('\n')).toStdString());
  });
}

}  // namespace kalv::texts
