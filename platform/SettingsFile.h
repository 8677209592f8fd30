#pragma once
// The per-user settings file: a TOML file with one table per key. Every read looks at the
// file anew, and parses it only when it is not the one parsed last (SettingsCache.h); every
// change re-reads it, changes one thing and replaces the whole file atomically while holding
// a lock beside it, so that
// two running copies of the game never lose each other's values. A file that does not
// parse is never written. Only a regular file of at most MaxSettingsFileBytes is read;
// a link is followed to a regular file and refused otherwise.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/PlayerMessage.h"

namespace kalv {

// Carries a message for the player that names the file and what went wrong.
class SettingsFileError : public MessageError {
 public:
  using MessageError::MessageError;
};

// One value as the file holds it.
struct SettingsValue {
  enum class Type { Missing, Integer, String, Other };
  Type Kind = Type::Missing;
  std::int64_t Integer = 0;  // Type::Integer
  std::string Text;          // Type::String: the text
  PlayerMessage What;        // Type::Other: what it is, e.g. the word true
  std::size_t Line = 0;      // where the value stands in the file; 0 when it is missing
};

// One value to write, with the table it goes to.
struct SettingsEntry {
  std::string Table;
  std::string Name;
  std::variant<std::int64_t, std::string> Value;
};

// A settings file larger than this is refused: the game's own file stays below 2 KiB
// unless a name runs to hundreds of kilobytes, and nothing read may cost the game's memory.
inline constexpr std::size_t MaxSettingsFileBytes = 1024 * 1024;

// The values a settings file starts from, as a first run writes them. A SettingsFile given
// them reads a missing file as holding them, and a change of a missing file writes all of
// them with the change over them, so that a file deleted while the game runs comes back
// whole rather than as the one value just changed.
using FirstRunValues = std::function<std::vector<SettingsEntry>()>;

// $XDG_CONFIG_HOME/Veltrano/Kalvorine.toml (by default ~/.config/...), read anew each call.
std::string SettingsFilePath();
// The XDG configuration folder and the home folder, as SettingsFilePath finds them.
std::string ConfigHome();
std::string HomeFolder();

class SettingsFile {
 public:
  explicit SettingsFile(std::string path = SettingsFilePath(), FirstRunValues firstRun = {});

  const std::string& Path() const { return path_; }
  std::string LockPath() const { return path_ + ".lock"; }

  // Whether something stands at the path (values still waiting to be written do not make a
  // file). A folder that does not let the game look throws: "cannot look" is not "not there".
  bool Exists() const;

  // A table of "" is the top level of the file. A missing file holds no tables.
  bool HasTable(std::string_view table) const;
  SettingsValue Read(std::string_view table, std::string_view name) const;

  // Creates the folder, the file and the table when they are missing; writes nothing
  // when the table is already there. Every change keeps the rest of the text as it stands:
  // only the values it changes are rewritten (SettingsSplice.h).
  void CreateTable(std::string_view table);
  // A write replaces the value whatever it held before, creating what is missing.
  void WriteInteger(std::string_view table, std::string_view name, std::int64_t value);
  void WriteString(std::string_view table, std::string_view name, std::string_view value);
  // Writes every entry in one replacement of the file: all of them land, or none.
  void Write(const std::vector<SettingsEntry>& entries);
  // The same without waiting on the disk: the entries are written once the event loop has
  // handled what already waits (a new board's painting), before any other change of the
  // file, or at exit. Meanwhile every read here sees them (PendingSettings.h).
  void WriteSoon(const std::vector<SettingsEntry>& entries);
  // Under the lock, with the file as it is at that moment: decide looks at the values it
  // holds and answers what to write, in one replacement (nothing when it answers none).
  // Returns whether something was written. A check and its write cannot be split by
  // another running copy this way.
  using CurrentValue = std::function<SettingsValue(std::string_view table, std::string_view name)>;
  using Decision = std::function<std::vector<SettingsEntry>(const CurrentValue& current)>;
  bool WriteDecided(const Decision& decide);
  // The values as the file holds them now, from one reading of it (a missing file holds
  // none); for looking at many values at once.
  CurrentValue Snapshot() const;

 private:
  SettingsValue FirstRunValue(std::string_view table, std::string_view name) const;

  std::string path_;
  FirstRunValues firstRun_;
};

// Checks that text reads as a settings file; throws SettingsFileError naming path and line.
void ParseSettingsText(std::string_view text, const std::string& path);

}  // namespace kalv
