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

// The file is read through views of its text: only the names and values kept are copied.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2) {
    const char first = value.front();
    if ((first == '"' || first == '\'') && value.back() == first) return value.substr(1, value.size() - 2);
  }
  return value;
}

QByteArray Bytes(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

// Names match without regard to case, in ASCII only, as the profile functions match them.
QByteArray LowerName(std::string_view text) { return Bytes(text).toLower(); }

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
  result.exists_ = true;

  std::string_view text = file.Text;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // Keys before the first section belong to none and are never found. A section that
  // appears again later adds nothing: the first one wins, as with the profile functions.
  std::map<QByteArray, QByteArray>* current = nullptr;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = TrimBlanks(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.front() == '[') {
      const std::size_t close = line.find(']');
      const QByteArray name = LowerName(TrimBlanks(line.substr(1, close == std::string_view::npos ? close : close - 1)));
      const bool isNew = result.sections_.find(name) == result.sections_.end();
      current = isNew ? &result.sections_[name] : nullptr;
    } else if (!line.empty() && line.front() != ';' && current != nullptr) {
      const std::size_t equals = line.find('=');
      const std::string_view key = TrimBlanks(line.substr(0, equals));
      if (equals != std::string_view::npos && !key.empty())
        current->try_emplace(LowerName(key), Bytes(Unquote(TrimBlanks(line.substr(equals + 1)))));
    }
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
