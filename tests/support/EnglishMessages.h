#pragma once
// The player's messages worded by the English file we ship, so that a test reads what an
// English-speaking player reads. Needs the language library and KALV_SHIPPED_LANGUAGES.

#include <string>

#include "language/LanguageFile.h"
#include "language/Messages.h"

namespace kalv::test {

inline const LanguageFile& ShippedEnglish() {
  static const LanguageFile file = LanguageFile::OpenPath(QStringLiteral(KALV_SHIPPED_LANGUAGES "/english.lng"));
  return file;
}

inline std::string InEnglish(const PlayerMessage& message) {
  return texts::Say(ShippedEnglish(), message).toStdString();
}

inline std::string InEnglish(const MessageError& error) {
  std::string text;
  for (const PlayerMessage& part : error.Parts()) {
    if (!text.empty()) text += '\n';
    text += InEnglish(part);
  }
  return text;
}

}  // namespace kalv::test
