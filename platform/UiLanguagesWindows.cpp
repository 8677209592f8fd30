#include "platform/UiLanguages.h"

#include <windows.h>

#include "platform/WideText.h"

namespace kalv {

std::vector<std::string> DesktopUiLanguages() {
  ULONG count = 0;
  ULONG size = 0;
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) return {};
  std::wstring names(size, L'\0');
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) return {};
  // "pl-PL\0en-US\0\0"
  std::vector<std::string> languages;
  for (std::size_t at = 0; at < names.size() && names[at] != L'\0';) {
    const std::size_t end = names.find(L'\0', at);
    std::string name = Utf8FromWide(std::wstring_view(names).substr(at, end - at));
    for (char& c : name) {
      if (c == '-') c = '_';
    }
    languages.push_back(std::move(name));
    if (end == std::wstring::npos) break;
    at = end + 1;
  }
  return languages;
}

}  // namespace kalv
