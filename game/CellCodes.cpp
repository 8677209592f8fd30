// What a cell code says about the cell, in one place, so that no rule reads a stored
// count of 9 or more as a mark or a mine.
#include <array>
#include <cstddef>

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

namespace {

// A mark is what a step that takes from the mine counter leaves on the cell. The sets are
// worked out once from the mark steps, since the flood asks for every cell it reaches.
constexpr std::size_t CodeLimit = CodeHighCountLast + 1;
using CodeSet = std::array<bool, CodeLimit>;

constexpr CodeSet MarksOf(const ModeVariant& mode) {
  CodeSet marks{};
  for (const MarkStep& step : mode.MarkSteps) {
    if (step.MinesLeftChange < 0 && step.After >= 0) marks[static_cast<std::size_t>(step.After)] = true;
  }
  return marks;
}

constexpr std::array<CodeSet, ModeCount> MarkedCodes = [] {
  std::array<CodeSet, ModeCount> sets{};
  for (std::int32_t mode = 0; mode < ModeCount; ++mode) sets[static_cast<std::size_t>(mode)] = MarksOf(Modes[mode]);
  return sets;
}();

constexpr CodeSet MarkedInSomeMode = [] {
  CodeSet any{};
  for (const CodeSet& marks : MarkedCodes) {
    for (std::size_t code = 0; code < CodeLimit; ++code) any[code] = any[code] || marks[code];
  }
  return any;
}();

bool InSet(const CodeSet& set, std::int32_t code) {
  return code >= 0 && static_cast<std::size_t>(code) < CodeLimit && set[static_cast<std::size_t>(code)];
}

}  // namespace

bool IsMarkedCode(std::int32_t code, std::int32_t mode) {
  return InSet(MarkedCodes[static_cast<std::size_t>(ModeForValue(mode))], code);
}

bool IsMarkedInAnyMode(std::int32_t code) { return InSet(MarkedInSomeMode, code); }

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
