#pragma once
// The language a first run starts in: the desktop's, where a shipped language file has it.

#include <string_view>

namespace kalv {

// The shipped language file for one locale name ("de_DE.UTF-8", "pl", "en_GB"): "deutsch.lng"
// for German, "polski.lng" for Polish, "english.lng" for English and for "C" and "POSIX",
// the untranslated texts; empty for every other language and for an empty name.
std::string_view ShippedLanguageFile(std::string_view locale);

// The file for the desktop's language: the entries of LANGUAGE in order, then LC_ALL,
// LC_MESSAGES and LANG, then (on Windows) the user's display languages, the first one with a
// shipped file; "english.lng" when none has one.
std::string_view DesktopLanguageFile();

}  // namespace kalv
