// The hint texts of Logic: the mines of a line, a blank, then the run lengths in scan order.
#include <algorithm>
#include <array>

#include "game/Rules.h"

namespace kalv {

std::string LogicHintText(const bool* mines, std::int32_t length) {
  std::string runs;
  std::int32_t total = 0;
  std::int32_t run = 0;
  for (std::int32_t i = 0; i < length; ++i) {
    if (mines[i]) {
      ++total;
      ++run;
    } else if (run > 0) {
      runs += std::to_string(run);
      run = 0;
    }
  }
  if (run > 0) runs += std::to_string(run);
  return std::to_string(total) + " " + runs;
}

namespace {

// Lines past the board have no hint: their grid rows stay empty.
template <typename IsMineAt>
std::string LineHint(const GameState& state, std::int32_t line, IsMineAt isMineAt) {
  if (line < 0 || line >= state.BoardSide) return {};
  const std::int32_t length = std::min(state.BoardSide, LargestSide);
  std::array<bool, LargestSide> mines{};
  for (std::int32_t i = 0; i < length; ++i) mines[static_cast<std::size_t>(i)] = isMineAt(i);
  return LogicHintText(mines.data(), length);
}

}  // namespace

std::string RowHint(const GameState& state, std::int32_t y) {
  return LineHint(state, y, [&](std::int32_t x) { return state.CellCode[x][y] == CodeMine; });
}

std::string ColumnHint(const GameState& state, std::int32_t x) {
  return LineHint(state, x, [&](std::int32_t y) { return state.CellCode[x][y] == CodeMine; });
}

}  // namespace kalv
