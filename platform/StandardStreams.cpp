#include "platform/StandardStreams.h"

#include <cstdio>

namespace kalv {

void WriteToStream(StandardStream stream, std::string_view utf8) {
  std::FILE* file = stream == StandardStream::Error ? stderr : stdout;
  std::fwrite(utf8.data(), 1, utf8.size(), file);
  std::fflush(file);
}

}  // namespace kalv
