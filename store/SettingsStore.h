#pragma once
// The per-user settings and records. Every read looks at the file anew (an unchanged file
// is not parsed again) and every write replaces it atomically under a lock. Failures throw
// StoreError.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/PlayerMessage.h"

namespace kalv {

// The store's failure, told by the player's messages (platform/PlayerMessage.h).
class StoreError : public MessageError {
 public:
  using MessageError::MessageError;
};

inline constexpr std::string_view RootKey = "Software\\Veltrano\\Kalvorine";
inline constexpr std::string_view InterfaceKey = "Software\\Veltrano\\Kalvorine\\Interface";
inline constexpr std::string_view GameKey = "Software\\Veltrano\\Kalvorine\\Game";
inline constexpr std::string_view ScoreKey = "Software\\Veltrano\\Kalvorine\\Score";

// One accessor, used the way the registry is: open a key, read or write, close.
class SettingsStore {
 public:
  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Opens a key by its full path (RootKey or one of its three subkeys; a bare "Game" is
  // taken as the subkey). With canCreate a missing key is created (with its parents) and
  // true returned; without it, returns whether it exists. A settings file that does not
  // parse throws in both cases and is left as it is.
  bool OpenKey(std::string_view path, bool canCreate);
  void CloseKey();

  std::int32_t ReadInteger(std::string_view name);
  bool ReadBool(std::string_view name);
  std::string ReadString(std::string_view name);  // a missing value reads as ""
  void WriteInteger(std::string_view name, std::int32_t value);
  void WriteBool(std::string_view name, bool value);
  void WriteString(std::string_view name, std::string_view value);

  // The file that backs the root key.
  static std::string FilePath();

 private:
  std::optional<std::string> OpenSection_;  // "Interface", "Game", "Score", or "" for the root
};

bool RootExists();
void WriteDefaults();

// One value to write, with the key that holds it.
struct StoredValue {
  std::string_view Key;
  std::string Name;
  std::variant<std::int32_t, bool, std::string> Value;
};

// Writes every value in one replacement of the file under its lock: another running copy,
// or a kill half-way, sees all of them or none.
void WriteStoredValues(const std::vector<StoredValue>& values);
// The same without waiting on the disk: every read sees them at once, and the file gets them
// once the event loop has handled what already waits (SettingsFile::WriteSoon).
void WriteStoredValuesSoon(const std::vector<StoredValue>& values);
// The same, only when keep approves the integer key/name holds at that moment, under the
// lock (read by ReadStoredInteger's rules, so an unreadable one throws and nothing is
// written). Returns whether the values were written.
bool WriteStoredValuesIf(std::string_view key, std::string_view name, const std::function<bool(std::int32_t)>& keep,
                         const std::vector<StoredValue>& values);

// Reads each value of the default set by its type rules and, when any cannot be read, throws one
// StoreError that lists every one with its line and its mend. Writes nothing.
void CheckStoredValues();

// The one-value reads the windows make: the key's value as ReadInteger and its kin give
// it. They never create the file or the key. Here, and in the writes above, a file that is
// gone counts as a first run's: it reads as the default set, and a write puts the whole
// default set back with the written values over it.
std::string ReadStoredString(std::string_view key, std::string_view name);
std::int32_t ReadStoredInteger(std::string_view key, std::string_view name);
bool ReadStoredBool(std::string_view key, std::string_view name);

}  // namespace kalv
