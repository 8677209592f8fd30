// The hints of Logic: the mines of a line, a blank, then the run lengths in scan order.
#include <algorithm>
#include <array>

#include "game/Rules.h"

namespace kalv {

std::vector<std::int32_t> MineRuns(const bool* mines, std::int32_t length) {
  std::vector<std::int32_t> runs;
  std::int32_t run = 0;
  for (std::int32_t i = 0; i < length; ++i) {
    if (mines[i]) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  if (run > 0) runs.push_back(run);
  return runs;
}

std::string LogicHintText(const bool* mines, std::int32_t length) {
  std::string text;
  std::int32_t total = 0;
  for (const std::int32_t run : MineRuns(mines, length)) {
    total += run;
    text += std::to_string(run);
  }
  return std::to_string(total) + " " + text;
}

namespace {

// The line's cells that hold a normal mine. The grid is filled once per board, so a mark
// must not change what a hint says; and a special mine is no mine of the hints, which
// are only shown in a mode without them.
std::array<bool, LargestSide> LineMines(const GameState& state, bool row, std::int32_t line, std::int32_t length) {
  std::array<bool, LargestSide> mines{};
  for (std::int32_t i = 0; i < length; ++i) {
    mines[static_cast<std::size_t>(i)] = IsMineCode(row ? state.CellCode[i][line] : state.CellCode[line][i]);
  }
  return mines;
}

std::int32_t LineLength(const GameState& state, std::int32_t line) {
  const std::int32_t side = std::min(state.BoardSide, LargestSide);
  return line >= 0 && line < side ? side : 0;
}

// Lines past the board have no hint: their grid rows stay empty.
std::string LineHint(const GameState& state, bool row, std::int32_t line) {
  const std::int32_t length = LineLength(state, line);
  if (length == 0) return {};
  return LogicHintText(LineMines(state, row, line, length).data(), length);
}

}  // namespace

std::vector<std::int32_t> LineMineRuns(const GameState& state, bool row, std::int32_t line) {
  const std::int32_t length = LineLength(state, line);
  return MineRuns(LineMines(state, row, line, length).data(), length);
}

std::string RowHint(const GameState& state, std::int32_t y) { return LineHint(state, true, y); }

std::string ColumnHint(const GameState& state, std::int32_t x) { return LineHint(state, false, x); }

}  // namespace kalv
