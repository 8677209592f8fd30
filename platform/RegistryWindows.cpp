#include "platform/Registry.h"

#include <windows.h>

#include <cstring>
#include <optional>
#include <utility>

#include "platform/MessageKeys.h"
#include "platform/SystemReason.h"
#include "platform/WideText.h"

namespace kalv::registry {

namespace {

namespace says = key::messages;

// The whole game below this key; the unfinished change never writes elsewhere.
constexpr std::string_view GameRoot = "Software\\Veltrano\\Kalvorine";
// A copy holds the lock only while it writes a few values; one that holds it far longer hangs.
constexpr DWORD LockWaitSeconds = 10;

std::function<void(std::size_t)>& AfterEachWrite() {
  static std::function<void(std::size_t)> hook;
  return hook;
}

// The message names the key (and the value) and ends with what Windows said.
[[noreturn]] void Fail(TextKey what, std::vector<PlayerMessage> names, LONG code) {
  names.push_back(SystemReason(static_cast<int>(code)));
  throw RegistryError(Message(what, std::move(names)));
}

PlayerMessage KeyNamed(std::string_view key) { return Plain(FullKeyName(key)); }
PlayerMessage ValueNamed(std::string_view name) { return Plain(std::string(name)); }

class OpenKey {
 public:
  OpenKey() = default;
  ~OpenKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY* Place() { return &key_; }
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// Opens an existing key for reading; false when it is not there.
bool OpenForReading(std::string_view key, OpenKey& open) {
  const LONG result =
      RegOpenKeyExW(HKEY_CURRENT_USER, WideFromUtf8(key).c_str(), 0, KEY_QUERY_VALUE, open.Place());
  if (result == ERROR_FILE_NOT_FOUND || result == ERROR_PATH_NOT_FOUND) return false;
  if (result != ERROR_SUCCESS) Fail(says::RegistryKeyNotRead, {KeyNamed(key)}, result);
  return true;
}

void OpenForWriting(std::string_view key, OpenKey& open) {
  const LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, WideFromUtf8(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, open.Place(), nullptr);
  if (result != ERROR_SUCCESS) Fail(says::RegistryKeyNotWritten, {KeyNamed(key)}, result);
}

// The text of a REG_SZ's bytes: UTF-16 up to the first terminating zero, if any.
std::string TextOf(const std::vector<BYTE>& data) {
  std::wstring_view text(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
  const std::size_t end = text.find(L'\0');
  if (end != std::wstring_view::npos) text = text.substr(0, end);
  return Utf8FromWide(text);
}

// The data of a value, up to limit bytes; nothing when it is missing. Grown and read again
// when another copy made it larger between the two looks.
std::optional<std::pair<DWORD, std::vector<BYTE>>> QueryValue(HKEY key, std::string_view keyName,
                                                              std::string_view name, std::size_t limit,
                                                              std::size_t& bytes) {
  const std::wstring wide = WideFromUtf8(name);
  for (;;) {
    DWORD type = 0;
    DWORD size = 0;
    LONG result = RegQueryValueExW(key, wide.c_str(), nullptr, &type, nullptr, &size);
    if (result == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (result != ERROR_SUCCESS) Fail(says::RegistryValueNotRead, {ValueNamed(name), KeyNamed(keyName)}, result);
    bytes = size;
    if (size > limit) return std::pair<DWORD, std::vector<BYTE>>{type, {}};
    std::vector<BYTE> data(size);
    result = RegQueryValueExW(key, wide.c_str(), nullptr, &type, data.data(), &size);
    if (result == ERROR_MORE_DATA) continue;
    if (result == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (result != ERROR_SUCCESS) Fail(says::RegistryValueNotRead, {ValueNamed(name), KeyNamed(keyName)}, result);
    data.resize(size);
    bytes = size;
    return std::pair<DWORD, std::vector<BYTE>>{type, std::move(data)};
  }
}

void SetValue(const RegistryEntry& entry) {
  OpenKey open;
  OpenForWriting(entry.Key, open);
  const std::wstring name = WideFromUtf8(entry.Name);
  LONG result = ERROR_SUCCESS;
  if (const auto* number = std::get_if<std::uint32_t>(&entry.Value)) {
    const DWORD data = *number;
    result = RegSetValueExW(open.Get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
  } else {
    const std::wstring text = WideFromUtf8(std::get<std::string>(entry.Value));
    result = RegSetValueExW(open.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  if (result != ERROR_SUCCESS) Fail(says::RegistryValueNotWritten, {ValueNamed(entry.Name), KeyNamed(entry.Key)}, result);
}

// The mutex every copy shares, held for the life of this object. A copy that was stopped
// while holding it leaves it abandoned: the next owner gets it all the same, and the note of
// an unfinished change tells what that copy had not done.
class Lock {
 public:
  Lock() {
    mutex_ = CreateMutexW(nullptr, FALSE, std::wstring(LockName).c_str());
    if (mutex_ == nullptr) Fail(says::RegistryLockNotMade, {}, static_cast<LONG>(GetLastError()));
    const DWORD waited = WaitForSingleObject(mutex_, LockWaitSeconds * 1000);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
      CloseHandle(mutex_);
      throw RegistryError(Message(says::RegistryLockTimedOut, {Plain(static_cast<long long>(LockWaitSeconds))}));
    }
  }
  ~Lock() {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  HANDLE mutex_ = nullptr;
};

// The unfinished change: one line per value, "key<TAB>name<TAB>D<TAB>number" or
// "key<TAB>name<TAB>S<TAB>text", in one REG_MULTI_SZ value.
std::wstring JournalText(const std::vector<RegistryEntry>& entries) {
  std::wstring text;
  for (const RegistryEntry& entry : entries) {
    std::string line = entry.Key + '\t' + entry.Name + '\t';
    if (const auto* number = std::get_if<std::uint32_t>(&entry.Value)) {
      line += "D\t" + std::to_string(*number);
    } else {
      line += "S\t" + std::get<std::string>(entry.Value);
    }
    text += WideFromUtf8(line);
    text += L'\0';
  }
  text += L'\0';
  return text;
}

bool IsGameKey(std::string_view key) {
  return key == GameRoot || (key.starts_with(GameRoot) && key.size() > GameRoot.size() && key[GameRoot.size()] == '\\');
}

// The entries of a note, or nothing when it is not one this game wrote: a note made by hand
// is never carried out, least of all one that writes outside the game's key.
std::optional<std::vector<RegistryEntry>> JournalEntries(DWORD type, const std::vector<BYTE>& data) {
  if (type != REG_MULTI_SZ) return std::nullopt;
  std::wstring_view all(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
  std::vector<RegistryEntry> entries;
  while (!all.empty() && all.front() != L'\0') {
    const std::size_t end = all.find(L'\0');
    const std::string line = Utf8FromWide(all.substr(0, end));
    all = end == std::wstring_view::npos ? std::wstring_view() : all.substr(end + 1);
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos || line.size() < second + 3 || line[second + 2] != '\t') return std::nullopt;
    RegistryEntry entry{line.substr(0, first), line.substr(first + 1, second - first - 1), std::uint32_t{0}};
    const char kind = line[second + 1];
    const std::string data = line.substr(second + 3);
    if (!IsGameKey(entry.Key) || entry.Name.empty()) return std::nullopt;
    if (kind == 'S') {
      entry.Value = data;
    } else if (kind == 'D' && !data.empty() && data.size() <= 10 &&
               data.find_first_not_of("0123456789") == std::string::npos && std::stoull(data) <= 0xFFFFFFFFull) {
      entry.Value = static_cast<std::uint32_t>(std::stoull(data));
    } else {
      return std::nullopt;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

void DeleteJournal() {
  OpenKey open;
  const LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, WideFromUtf8(JournalKey).c_str(), 0, KEY_SET_VALUE, open.Place());
  if (opened == ERROR_FILE_NOT_FOUND) return;
  if (opened != ERROR_SUCCESS) Fail(says::RegistryKeyNotWritten, {KeyNamed(JournalKey)}, opened);
  const LONG result = RegDeleteValueW(open.Get(), WideFromUtf8(JournalName).c_str());
  if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) {
    Fail(says::RegistryValueNotRemoved, {ValueNamed(JournalName), KeyNamed(JournalKey)}, result);
  }
}

// The note as it stands: nothing when there is none.
std::optional<std::pair<DWORD, std::vector<BYTE>>> ReadJournal() {
  OpenKey open;
  if (!OpenForReading(JournalKey, open)) return std::nullopt;
  std::size_t bytes = 0;
  // A note holds every value of one change: a reset's eighteen, or a name of up to the limit.
  return QueryValue(open.Get(), JournalKey, JournalName, 2 * MaxStringBytes + 64 * 1024, bytes);
}

// Writes the values one by one, after noting them all when there is more than one. A
// failure on the way ends the change where it stands, with the note gone: the next look
// would only fail again, and every value written so far is whole.
void Apply(const std::vector<RegistryEntry>& entries, bool noted) {
  try {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      SetValue(entries[i]);
      if (noted && AfterEachWrite()) AfterEachWrite()(i + 1);
    }
  } catch (const RegistryError&) {
    if (noted) {
      try {
        DeleteJournal();
      } catch (const RegistryError&) {
        // The failure of the change itself is the one to tell.
      }
    }
    throw;
  }
  if (!noted) return;
  DeleteJournal();
  // A change of several values is a record, the reset, the settings or the defaults: rare,
  // and what the player would miss most. The registry keeps changes in memory for a few
  // seconds before it writes them to disk; this makes it write them now.
  RegFlushKey(HKEY_CURRENT_USER);
}

void Change(const std::vector<RegistryEntry>& entries) {
  if (entries.empty()) return;
  const bool noted = entries.size() > 1;
  if (noted) {
    OpenKey open;
    OpenForWriting(JournalKey, open);
    const std::wstring text = JournalText(entries);
    const LONG result = RegSetValueExW(open.Get(), WideFromUtf8(JournalName).c_str(), 0, REG_MULTI_SZ,
                                       reinterpret_cast<const BYTE*>(text.data()),
                                       static_cast<DWORD>(text.size() * sizeof(wchar_t)));
    if (result != ERROR_SUCCESS) {
      Fail(says::RegistryValueNotWritten, {ValueNamed(JournalName), KeyNamed(JournalKey)}, result);
    }
  }
  Apply(entries, noted);
}

// With the lock held.
void FinishNotedChange() {
  const auto journal = ReadJournal();
  if (!journal) return;
  const auto entries = JournalEntries(journal->first, journal->second);
  if (!entries || entries->empty()) {
    DeleteJournal();
    return;
  }
  Apply(*entries, true);
}

}  // namespace

std::string FullKeyName(std::string_view key) { return "HKEY_CURRENT_USER\\" + std::string(key); }

PlayerMessage TypeName(std::uint32_t type) {
  const auto named = [type]() -> std::string_view {
    switch (type) {
      case REG_SZ:
        return "REG_SZ";
      case REG_EXPAND_SZ:
        return "REG_EXPAND_SZ";
      case REG_MULTI_SZ:
        return "REG_MULTI_SZ";
      case REG_DWORD:
        return "REG_DWORD";
      case REG_DWORD_BIG_ENDIAN:
        return "REG_DWORD_BIG_ENDIAN";
      case REG_QWORD:
        return "REG_QWORD";
      case REG_BINARY:
        return "REG_BINARY";
      case REG_NONE:
        return "REG_NONE";
      default:
        return {};
    }
  }();
  if (named.empty()) return Message(says::RegistryTypeNumber, {Plain(static_cast<long long>(type))});
  return Plain(std::string(named));
}

bool KeyExists(std::string_view key) {
  OpenKey open;
  return OpenForReading(key, open);
}

RegistryValue ReadValue(std::string_view key, std::string_view name) {
  RegistryValue value;
  OpenKey open;
  if (!OpenForReading(key, open)) return value;
  const auto data = QueryValue(open.Get(), key, name, MaxStringBytes, value.Bytes);
  if (!data) return value;
  value.StoredType = data->first;
  value.Kind = RegistryValue::Type::Other;
  if (value.Bytes > MaxStringBytes) return value;
  if (data->first == REG_DWORD && data->second.size() == sizeof(DWORD)) {
    value.Kind = RegistryValue::Type::Dword;
    DWORD number = 0;
    std::memcpy(&number, data->second.data(), sizeof number);
    value.Dword = number;
  } else if (data->first == REG_SZ) {
    value.Kind = RegistryValue::Type::String;
    value.Text = TextOf(data->second);
  }
  return value;
}

void CreateKey(std::string_view key) {
  Lock lock;
  FinishNotedChange();
  OpenKey open;
  OpenForWriting(key, open);
}

void WriteValues(const std::vector<RegistryEntry>& entries) {
  Lock lock;
  FinishNotedChange();
  Change(entries);
}

bool WriteValuesDecided(const Decision& decide) {
  Lock lock;
  FinishNotedChange();
  const std::vector<RegistryEntry> entries = decide();
  Change(entries);
  return !entries.empty();
}

void FinishInterruptedChange() {
  if (!ReadJournal()) return;
  Lock lock;
  FinishNotedChange();
}

void SetAfterEachWrite(std::function<void(std::size_t written)> hook) { AfterEachWrite() = std::move(hook); }

}  // namespace kalv::registry
