#pragma once
// The whole state of one game, held by the game session (game/Session.h). Plain data: the
// rules in game/ are free functions over it, so they run and are tested without any window.

#include <array>
#include <cstdint>

#include "game/Variants.h"

namespace kalv {

struct GameState {
  std::array<std::array<std::int32_t, BoardArraySize>, BoardArraySize> CellCode{};  // [x][y]
  std::array<std::array<std::uint8_t, BoardArraySize>, BoardArraySize> CellOpen{};  // [x][y], 0 or 1
  std::int32_t GameMode = ModeClassic;
  std::int32_t BoardSide = 10;
  std::int32_t MinesLeft = 15;
  std::int32_t SpecialMines = 3;
  std::int32_t WeightedMines = 21;
  std::int32_t ClockValue = -1;
  bool GameOver = false;
  bool GameWon = false;
  bool SoundOn = false;
  bool LeftPressed = false;
  bool RightPressed = false;

  friend bool operator==(const GameState&, const GameState&) = default;
};

}  // namespace kalv
