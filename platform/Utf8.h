#pragma once
// Well-formed UTF-8, by one rule for every text the game reads or writes: the settings
// file, the values written to it and the language files.

#include <cstddef>
#include <string_view>

namespace kalv {

struct Utf8Character {
  char32_t Point = 0;
  std::size_t Length = 0;  // 0: no well-formed character starts here
};

// The character that starts at text[at]. None (Length 0) at the end, at a stray
// continuation byte, an overlong form, a surrogate, a point beyond U+10FFFF, or a
// character cut short.
Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at);

bool IsUtf8(std::string_view text);

}  // namespace kalv
