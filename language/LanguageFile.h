#pragma once
// A language file: an INI file read with the rules of the Windows profile functions.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PlayerMessage.h"

namespace kalv {

// A language file larger than this is not read: the game's own files are a few KiB, and
// a huge file in the folder must not cost memory or slow the settings dialog's list.
inline constexpr qint64 MaxLanguageFileBytes = 1024 * 1024;

class LanguageFile {
 public:
  // The file <program folder>/languages/<storedName>, read at once and released. A name
  // that is not a bare file name (holds '/' or '\', or is "." or "..") names no file.
  static LanguageFile Open(const QString& storedName);
  // Any path; for the folder listing of the settings dialog and for tests.
  static LanguageFile OpenPath(const QString& path);

  // False when no regular file was there (a folder of that name counts as none) or it
  // could not be read; such a file changes no text.
  bool Exists() const { return exists_; }
  // Why a file that is there is not used (too large, a named pipe, a device); no key when
  // it was read, or when nothing (or a folder) is there.
  const PlayerMessage& Problem() const { return problem_; }

  // The value of the key, or fallback when the key or its section is missing. A present
  // key with an empty value gives "". Names match without regard to case (ASCII). The
  // value is decoded as UTF-8 when it is valid UTF-8, otherwise as Windows-1250.
  QString Read(const QString& section, const QString& key, const QString& fallback) const;

 private:
  // A run of bytes of text_.
  struct Span {
    std::uint32_t Begin = 0;
    std::uint32_t Length = 0;
  };
  struct Entry {
    Span Key;
    Span Value;  // raw bytes, unquoted
  };
  // A section's name and its keys, entries_[FirstEntry, EndEntry), in the order of the file.
  struct Section {
    Span Name;
    std::size_t FirstEntry = 0;
    std::size_t EndEntry = 0;
  };
  std::string_view Text(Span span) const { return std::string_view(text_).substr(span.Begin, span.Length); }

  bool exists_ = false;
  PlayerMessage problem_;
  // The file's text as read, and where in it each section and key is: a file is read for a
  // few dozen texts, so nothing is copied out of it or sorted. A section that comes again is
  // left out, and of a key that comes again in its section the first is found: the first one
  // wins.
  std::string text_;
  std::vector<Section> sections_;
  std::vector<Entry> entries_;
};

// A name that stays in its folder: not empty, no '/' or '\', not "." or "..".
bool IsBareFileName(const QString& name);

// Told once per run and problem, when a language file is there but not used. Without a
// reporter the problem goes to standard error only (TellPlayer).
using LanguageProblemReporter = std::function<void(const PlayerMessage& message)>;
void SetLanguageProblemReporter(LanguageProblemReporter reporter);

// Path of a stored language name; empty when the name is not a bare file name.
QString LanguagePath(const QString& storedName);

// A hint split at its first "|": the tool tip before it, the long hint after it.
// A hint without a bar is both.
struct HintParts {
  QString ToolTip;
  QString Long;
};
HintParts SplitHint(const QString& hint);

}  // namespace kalv
