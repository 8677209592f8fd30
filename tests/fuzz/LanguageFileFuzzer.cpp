// Any bytes as a language file: reading never fails, and every value found is decoded
// within the profile limit.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "language/LanguageFile.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr qsizetype MaxValueBytes = 2047;

// A fallback no decoded value can equal: longer than any value may be.
const QString& Missing() {
  static const QString text(MaxValueBytes + 1, QLatin1Char('?'));
  return text;
}

void ReadAndCheck(const kalv::LanguageFile& file, const QString& section, const QString& key) {
  const QString value = file.Read(section, key, Missing());
  if (value == Missing()) return;
  kalv::fuzz::Check(value.size() <= MaxValueBytes, "a value is longer than the profile limit");
  const kalv::HintParts hint = kalv::SplitHint(value);
  kalv::fuzz::Check(hint.ToolTip.size() <= value.size() && hint.Long.size() <= value.size(),
                    "a hint part is longer than the hint");
  // Names match without regard to ASCII case. The capitals are made on the text itself: a
  // round trip through QString::fromUtf8 would drop a leading U+FEFF from the name.
  const auto upper = [](QString name) {
    for (QChar& c : name) {
      if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    }
    return name;
  };
  kalv::fuzz::Check(file.Read(upper(section), upper(key), Missing()) == value,
                    "a name read in capitals gives another value");
}

// The first "[name]" and the first "key=" of the input, so that the reads find something.
QString Between(const QByteArray& bytes, char open, char close) {
  const qsizetype from = open == 0 ? 0 : bytes.indexOf(open);
  if (from < 0) return {};
  const qsizetype start = open == 0 ? 0 : from + 1;
  const qsizetype to = bytes.indexOf(close, start);
  if (to < 0) return {};
  return QString::fromUtf8(bytes.mid(start, to - start)).trimmed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = kalv::fuzz::WorkFolder() + "/fuzz.lng";
  kalv::fuzz::WriteFile(path, data, size);
  const kalv::LanguageFile file = kalv::LanguageFile::OpenPath(QString::fromStdString(path));
  kalv::fuzz::Check(file.Exists(), "a file just written counts as missing");

  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString section = Between(bytes, '[', ']');
  const qsizetype lineStart = bytes.indexOf('\n', bytes.indexOf(']')) + 1;
  const QString key = Between(bytes.mid(lineStart), 0, '=');
  ReadAndCheck(file, section, key);
  for (const char* known : {"Kalvorine", "Info", "TWinnerForm"}) {
    for (const char* name : {"001", "025", "Language", "Author"}) {
      ReadAndCheck(file, QString::fromLatin1(known), QString::fromLatin1(name));
    }
  }
  // A stored name taken from the input never reaches outside the languages folder.
  const QString name = QString::fromUtf8(bytes.left(64));
  const QString stored = kalv::LanguagePath(name);
  kalv::fuzz::Check(stored.isEmpty() || !(name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
                                          name == QLatin1String(".") || name == QLatin1String("..")),
                    "a name that is not a bare file name gives a path");
  return 0;
}
