#include "language/LanguageFile.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <algorithm>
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

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Names match without regard to case, in ASCII only, as the profile functions match them.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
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
  result.exists_ = true;
  result.text_ = std::move(file.Text);

  const std::string_view whole = result.text_;
  auto span = [whole](std::string_view part) {
    return Span{static_cast<std::uint32_t>(part.data() - whole.data()), static_cast<std::uint32_t>(part.size())};
  };
  std::string_view text = whole;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // Keys before the first section belong to none and are never found. A section that
  // appears again later adds nothing: the first one wins, as with the profile functions.
  bool inSection = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = TrimBlanks(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.front() == '[') {
      const std::size_t close = line.find(']');
      const std::string_view name = TrimBlanks(line.substr(1, close == std::string_view::npos ? close : close - 1));
      inSection = std::none_of(result.sections_.begin(), result.sections_.end(),
                               [&](const Section& seen) { return SameName(result.Text(seen.Name), name); });
      if (inSection) result.sections_.push_back({span(name), result.entries_.size(), result.entries_.size()});
    } else if (!line.empty() && line.front() != ';' && inSection) {
      const std::size_t equals = line.find('=');
      const std::string_view key = TrimBlanks(line.substr(0, equals));
      if (equals == std::string_view::npos || key.empty()) continue;
      // A key that comes again stays in the list behind the first, which is the one found.
      result.entries_.push_back({span(key), span(Unquote(TrimBlanks(line.substr(equals + 1))))});
      result.sections_.back().EndEntry = result.entries_.size();
    }
  }
  return result;
}

QString LanguageFile::Read(const QString& section, const QString& key, const QString& fallback) const {
  const QByteArray sectionName = section.toUtf8(), keyName = key.toUtf8();
  auto view = [](const QByteArray& bytes) { return std::string_view(bytes.constData(), std::size_t(bytes.size())); };
  for (const Section& found : sections_) {
    if (!SameName(Text(found.Name), view(sectionName))) continue;
    for (std::size_t i = found.FirstEntry; i < found.EndEntry; ++i) {
      const Entry& entry = entries_[i];
      if (SameName(Text(entry.Key), view(keyName))) {
        const std::string_view value = Text(entry.Value);
        return Decode(QByteArray(value.data(), qsizetype(value.size())));
      }
    }
    return fallback;
  }
  return fallback;
}

HintParts SplitHint(const QString& hint) {
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  if (bar < 0) return HintParts{hint, hint};
  return HintParts{hint.left(bar), hint.mid(bar + 1)};
}

}  // namespace kalv
