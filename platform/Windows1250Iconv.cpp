#include "platform/Windows1250.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace kalv {

QString FromWindows1250(const QByteArray& bytes) {
  iconv_t converter = iconv_open("UTF-8", "WINDOWS-1250");
  if (converter == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(bytes);
  // Every byte becomes at most three UTF-8 bytes.
  std::vector<char> out(static_cast<std::size_t>(bytes.size()) * 3 + 4);
  QByteArray in = bytes;
  char* inPtr = in.data();
  std::size_t inLeft = static_cast<std::size_t>(in.size());
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) break;
    if (errno != EILSEQ && errno != EINVAL) break;
    static constexpr char Replacement[] = "\xEF\xBF\xBD";
    if (outLeft < 3) break;
    for (int k = 0; k < 3; ++k) *outPtr++ = Replacement[k];
    outLeft -= 3;
    ++inPtr;
    --inLeft;
  }
  iconv_close(converter);
  return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size() - outLeft));
}

}  // namespace kalv
