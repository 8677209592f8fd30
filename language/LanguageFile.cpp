#include "language/LanguageFile.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <set>
#include <cstdio>
#include <string_view>

#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"
#include "platform/Utf8.h"
#include "platform/Windows1250.h"

namespace kalv {

namespace {

// The profile functions never return more than this many bytes of a value.
constexpr qsizetype MaxValueBytes = 2047;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray TrimBlanks(const QByteArray& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && (IsBlank(text[end - 1]) || text[end - 1] == '\r')) --end;
  return text.mid(begin, end - begin);
}

QByteArray Unquote(const QByteArray& value) {
  if (value.size() >= 2) {
    const char first = value.front();
    if ((first == '"' || first == '\'') && value.back() == first) return value.mid(1, value.size() - 2);
  }
  return value;
}

bool IsUtf8Text(const QByteArray& text) {
  return IsUtf8(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

// Cuts a value to the profile limit; a UTF-8 value is cut at a character boundary so
// that no half character is left to be misread as Windows-1250.
QByteArray CutToLimit(const QByteArray& value) {
  if (value.size() <= MaxValueBytes) return value;
  qsizetype length = MaxValueBytes;
  if (IsUtf8Text(value)) {
    while (length > 0 && (static_cast<unsigned char>(value[length]) & 0xC0) == 0x80) --length;
  }
  return value.left(length);
}

QString Decode(const QByteArray& raw) {
  const QByteArray value = CutToLimit(raw);
  if (IsUtf8Text(value)) return QString::fromUtf8(value);
  return FromWindows1250(value);
}

LanguageProblemReporter& Reporter() {
  static LanguageProblemReporter reporter;
  return reporter;
}

// Each problem once: the windows open the file every time they are shown. Marked as told
// before it is told, since wording it opens the language shown, which may be this file.
void Report(const PlayerMessage& message) {
  static std::set<std::string> told;
  if (!told.insert(Spelled(message)).second) return;
  if (Reporter()) {
    Reporter()(message);
  } else {
    TellPlayer(message);
  }
}

PlayerMessage ProblemOf(const QString& path, const RegularFileText& file) {
  const std::string name = QDir::toNativeSeparators(path).toStdString();
  if (file.Result == RegularFileText::Status::TooLarge) {
    return Message(key::messages::LanguageFileTooLarge, {Plain(name), Plain(static_cast<long long>(file.Size)),
                                            Plain(static_cast<long long>(MaxLanguageFileBytes))});
  }
  if (file.Result == RegularFileText::Status::NotRegular && !S_ISDIR(file.Mode)) {
    return Message(key::messages::LanguageFileNotRegular, {Plain(name), FileKindWords(file.Mode)});
  }
  return {};  // missing, a folder, or unreadable: no file, as the profile functions see it
}

}  // namespace

bool IsBareFileName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

void SetLanguageProblemReporter(LanguageProblemReporter reporter) { Reporter() = std::move(reporter); }

QString LanguagePath(const QString& storedName) {
  if (!IsBareFileName(storedName)) return QString();
  return ProgramFolder() + QStringLiteral("/languages/") + storedName;
}

LanguageFile LanguageFile::Open(const QString& storedName) {
  const QString path = LanguagePath(storedName);
  if (path.isEmpty()) return LanguageFile();
  return OpenPath(path);
}

LanguageFile LanguageFile::OpenPath(const QString& path) {
  LanguageFile result;
  RegularFileText file = ReadRegularFile(path.toStdString(), MaxLanguageFileBytes);
  if (file.Result != RegularFileText::Status::Read) {
    // A file that cannot be used is treated like a missing one: nothing changes.
    result.problem_ = ProblemOf(path, file);
    if (result.problem_.Key.Key != nullptr) Report(result.problem_);
    return result;
  }
  QByteArray bytes = QByteArray::fromStdString(file.Text);
  file.Text.clear();
  result.exists_ = true;

  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  // Keys before the first section belong to none and are never found. A section that
  // appears again later adds nothing: the first one wins, as with the profile functions.
  std::map<QByteArray, QByteArray>* current = nullptr;
  for (const QByteArray& rawLine : bytes.split('\n')) {
    const QByteArray line = TrimBlanks(rawLine);
    if (line.isEmpty() || line.startsWith(';')) continue;
    if (line.startsWith('[')) {
      const qsizetype close = line.indexOf(']');
      const QByteArray name = TrimBlanks(line.mid(1, close < 0 ? -1 : close - 1)).toLower();
      const bool isNew = result.sections_.find(name) == result.sections_.end();
      current = isNew ? &result.sections_[name] : nullptr;
      continue;
    }
    const qsizetype equals = line.indexOf('=');
    if (equals < 0 || current == nullptr) continue;
    const QByteArray key = TrimBlanks(line.left(equals)).toLower();
    if (key.isEmpty()) continue;
    current->try_emplace(key, Unquote(TrimBlanks(line.mid(equals + 1))));
  }
  return result;
}

QString LanguageFile::Read(const QString& section, const QString& key, const QString& fallback) const {
  const auto found = sections_.find(section.toUtf8().toLower());
  if (found == sections_.end()) return fallback;
  const auto value = found->second.find(key.toUtf8().toLower());
  if (value == found->second.end()) return fallback;
  return Decode(value->second);
}

HintParts SplitHint(const QString& hint) {
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  if (bar < 0) return HintParts{hint, hint};
  return HintParts{hint.left(bar), hint.mid(bar + 1)};
}

}  // namespace kalv
