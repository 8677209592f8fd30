#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/Rules.h"
#include "tests/game/BoardPictures.h"

namespace kalv {
namespace {

struct HintCase {
  std::vector<int> MinePositions;
  const char* Text;
};

class HintText : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintText, CountsMinesThenRunLengths) {
  std::array<bool, 10> line{};
  for (int position : GetParam().MinePositions) line[static_cast<std::size_t>(position)] = true;
  EXPECT_EQ(LogicHintText(line.data(), 10), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Lines, HintText,
                         ::testing::Values(HintCase{{0, 1, 3, 6, 7, 8}, "6 213"},
                                           HintCase{{}, "0 "}, HintCase{{8, 9}, "2 2"},
                                           HintCase{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "10 10"}));

TEST(LineHints, RowsRunAlongXAndColumnsAlongY) {
  const GameState state =
      test::BoardFromPicture({"**.*......", "*.........", "..........", "*.........", "..........",
                              "..........", "..........", "..........", "..........", "*........*"},
                             ModeLogic);
  EXPECT_EQ(RowHint(state, 0), "3 21");
  EXPECT_EQ(RowHint(state, 2), "0 ");
  EXPECT_EQ(RowHint(state, 9), "2 11");
  EXPECT_EQ(ColumnHint(state, 0), "4 211");
  EXPECT_EQ(ColumnHint(state, 1), "1 1");
  EXPECT_EQ(ColumnHint(state, 9), "1 1");
  // Grid rows past the board stay empty.
  EXPECT_EQ(RowHint(state, 10), "");
  EXPECT_EQ(ColumnHint(state, 19), "");
}

// The grid is filled when the board is laid and the spoken hint is worked out later, on
// the board as marked by then: both count the normal mines whatever their marks, and a
// special mine is no mine of the hints.
TEST(LineHints, MarksDoNotChangeThemAndSpecialMinesDoNotCount) {
  GameState state = test::BoardFromPicture({"**@*......", "..........", "..........", "..........", "..........",
                                            "..........", "..........", "..........", "..........", ".........."},
                                           ModeCrazy);
  EXPECT_EQ(RowHint(state, 0), "3 21");
  EXPECT_EQ(LineMineRuns(state, true, 0), (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(ColumnHint(state, 2), "0 ");
  EXPECT_TRUE(LineMineRuns(state, false, 2).empty());

  state.CellCode[0][0] = CodeFlaggedMine;
  state.CellCode[1][0] = CodeDoubleFlaggedMine;
  state.CellCode[2][0] = CodeDoubleFlaggedSpecial;
  EXPECT_EQ(RowHint(state, 0), "3 21");
  EXPECT_EQ(LineMineRuns(state, true, 0), (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(ColumnHint(state, 1), "1 1");
  EXPECT_TRUE(LineMineRuns(state, true, 10).empty()) << "past the board";
}

}  // namespace
}  // namespace kalv
