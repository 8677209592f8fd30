#include <gtest/gtest.h>

#include <vector>

#include "game/Rules.h"
#include "tests/game/BoardPictures.h"

namespace kalv {
namespace {

// Two normal mines and one special mine: 4 weighted mines.
GameState EndFixture(std::int32_t mode) {
  return test::BoardFromPicture(
      {"*.........", "..........", "..........", "..........", "..........", ".....*....",
       "..........", "..........", "..........", ".........@"},
      mode);
}

struct WinCase {
  const char* Name;
  std::int32_t Mode;
  std::int32_t FirstMine;   // code at (0, 0)
  std::int32_t SecondMine;  // code at (5, 5)
  std::int32_t Special;     // code at (9, 9)
  std::int32_t Sum;
  bool Won;
};

class WinSum : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinSum, OnlyRightMarksCount) {
  const WinCase& c = GetParam();
  GameState state = EndFixture(c.Mode);
  state.CellCode[0][0] = c.FirstMine;
  state.CellCode[5][5] = c.SecondMine;
  state.CellCode[9][9] = c.Special;
  EXPECT_EQ(CorrectMarkSum(state), c.Sum);
  EXPECT_EQ(IsWon(state), c.Won);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, WinSum,
    ::testing::Values(WinCase{"CrazyAllRight", ModeCrazy, 11, 11, 14, 4, true},
                      WinCase{"CrazySpecialFlaggedOnce", ModeCrazy, 11, 11, 16, 2, false},
                      WinCase{"CrazyDoubleFlagOnNormalMine", ModeCrazy, 15, 11, 16, 1, false},
                      WinCase{"CrazyDoubleFlagOnBoth", ModeCrazy, 15, 11, 14, 3, false},
                      WinCase{"CrazyNothingMarked", ModeCrazy, 10, 10, 12, 0, false},
                      // Outside Crazy a double-flagged special mine weighs nothing.
                      WinCase{"ClassicIgnoresDoubleFlags", ModeClassic, 11, 11, 14, 2, false}),
    [](const auto& info) { return info.param.Name; });

TEST(WinSum, ClassicWinsWithTheLastFlagWhateverIsCovered) {
  GameState state = EndFixture(ModeClassic);
  state.CellCode[9][9] = CodeMine;
  state.WeightedMines = 3;
  state.CellCode[0][0] = state.CellCode[5][5] = CodeFlaggedMine;
  EXPECT_FALSE(IsWon(state));
  state.CellCode[9][9] = CodeFlaggedMine;
  EXPECT_TRUE(IsWon(state));
}

TEST(WinSum, CountsOnlyCellsOnTheBoard) {
  GameState state = EndFixture(ModeCrazy);
  state.CellCode[10][0] = state.CellCode[0][10] = CodeFlaggedMine;
  EXPECT_EQ(CorrectMarkSum(state), 0);
}

struct LostCase {
  std::int32_t Code;
  std::uint8_t Open;
  bool Lost;
};

class Lost : public ::testing::TestWithParam<LostCase> {};

TEST_P(Lost, OnlyAnUncoveredMineLoses) {
  GameState state = EndFixture(ModeCrazy);
  state.CellCode[3][3] = GetParam().Code;
  state.CellOpen[3][3] = GetParam().Open;
  EXPECT_EQ(IsLostAt(state, 3, 3), GetParam().Lost);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, Lost,
    ::testing::Values(LostCase{CodeMine, 1, true}, LostCase{CodeSpecialMine, 1, true},
                      LostCase{CodeMine, 0, false}, LostCase{CodeSpecialMine, 0, false},
                      LostCase{8, 1, false}, LostCase{CodeForCount(10), 1, false},
                      LostCase{CodeForCount(12), 1, false}, LostCase{CodeFlaggedMine, 0, false}));

}  // namespace
}  // namespace kalv
