#include "platform/StandardStreams.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/WideText.h"

namespace kalv {

namespace {

// The console behind the C library's stream, or null when the stream goes elsewhere (a
// file, a pipe, or nowhere: a program started from the desktop has no standard streams).
HANDLE ConsoleOf(std::FILE* file) {
  // A stream with no file behind it has a negative number, which _get_osfhandle must not see:
  // it would stop the program as a misuse.
  const int number = _fileno(file);
  if (number < 0) return nullptr;
  const intptr_t handle = _get_osfhandle(number);
  if (handle == -1 || handle == -2) return nullptr;
  DWORD mode = 0;
  return GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) ? reinterpret_cast<HANDLE>(handle) : nullptr;
}

}  // namespace

void WriteToStream(StandardStream stream, std::string_view utf8) {
  std::FILE* file = stream == StandardStream::Error ? stderr : stdout;
  std::fflush(file);
  if (HANDLE console = ConsoleOf(file)) {
    const std::wstring wide = WideFromUtf8(utf8);
    std::size_t done = 0;
    while (done < wide.size()) {
      // A console takes a long text in parts.
      const DWORD part = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
      DWORD written = 0;
      if (!WriteConsoleW(console, wide.data() + done, part, &written, nullptr) || written == 0) return;
      done += written;
    }
    return;
  }
  std::fwrite(utf8.data(), 1, utf8.size(), file);
  std::fflush(file);
}

}  // namespace kalv
