#pragma once
// The tiles a cell can show, by the index of their picture, and which one a cell shows
// during play, on the final board and under a held left button.

#include <cstdint>

namespace kalv {

enum TileIndex : int {
  TileCovered = 0,         // 1 to 8: the numbers
  TilePressedIn = 9,
  TileEmpty = 10,
  TileMine = 11,
  TileMineExploded = 12,
  TileMineCrossed = 13,
  TileQuestion = 14,
  TileFlag = 15,
  TileDoubleFlag = 16,
  TileSpecialMine = 17,
  TileSpecialCrossed = 18,
  TileSpecialExploded = 19,
  TileHighCountFirst = 20,  // 20 to 27: the Crazy counts 9 to 16
};
inline constexpr int TileKinds = TileHighCountFirst + 8;

// A paused field shows nothing of its cells.
inline constexpr int TileHidden = -1;

int PlayViewTile(std::int32_t code, bool open, std::int32_t mode);
int FinalViewTile(std::int32_t code, bool open, std::int32_t mode);
// The tile of the covered cell under a held left button: flat, unless it carries a mark.
int PressedTile(std::int32_t code, std::int32_t mode);

}  // namespace kalv
