// What a cell code says about the cell, in one place, so that no rule reads a stored
// count of 9 or more as a mark or a mine.
#include "game/Rules.h"

namespace kalv {

namespace {
constexpr std::int32_t LargestPlainCount = 8;
}

bool IsMineCode(std::int32_t code) {
  return code == CodeMine || code == CodeFlaggedMine || code == CodeDoubleFlaggedMine;
}

bool IsSpecialMineCode(std::int32_t code) {
  return code == CodeSpecialMine || code == CodeDoubleFlaggedSpecial || code == CodeFlaggedSpecial;
}

bool IsMarkedCode(std::int32_t code, std::int32_t mode) {
  if (code == CodeFlaggedSafe || code == CodeFlaggedMine) return true;
  if (mode != ModeCrazy) return false;
  return code >= CodeDoubleFlaggedSafe && code <= CodeFlaggedSpecial;
}

bool IsSafeUnmarkedCode(std::int32_t code) {
  return (code >= 0 && code <= LargestPlainCount) ||
         (code >= CodeHighCountFirst && code <= CodeHighCountLast);
}

std::int32_t SafeCount(std::int32_t code) {
  if (code >= 0 && code <= LargestPlainCount) return code;
  if (code >= CodeHighCountFirst && code <= CodeHighCountLast) return code - LargestPlainCount;
  return -1;
}

std::int32_t CodeForCount(std::int32_t count) {
  // Counts of 9 to 16 only happen around special mines; 9 to 16 are taken by marks and mines.
  return count <= LargestPlainCount ? count : count + LargestPlainCount;
}

}  // namespace kalv
