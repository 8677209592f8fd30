// Which tile shows a cell: one table per view, codes a mode cannot hold included.
#include "game/Tiles.h"

#include "game/GameState.h"
#include "game/Variants.h"

namespace kalv {

namespace {

bool IsCountCode(std::int32_t code) { return code >= 1 && code <= 8; }
bool IsHighCountCode(std::int32_t code) { return code >= CodeHighCountFirst && code <= CodeHighCountLast; }

// An uncovered safe cell: no numbers in a mode without them, tiles 20 to 27 for the Crazy
// counts 9 to 16.
int UncoveredSafeTile(std::int32_t code, std::int32_t mode) {
  if (!ModeOf(mode).NumbersShown || code == 0) return TileEmpty;
  if (IsCountCode(code)) return code;
  return TileHighCountFirst + (code - CodeHighCountFirst);
}

// Codes a mode cannot hold get the picture that the mode holding them would show.
int SafeOrUnknownTile(std::int32_t code, bool open, std::int32_t mode) {
  if (!open) return TileCovered;
  if (code == 0 || IsCountCode(code) || IsHighCountCode(code)) return UncoveredSafeTile(code, mode);
  return TileEmpty;
}

}  // namespace

int PlayViewTile(std::int32_t code, bool open, std::int32_t mode) {
  switch (code) {
    case CodeFlaggedSafe:
    case CodeFlaggedMine:
    case CodeFlaggedSpecial:
      return TileFlag;
    case CodeDoubleFlaggedSafe:
    case CodeDoubleFlaggedSpecial:
    case CodeDoubleFlaggedMine:
      return TileDoubleFlag;
    case CodeMine:
      return open ? TileMine : TileCovered;
    case CodeSpecialMine:
      return open ? TileSpecialMine : TileCovered;
    default:
      return SafeOrUnknownTile(code, open, mode);
  }
}

int FinalViewTile(std::int32_t code, bool open, std::int32_t mode) {
  switch (code) {
    case CodeFlaggedSafe:
      return TileMineCrossed;
    case CodeMine:
      return open ? TileMineExploded : TileMine;
    case CodeFlaggedMine:
      return TileFlag;
    case CodeSpecialMine:
      return open ? TileSpecialExploded : TileSpecialMine;
    case CodeDoubleFlaggedSafe:
      return TileSpecialCrossed;
    case CodeDoubleFlaggedSpecial:
      return TileDoubleFlag;
    case CodeDoubleFlaggedMine:
      return TileMine;
    case CodeFlaggedSpecial:
      return TileSpecialMine;
    default:
      return SafeOrUnknownTile(code, open, mode);
  }
}

int PressedTile(std::int32_t code, std::int32_t mode) {
  const int shown = PlayViewTile(code, false, mode);
  return shown == TileFlag || shown == TileDoubleFlag ? shown : TileEmpty;
}

}  // namespace kalv
