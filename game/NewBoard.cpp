// Laying a new board: the settings of the game, the mines, the special mines and the counts.
#include <array>

#include "game/Rules.h"

namespace kalv {

namespace {

Cell DrawCell(RandomGenerator& random, std::int32_t side) {
  const std::int32_t x = RandomBelow(random, side);
  const std::int32_t y = RandomBelow(random, side);
  return {x, y};
}

void LayMines(GameState& state, RandomGenerator& random, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    Cell cell = DrawCell(random, state.BoardSide);
    while (state.CellCode[cell.X][cell.Y] == CodeMine) cell = DrawCell(random, state.BoardSide);
    state.CellCode[cell.X][cell.Y] = CodeMine;
  }
}

void LaySpecialMines(GameState& state, RandomGenerator& random, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    Cell cell = DrawCell(random, state.BoardSide);
    while (state.CellCode[cell.X][cell.Y] == CodeMine ||
           state.CellCode[cell.X][cell.Y] == CodeSpecialMine) {
      cell = DrawCell(random, state.BoardSide);
    }
    state.CellCode[cell.X][cell.Y] = CodeSpecialMine;
  }
}

// Counts are written in place; stored counts never look like mines (see CodeForCount),
// so the cells counted later still see only the real mines around them.
void CountAllCells(GameState& state) {
  for (std::int32_t x = 0; x < state.BoardSide; ++x) {
    for (std::int32_t y = 0; y < state.BoardSide; ++y) {
      const std::int32_t code = state.CellCode[x][y];
      if (code == CodeMine || code == CodeSpecialMine) continue;
      state.CellCode[x][y] = CodeForCount(NeighbourCount(state, x, y));
    }
  }
}

}  // namespace

bool IsOnBoard(const GameState& state, std::int32_t x, std::int32_t y) {
  return x >= 0 && y >= 0 && x < state.BoardSide && y < state.BoardSide;
}

std::int32_t NeighbourCount(const GameState& state, std::int32_t x, std::int32_t y) {
  std::int32_t count = 0;
  for (std::int32_t dx = -1; dx <= 1; ++dx) {
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
      if ((dx == 0 && dy == 0) || !IsOnBoard(state, x + dx, y + dy)) continue;
      const std::int32_t code = state.CellCode[x + dx][y + dy];
      if (IsMineCode(code)) count += 1;
      if (IsSpecialMineCode(code)) count += 2;
    }
  }
  return count;
}

void LayNewBoard(GameState& state, const GameSettings& read, std::uint32_t second) {
  state.GameMode = ModeForValue(read.Mode);
  const SizeVariant& size = SizeOf(read.Size);
  state.BoardSide = size.Side;
  state.MinesLeft = size.Mines;
  state.SpecialMines = size.SpecialMines;
  state.SoundOn = read.Waves;

  state.CellCode = {};
  state.CellOpen = {};

  RandomGenerator random;
  SeedRandom(random, second);
  LayMines(state, random, state.MinesLeft);
  if (ModeOf(state.GameMode).LaysSpecialMines) {
    // Reseeding with the same second replays the draws of the normal mines, which are
    // then drawn again: the special mines land where the sequence goes on.
    SeedRandom(random, second);
    LaySpecialMines(state, random, state.SpecialMines);
  }
  CountAllCells(state);

  if (!ModeOf(state.GameMode).LaysSpecialMines) state.SpecialMines = 0;
  state.MinesLeft += 2 * state.SpecialMines;
  state.WeightedMines = state.MinesLeft;
}

}  // namespace kalv
