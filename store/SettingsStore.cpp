#include "store/SettingsStore.h"

#include <array>
#include <limits>
#include <optional>
#include <utility>

#include "platform/SettingsFile.h"
#include "store/DefaultSettings.h"
#include "store/DesktopLanguage.h"
#include "store/Settings.h"

namespace kalv {

namespace {

using Type = DefaultValue::Type;

namespace says = key::messages;

// The table behind a key: "" for the root, "Game" for "Software\Veltrano\Kalvorine\Game"
// (or just "Game").
std::string SectionOf(std::string_view path) {
  if (path == RootKey) return std::string();
  std::string_view section = path;
  if (path.starts_with(RootKey) && path.size() > RootKey.size() && path[RootKey.size()] == '\\') {
    section = path.substr(RootKey.size() + 1);
  }
  if (section.empty() || section.find('\\') != std::string_view::npos) {
    throw StoreError(Message(says::KeyNotKept, {Plain(std::string(path)), Plain(SettingsStore::FilePath())}));
  }
  return std::string(section);
}

// Runs a file operation and hands its failure on as the store's error.
template <typename Operation>
auto OnFile(Operation&& operation) {
  try {
    return std::forward<Operation>(operation)();
  } catch (const SettingsFileError& error) {
    throw StoreError(error.Parts());
  }
}

// The line a player adds to mend a value, e.g. `Waves = 0`.
std::string MendingLine(std::string_view section, std::string_view name, Type kind) {
  for (const DefaultValue& value : Defaults()) {
    if (value.Key == section && value.Name == name) {
      if (value.Kind == Type::String) return std::string(name) + " = \"" + std::string(value.Text) + "\"";
      return std::string(name) + " = " + std::to_string(value.Integer);
    }
  }
  return std::string(name) + (kind == Type::String ? " = \"\"" : " = 0");
}

// "Mode in the section [Game]", "Mode at the top of the file".
PlayerMessage Place(std::string_view section, std::string_view name) {
  if (section.empty()) return Message(says::ValuePlaceTop, {Plain(std::string(name))});
  return Message(says::ValuePlaceIn, {Plain(std::string(name)), Plain(std::string(section))});
}

PlayerMessage Wanted(Type kind) {
  switch (kind) {
    case Type::Boolean:
      return Message(says::WantedBoolean);
    case Type::Integer:
      return Message(says::WantedInteger);
    case Type::String:
      break;
  }
  return Message(says::WantedText);
}

PlayerMessage Found(const SettingsValue& value) {
  switch (value.Kind) {
    case SettingsValue::Type::Integer:
      return Message(says::ValueInteger, {Plain(value.Integer)});
    case SettingsValue::Type::String:
      return Message(says::ValueText, {Plain(value.Text)});
    default:
      return value.What;
  }
}

bool InInt32Range(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// What is wrong with one value and how the player mends it, in one sentence; nothing
// when the value reads as the type wanted. A missing text reads as "".
std::optional<PlayerMessage> ProblemOf(const SettingsValue& value, std::string_view section, std::string_view name,
                                       Type kind) {
  const PlayerMessage where = Place(section, name);
  const PlayerMessage line = Plain("`" + MendingLine(section, name, kind) + "`");
  if (value.Kind == SettingsValue::Type::Missing) {
    if (kind == Type::String) return std::nullopt;
    if (section.empty()) return Message(says::ValueMissingTop, {where, line});
    return Message(says::ValueMissingIn, {where, line, Plain(std::string(section))});
  }
  const PlayerMessage at = Plain(static_cast<long long>(value.Line));
  const bool wantedType = kind == Type::String ? value.Kind == SettingsValue::Type::String
                                               : value.Kind == SettingsValue::Type::Integer;
  if (!wantedType) return Message(says::ValueWrongType, {where, at, Found(value), Wanted(kind), line});
  if (kind != Type::String && !InInt32Range(value.Integer)) {
    return Message(says::ValueOutOfRange, {where, at, Found(value), line});
  }
  return std::nullopt;
}

[[noreturn]] void FailRead(const std::string& file, const PlayerMessage& problem) {
  throw StoreError(Message(says::SettingsUnusable, {Plain(file), problem}));
}

[[noreturn]] void FailNoFile(const std::string& file, std::string_view section, std::string_view name) {
  throw StoreError(Message(says::SettingNoFile, {Place(section, name), Plain(file)}));
}

std::int32_t NumberOf(const SettingsValue& value, const SettingsFile& file, std::string_view section,
                      std::string_view name, Type kind) {
  if (value.Kind == SettingsValue::Type::Missing && !file.Exists()) FailNoFile(file.Path(), section, name);
  if (const auto problem = ProblemOf(value, section, name, kind)) FailRead(file.Path(), *problem);
  return static_cast<std::int32_t>(value.Integer);
}

// The whole default set as a first run writes it.
std::vector<SettingsEntry> FirstRunEntries() {
  std::vector<SettingsEntry> entries;
  entries.reserve(Defaults().size());
  for (const DefaultValue& value : Defaults()) {
    SettingsEntry entry{std::string(value.Key), std::string(value.Name), std::int64_t{value.Integer}};
    if (value.Kind == Type::String) entry.Value = std::string(value.Text);
    // A first run speaks the desktop's language where a shipped file has it.
    if (value.Name == value::Language) entry.Value = std::string(DesktopLanguageFile());
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The file as the game's own reads and writes see it: deleted while the game runs, it reads
// as a first run would find it and is written back whole, as the player was promised that
// deleting it starts again from the defaults. The accessor of SettingsStore stays a plain
// key store, like the registry it stands for.
SettingsFile GameFile() { return SettingsFile(SettingsStore::FilePath(), &FirstRunEntries); }

std::int32_t ReadNumber(const SettingsFile& file, const std::string& section, std::string_view name, Type kind) {
  const SettingsValue value = OnFile([&] { return file.Read(section, name); });
  return NumberOf(value, file, section, name, kind);
}

std::string ReadText(const SettingsFile& file, const std::string& section, std::string_view name) {
  const SettingsValue value = OnFile([&] { return file.Read(section, name); });
  if (const auto problem = ProblemOf(value, section, name, Type::String)) FailRead(file.Path(), *problem);
  return value.Text;
}

SettingsEntry EntryOf(const StoredValue& value) {
  SettingsEntry entry{SectionOf(value.Key), value.Name, std::int64_t{0}};
  if (const auto* integer = std::get_if<std::int32_t>(&value.Value)) entry.Value = std::int64_t{*integer};
  if (const auto* boolean = std::get_if<bool>(&value.Value)) entry.Value = std::int64_t{*boolean ? 1 : 0};
  if (const auto* text = std::get_if<std::string>(&value.Value)) entry.Value = *text;
  return entry;
}

std::vector<SettingsEntry> EntriesOf(const std::vector<StoredValue>& values) {
  std::vector<SettingsEntry> entries;
  entries.reserve(values.size());
  for (const StoredValue& value : values) entries.push_back(EntryOf(value));
  return entries;
}

const std::string& OpenedSection(const std::optional<std::string>& section, std::string_view name) {
  if (!section) {
    throw StoreError(Message(says::NoKeyOpen, {Plain(std::string(name)), Plain(SettingsStore::FilePath())}));
  }
  return *section;
}

}  // namespace

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() = default;

std::string SettingsStore::FilePath() { return SettingsFilePath(); }

bool SettingsStore::OpenKey(std::string_view path, bool canCreate) {
  std::string section = SectionOf(path);
  SettingsFile file(FilePath());
  OpenSection_.reset();
  if (canCreate) {
    OnFile([&] { file.CreateTable(section); });
  } else if (!OnFile([&] { return file.HasTable(section); })) {
    return false;
  }
  OpenSection_ = std::move(section);
  return true;
}

void SettingsStore::CloseKey() { OpenSection_.reset(); }

std::int32_t SettingsStore::ReadInteger(std::string_view name) {
  return ReadNumber(SettingsFile(FilePath()), OpenedSection(OpenSection_, name), name, Type::Integer);
}

bool SettingsStore::ReadBool(std::string_view name) {
  return ReadNumber(SettingsFile(FilePath()), OpenedSection(OpenSection_, name), name, Type::Boolean) != 0;
}

std::string SettingsStore::ReadString(std::string_view name) {
  return ReadText(SettingsFile(FilePath()), OpenedSection(OpenSection_, name), name);
}

void SettingsStore::WriteInteger(std::string_view name, std::int32_t value) {
  const std::string& section = OpenedSection(OpenSection_, name);
  SettingsFile file(FilePath());
  OnFile([&] { file.WriteInteger(section, name, value); });
}

void SettingsStore::WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

void SettingsStore::WriteString(std::string_view name, std::string_view value) {
  const std::string& section = OpenedSection(OpenSection_, name);
  SettingsFile file(FilePath());
  OnFile([&] { file.WriteString(section, name, value); });
}

bool RootExists() {
  SettingsStore store;
  const bool exists = store.OpenKey(RootKey, false);
  store.CloseKey();
  return exists;
}

// The whole default set goes into the file in one replacement: a copy stopped half-way through its
// first run must not leave a root key that exists but lacks values, since a present root
// key is never repaired.
void WriteDefaults() {
  SettingsFile file(SettingsStore::FilePath());
  OnFile([&] { file.Write(FirstRunEntries()); });
}

// A read never creates the file: a file made by a read would hold one empty table, and
// since a present file is never filled with the defaults, the next start would fail.
std::string ReadStoredString(std::string_view key, std::string_view name) {
  return ReadText(GameFile(), SectionOf(key), name);
}

std::int32_t ReadStoredInteger(std::string_view key, std::string_view name) {
  return ReadNumber(GameFile(), SectionOf(key), name, Type::Integer);
}

bool ReadStoredBool(std::string_view key, std::string_view name) {
  return ReadNumber(GameFile(), SectionOf(key), name, Type::Boolean) != 0;
}

}  // namespace kalv

namespace kalv {

void WriteStoredValues(const std::vector<StoredValue>& values) {
  SettingsFile file = GameFile();
  OnFile([&] { file.Write(EntriesOf(values)); });
}

void WriteStoredValuesSoon(const std::vector<StoredValue>& values) {
  SettingsFile file = GameFile();
  OnFile([&] { file.WriteSoon(EntriesOf(values)); });
}

bool WriteStoredValuesIf(std::string_view key, std::string_view name, const std::function<bool(std::int32_t)>& keep,
                         const std::vector<StoredValue>& values) {
  SettingsFile file = GameFile();
  const std::string section = SectionOf(key);
  const std::vector<SettingsEntry> entries = EntriesOf(values);
  return OnFile([&] {
    return file.WriteDecided([&](const SettingsFile::CurrentValue& current) {
      const std::int32_t stored = NumberOf(current(section, name), file, section, name, Type::Integer);
      return keep(stored) ? entries : std::vector<SettingsEntry>();
    });
  });
}

// One look at the file for every value of the default set, so that the player learns of every value to
// mend at once rather than one message per start.
void CheckStoredValues() {
  SettingsFile file = GameFile();
  std::vector<PlayerMessage> problems;
  OnFile([&] {
    const SettingsFile::CurrentValue current = file.Snapshot();
    for (const DefaultValue& value : Defaults()) {
      if (auto problem = ProblemOf(current(value.Key, value.Name), value.Key, value.Name, value.Kind)) {
        problems.push_back(std::move(*problem));
      }
    }
  });
  if (problems.empty()) return;
  const bool one = problems.size() == 1;
  std::vector<PlayerMessage> parts;
  parts.push_back(one ? Message(says::SettingsHoldOneBadValue, {Plain(file.Path())})
                      : Message(says::SettingsHoldBadValues,
                                {Plain(file.Path()), Plain(static_cast<long long>(problems.size()))}));
  for (PlayerMessage& problem : problems) parts.push_back(Message(says::ListItem, {std::move(problem)}));
  parts.push_back(Message(one ? says::MendOne : says::MendMany));
  throw StoreError(std::move(parts));
}

}  // namespace kalv
