#include "store/DesktopLanguage.h"

#include <cstdlib>

namespace kalv {

namespace {

bool IsLanguage(std::string_view code, std::string_view wanted) {
  if (code.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i] >= 'A' && code[i] <= 'Z' ? static_cast<char>(code[i] - 'A' + 'a') : code[i];
    if (c != wanted[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view LanguageFileForLocale(std::string_view locale) {
  locale = locale.substr(0, locale.find(':'));
  // language[_territory][.codeset][@modifier]
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
  if (IsLanguage(code, "de")) return "deutsch.lng";
  if (IsLanguage(code, "pl")) return "polski.lng";
  return "english.lng";
}

std::string_view DesktopLanguageFile() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return LanguageFileForLocale(value);
  }
  return LanguageFileForLocale("");
}

}  // namespace kalv
