#include "platform/SystemReason.h"

#include <windows.h>

#include <string>

#include "platform/MessageKeys.h"
#include "platform/WideText.h"

namespace kalv {

namespace {

// Windows' own words, in the language of the desktop; empty when it has none.
std::string SystemWords(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string words = length > 0 ? Utf8FromWide(std::wstring_view(text, length)) : std::string();
  if (text != nullptr) LocalFree(text);
  while (!words.empty() &&
         (words.back() == '\n' || words.back() == '\r' || words.back() == ' ' || words.back() == '.')) {
    words.pop_back();
  }
  return words;
}

}  // namespace

PlayerMessage SystemReason(int code) {
  namespace says = key::messages;
  switch (static_cast<DWORD>(code)) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return Message(says::SystemNoPermission);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return Message(says::SystemMissing);
    case ERROR_DIRECTORY:
      return Message(says::SystemFolderExpected);
    case ERROR_FILENAME_EXCED_RANGE:
      return Message(says::SystemNameTooLong);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return Message(says::SystemNoSpace);
    case ERROR_WRITE_PROTECT:
      return Message(says::SystemReadOnly);
    case ERROR_TOO_MANY_OPEN_FILES:
      return Message(says::SystemTooManyFiles);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return Message(says::SystemNoMemory);
    case ERROR_KEY_DELETED:
      return Message(says::SystemKeyDeleted);
    default:
      break;
  }
  std::string words = SystemWords(static_cast<DWORD>(code));
  if (words.empty()) return Message(says::SystemErrorCode, {Plain(static_cast<long long>(code))});
  return Plain(std::move(words));
}

}  // namespace kalv
