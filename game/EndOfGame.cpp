// The two ends of a game: an uncovered mine loses, the right marks on every mine win.
#include "game/Rules.h"

namespace kalv {

namespace {

std::int32_t WeightOfMark(std::int32_t code, std::int32_t mode) {
  for (const MarkWeight& weight : ModeOf(mode).Weights) {
    if (weight.Code == code) return weight.Weight;
  }
  return 0;
}

}  // namespace

bool IsLostAt(const GameState& state, std::int32_t x, std::int32_t y) {
  if (!IsOnBoard(state, x, y) || state.CellOpen[x][y] != 1) return false;
  const std::int32_t code = state.CellCode[x][y];
  return code == CodeMine || code == CodeSpecialMine;
}

std::int32_t CorrectMarkSum(const GameState& state) {
  std::int32_t sum = 0;
  for (std::int32_t x = 0; x < state.BoardSide; ++x) {
    for (std::int32_t y = 0; y < state.BoardSide; ++y) {
      sum += WeightOfMark(state.CellCode[x][y], state.GameMode);
    }
  }
  return sum;
}

bool IsWon(const GameState& state) { return CorrectMarkSum(state) == state.WeightedMines; }

}  // namespace kalv
