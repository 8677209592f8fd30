#include "platform/SettingsFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include <toml++/toml.h>

#include "platform/PendingSettings.h"
#include "platform/RegularFile.h"
#include "platform/SettingsCache.h"
#include "platform/SettingsSplice.h"
#include "platform/SystemReason.h"
#include "platform/Utf8.h"

namespace kalv {

namespace {

using namespace std::string_literals;

// Another copy holds the lock only for the moment of one write; waiting longer than this
// would freeze the window, so the player is told instead.
constexpr auto LockPatience = std::chrono::milliseconds(2000);
constexpr auto LockRetry = std::chrono::milliseconds(2);

namespace says = key::messages;

PlayerMessage Failure(TextKey atTop, TextKey inSection, std::string_view table, std::string_view name) {
  if (table.empty()) return Message(atTop, {Plain(std::string(name))});
  return Message(inSection, {Plain(std::string(name)), Plain(std::string(table))});
}

PlayerMessage NotRead(std::string_view table, std::string_view name) {
  return Failure(says::SettingNotReadTop, says::SettingNotReadIn, table, name);
}

PlayerMessage NotSaved(std::string_view table, std::string_view name) {
  return Failure(says::SettingNotSavedTop, says::SettingNotSavedIn, table, name);
}

PlayerMessage Bytes(std::uintmax_t bytes) { return Plain(static_cast<long long>(bytes)); }

[[noreturn]] void Fail(TextKey key, std::vector<PlayerMessage> values) {
  throw SettingsFileError(Message(key, std::move(values)));
}

[[noreturn]] void FailNotRegular(const PlayerMessage& failure, const std::string& path, mode_t mode, bool link) {
  if (link) Fail(says::FileLinkNotRegular, {failure, Plain(path), Plain(LinkTargetText(path)), FileKindWords(mode)});
  Fail(says::FileNotRegular, {failure, Plain(path), FileKindWords(mode)});
}

[[noreturn]] void FailDanglingLink(const PlayerMessage& failure, const std::string& path) {
  Fail(says::FileDanglingLink, {failure, Plain(path), Plain(LinkTargetText(path))});
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

// When a folder rather than the file keeps the game out: the first folder on the way that
// cannot be opened, or, for a change, the settings folder when nothing can be made in it.
// The file's own message would send the player after a file that may not even be there.
std::optional<PlayerMessage> FolderRefusal(const PlayerMessage& failure, const std::filesystem::path& folder,
                                          const std::string& path, bool forChange) {
  std::filesystem::path step;
  for (const auto& part : folder) {
    step /= part;
    // A file where a folder belongs needs no access but another place: the failure itself
    // says that a part of the path is not a folder.
    struct stat info {};
    if (::stat(step.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) return std::nullopt;
    if (::access(step.c_str(), X_OK) != 0 && errno == EACCES) {
      return Message(says::FolderNoAccess, {failure, Plain(step.string()), SystemReason(EACCES), Plain(path)});
    }
  }
  if (!forChange || ::access(folder.c_str(), W_OK | X_OK) == 0) return std::nullopt;
  if (errno == EROFS) {
    return Message(says::FolderReadOnly, {failure, Plain(folder.string()), Plain(path)});
  }
  if (errno != EACCES) return std::nullopt;
  return Message(says::FolderNoWrite, {failure, Plain(folder.string()), SystemReason(EACCES), Plain(path)});
}

std::optional<PlayerMessage> FolderRefusal(const PlayerMessage& failure, const std::string& path, bool forChange) {
  return FolderRefusal(failure, FolderOf(path), path, forChange);
}

// Closes a descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The text of the file, or nothing when there is no file. Only a regular file of sane size
// is read: a named pipe would block the game, a link to a device would fill the memory.
std::optional<std::string> ReadFileText(const std::string& path, const PlayerMessage& failure) {
  RegularFileText file = ReadRegularFile(path, MaxSettingsFileBytes);
  using Status = RegularFileText::Status;
  switch (file.Result) {
    case Status::Read:
      return std::move(file.Text);
    case Status::Missing:
      if (file.DanglingLink) FailDanglingLink(failure, path);
      return std::nullopt;
    case Status::NotRegular:
      FailNotRegular(failure, path, file.Mode, file.Link);
    case Status::TooLarge:
      Fail(says::FileTooLarge, {failure, Plain(path), Bytes(file.Size), Bytes(MaxSettingsFileBytes)});
    case Status::Unreadable:
      break;
  }
  if (file.Error == EACCES) {
    if (auto folder = FolderRefusal(failure, path, false)) throw SettingsFileError(std::move(*folder));
    Fail(says::FileNoPermission, {failure, Plain(path), SystemReason(file.Error)});
  }
  Fail(says::FileUnreadable, {failure, Plain(path), SystemReason(file.Error)});
}

// The section a line of the file belongs to: the last table header above it, "" for the
// top of the file.
std::string SectionAtLine(std::string_view text, std::size_t line) {
  std::string section;
  std::size_t number = 1;
  for (std::size_t start = 0; start < text.size() && number <= line; ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(start, end - start);
    const std::size_t first = row.find_first_not_of(" \t");
    if (first != std::string_view::npos && row[first] == '[') {
      row.remove_prefix(first);
      const std::size_t close = row.find(']');
      if (close != std::string_view::npos) {
        const std::size_t brackets = row.starts_with("[[") ? 2 : 1;
        section = std::string(row.substr(0, close + brackets));
      }
    }
    start = end + 1;
  }
  return section;
}

// toml++ 3.3 has faults that input can reach. Testing some characters for being
// blanks (U+00A1 to U+0499, U+2C8E to U+3087, U+FB26 to U+FEFE: among them every Polish
// letter) falls into a point the library marks unreachable, which is undefined behaviour;
// it does so wherever it looks for a blank: outside quotes, inside a quoted name, and
// right after a backslash in a """ text. A section header whose name begins with a stray
// character ("[?]") and a "}" where an array expects a value ("x = [}") break assertions
// inside it (so does a line separator, U+2028 and kin, there), and so do a date followed by
// a stray time ("d = 2024-01-02 7", "2024-01-02Tx").
// The text is scanned for these places first, so the parser never meets them;
// none of them can stand in a valid file, except a Polish letter in a quoted name, which
// the game never writes.
bool TrapsTheParser(char32_t c) {
  if (c <= 0xA0 || c >= 0xFEFF || c == 0x3000) return false;
  const std::uint64_t index = (c - 0xA0) / 0x3FA;
  if ((std::uint64_t{1} << index) & 0x7FFFFFFFFFFFF75Eull) return false;
  return index != 5 && index != 7;
}

struct ParserTrap {
  std::size_t Line = 0;
  std::size_t Column = 0;
  PlayerMessage What;
};

bool IsOneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// What the parser takes for blanks and line breaks.
bool IsTomlWhitespace(char32_t c) {
  return IsOneOf(c, U" \t\n\v\f\r\u0085\u00A0\u1680\u180E\u202F\u205F\u2060\u2028\u2029\u3000\uFEFF") ||
         (c >= 0x2000 && c <= 0x200B);
}

bool IsBareKeyCharacter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Decodes the text one character at a time, counting lines and columns as the parser does.
class CharacterReader {
 public:
  explicit CharacterReader(std::string_view text) : text_(text) {}

  // False at the end or at bytes that are not UTF-8, which the parser reports itself.
  bool Next() {
    if (at_ >= text_.size()) return false;
    if (current_ == '\n') {
      ++line_;
      column_ = 0;
    }
    const Utf8Character c = Utf8CharacterAt(text_, at_);
    if (c.Length == 0) return false;
    at_ += c.Length;
    current_ = c.Point;
    ++column_;
    return true;
  }
  char32_t Current() const { return current_; }
  bool AtFirstCharacter() const { return line_ == 1 && column_ == 1; }
  // The next byte (or the one ahead after it) without taking it; End at the end.
  static constexpr char32_t End = 0xFFFFFFFF;
  char32_t Peek(std::size_t ahead = 0) const {
    return at_ + ahead < text_.size() ? static_cast<unsigned char>(text_[at_ + ahead]) : End;
  }
  ParserTrap Trap(TextKey what) const { return ParserTrap{line_, column_, Message(what)}; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  std::size_t column_ = 0;
  char32_t current_ = 0;
};

constexpr TextKey LetterOutsideText = says::TrapOutsideText;

// Scans a quoted text whose opening quote has just been read. A name (isKey) may not hold
// the characters that trap the parser, nor may the character after a backslash in a
// """ text or the first one after a line-ending backslash.
std::optional<ParserTrap> ScanString(CharacterReader& reader, char32_t quote, bool isKey) {
  bool multiLine = false;
  if (reader.Peek() == quote) {
    reader.Next();
    if (reader.Peek() != quote) return std::nullopt;  // "" or '': empty
    reader.Next();
    multiLine = true;
  }
  bool skippingBlanks = false;
  while (reader.Next()) {
    const char32_t c = reader.Current();
    if (skippingBlanks && IsTomlWhitespace(c)) continue;
    const bool wasSkipping = std::exchange(skippingBlanks, false);
    if (TrapsTheParser(c) && (isKey || wasSkipping)) return reader.Trap(LetterOutsideText);
    if (c == '\n' && !multiLine) return std::nullopt;  // left to the parser
    if (c == '\\' && quote == '"') {
      if (!reader.Next()) return std::nullopt;
      const char32_t escaped = reader.Current();
      if (multiLine && TrapsTheParser(escaped)) return reader.Trap(LetterOutsideText);
      skippingBlanks = multiLine && IsTomlWhitespace(escaped);
      continue;
    }
    if (c != quote) continue;
    if (!multiLine) return std::nullopt;
    if (reader.Peek() != quote) continue;
    reader.Next();
    if (reader.Peek() != quote) continue;
    reader.Next();
    for (int extra = 0; extra < 2 && reader.Peek() == quote; ++extra) reader.Next();
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<ParserTrap> FindParserTrap(std::string_view text) {
  CharacterReader reader(text);
  std::vector<char32_t> open;    // '[' of arrays and '{' of inline tables, innermost last
  bool lineStart = true;         // at top level, nothing but blanks since the line began
  bool afterEquals = false;      // the next thing is a value
  bool arrayWantsValue = false;  // after "[" or "," of an array
  while (reader.Next()) {
    const char32_t c = reader.Current();
    if (c == ' ' || c == '\t' || c == '\r' || (c == 0xFEFF && reader.AtFirstCharacter())) continue;
    if (c == '\n') {
      if (open.empty()) lineStart = true, afterEquals = false;
      continue;
    }
    if (c == '#') {
      while (reader.Peek() != '\n' && reader.Next()) {
      }
      continue;
    }
    const bool inArray = !open.empty() && open.back() == '[';
    const bool valueHere = afterEquals || inArray;
    const bool wantedValue = std::exchange(arrayWantsValue, false);
    const bool wasLineStart = std::exchange(lineStart, false);
    afterEquals = false;
    if (wantedValue && IsOneOf(c, U"}\u0085\u2028\u2029")) return reader.Trap(says::TrapValueExpected);
    if (valueHere && !IsOneOf(c, U"\"'[{]},#")) {
      // A bare value (number, date, true, ...): the parser looks at every character up to
      // the next blank, "]", "}", "," or "#", quotes included, to learn what it is.
      if (TrapsTheParser(c)) return reader.Trap(LetterOutsideText);
      std::u32string value(c == '_' ? 0 : 1, c);
      std::u32string raw(1, c);
      while (!IsOneOf(reader.Peek(), U" \t\n\v\f\r]},#") && reader.Peek() != CharacterReader::End && reader.Next()) {
        if (TrapsTheParser(reader.Current())) return reader.Trap(LetterOutsideText);
        if (reader.Current() != '_' && value.size() <= 10) value += reader.Current();
        if (raw.size() <= 11) raw += reader.Current();
      }
      // A date and "T" must go on with the time's digits: "2024-01-02Tx" breaks an assertion.
      if (raw.size() > 11 && raw[4] == '-' && raw[7] == '-' && (raw[10] == 'T' || raw[10] == 't') &&
          !(raw[11] >= '0' && raw[11] <= '9')) {
        return reader.Trap(says::TrapTimeExpected);
      }
      // A date followed by a blank and one digit is read on as a date and time, and the
      // parser asserts when that digit ends the value ("d = 2024-01-02 7").
      const auto isDigit = [](char32_t d) { return d >= '0' && d <= '9'; };
      if (value.size() == 10 && isDigit(value[0]) && value[4] == '-' && value[7] == '-' && reader.Peek() == ' ' &&
          isDigit(reader.Peek(1)) && (IsOneOf(reader.Peek(2), U" \t\n\v\f\r]},#") || (reader.Peek(2) >= 0x80 &&
                                                                                   reader.Peek(2) != CharacterReader::End))) {
        reader.Next();
        reader.Next();
        return reader.Trap(says::TrapTimeExpected);
      }
    } else if (c == '"' || c == '\'') {
      if (auto trap = ScanString(reader, c, !valueHere)) return trap;
    } else if (c == '[' && wasLineStart) {
      // A section header: [name] or [[name]].
      if (reader.Peek() == '[') reader.Next();
      while (reader.Peek() == ' ' || reader.Peek() == '\t') reader.Next();
      const char32_t first = reader.Peek();
      if (first != CharacterReader::End && first != ']' && first != '"' && first != '\'' && !IsBareKeyCharacter(first)) {
        reader.Next();
        return reader.Trap(says::TrapSectionName);
      }
    } else if (c == '[') {
      open.push_back('[');
      arrayWantsValue = true;
    } else if (c == '{') {
      open.push_back('{');
    } else if (c == ']' || c == '}') {
      if (!open.empty() && open.back() == (c == ']' ? '[' : '{')) open.pop_back();
    } else if (c == ',') {
      arrayWantsValue = inArray;
    } else if (c == '=') {
      afterEquals = true;
    } else if (TrapsTheParser(c)) {
      return reader.Trap(LetterOutsideText);
    }
  }
  return std::nullopt;
}

[[noreturn]] void FailDamaged(std::string_view text, const std::string& path, std::size_t line, std::size_t column,
                              const PlayerMessage& what) {
  const std::string section = SectionAtLine(text, line);
  const auto number = [](std::size_t n) { return Plain(static_cast<long long>(n)); };
  if (section.empty()) Fail(says::FileDamagedTop, {Plain(path), number(line), number(column), what});
  Fail(says::FileDamagedIn, {Plain(path), number(line), number(column), Plain(section), what});
}

toml::table ParseText(std::string_view text, const std::string& path) {
  if (const auto trap = FindParserTrap(text)) FailDamaged(text, path, trap->Line, trap->Column, trap->What);
  try {
    return toml::parse(text, std::string_view(path));
  } catch (const toml::parse_error& error) {
    const auto& where = error.source().begin;
    // The library words its finding in English only, and gives no kind of fault that could
    // choose a text: the player reads where the file is damaged and what to look for there.
    FailDamaged(text, path, where.line, where.column, Message(says::FileFormBroken));
  }
}

// The file's table as it is now, for reading.
std::shared_ptr<const toml::table> ReadTable(const std::string& path, const PlayerMessage& failure) {
  return ReadParsedSettings(
      path, [&] { return ReadFileText(path, failure); }, [&](std::string_view text) { return ParseText(text, path); });
}

// The table by its name, nullptr when it is missing. Something else in its place is
// an error: writing over it would throw away what the player put there.
const toml::table* FindTable(const toml::table& root, std::string_view table, const std::string& path,
                             const PlayerMessage& failure) {
  if (table.empty()) return &root;
  const toml::node* node = root.get(table);
  if (node == nullptr) return nullptr;
  if (const toml::table* found = node->as_table()) return found;
  const int line = static_cast<int>(node->source().begin.line);
  Fail(says::ValueWhereSection, {failure, Plain(path), Plain(line), Plain(std::string(table))});
}

toml::table* FindTable(toml::table& root, std::string_view table, const std::string& path,
                       const PlayerMessage& failure) {
  return const_cast<toml::table*>(FindTable(std::as_const(root), table, path, failure));
}

std::string NodeText(const toml::node& node) {
  std::ostringstream text;
  node.visit([&text](const auto& value) { text << value; });
  return text.str();
}

SettingsValue Describe(const toml::node* node) {
  SettingsValue value;
  if (node == nullptr) return value;
  value.Line = node->source().begin.line;
  if (const auto* integer = node->as_integer()) {
    value.Kind = SettingsValue::Type::Integer;
    value.Integer = integer->get();
  } else if (const auto* text = node->as_string()) {
    value.Kind = SettingsValue::Type::String;
    value.Text = text->get();
  } else {
    value.Kind = SettingsValue::Type::Other;
    if (node->is_boolean()) {
      value.What = Message(says::ValueWord, {Plain(NodeText(*node))});
    } else if (node->is_floating_point()) {
      value.What = Message(says::ValueDecimal, {Plain(NodeText(*node))});
    } else if (node->is_array()) {
      value.What = Message(says::ValueList);
    } else if (node->is_table()) {
      value.What = Message(says::ValueSection);
    } else {
      value.What = Message(says::ValueDate, {Plain(NodeText(*node))});
    }
  }
  return value;
}

// Holds the exclusive lock on the lock file beside the settings file while it lives.
// The descriptor is not inherited, so a program started meanwhile cannot keep the lock.
// The lock file is opened without following a link (a link planted there must not make
// the game create or lock some other file) and without blocking (a named pipe there would
// wait for a writer). Reading is enough for flock, so a lock file made by root stays
// usable by the player.
class FileLock {
 public:
  FileLock(const std::string& path, const std::string& lockPath, const PlayerMessage& failure)
      : fd_(::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0666)) {
    if (fd_.Get() < 0) {
      const int error = errno;
      if (error == EACCES || error == EROFS) {
        if (auto folder = FolderRefusal(failure, path, true)) throw SettingsFileError(std::move(*folder));
      }
      errno = error;
      const PlayerMessage why = errno == ELOOP ? Message(says::LockIsLink) : SystemReason(errno);
      Fail(says::LockNotOpened, {failure, Plain(lockPath), why});
    }
    struct stat info {};
    if (::fstat(fd_.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
      Fail(says::LockNotRegular, {failure, Plain(lockPath), FileKindWords(info.st_mode)});
    }
    const auto deadline = std::chrono::steady_clock::now() + LockPatience;
    while (::flock(fd_.Get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) {
        Fail(says::LockNotLocked, {failure, Plain(lockPath), SystemReason(errno)});
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        Fail(says::LockBusy, {failure, Plain(lockPath)});
      }
      std::this_thread::sleep_for(LockRetry);
    }
  }

 private:
  Descriptor fd_;  // closing it releases the lock
};

void WriteAll(int fd, std::string_view text, const std::string& tempPath, const PlayerMessage& failure) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      Fail(says::TempNotWritten, {failure, Plain(tempPath), SystemReason(errno)});
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

// The file a write replaces. A link is followed to the regular file it names, so that a
// linked settings file stays linked and the new text lands beside its target; a link to
// anything else, and anything but a regular file, is refused rather than replaced.
struct WriteTarget {
  std::string Path;
  bool Exists = false;
  struct stat Info {};
};

WriteTarget FindWriteTarget(const std::string& path, const PlayerMessage& failure) {
  WriteTarget target{path};
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return target;
    const int error = errno;
    if (auto folder = FolderRefusal(failure, path, true)) throw SettingsFileError(std::move(*folder));
    Fail(says::FileNotOpened, {failure, Plain(path), SystemReason(error)});
  }
  const bool link = S_ISLNK(info.st_mode);
  if (link) {
    std::error_code error;
    const auto resolved = std::filesystem::canonical(path, error);
    if (error) FailDanglingLink(failure, path);
    target.Path = resolved.string();
    if (::stat(target.Path.c_str(), &info) != 0) FailDanglingLink(failure, path);
  }
  if (!S_ISREG(info.st_mode)) FailNotRegular(failure, path, info.st_mode, link);
  target.Exists = true;
  target.Info = info;
  return target;
}

void SyncFolder(const std::string& path) {
  Descriptor fd(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() >= 0) ::fsync(fd.Get());  // a folder that cannot be synced still holds the new name
}

// The new file keeps the old one's mode and, when root writes it (say, an administrator
// starting the game with a player's settings), its owner; a file root makes anew belongs
// to whoever owns its folder. Otherwise the player would find the file no longer theirs.
void KeepModeAndOwner(int fd, const WriteTarget& target) {
  if (target.Exists) ::fchmod(fd, target.Info.st_mode & 07777);
  if (::geteuid() != 0) return;
  struct stat owner = target.Info;
  if (!target.Exists && ::stat(FolderOf(target.Path).c_str(), &owner) != 0) return;
  if (::fchown(fd, owner.st_uid, owner.st_gid) != 0) return;  // the file is still written, with root as owner
  if (target.Exists) ::fchmod(fd, target.Info.st_mode & 07777);  // chown clears set-id bits
}

// Writes the text beside the file, makes it durable and renames it over the file, so that
// the file holds either the old or the new text at every moment.
void ReplaceFile(const std::string& path, std::string_view text, const PlayerMessage& failure) {
  const WriteTarget target = FindWriteTarget(path, failure);
  const std::string tempPath = target.Path + ".tmp";
  ::unlink(tempPath.c_str());  // left over from a copy that was stopped mid-write
  Descriptor fd(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (fd.Get() < 0) {
    const int error = errno;
    if (error == EACCES || error == EROFS) {
      if (auto folder = FolderRefusal(failure, target.Path, true)) throw SettingsFileError(std::move(*folder));
    }
    Fail(says::TempNotCreated, {failure, Plain(tempPath), SystemReason(error), Plain(path)});
  }
  try {
    KeepModeAndOwner(fd.Get(), target);
    WriteAll(fd.Get(), text, tempPath, failure);
    if (::fsync(fd.Get()) != 0) {
      Fail(says::TempNotFlushed, {failure, Plain(tempPath), SystemReason(errno)});
    }
    if (::close(fd.Release()) != 0) {
      Fail(says::TempNotClosed, {failure, Plain(tempPath), SystemReason(errno)});
    }
    if (::rename(tempPath.c_str(), target.Path.c_str()) != 0) {
      Fail(says::TempNotRenamed, {failure, Plain(tempPath), Plain(target.Path), SystemReason(errno)});
    }
  } catch (...) {
    ::unlink(tempPath.c_str());
    throw;
  }
  SyncFolder(target.Path);
}

void MakeFolder(const std::string& path, const PlayerMessage& failure) {
  const auto folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    // The folder to open up is the last one that exists on the way, which refused the new
    // one: naming only the folder that could not be made leaves the player without a mend.
    std::filesystem::path above = folder;
    std::error_code ignored;
    while (above.has_relative_path() && !std::filesystem::exists(above, ignored)) above = above.parent_path();
    if (auto refusal = FolderRefusal(failure, above, path, true)) throw SettingsFileError(std::move(*refusal));
    Fail(says::FolderNotCreated, {failure, Plain(folder.string()), SystemReason(error.value())});
  }
}

// The library's writer measures each number in a list by its logarithm, which is undefined
// behaviour for a decimal number below 1 (or not finite): such a file is not written back.
std::optional<std::pair<std::size_t, std::string>> UnwritableNumber(const toml::node& node, bool inList) {
  if (const auto* number = node.as_floating_point()) {
    const double value = number->get();
    if (inList && (!std::isfinite(value) || (value != 0.0 && std::fabs(value) < 1.0))) {
      return std::pair(node.source().begin.line, NodeText(node));
    }
  } else if (const auto* list = node.as_array()) {
    for (const toml::node& element : *list) {
      if (auto found = UnwritableNumber(element, true)) return found;
    }
  } else if (const auto* table = node.as_table()) {
    for (const auto& [key, value] : *table) {
      if (auto found = UnwritableNumber(value, inList)) return found;
    }
  }
  return std::nullopt;
}

// Strings are written in double quotes on one line, with escapes: a multi-line string
// would lose a line break at its start when read back, and the library writes a text
// holding a line break but no single quote as a literal string that does not parse.
std::string FileText(const toml::table& root) {
  constexpr auto flags = toml::toml_formatter::default_flags & ~toml::format_flags::allow_multi_line_strings &
                         ~toml::format_flags::allow_literal_strings;
  std::ostringstream text;
  text << toml::toml_formatter(root, flags) << '\n';
  return text.str();
}

toml::table& TableToWrite(toml::table& root, std::string_view table, const std::string& path,
                          const PlayerMessage& failure) {
  if (toml::table* found = FindTable(root, table, path, failure)) return *found;
  return *root.insert_or_assign(table, toml::table()).first->second.as_table();
}

// What a change asks for: tables to have (made empty when missing), then values to write.
struct FileChange {
  std::vector<std::string> Tables;
  std::vector<SettingsEntry> Entries;
};
// Looks at the file's table (empty when there is no file, which exists tells) and answers
// the change, or nothing to leave the file alone.
using ChangeDecision = std::function<std::optional<FileChange>(const toml::table& current, bool exists)>;

bool IsGone(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// The new text: the old one with only the changed values rewritten, so that the player's
// comments and layout stay, provided it reads back as exactly the values wanted; otherwise
// (no file yet, or a change the text cannot take in place) the whole file in the TOML
// writer's layout. Either is parsed once more before it may replace anything, so a file
// that would not read back is never written.
std::pair<std::string, toml::table> NewFileText(const std::optional<std::string>& old, const toml::table& current,
                                                const FileChange& change, const toml::table& wanted,
                                                const std::string& path, const PlayerMessage& failure) {
  if (old) {
    if (std::optional<std::string> spliced = SpliceSettings(*old, current, change.Tables, change.Entries)) {
      try {
        toml::table parsed = ParseText(*spliced, path);
        if (parsed == wanted) return {std::move(*spliced), std::move(parsed)};
      } catch (const SettingsFileError&) {
        // written anew below
      }
    }
  }
  // Only the file's own values can be such numbers, and only the parsed text knows their lines.
  if (const auto number = UnwritableNumber(current, false)) {
    Fail(says::DecimalInList, {failure, Plain(static_cast<long long>(number->first)), Plain(path), Plain(number->second)});
  }
  std::string text = FileText(wanted);
  try {
    toml::table parsed = ParseText(text, path);
    return {std::move(text), std::move(parsed)};
  } catch (const SettingsFileError& error) {
    Fail(says::TextWouldNotReadBack, {failure, Plain(path), error.Parts().front()});
  }
}

// Under the lock: reads the file, lets decide answer the change and, when there is one,
// replaces the file with the result. A file that is gone gets the first-run values under the
// change (as a first run followed by it would write), and failure then speaks of the
// file that is gone.
void ChangeFile(const std::string& path, const std::string& lockPath, PlayerMessage& failure,
                const FirstRunValues& firstRun, const ChangeDecision& decide) {
  if (firstRun && IsGone(path)) {
    failure = Message(says::SettingsGoneNotRewritten, {Plain(path)});
  }
  MakeFolder(path, failure);
  FileLock lock(path, lockPath, failure);
  const std::optional<std::string> old = ReadFileText(path, failure);
  const toml::table current = old ? ParseText(*old, path) : toml::table();
  std::optional<FileChange> change = decide(current, old.has_value());
  if (!change) return;
  if (!old && firstRun) {
    std::vector<SettingsEntry> entries = firstRun();
    entries.insert(entries.end(), change->Entries.begin(), change->Entries.end());
    change->Entries = std::move(entries);
  }
  // Something else where a table belongs is told with its line, which only the parsed
  // text knows (a copy of a table loses the places of its values).
  for (const std::string& table : change->Tables) (void)FindTable(current, table, path, failure);
  for (const SettingsEntry& entry : change->Entries) (void)FindTable(current, entry.Table, path, failure);
  toml::table wanted = current;
  for (const std::string& table : change->Tables) TableToWrite(wanted, table, path, failure);
  for (const SettingsEntry& entry : change->Entries) {
    toml::table& table = TableToWrite(wanted, entry.Table, path, failure);
    std::visit([&](const auto& value) { table.insert_or_assign(entry.Name, value); }, entry.Value);
  }
  auto [text, written] = NewFileText(old, current, *change, wanted, path, failure);
  if (text.size() > MaxSettingsFileBytes) {
    Fail(says::FileWouldGrow, {failure, Plain(path), Bytes(text.size()), Bytes(MaxSettingsFileBytes)});
  }
  ReplaceFile(path, text, failure);
  RememberWrittenSettings(path, std::move(text), std::move(written));
}

}  // namespace

// The XDG base directory rules: XDG_CONFIG_HOME only when it is an absolute path, else
// ~/.config; the home folder from HOME, or from the password database when HOME is unset,
// empty or not absolute.
std::string ConfigHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return config;
  return HomeFolder() + "/.config";
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr &&
                                                    user->pw_dir[0] == '/') {
    return user->pw_dir;
  }
  return std::string();  // no home anywhere: the file lands in /.config, as a last resort
}

std::string SettingsFilePath() {
  std::string home = ConfigHome();
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  if (home == "/") home.clear();
  return home + "/Veltrano/Kalvorine.toml";
}

// A value waiting to be written, as the file will hold it.
static SettingsValue ValueOf(const SettingsEntry& entry) {
  SettingsValue value;
  if (const auto* integer = std::get_if<std::int64_t>(&entry.Value)) {
    value.Kind = SettingsValue::Type::Integer;
    value.Integer = *integer;
  } else {
    value.Kind = SettingsValue::Type::String;
    value.Text = std::get<std::string>(entry.Value);
  }
  return value;
}

SettingsFile::SettingsFile(std::string path, FirstRunValues firstRun)
    : path_(std::move(path)), firstRun_(std::move(firstRun)) {}

// Something at the path counts, also a link to nothing or a pipe: reading it then tells
// the player what is wrong, where a missing file would be taken for a first run and
// written over.
bool SettingsFile::Exists() const {
  struct stat info {};
  if (::lstat(path_.c_str(), &info) == 0) return true;
  const int error = errno;
  if (error == ENOENT || error == ENOTDIR) return false;
  const PlayerMessage failure = Message(says::SettingsNotRead);
  if (auto folder = FolderRefusal(failure, path_, false)) throw SettingsFileError(std::move(*folder));
  Fail(says::FileNotLookedAt, {failure, Plain(path_), SystemReason(error)});
}

SettingsValue SettingsFile::FirstRunValue(std::string_view table, std::string_view name) const {
  if (firstRun_) {
    for (const SettingsEntry& entry : firstRun_()) {
      if (entry.Table == table && entry.Name == name) return ValueOf(entry);
    }
  }
  return SettingsValue{};
}

bool SettingsFile::HasTable(std::string_view table) const {
  const PlayerMessage failure = Message(says::SettingsNotRead);
  if (table.empty()) return Exists();
  if (HasPendingTable(path_, table)) return true;
  return FindTable(*ReadTable(path_, failure), table, path_, failure) != nullptr;
}

SettingsValue SettingsFile::Read(std::string_view table, std::string_view name) const {
  if (const std::optional<SettingsEntry> pending = PendingSetting(path_, table, name)) return ValueOf(*pending);
  const PlayerMessage failure = NotRead(table, name);
  const std::shared_ptr<const toml::table> root = ReadTable(path_, failure);
  const toml::table* found = FindTable(*root, table, path_, failure);
  SettingsValue value = Describe(found == nullptr ? nullptr : found->get(name));
  // A file deleted meanwhile reads as the first run would find it.
  if (value.Kind == SettingsValue::Type::Missing && firstRun_ && !Exists()) return FirstRunValue(table, name);
  return value;
}

SettingsFile::CurrentValue SettingsFile::Snapshot() const {
  const PlayerMessage failure = Message(says::SettingsNotRead);
  WritePendingSettings();  // a look at many values at once sees the file as it will stay
  const std::shared_ptr<const toml::table> root = ReadTable(path_, failure);
  if (root->empty() && firstRun_ && !Exists()) {
    return [file = *this](std::string_view table, std::string_view name) { return file.FirstRunValue(table, name); };
  }
  return [root, path = path_, failure](std::string_view table, std::string_view name) {
    const toml::table* found = FindTable(*root, table, path, failure);
    return Describe(found == nullptr ? nullptr : found->get(name));
  };
}

void SettingsFile::CreateTable(std::string_view table) {
  WritePendingSettings();
  PlayerMessage failure = Message(says::SettingsNotSaved);
  if (Exists() && HasTable(table)) return;
  ChangeFile(path_, LockPath(), failure, firstRun_, [&](const toml::table& root, bool exists) -> std::optional<FileChange> {
    // Another copy may have made it while this one waited for the lock.
    if (exists && FindTable(root, table, path_, failure) != nullptr) return std::nullopt;
    return FileChange{{std::string(table)}, {}};
  });
}

void SettingsFile::WriteInteger(std::string_view table, std::string_view name, std::int64_t value) {
  Write({SettingsEntry{std::string(table), std::string(name), value}});
}

void SettingsFile::WriteString(std::string_view table, std::string_view name, std::string_view value) {
  Write({SettingsEntry{std::string(table), std::string(name), std::string(value)}});
}

void SettingsFile::WriteSoon(const std::vector<SettingsEntry>& entries) {
  if (!entries.empty()) AddPendingSettings(path_, entries, firstRun_);
}

void SettingsFile::Write(const std::vector<SettingsEntry>& entries) {
  if (entries.empty()) return;
  (void)WriteDecided([&](const CurrentValue&) { return entries; });
}

bool SettingsFile::WriteDecided(const Decision& decide) {
  WritePendingSettings();  // in the order they were asked for
  bool written = false;
  PlayerMessage failure = Message(says::SettingsNotSaved);
  ChangeFile(path_, LockPath(), failure, firstRun_, [&](const toml::table& root, bool exists) -> std::optional<FileChange> {
    const CurrentValue current = [&](std::string_view table, std::string_view name) {
      if (!exists) return FirstRunValue(table, name);
      const toml::table* found = FindTable(root, table, path_, Message(says::SettingsNotRead));
      return Describe(found == nullptr ? nullptr : found->get(name));
    };
    std::vector<SettingsEntry> entries = decide(current);
    if (entries.empty()) return std::nullopt;
    if (entries.size() == 1 && exists) failure = NotSaved(entries[0].Table, entries[0].Name);
    for (const SettingsEntry& entry : entries) {
      const auto* text = std::get_if<std::string>(&entry.Value);
      if (text != nullptr && !IsUtf8(*text)) {
        Fail(says::TextNotUtf8, {failure, Plain(path_), Plain(entry.Name)});
      }
    }
    written = true;
    return FileChange{{}, std::move(entries)};
  });
  return written;
}

void ParseSettingsText(std::string_view text, const std::string& path) { (void)ParseText(text, path); }

}  // namespace kalv
