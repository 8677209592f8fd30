#pragma once
// The current user's registry, as the settings store uses it on Windows. Keys are paths below
// HKEY_CURRENT_USER ("Software\Veltrano\Kalvorine\Game"); names and strings are UTF-8 here
// and go through the wide-character calls, so that a Polish name survives whatever the
// system's code page is.
//
// Every change is made while holding a named mutex that all running copies of the game
// share, so that a check and the write it decides cannot be split by another copy. A change
// of several values first writes all of them, in one registry value, as the unfinished
// change; then each value; then removes the note. The registry writes one value whole or not
// at all, so a copy stopped half-way leaves either nothing or a note from which the next
// look at the store (of any copy) finishes the change, before anything else reads or writes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/PlayerMessage.h"

namespace kalv::registry {

// Carries what Windows said about a failed call, with the key and value it concerned, as a
// message for the player.
class RegistryError : public MessageError {
 public:
  using MessageError::MessageError;
};

// One value as the registry holds it.
struct RegistryValue {
  enum class Type { Missing, Dword, String, Other };
  Type Kind = Type::Missing;
  std::uint32_t Dword = 0;      // Type::Dword
  std::string Text;             // Type::String, UTF-8
  std::uint32_t StoredType = 0;  // the registry type (REG_SZ, REG_BINARY ...) of what is there
  std::size_t Bytes = 0;        // the size of the data as stored
};

// A string larger than this is not read: the game's own values are a few bytes long, and a
// hand-made value of megabytes must not cost the game's memory. As the settings file's limit.
inline constexpr std::size_t MaxStringBytes = 1024 * 1024;

// One value to write: a DWORD or a string.
struct RegistryEntry {
  std::string Key;
  std::string Name;
  std::variant<std::uint32_t, std::string> Value;
};

// "HKEY_CURRENT_USER\" + key, as a player finds it in the registry editor.
std::string FullKeyName(std::string_view key);
// The registry type's name (REG_SZ ...) for messages; a type without a name by its number.
PlayerMessage TypeName(std::uint32_t type);

bool KeyExists(std::string_view key);
// Throws RegistryError when the key is there but cannot be read.
RegistryValue ReadValue(std::string_view key, std::string_view name);

// Creates the key (and its parents) when missing, under the lock.
void CreateKey(std::string_view key);
// Writes the entries, creating their keys, under the lock: all of them or, should the copy
// be stopped, all of them at the next look.
void WriteValues(const std::vector<RegistryEntry>& entries);
// Under the lock, with the store as it is at that moment: decide answers what to write (none
// for nothing). Returns whether something was written.
using Decision = std::function<std::vector<RegistryEntry>()>;
bool WriteValuesDecided(const Decision& decide);
// Finishes a change that a stopped copy left unfinished. Nothing to do is the usual case and
// costs one look at one value.
void FinishInterruptedChange();

// Where the unfinished change is noted: a value beside the game's root key, in its parent,
// so that noting it never creates the root key (a present root key is never filled with the
// defaults). Exposed for tests.
inline constexpr std::string_view JournalKey = "Software\\Veltrano";
inline constexpr std::string_view JournalName = "Kalvorine unfinished change";
// The name of the mutex every copy of the game shares.
inline constexpr std::wstring_view LockName = L"Local\\Veltrano.Kalvorine.Settings";

// Tests stop a copy in the middle of a change: called after each value of a change of
// several values is written, with the count written so far. Null for none.
void SetAfterEachWrite(std::function<void(std::size_t written)> hook);

}  // namespace kalv::registry
