#include "platform/RegularFile.h"

#include <sys/stat.h>
#include <windows.h>

#include <array>
#include <cwctype>
#include <filesystem>
#include <string_view>

#include "platform/MessageKeys.h"
#include "platform/WideText.h"

namespace kalv {

namespace {

RegularFileText Failed(RegularFileText::Status status, int error = 0) {
  RegularFileText result;
  result.Result = status;
  result.Error = error;
  return result;
}

// CON, NUL, COM1 ... name a device in every folder, whatever follows the dot; opening one
// may already do something, so such a name is never opened.
bool NamesADevice(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  std::wstring name = path.substr(slash == std::wstring::npos ? 0 : slash + 1);
  name = name.substr(0, name.find(L'.'));
  while (!name.empty() && (name.back() == L' ')) name.pop_back();
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
  static constexpr std::array<std::wstring_view, 6> Plain{L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
  for (std::wstring_view device : Plain) {
    if (name == device) return true;
  }
  return name.size() == 4 && (name.starts_with(L"COM") || name.starts_with(L"LPT")) && name[3] >= L'0' &&
         name[3] <= L'9';
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

mode_t ModeOfType(DWORD type) {
  switch (type) {
    case FILE_TYPE_DISK:
      return S_IFREG;
    case FILE_TYPE_PIPE:
      return _S_IFIFO;
    default:
      return S_IFCHR;
  }
}

}  // namespace

RegularFileText ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  using Status = RegularFileText::Status;
  const std::wstring wide = WideFromUtf8(path);
  WIN32_FILE_ATTRIBUTE_DATA seen{};
  if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &seen)) {
    const DWORD error = GetLastError();
    return Failed(IsMissing(error) ? Status::Missing : Status::Unreadable, static_cast<int>(error));
  }
  RegularFileText result;
  result.Link = (seen.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (NamesADevice(wide)) {
    result.Result = Status::NotRegular;
    result.Mode = S_IFCHR;
    return result;
  }
  if ((seen.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !result.Link) {
    result.Result = Status::NotRegular;
    result.Mode = S_IFDIR;
    return result;
  }
  // Others may go on writing or deleting the file; it is read as it is at this moment.
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A link to a folder cannot be opened as a file; a link to nothing counts as missing.
    if (result.Link && IsMissing(error)) {
      result.Result = Status::Missing;
      result.DanglingLink = true;
    } else if (result.Link && error == ERROR_ACCESS_DENIED &&
               (GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      result.Result = Status::NotRegular;
      result.Mode = S_IFDIR;
    } else {
      result.Result = IsMissing(error) ? Status::Missing : Status::Unreadable;
      result.Error = static_cast<int>(error);
    }
    return result;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const DWORD type = GetFileType(file);
  if (type != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(file);
    result.Result = Status::NotRegular;
    result.Mode = type == FILE_TYPE_DISK ? S_IFDIR : ModeOfType(type);
    return result;
  }
  result.Mode = S_IFREG;
  result.Size = (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  result.Result = Status::TooLarge;
  if (result.Size <= maxBytes) {
    result.Result = Status::Read;
    char buffer[16384];
    for (;;) {
      DWORD got = 0;
      if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
        result.Result = Status::Unreadable;
        result.Error = static_cast<int>(GetLastError());
        break;
      }
      if (got == 0) break;
      result.Text.append(buffer, got);
      if (result.Text.size() > maxBytes) {  // it grew while being read
        result.Result = Status::TooLarge;
        result.Size = result.Text.size();
        break;
      }
    }
  }
  CloseHandle(file);
  if (result.Result != Status::Read) result.Text.clear();
  return result;
}

PlayerMessage FileKindWords(mode_t mode) {
  if (S_ISDIR(mode)) return Message(key::messages::FileKindFolder);
  if (S_ISFIFO(mode)) return Message(key::messages::FileKindPipe);
  if (S_ISCHR(mode)) return Message(key::messages::FileKindDevice);
  return Message(key::messages::FileKindOther);
}

std::string LinkTargetText(const std::string& path) {
  std::error_code error;
  const auto target = std::filesystem::read_symlink(std::filesystem::path(WideFromUtf8(path)), error);
  if (error) return "?";
  return Utf8FromWide(target.wstring());
}

}  // namespace kalv
