#include <gtest/gtest.h>

#include <vector>

#include "game/Rules.h"
#include "tests/game/BoardPictures.h"

namespace kalv {
namespace {

using test::BoardFromPicture;
using test::OpenPicture;

// --- Opening empty areas -------------------------------------------------------------

struct FloodCase {
  const char* Name;
  std::vector<std::string> Board;
  Cell Uncovered;
  std::vector<std::string> Open;
};

class Flood : public ::testing::TestWithParam<FloodCase> {};

TEST_P(Flood, OpensTheEmptyAreaWithItsBorder) {
  const FloodCase& c = GetParam();
  GameState state = BoardFromPicture(c.Board, ModeClassic);
  const GameState codes = state;
  state.CellOpen[c.Uncovered.X][c.Uncovered.Y] = 1;
  OpenEmptyAreas(state);
  EXPECT_EQ(OpenPicture(state), c.Open);
  EXPECT_EQ(state.CellCode, codes.CellCode);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, Flood,
    ::testing::Values(
        // The area opens towards lower x and y as well, over many cells.
        FloodCase{"WholeArea",
                  {"......*...", "......*...", "......*...", "......*...", "......*...",
                   "......*...", "......*...", "......*...", "......*...", "......*..."},
                  {4, 9},
                  {"oooooo----", "oooooo----", "oooooo----", "oooooo----", "oooooo----",
                   "oooooo----", "oooooo----", "oooooo----", "oooooo----", "oooooo----"}},
        // A numbered cell opens alone.
        FloodCase{"NumberAlone",
                  {"*.........", "..........", "..........", "..........", "..........",
                   "..........", "..........", "..........", "..........", ".........."},
                  {1, 1},
                  {"----------", "-o--------", "----------", "----------", "----------",
                   "----------", "----------", "----------", "----------", "----------"}},
        // A line of flags stays covered and keeps the cells behind it covered.
        FloodCase{"FlagsBlock",
                  {"...F......", "...F......", "...F......", "...F......", "...F......",
                   "...F......", "...F......", "...F......", "...F......", "...F......"},
                  {0, 0},
                  {"ooo-------", "ooo-------", "ooo-------", "ooo-------", "ooo-------",
                   "ooo-------", "ooo-------", "ooo-------", "ooo-------", "ooo-------"}},
        // A single flag inside the area stays covered; the area goes round it.
        FloodCase{"FlagInside",
                  {"..........", "..........", "..........", "...F......", "..........",
                   "..........", "..........", "..........", "........**", "........**"},
                  {9, 0},
                  {"oooooooooo", "oooooooooo", "oooooooooo", "ooo-oooooo", "oooooooooo",
                   "oooooooooo", "oooooooooo", "oooooooooo", "oooooooo--", "oooooooo--"}},
        // A Crazy count of 10 next to the area opens as its border and is not a mine.
        FloodCase{"HighCountBorder",
                  {"@@@.......", "@.........", "@.........", "..........", "..........",
                   "..........", "..........", "..........", "..........", ".........."},
                  {9, 9},
                  {"---ooooooo", "-ooooooooo", "-ooooooooo", "oooooooooo", "oooooooooo",
                   "oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo"}}),
    [](const auto& info) { return info.param.Name; });

// The rule as it reads: 100 passes over the board in the order x, then y, each uncovering
// every unmarked covered cell next to an uncovered 0 cell. OpenEmptyAreas must give the
// same board without running them.
void OpenByPasses(GameState& state) {
  for (int pass = 0; pass < 100; ++pass) {
    for (std::int32_t x = 0; x < state.BoardSide; ++x) {
      for (std::int32_t y = 0; y < state.BoardSide; ++y) {
        if (IsMarkedCode(state.CellCode[x][y], ModeCrazy) || state.CellOpen[x][y] == 1) continue;
        for (std::int32_t nx = x - 1; nx <= x + 1; ++nx) {
          for (std::int32_t ny = y - 1; ny <= y + 1; ++ny) {
            if (IsOnBoard(state, nx, ny) && state.CellCode[nx][ny] == 0 && state.CellOpen[nx][ny] == 1) {
              state.CellOpen[x][y] = 1;
            }
          }
        }
      }
    }
  }
}

TEST(FloodAsPasses, LaidBoardsWithMarksAndSeveralOpenCellsOpenAsThePassesOpenThem) {
  for (std::int32_t mode : {ModeClassic, ModeLogic, ModeCrazy}) {
    for (std::int32_t size = 0; size < 3; ++size) {
      for (std::uint32_t second = 1; second <= 40; ++second) {
        GameState state;
        LayNewBoard(state, test::GameSettingsOf(mode, size), second);
        RandomGenerator random;
        SeedRandom(random, second * 7919u);
        for (int i = 0; i < 12; ++i) {
          const std::int32_t x = RandomBelow(random, state.BoardSide);
          const std::int32_t y = RandomBelow(random, state.BoardSide);
          if (i % 3 == 0) {
            CycleMark(state, x, y);
          } else if (!IsMarkedCode(state.CellCode[x][y], mode)) {
            state.CellOpen[x][y] = 1;
          }
        }
        GameState expected = state;
        OpenByPasses(expected);
        OpenEmptyAreas(state);
        ASSERT_EQ(state, expected) << "mode " << mode << " size " << size << " second " << second;
      }
    }
  }
}

TEST(FloodAsPasses, AnAreaThatNeedsMoreThanAHundredPassesStopsWhereThePassesStop) {
  // Columns of 0 cells at odd x, walls of 1 cells between them, joined at alternate ends:
  // the path winds back against the passes' order so often that the hundred passes end
  // before it does.
  GameState state;
  state.BoardSide = 20;
  for (std::int32_t x = 0; x < 20; ++x) {
    for (std::int32_t y = 0; y < 20; ++y) state.CellCode[x][y] = x % 2 == 1 ? 0 : 1;
  }
  for (std::int32_t wall = 18, end = 19; wall >= 2; wall -= 2, end = 19 - end) state.CellCode[wall][end] = 0;
  state.CellOpen[19][0] = 1;
  GameState expected = state;
  OpenByPasses(expected);
  OpenEmptyAreas(state);
  EXPECT_EQ(state.CellOpen, expected.CellOpen);
  EXPECT_EQ(expected.CellOpen[1][0], 0) << "the hundred passes were enough; the board tests nothing";
  EXPECT_EQ(expected.CellOpen[19][19], 1);
}

// --- Marks ---------------------------------------------------------------------------

// The cell under test sits at (1, 1). Around it: three mines and a flagged mine, so its
// count is 4; the heavy fixture, with special mines, brings its count to 10.
GameState MarkFixture(std::int32_t mode, bool heavy) {
  GameState state =
      heavy ? BoardFromPicture({"*@*...", "@.@...", "*.*...", "......", "......", "......"}, mode)
            : BoardFromPicture({"*.*..", "*....", "..*..", ".....", "....."}, mode);
  if (!heavy) state.CellCode[0][1] = CodeFlaggedMine;
  return state;
}

struct MarkCase {
  std::int32_t Mode;
  std::int32_t Before;
  std::int32_t MinesLeft;
  std::int32_t After;
  std::int32_t MinesLeftAfter;
  bool Heavy = false;
};

class Marks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(Marks, StepsToTheNextMark) {
  const MarkCase& c = GetParam();
  GameState state = MarkFixture(c.Mode, c.Heavy);
  state.CellCode[1][1] = c.Before;
  state.MinesLeft = c.MinesLeft;
  const bool changed = CycleMark(state, 1, 1);
  EXPECT_EQ(state.CellCode[1][1], c.After);
  EXPECT_EQ(state.MinesLeft, c.MinesLeftAfter);
  EXPECT_EQ(changed, c.Before != c.After);
}

INSTANTIATE_TEST_SUITE_P(
    ClassicAndLogic, Marks,
    ::testing::Values(MarkCase{ModeClassic, 0, 5, 9, 4}, MarkCase{ModeClassic, 4, 1, 9, 0},
                      MarkCase{ModeClassic, 8, 0, 8, 0},  // needs 1
                      MarkCase{ModeClassic, 9, 0, 4, 1},  // count from the neighbours
                      MarkCase{ModeClassic, 10, 1, 11, 0},
                      MarkCase{ModeClassic, 10, 0, 10, 0},  // needs 1
                      MarkCase{ModeClassic, 11, 0, 10, 1}, MarkCase{ModeLogic, 3, 2, 9, 1},
                      MarkCase{ModeLogic, 9, 0, 4, 1}, MarkCase{ModeLogic, 10, 0, 10, 0},
                      MarkCase{ModeLogic, 11, 3, 10, 4},
                      // No double flags outside Crazy.
                      MarkCase{ModeClassic, 13, 3, 13, 3}, MarkCase{ModeLogic, 12, 3, 12, 3}));

INSTANTIATE_TEST_SUITE_P(
    Crazy, Marks,
    ::testing::Values(
        MarkCase{ModeCrazy, 0, 1, 9, 0}, MarkCase{ModeCrazy, 5, 0, 5, 0},  // needs 1
        MarkCase{ModeCrazy, 18, 3, 9, 2},  // a count of 10 is a safe cell
        MarkCase{ModeCrazy, 24, 0, 24, 0}, MarkCase{ModeCrazy, 9, 1, 13, 0},
        MarkCase{ModeCrazy, 9, 0, 9, 0},  // needs 1
        MarkCase{ModeCrazy, 13, 0, 4, 2},
        MarkCase{ModeCrazy, 13, 0, 18, 2, true},  // count 10 stored as 18
        MarkCase{ModeCrazy, 10, 1, 11, 0}, MarkCase{ModeCrazy, 10, 0, 10, 0},  // needs 1
        MarkCase{ModeCrazy, 11, 1, 15, 0}, MarkCase{ModeCrazy, 11, 0, 11, 0},  // needs 1
        MarkCase{ModeCrazy, 15, 0, 10, 2}, MarkCase{ModeCrazy, 12, 2, 16, 1},
        MarkCase{ModeCrazy, 12, 1, 12, 1},                                     // needs 2
        MarkCase{ModeCrazy, 16, 1, 14, 0}, MarkCase{ModeCrazy, 16, 0, 16, 0},  // needs 1
        MarkCase{ModeCrazy, 14, 0, 12, 2}));

TEST(CycleMark, CrazyRoundTripOfAHighCountGivesItBack) {
  GameState state = MarkFixture(ModeCrazy, true);
  ASSERT_EQ(state.CellCode[1][1], 18);
  state.MinesLeft = 2;
  for (std::int32_t expected : {9, 13, 18}) {
    EXPECT_TRUE(CycleMark(state, 1, 1));
    EXPECT_EQ(state.CellCode[1][1], expected);
  }
  EXPECT_EQ(state.MinesLeft, 2);
}

TEST(CycleMark, RefusesUncoveredAndOffBoardCells) {
  GameState state = MarkFixture(ModeClassic, false);
  state.MinesLeft = 5;
  state.CellOpen[1][1] = 1;
  const GameState before = state;
  EXPECT_FALSE(CycleMark(state, 1, 1));
  EXPECT_FALSE(CycleMark(state, -1, 0));
  EXPECT_FALSE(CycleMark(state, state.BoardSide, 0));
  EXPECT_TRUE(state == before);
}

}  // namespace
}  // namespace kalv
