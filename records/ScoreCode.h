#pragma once
// The code text of a record mail: the score message turned into decimal digits by a
// substitution table that only the receiver also holds.

#include <QChar>
#include <QString>
#include <span>

namespace kalv {

// One character of the table. Characters come in four groups; a character of the group
// in use is written with its one-digit short code, any other with its three-digit long
// code, which switches to its group. Every long code and both two-digit codes begin with
// the digit that no short code uses, so the digits split back in exactly one way.
struct ScoreCodeEntry {
  char16_t Character;  // "A" to "Z", "0" to "9"
  int Group;           // 1 to 4
  const char* Long;    // three digits
  char Short;          // one digit
};

std::span<const ScoreCodeEntry> ScoreCodeTable();
inline constexpr const char* BlankCode = "50";
inline constexpr const char* FullStopCode = "55";

// Upper-cases "a" to "z" (whatever the player's locale) and codes the text character by
// character; what the table does not hold (other punctuation, letters beyond "A" to "Z")
// is left out.
QString EncodeScoreText(const QString& text);

}  // namespace kalv
