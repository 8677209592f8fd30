#include "platform/SettingsCache.h"

#include <sys/stat.h>
#include <time.h>

#include <mutex>

namespace kalv {

namespace {

// A change to a file sets its change time to the moment of the change, as the kernel's
// coarse clock gives it (a few milliseconds behind), and nobody can set it otherwise. A file
// last changed more than this before a read began can only change later with a later change
// time, so the same identity means the same text.
constexpr time_t SettleSeconds = 1;

struct FileIdentity {
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  timespec Modified{};
  timespec Changed{};

  friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.Device == b.Device && a.Inode == b.Inode && a.Size == b.Size &&
           a.Modified.tv_sec == b.Modified.tv_sec && a.Modified.tv_nsec == b.Modified.tv_nsec &&
           a.Changed.tv_sec == b.Changed.tv_sec && a.Changed.tv_nsec == b.Changed.tv_nsec;
  }
};

// The regular file the path leads to now; nothing for anything else.
std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

timespec RealNow() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

bool SettledBefore(const FileIdentity& identity, const timespec& readStart) {
  const auto settled = [&](const timespec& t) { return t.tv_sec + SettleSeconds < readStart.tv_sec; };
  return settled(identity.Modified) && settled(identity.Changed);
}

struct Kept {
  std::string Path;
  std::optional<FileIdentity> Identity;  // the file the text was read from, when known
  bool Settled = false;                  // the identity alone vouches for the text
  std::string Text;
  std::shared_ptr<const toml::table> Table;
};

std::mutex& KeptMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<Kept>& KeptSettings() {
  static std::optional<Kept> kept;
  return kept;
}

}  // namespace

std::shared_ptr<const toml::table> ReadParsedSettings(const std::string& path,
                                                      const std::function<std::optional<std::string>()>& read,
                                                      const std::function<toml::table(std::string_view)>& parse) {
  const timespec started = RealNow();
  const std::optional<FileIdentity> before = IdentityOf(path);
  {
    const std::lock_guard<std::mutex> hold(KeptMutex());
    const std::optional<Kept>& kept = KeptSettings();
    if (kept && kept->Settled && before && kept->Path == path && kept->Identity == before) return kept->Table;
  }
  const std::optional<std::string> text = read();
  if (!text) return std::make_shared<const toml::table>();
  // The identity belongs to the text only when the file stayed the same while it was read.
  const std::optional<FileIdentity> after = IdentityOf(path);
  const std::optional<FileIdentity> identity = before == after ? before : std::nullopt;
  const bool settled = identity && SettledBefore(*identity, started);
  {
    const std::lock_guard<std::mutex> hold(KeptMutex());
    std::optional<Kept>& kept = KeptSettings();
    if (kept && kept->Path == path && kept->Text == *text) {
      kept->Identity = identity;
      kept->Settled = settled;
      return kept->Table;
    }
  }
  auto table = std::make_shared<const toml::table>(parse(*text));
  const std::lock_guard<std::mutex> hold(KeptMutex());
  KeptSettings() = Kept{path, identity, settled, *text, table};
  return table;
}

void RememberWrittenSettings(const std::string& path, std::string text, toml::table table) {
  auto parsed = std::make_shared<const toml::table>(std::move(table));
  const std::lock_guard<std::mutex> hold(KeptMutex());
  // Just written, so not settled: the next read compares the text once.
  KeptSettings() = Kept{path, std::nullopt, false, std::move(text), std::move(parsed)};
}

}  // namespace kalv
