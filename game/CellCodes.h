#pragma once
// Cell codes: what a cell is and how the player has marked it, in one number.

#include <cstdint>

namespace kalv {

enum CellCodes : std::int32_t {
  CodeFlaggedSafe = 9,
  CodeMine = 10,
  CodeFlaggedMine = 11,
  CodeSpecialMine = 12,
  CodeDoubleFlaggedSafe = 13,
  CodeDoubleFlaggedSpecial = 14,
  CodeDoubleFlaggedMine = 15,
  CodeFlaggedSpecial = 16,
  // Crazy counts above 8: a safe, unmarked cell with count c (9 to 16) holds 8 + c.
  CodeHighCountFirst = 17,
  CodeHighCountLast = 24,
};

}  // namespace kalv
