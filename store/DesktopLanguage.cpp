#include "store/DesktopLanguage.h"

#include <cstdlib>

#include "platform/UiLanguages.h"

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

// The first entry of a colon-separated list with a shipped file; empty when none has one.
std::string_view FirstShipped(std::string_view list) {
  while (true) {
    const std::size_t colon = list.find(':');
    const std::string_view file = ShippedLanguageFile(list.substr(0, colon));
    if (!file.empty() || colon == std::string_view::npos) return file;
    list.remove_prefix(colon + 1);
  }
}

}  // namespace

std::string_view ShippedLanguageFile(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
  if (IsLanguage(code, "de")) return "deutsch.lng";
  if (IsLanguage(code, "pl")) return "polski.lng";
  if (IsLanguage(code, "en") || IsLanguage(code, "c") || IsLanguage(code, "posix")) return "english.lng";
  return {};
}

std::string_view DesktopLanguageFile() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr) continue;
    const std::string_view file = FirstShipped(value);
    if (!file.empty()) return file;
  }
  // Windows keeps the display languages in the user's settings, not in the environment.
  for (const std::string& language : DesktopUiLanguages()) {
    const std::string_view file = ShippedLanguageFile(language);
    if (!file.empty()) return file;
  }
  return "english.lng";
}

}  // namespace kalv
