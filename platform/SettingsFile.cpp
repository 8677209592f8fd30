#include "platform/SettingsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <toml++/toml.h>

namespace kalv {

namespace {

using namespace std::string_literals;

// A copy that holds the lock longer than this is taken for stuck; the game must not hang.
constexpr auto LockPatience = std::chrono::seconds(10);
constexpr auto LockRetry = std::chrono::milliseconds(2);

const std::string MendAdvice =
    " Mend that line, or delete the file to start again from the defaults (this resets the best results).";

std::string ErrnoText(int error) { return std::strerror(error); }

std::string Where(std::string_view table, std::string_view name) {
  if (table.empty()) return std::string(name) + " at the top of the file";
  return std::string(name) + " under [" + std::string(table) + "]";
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

// The text of the file, or nothing when there is no file.
std::optional<std::string> ReadFileText(const std::string& path, const std::string& failure) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw SettingsFileError(failure + ": the settings file " + path + " cannot be opened: " + ErrnoText(errno) + ".");
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw SettingsFileError(failure + ": the settings file " + path + " cannot be read: " + ErrnoText(errno) + ".");
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

toml::table ParseText(std::string_view text, const std::string& path, const std::string& failure) {
  try {
    return toml::parse(text, std::string_view(path));
  } catch (const toml::parse_error& error) {
    const auto& where = error.source().begin;
    std::ostringstream message;
    message << "The settings file " << path << " is damaged at line " << where.line << ", column "
            << where.column << ": " << error.description() << ". " << failure
            << ", and the file was left as it is." << MendAdvice;
    throw SettingsFileError(message.str());
  }
}

toml::table ReadTable(const std::string& path, const std::string& failure) {
  const std::optional<std::string> text = ReadFileText(path, failure);
  if (!text) return toml::table();
  return ParseText(*text, path, failure);
}

// The table by its name, nullptr when it is missing. Something else in its place is
// an error: writing over it would throw away what the player put there.
toml::table* FindTable(toml::table& root, std::string_view table, const std::string& path,
                       const std::string& failure) {
  if (table.empty()) return &root;
  toml::node* node = root.get(table);
  if (node == nullptr) return nullptr;
  if (toml::table* found = node->as_table()) return found;
  const int line = static_cast<int>(node->source().begin.line);
  throw SettingsFileError(failure + ": in the settings file " + path + ", " + std::string(table) +
                          " at line " + std::to_string(line) + " is not a table [" + std::string(table) +
                          "], and the file was left as it is." + MendAdvice);
}

std::string NodeText(const toml::node& node) {
  std::ostringstream text;
  node.visit([&text](const auto& value) { text << value; });
  return text.str();
}

SettingsValue Describe(const toml::node* node) {
  SettingsValue value;
  if (node == nullptr) return value;
  if (const auto* integer = node->as_integer()) {
    value.Kind = SettingsValue::Type::Integer;
    value.Integer = integer->get();
  } else if (const auto* text = node->as_string()) {
    value.Kind = SettingsValue::Type::String;
    value.Text = text->get();
  } else {
    value.Kind = SettingsValue::Type::Other;
    if (node->is_boolean()) {
      value.Text = "a boolean (" + NodeText(*node) + ")";
    } else if (node->is_floating_point()) {
      value.Text = "a decimal number (" + NodeText(*node) + ")";
    } else if (node->is_array()) {
      value.Text = "an array";
    } else if (node->is_table()) {
      value.Text = "a table";
    } else {
      value.Text = "a date or time (" + NodeText(*node) + ")";
    }
  }
  return value;
}

// Holds the exclusive lock on the lock file beside the settings file while it lives.
// The descriptor is not inherited, so a program started meanwhile cannot keep the lock.
class FileLock {
 public:
  FileLock(const std::string& lockPath, const std::string& failure)
      : fd_(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (fd_.Get() < 0) {
      throw SettingsFileError(failure + ": the lock file " + lockPath + " cannot be opened: " + ErrnoText(errno) + ".");
    }
    const auto deadline = std::chrono::steady_clock::now() + LockPatience;
    while (::flock(fd_.Get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) {
        throw SettingsFileError(failure + ": the lock file " + lockPath + " cannot be locked: " + ErrnoText(errno) + ".");
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        throw SettingsFileError(failure + ": another running copy of the game has held the lock file " + lockPath +
                                " for too long. Try again, or close the other copy.");
      }
      std::this_thread::sleep_for(LockRetry);
    }
  }

 private:
  Descriptor fd_;  // closing it releases the lock
};

void WriteAll(int fd, std::string_view text, const std::string& tempPath, const std::string& failure) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      throw SettingsFileError(failure + ": " + tempPath + " cannot be written: " + ErrnoText(errno) + ".");
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

// A symbolic link is followed, so that a linked settings file stays linked.
std::string ReplaceTarget(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const auto target = std::filesystem::weakly_canonical(path, error);
  return error ? path : target.string();
}

void SyncFolder(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() >= 0) ::fsync(fd.Get());  // a folder that cannot be synced still holds the new name
}

// Writes the text beside the file, makes it durable and renames it over the file, so that
// the file holds either the old or the new text at every moment.
void ReplaceFile(const std::string& path, std::string_view text, const std::string& failure) {
  const std::string target = ReplaceTarget(path);
  const std::string tempPath = target + ".tmp";
  ::unlink(tempPath.c_str());  // left over from a copy that was stopped mid-write
  Descriptor fd(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (fd.Get() < 0) {
    throw SettingsFileError(failure + ": " + tempPath + " cannot be created: " + ErrnoText(errno) +
                            ". The settings file " + path + " was left as it is.");
  }
  try {
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd.Get(), old.st_mode & 07777);
    WriteAll(fd.Get(), text, tempPath, failure);
    if (::fsync(fd.Get()) != 0) {
      throw SettingsFileError(failure + ": " + tempPath + " cannot be flushed to disk: " + ErrnoText(errno) + ".");
    }
    if (::close(fd.Release()) != 0) {
      throw SettingsFileError(failure + ": " + tempPath + " cannot be closed: " + ErrnoText(errno) + ".");
    }
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
      throw SettingsFileError(failure + ": " + tempPath + " cannot be renamed to " + target + ": " +
                              ErrnoText(errno) + ".");
    }
  } catch (...) {
    ::unlink(tempPath.c_str());
    throw;
  }
  SyncFolder(target);
}

void MakeFolder(const std::string& path, const std::string& failure) {
  const auto folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw SettingsFileError(failure + ": the folder " + folder.string() + " cannot be created: " + error.message() + ".");
  }
}

