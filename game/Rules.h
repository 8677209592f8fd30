#pragma once
// The rules of the game, one free function each.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameState.h"

namespace kalv {

// --- Cell codes ----------------------------------------------------------------------

bool IsMineCode(std::int32_t code);         // 10, 11, 15: a normal mine, whatever its mark
bool IsSpecialMineCode(std::int32_t code);  // 12, 14, 16
// A code that a mark step of the mode puts on a cell: 9, 11 (and 13 to 16 in Crazy).
bool IsMarkedCode(std::int32_t code, std::int32_t mode);
bool IsMarkedInAnyMode(std::int32_t code);
bool IsSafeUnmarkedCode(std::int32_t code);               // 0 to 8 and 17 to 24
// The count of an unmarked safe cell (0 to 16), whichever way it is stored; -1 for any
// code that is not an unmarked safe cell.
std::int32_t SafeCount(std::int32_t code);
// The code that stores an unmarked safe cell with the given count.
std::int32_t CodeForCount(std::int32_t count);

// --- Random numbers ------------------------------------------------------------------

struct RandomGenerator {
  std::uint64_t State = 0;
};
void SeedRandom(RandomGenerator& random, std::uint32_t second);
std::int32_t RandomBelow(RandomGenerator& random, std::int32_t n);

// Seconds since 1 January 1970, truncated to 32 bits: the seed of a new board.
using CalendarClock = std::function<std::uint32_t()>;
std::uint32_t CalendarSecond();

// --- A new game ----------------------------------------------------------------------

// What a new board takes from the stored settings, as stored: any number may come from a
// hand-edited file, so the rules below decide what an odd one plays as.
struct GameSettings {
  std::int32_t Mode = 0;
  std::int32_t Size = 0;
  bool Waves = false;
};

// Lays a new board for the given settings: clears both arrays, lays the mines (and the
// special mines in Crazy), counts, and sets GameMode, BoardSide, SoundOn, MinesLeft,
// SpecialMines and WeightedMines. Leaves the clock, the end flags and the pressed flags alone.
void LayNewBoard(GameState& state, const GameSettings& settings, std::uint32_t second);

// True when (x, y) lies on the board of the current game.
bool IsOnBoard(const GameState& state, std::int32_t x, std::int32_t y);

// The weighted number of mines around (x, y); cells outside the board count nothing.
std::int32_t NeighbourCount(const GameState& state, std::int32_t x, std::int32_t y);

// The lengths of the runs of adjacent mines along a line, in scan order.
std::vector<std::int32_t> MineRuns(const bool* mines, std::int32_t length);
// "6 213": the mines of one line, a blank, then the run lengths with nothing between them.
std::string LogicHintText(const bool* mines, std::int32_t length);
// The runs of a board's row (or column): its normal mines, whatever their marks; a special
// mine does not count. Empty past the board. The hint grid and the spoken hints both say these.
std::vector<std::int32_t> LineMineRuns(const GameState& state, bool row, std::int32_t line);
std::string RowHint(const GameState& state, std::int32_t y);
std::string ColumnHint(const GameState& state, std::int32_t x);

// --- Cell actions --------------------------------------------------------------------

struct Cell {
  std::int32_t X;
  std::int32_t Y;
};

// Uncovers every cell next to an uncovered 0 cell, again and again, so that an empty area
// opens whole with its numbered border. Marked cells stay covered and stop the spreading.
void OpenEmptyAreas(GameState& state);
// Moves a covered cell to its next mark and changes MinesLeft with it; true when the code
// (and so the counter) changed. A step that needs more than MinesLeft is refused, and so
// is a cell that is uncovered or off the board.
bool CycleMark(GameState& state, std::int32_t x, std::int32_t y);

// --- End of a game -------------------------------------------------------------------

// The cell is uncovered and holds a mine or a special mine.
bool IsLostAt(const GameState& state, std::int32_t x, std::int32_t y);
// A flagged mine weighs 1; in Crazy a double-flagged special mine weighs 2.
std::int32_t CorrectMarkSum(const GameState& state);
bool IsWon(const GameState& state);  // the correct-mark sum equals WeightedMines

}  // namespace kalv
