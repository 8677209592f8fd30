#pragma once
// The language a first run starts in: the desktop's, where a shipped language file has it.

#include <string_view>

namespace kalv {

// The language file for one locale setting ("de_DE.UTF-8", "pl", a LANGUAGE list "de:en",
// whose first entry counts): "deutsch.lng" for German, "polski.lng" for Polish,
// "english.lng" for every other language, "C" and an empty value.
std::string_view LanguageFileForLocale(std::string_view locale);

// The file for the desktop's language: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// that is set and not empty decides, the order in which the C library looks for messages.
std::string_view DesktopLanguageFile();

}  // namespace kalv