// Under the lock: reads the file, lets change alter the tables and, when it reports a
// change, replaces the file with the result. The result is parsed once more before it
// replaces anything, so a file that would not read back is never written.
void ChangeFile(const std::string& path, const std::string& lockPath, const std::string& failure,
                const std::function<bool(toml::table&)>& change) {
  MakeFolder(path, failure);
  FileLock lock(lockPath, failure);
  toml::table root = ReadTable(path, failure);
  if (!change(root)) return;
  std::ostringstream text;
  text << root << '\n';
  try {
    (void)toml::parse(text.str(), std::string_view(path));
  } catch (const toml::parse_error& error) {
    throw SettingsFileError(failure + ": the new text of " + path + " would not read back (" +
                            std::string(error.description()) + "), so the file was left as it is.");
  }
  ReplaceFile(path, text.str(), failure);
}

toml::table& TableToWrite(toml::table& root, std::string_view table, const std::string& path,
                          const std::string& failure) {
  if (toml::table* found = FindTable(root, table, path, failure)) return *found;
  return *root.insert_or_assign(table, toml::table()).first->second.as_table();
}

bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) {
      length = 1, point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, point = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, point = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, point = lead & 0x07u;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3Fu);
    }
    constexpr std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < shortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::string SettingsFilePath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QFile::encodeName(folder + QStringLiteral("/Veltrano/Kalvorine.toml")).toStdString();
}

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {}

bool SettingsFile::Exists() const {
  std::error_code error;
  return std::filesystem::exists(path_, error);
}

bool SettingsFile::HasTable(std::string_view table) const {
  const std::string failure = "The key [" + std::string(table) + "] could not be opened";
  if (table.empty()) return Exists();
  toml::table root = ReadTable(path_, failure);
  return FindTable(root, table, path_, failure) != nullptr;
}

SettingsValue SettingsFile::Read(std::string_view table, std::string_view name) const {
  const std::string failure = Where(table, name) + " could not be read";
  toml::table root = ReadTable(path_, failure);
  const toml::table* found = FindTable(root, table, path_, failure);
  return Describe(found == nullptr ? nullptr : found->get(name));
}

void SettingsFile::CreateTable(std::string_view table) {
  const std::string failure = "The key [" + std::string(table) + "] could not be created";
  if (Exists() && HasTable(table)) return;
  ChangeFile(path_, LockPath(), failure, [&](toml::table& root) {
    // Another copy may have made it while this one waited for the lock.
    if (Exists() && FindTable(root, table, path_, failure) != nullptr) return false;
    TableToWrite(root, table, path_, failure);
    return true;
  });
}

void SettingsFile::WriteInteger(std::string_view table, std::string_view name, std::int64_t value) {
  Write({SettingsEntry{std::string(table), std::string(name), value}});
}

void SettingsFile::WriteString(std::string_view table, std::string_view name, std::string_view value) {
  Write({SettingsEntry{std::string(table), std::string(name), std::string(value)}});
}

void SettingsFile::Write(const std::vector<SettingsEntry>& entries) {
  if (entries.empty()) return;
  const std::string failure = entries.size() == 1 ? Where(entries[0].Table, entries[0].Name) + " could not be written"
                                                  : "The settings could not be written"s;
  for (const SettingsEntry& entry : entries) {
    const auto* text = std::get_if<std::string>(&entry.Value);
    if (text != nullptr && !IsUtf8(*text)) {
      throw SettingsFileError(failure + " to the settings file " + path_ + ": the text of " + entry.Name +
                              " is not UTF-8.");
    }
  }
  ChangeFile(path_, LockPath(), failure, [&](toml::table& root) {
    for (const SettingsEntry& entry : entries) {
      toml::table& table = TableToWrite(root, entry.Table, path_, failure);
      std::visit([&](const auto& value) { table.insert_or_assign(entry.Name, value); }, entry.Value);
    }
    return true;
  });
}

void ParseSettingsText(std::string_view text, const std::string& path) {
  (void)ParseText(text, path, "The settings could not be read");
}

}  // namespace kalv
