#pragma once
// Lines for standard output and standard error. The game's texts are UTF-8; each stream gets
// them in the form that reads right where it goes. On Linux that is UTF-8 itself. On Windows
// a console shows the letters through the wide-character call, whatever its code page; a
// file or a pipe gets UTF-8, which keeps every letter (the ANSI code page of a German
// system has no ł, that of a Polish one no ß).

#include <string_view>

namespace kalv {

enum class StandardStream { Output, Error };

// Writes the text as it is, with no line break added, and flushes the stream, so that what
// the C library wrote to it before stays before.
void WriteToStream(StandardStream stream, std::string_view utf8);

}  // namespace kalv
