#pragma once
// The whole state of one game, owned by the main window. Plain data: the rules in
// game/ are free functions over it, so they run and are tested without any window.

#include <array>
#include <cstdint>

namespace kalv {

// The board arrays are one larger than the largest side: entries beyond the board stay 0,
// so reads just past the last row or column see an empty, uncovered-free cell.
inline constexpr int BoardArraySize = 21;
inline constexpr int LargestSide = 20;

enum GameModeIndex : std::int32_t { ModeClassic = 0, ModeLogic = 1, ModeCrazy = 2 };

// Cell codes: content and mark in one number.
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
