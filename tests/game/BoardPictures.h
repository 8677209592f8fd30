#pragma once
// Small boards drawn as text for the game tests, and a settings source the tests fill.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GameState.h"
#include "game/Rules.h"

namespace kalv::test {

// One string per row y, one character per column x:
//   '*' mine, '@' special mine, 'F' flagged safe cell, '.' unmarked safe cell.
// Safe cells get their counts from the mines around them.
inline GameState BoardFromPicture(const std::vector<std::string>& rows, std::int32_t mode) {
  GameState state;
  state.GameMode = mode;
  state.BoardSide = static_cast<std::int32_t>(rows.size());
  std::int32_t weighted = 0;
  for (std::int32_t y = 0; y < state.BoardSide; ++y) {
    for (std::int32_t x = 0; x < state.BoardSide; ++x) {
      const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (c == '*') state.CellCode[x][y] = CodeMine, weighted += 1;
      if (c == '@') state.CellCode[x][y] = CodeSpecialMine, weighted += 2;
    }
  }
  for (std::int32_t y = 0; y < state.BoardSide; ++y) {
    for (std::int32_t x = 0; x < state.BoardSide; ++x) {
      const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (c == '.') state.CellCode[x][y] = CodeForCount(NeighbourCount(state, x, y));
      if (c == 'F') state.CellCode[x][y] = CodeFlaggedSafe;
    }
  }
  state.WeightedMines = weighted;
  state.MinesLeft = weighted;
  state.SpecialMines = 0;
  return state;
}

// 'o' for an uncovered cell, '-' for a covered one, in the layout of BoardFromPicture.
inline std::vector<std::string> OpenPicture(const GameState& state) {
  std::vector<std::string> rows;
  for (std::int32_t y = 0; y < state.BoardSide; ++y) {
    std::string row;
    for (std::int32_t x = 0; x < state.BoardSide; ++x) row += state.CellOpen[x][y] ? 'o' : '-';
    rows.push_back(row);
  }
  return rows;
}

inline GameSettings GameSettingsOf(std::int32_t mode, std::int32_t size, bool waves = true) {
  return GameSettings{mode, size, waves};
}

}  // namespace kalv::test
