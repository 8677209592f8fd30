#pragma once
// UTF-8, the game's own text, to and from the UTF-16 of the Windows wide-character calls,
// which keep every letter whatever the system's code page is. Windows only.

#include <string>
#include <string_view>

namespace kalv {

// Bytes that are not UTF-8 and unpaired surrogates come out as U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace kalv
