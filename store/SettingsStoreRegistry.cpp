// The store on Windows: the current user's registry itself, the key
// HKEY_CURRENT_USER\Software\Veltrano\Kalvorine with its keys Interface, Game and Score.
// Integers and booleans are REG_DWORD values, strings REG_SZ values in UTF-16. The types are
// kept as strictly as in the settings file: an integer read finds a REG_DWORD or fails with
// the read error; a string read of a missing value gives "", of anything but a REG_SZ fails.
#include <optional>
#include <utility>

#include "platform/Registry.h"
#include "store/DefaultSettings.h"
#include "store/DesktopLanguage.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"

namespace kalv {

namespace {

using Type = DefaultValue::Type;
using registry::RegistryValue;
namespace says = key::messages;

std::string RootName() { return registry::FullKeyName(RootKey); }

// The key below the root: "" for the root, "Game" for "Software\Veltrano\Kalvorine\Game"
// (or just "Game").
std::string SectionOf(std::string_view path) {
  if (path == RootKey) return std::string();
  std::string_view section = path;
  if (path.starts_with(RootKey) && path.size() > RootKey.size() && path[RootKey.size()] == '\\') {
    section = path.substr(RootKey.size() + 1);
  }
  if (section.empty() || section.find('\\') != std::string_view::npos) {
    throw StoreError(Message(says::RegistryKeyNotKept, {Plain(std::string(path)), Plain(RootName())}));
  }
  return std::string(section);
}

std::string KeyOf(std::string_view section) {
  return section.empty() ? std::string(RootKey) : std::string(RootKey) + "\\" + std::string(section);
}

// Runs a registry operation and hands its failure on as the store's error.
template <typename Operation>
auto OnRegistry(Operation&& operation) {
  try {
    return std::forward<Operation>(operation)();
  } catch (const registry::RegistryError& error) {
    throw StoreError(error.Parts());
  }
}

// What a player enters in the registry editor to mend a value: its type and data.
PlayerMessage Mending(std::string_view section, std::string_view name, Type kind) {
  for (const DefaultValue& value : Defaults()) {
    if (value.Key == section && value.Name == name) {
      if (value.Kind == Type::String) {
        return Message(says::RegistryString, {Plain(std::string(name)), Plain(std::string(value.Text))});
      }
      return Message(says::RegistryDword, {Plain(std::string(name)), Plain(static_cast<long long>(value.Integer))});
    }
  }
  return kind == Type::String ? Message(says::RegistryString, {Plain(std::string(name)), Plain(std::string())})
                              : Message(says::RegistryDword, {Plain(std::string(name)), Plain(0)});
}

PlayerMessage Wanted(Type kind) {
  switch (kind) {
    case Type::Boolean:
      return Message(says::RegistryWantedBoolean);
    case Type::Integer:
      return Message(says::RegistryWantedInteger);
    case Type::String:
      break;
  }
  return Message(says::RegistryWantedString);
}

PlayerMessage Found(const RegistryValue& value) {
  switch (value.Kind) {
    case RegistryValue::Type::Dword:
      return Message(says::RegistryFoundDword, {Plain(static_cast<long long>(static_cast<std::int32_t>(value.Dword)))});
    case RegistryValue::Type::String:
      return Message(says::RegistryFoundString, {Plain(value.Text)});
    default:
      break;
  }
  const PlayerMessage type = registry::TypeName(value.StoredType);
  const PlayerMessage bytes = Plain(static_cast<long long>(value.Bytes));
  if (value.Bytes > registry::MaxStringBytes) return Message(says::RegistryFoundTooLarge, {type, bytes});
  return Message(says::RegistryFoundData, {type, bytes});
}

PlayerMessage Place(std::string_view section, std::string_view name) {
  return Message(says::RegistryPlace, {Plain(std::string(name)), Plain(registry::FullKeyName(KeyOf(section)))});
}

// What is wrong with one value and how the player mends it, in one sentence; nothing when
// the value reads as the type wanted. A missing string reads as "".
std::optional<PlayerMessage> ProblemOf(const RegistryValue& value, std::string_view section, std::string_view name,
                                       Type kind) {
  const PlayerMessage where = Place(section, name);
  const PlayerMessage mend = Mending(section, name, kind);
  if (value.Kind == RegistryValue::Type::Missing) {
    if (kind == Type::String) return std::nullopt;
    return Message(says::RegistryMissing, {where, mend});
  }
  const bool wantedType =
      kind == Type::String ? value.Kind == RegistryValue::Type::String : value.Kind == RegistryValue::Type::Dword;
  if (wantedType) return std::nullopt;
  return Message(says::RegistryWrongType, {where, Found(value), Wanted(kind), mend});
}

[[noreturn]] void FailRead(const PlayerMessage& problem) {
  throw StoreError(Message(says::RegistryUnusable, {Plain(RootName()), problem}));
}

[[noreturn]] void FailNoRoot(std::string_view section, std::string_view name) {
  throw StoreError(Message(says::RegistryNoRoot, {Place(section, name), Plain(RootName())}));
}

RegistryValue ReadRaw(std::string_view section, std::string_view name) {
  return OnRegistry([&] { return registry::ReadValue(KeyOf(section), name); });
}

// The whole default set as a first run writes it.
std::vector<StoredValue> FirstRunValues() {
  std::vector<StoredValue> values;
  values.reserve(Defaults().size());
  for (const DefaultValue& value : Defaults()) {
    StoredValue stored{value.Key, value.Name, value.Integer};
    if (value.Kind == Type::String) stored.Value = std::string(value.Text);
    // A first run speaks the desktop's language where a shipped file has it.
    if (value.Name == value::Language) stored.Value = std::string(DesktopLanguageFile());
    values.push_back(std::move(stored));
  }
  return values;
}

bool RootIsThere() {
  return OnRegistry([] { return registry::KeyExists(RootKey); });
}

// The store as the game's own reads and writes see it: the root key deleted while the game
// runs reads as a first run would find it, and is written back whole with the change over
// it, as the player was promised that deleting it starts again from the defaults. The
// accessor of SettingsStore stays a plain key store.
RegistryValue ReadAsTheGame(std::string_view section, std::string_view name) {
  RegistryValue value = ReadRaw(section, name);
  if (value.Kind != RegistryValue::Type::Missing || RootIsThere()) return value;
  for (const StoredValue& stored : FirstRunValues()) {
    if (stored.Key != section || stored.Name != name) continue;
    if (const auto* text = std::get_if<std::string>(&stored.Value)) {
      value.Kind = RegistryValue::Type::String;
      value.Text = *text;
    } else {
      value.Kind = RegistryValue::Type::Dword;
      value.Dword = static_cast<std::uint32_t>(std::get<std::int32_t>(stored.Value));
    }
  }
  return value;
}

std::int32_t NumberOf(const RegistryValue& value, std::string_view section, std::string_view name, Type kind) {
  if (value.Kind == RegistryValue::Type::Missing && !OnRegistry([] { return registry::KeyExists(RootKey); })) {
    FailNoRoot(section, name);
  }
  if (const auto problem = ProblemOf(value, section, name, kind)) FailRead(*problem);
  // A REG_DWORD holds the signed number's 32 bits: 0xFFFFFFFF is -1.
  return static_cast<std::int32_t>(value.Dword);
}

using Reader = RegistryValue (*)(std::string_view section, std::string_view name);

std::int32_t ReadNumber(std::string_view section, std::string_view name, Type kind, Reader read = ReadRaw) {
  return NumberOf(read(section, name), section, name, kind);
}

std::string ReadText(std::string_view section, std::string_view name, Reader read = ReadRaw) {
  const RegistryValue value = read(section, name);
  if (const auto problem = ProblemOf(value, section, name, Type::String)) FailRead(*problem);
  return value.Text;
}

registry::RegistryEntry EntryOf(const StoredValue& value) {
  registry::RegistryEntry entry{KeyOf(SectionOf(value.Key)), value.Name, std::uint32_t{0}};
  if (const auto* integer = std::get_if<std::int32_t>(&value.Value)) entry.Value = static_cast<std::uint32_t>(*integer);
  if (const auto* boolean = std::get_if<bool>(&value.Value)) entry.Value = std::uint32_t{*boolean ? 1u : 0u};
  if (const auto* text = std::get_if<std::string>(&value.Value)) entry.Value = *text;
  return entry;
}

std::vector<registry::RegistryEntry> EntriesOf(const std::vector<StoredValue>& values) {
  std::vector<registry::RegistryEntry> entries;
  entries.reserve(values.size());
  for (const StoredValue& value : values) entries.push_back(EntryOf(value));
  return entries;
}

std::vector<registry::RegistryEntry> WithFirstRunIfGone(const std::vector<registry::RegistryEntry>& entries) {
  if (RootIsThere()) return entries;
  std::vector<registry::RegistryEntry> all = EntriesOf(FirstRunValues());
  all.insert(all.end(), entries.begin(), entries.end());
  return all;
}

const std::string& OpenedSection(const std::optional<std::string>& section, std::string_view name) {
  if (!section) {
    throw StoreError(Message(says::RegistryNoKeyOpen, {Plain(std::string(name)), Plain(RootName())}));
  }
  return *section;
}

void WriteOne(const std::string& section, std::string_view name, std::variant<std::int32_t, bool, std::string> value) {
  const std::vector<StoredValue> values{{section, std::string(name), std::move(value)}};
  OnRegistry([&] { registry::WriteValues(EntriesOf(values)); });
}

}  // namespace

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() = default;

std::string SettingsStore::FilePath() { return RootName(); }

bool SettingsStore::OpenKey(std::string_view path, bool canCreate) {
  std::string section = SectionOf(path);
  OpenSection_.reset();
  if (canCreate) {
    OnRegistry([&] { registry::CreateKey(KeyOf(section)); });
  } else if (!OnRegistry([&] { return registry::KeyExists(KeyOf(section)); })) {
    return false;
  }
  OpenSection_ = std::move(section);
  return true;
}

void SettingsStore::CloseKey() { OpenSection_.reset(); }

std::int32_t SettingsStore::ReadInteger(std::string_view name) {
  return ReadNumber(OpenedSection(OpenSection_, name), name, Type::Integer);
}

bool SettingsStore::ReadBool(std::string_view name) {
  return ReadNumber(OpenedSection(OpenSection_, name), name, Type::Boolean) != 0;
}

std::string SettingsStore::ReadString(std::string_view name) {
  return ReadText(OpenedSection(OpenSection_, name), name);
}

void SettingsStore::WriteInteger(std::string_view name, std::int32_t value) {
  WriteOne(OpenedSection(OpenSection_, name), name, value);
}

void SettingsStore::WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

void SettingsStore::WriteString(std::string_view name, std::string_view value) {
  WriteOne(OpenedSection(OpenSection_, name), name, std::string(value));
}

// A change that a copy stopped half-way left is finished first, so that a first run cut
// short never leaves a root key without its values.
bool RootExists() {
  OnRegistry([] { registry::FinishInterruptedChange(); });
  return OnRegistry([] { return registry::KeyExists(RootKey); });
}

void WriteDefaults() {
  const std::vector<registry::RegistryEntry> entries = EntriesOf(FirstRunValues());
  OnRegistry([&] { registry::WriteValues(entries); });
}

std::string ReadStoredString(std::string_view key, std::string_view name) {
  return ReadText(SectionOf(key), name, ReadAsTheGame);
}

std::int32_t ReadStoredInteger(std::string_view key, std::string_view name) {
  return ReadNumber(SectionOf(key), name, Type::Integer, ReadAsTheGame);
}

bool ReadStoredBool(std::string_view key, std::string_view name) {
  return ReadNumber(SectionOf(key), name, Type::Boolean, ReadAsTheGame) != 0;
}

// Decided under the lock: with the root key gone, the first run's values come first.
void WriteStoredValues(const std::vector<StoredValue>& values) {
  const std::vector<registry::RegistryEntry> entries = EntriesOf(values);
  OnRegistry([&] { registry::WriteValuesDecided([&] { return WithFirstRunIfGone(entries); }); });
}

// A registry write does not wait on the disk: it is made at once.
void WriteStoredValuesSoon(const std::vector<StoredValue>& values) { WriteStoredValues(values); }

bool WriteStoredValuesIf(std::string_view key, std::string_view name, const std::function<bool(std::int32_t)>& keep,
                         const std::vector<StoredValue>& values) {
  const std::string section = SectionOf(key);
  const std::vector<registry::RegistryEntry> entries = EntriesOf(values);
  return OnRegistry([&] {
    return registry::WriteValuesDecided([&] {
      const std::int32_t stored = ReadNumber(section, name, Type::Integer, ReadAsTheGame);
      return keep(stored) ? WithFirstRunIfGone(entries) : std::vector<registry::RegistryEntry>();
    });
  });
}

// One look at all 23 values, so that the player learns of every value to mend at once.
void CheckStoredValues() {
  OnRegistry([] { registry::FinishInterruptedChange(); });
  std::vector<PlayerMessage> problems;
  for (const DefaultValue& value : Defaults()) {
    if (auto problem = ProblemOf(ReadRaw(value.Key, value.Name), value.Key, value.Name, value.Kind)) {
      problems.push_back(std::move(*problem));
    }
  }
  if (problems.empty()) return;
  const bool one = problems.size() == 1;
  std::vector<PlayerMessage> parts;
  parts.push_back(one ? Message(says::RegistryBadValue, {Plain(RootName())})
                      : Message(says::RegistryBadValues,
                                {Plain(RootName()), Plain(static_cast<long long>(problems.size()))}));
  for (PlayerMessage& problem : problems) parts.push_back(Message(says::ListItem, {std::move(problem)}));
  parts.push_back(Message(one ? says::RegistryMendOne : says::RegistryMendMany, {Plain(RootName())}));
  throw StoreError(std::move(parts));
}

}  // namespace kalv
