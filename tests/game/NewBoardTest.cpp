#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/Rules.h"
#include "tests/game/BoardPictures.h"

namespace kalv {
namespace {

using test::BoardFromPicture;
using test::GameSettingsOf;

constexpr std::uint32_t Seconds[] = {0, 1, 86400, 1700000000, 4294967295u};

struct Counted {
  std::int32_t Mines = 0;
  std::int32_t SpecialMines = 0;
};

Counted CountMines(const GameState& state) {
  Counted counted;
  for (std::int32_t x = 0; x < state.BoardSide; ++x) {
    for (std::int32_t y = 0; y < state.BoardSide; ++y) {
      counted.Mines += state.CellCode[x][y] == CodeMine;
      counted.SpecialMines += state.CellCode[x][y] == CodeSpecialMine;
    }
  }
  return counted;
}

GameState Laid(std::int32_t mode, std::int32_t size, std::uint32_t second) {
  GameState state;
  auto settings = GameSettingsOf(mode, size);
  LayNewBoard(state, settings, second);
  return state;
}

struct SizeCase {
  std::int32_t StoredMode;
  std::int32_t StoredSize;
  std::int32_t Mode;
  const char* Name;
  std::int32_t Side;
  std::int32_t Mines;
  std::int32_t SpecialMines;
  std::int32_t Weighted;
};

class BoardTotals : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BoardTotals, MinesAndCountersFollowModeAndSize) {
  const SizeCase& c = GetParam();
  for (std::uint32_t second : Seconds) {
    SCOPED_TRACE(second);
    const GameState state = Laid(c.StoredMode, c.StoredSize, second);
    EXPECT_EQ(state.GameMode, c.Mode);
    EXPECT_STREQ(ModeName(state.GameMode), c.Name);
    EXPECT_EQ(state.BoardSide, c.Side);
    const Counted counted = CountMines(state);
    EXPECT_EQ(counted.Mines, c.Mines);
    EXPECT_EQ(counted.SpecialMines, c.SpecialMines);
    EXPECT_EQ(state.SpecialMines, c.SpecialMines);
    EXPECT_EQ(state.MinesLeft, c.Weighted);
    EXPECT_EQ(state.WeightedMines, c.Weighted);
  }
}

INSTANTIATE_TEST_SUITE_P(ModesAndSizes, BoardTotals,
                         ::testing::Values(SizeCase{0, 0, ModeClassic, "Classic", 10, 15, 0, 15},
                                           SizeCase{0, 1, ModeClassic, "Classic", 15, 35, 0, 35},
                                           SizeCase{0, 2, ModeClassic, "Classic", 20, 65, 0, 65},
                                           SizeCase{1, 0, ModeLogic, "Logic", 10, 15, 0, 15},
                                           SizeCase{1, 2, ModeLogic, "Logic", 20, 65, 0, 65},
                                           SizeCase{2, 0, ModeCrazy, "Crazy", 10, 15, 3, 21},
                                           SizeCase{2, 1, ModeCrazy, "Crazy", 15, 35, 6, 47},
                                           SizeCase{2, 2, ModeCrazy, "Crazy", 20, 65, 9, 83},
                                           // Hand-edited values out of range play as 0.
                                           SizeCase{7, -1, ModeClassic, "Classic", 10, 15, 0, 15},
                                           SizeCase{-1, 7, ModeClassic, "Classic", 10, 15, 0, 15},
                                           SizeCase{3, 3, ModeClassic, "Classic", 10, 15, 0, 15},
                                           SizeCase{2, -1, ModeCrazy, "Crazy", 10, 15, 3, 21}));

// The board of a second is the one its draws give: x before y, a taken cell drawn again,
// and in Crazy the same sequence restarted for the special mines.
TEST(LayNewBoard, PlacesMinesInTheOrderOfTheDraws) {
  for (std::int32_t mode : {ModeClassic, ModeCrazy}) {
    for (std::uint32_t second : Seconds) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " second " << second);
      const GameState state = Laid(mode, 1, second);
      std::set<std::pair<int, int>> mines;
      std::set<std::pair<int, int>> specials;
      RandomGenerator random;
      SeedRandom(random, second);
      while (mines.size() < 35) {
        const int x = RandomBelow(random, 15);
        mines.insert({x, RandomBelow(random, 15)});
      }
      if (mode == ModeCrazy) {
        SeedRandom(random, second);
        while (specials.size() < 6) {
          const int x = RandomBelow(random, 15);
          const std::pair<int, int> cell{x, RandomBelow(random, 15)};
          if (!mines.contains(cell)) specials.insert(cell);
        }
      }
      for (int x = 0; x < 15; ++x) {
        for (int y = 0; y < 15; ++y) {
          EXPECT_EQ(state.CellCode[x][y] == CodeMine, mines.contains({x, y})) << x << "," << y;
          EXPECT_EQ(state.CellCode[x][y] == CodeSpecialMine, specials.contains({x, y}))
              << x << "," << y;
        }
      }
    }
  }
  // Worked out by hand: second 0 draws 6 and then 8 first.
  EXPECT_EQ(Laid(ModeClassic, 0, 0).CellCode[6][8], CodeMine);
}

TEST(LayNewBoard, EverySafeCellHoldsItsCount) {
  for (std::int32_t mode : {ModeClassic, ModeLogic, ModeCrazy}) {
    for (std::int32_t size : {0, 1, 2}) {
      for (std::uint32_t second : Seconds) {
        const GameState state = Laid(mode, size, second);
        for (std::int32_t x = 0; x < BoardArraySize; ++x) {
          for (std::int32_t y = 0; y < BoardArraySize; ++y) {
            const std::int32_t code = state.CellCode[x][y];
            if (!IsOnBoard(state, x, y)) {
              ASSERT_EQ(code, 0) << x << "," << y;
            } else if (code != CodeMine && code != CodeSpecialMine) {
              ASSERT_TRUE(IsSafeUnmarkedCode(code)) << code;
              ASSERT_EQ(SafeCount(code), NeighbourCount(state, x, y))
                  << "mode " << mode << " size " << size << " at " << x << "," << y;
            }
          }
        }
      }
    }
  }
}

struct NeighbourCase {
  const char* Name;
  std::vector<std::string> Picture;
  std::int32_t X;
  std::int32_t Y;
  std::int32_t Count;
};

class Neighbours : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(Neighbours, CountsWeightedMinesAroundACell) {
  const NeighbourCase& c = GetParam();
  const GameState state = BoardFromPicture(c.Picture, ModeCrazy);
  EXPECT_EQ(NeighbourCount(state, c.X, c.Y), c.Count);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, Neighbours,
    ::testing::Values(NeighbourCase{"Corner", {".**", "***", "***"}, 0, 0, 3},
                      NeighbourCase{"FarCorner", {"***", "***", "**."}, 2, 2, 3},
                      NeighbourCase{"Edge", {"*.*", "***", "***"}, 1, 0, 5},
                      NeighbourCase{"LeftEdge", {"***", ".**", "***"}, 0, 1, 5},
                      NeighbourCase{"Inside", {"***", "*.*", "***"}, 1, 1, 8},
                      NeighbourCase{"SpecialCorner", {".@@", "@@@", "@@@"}, 0, 0, 6},
                      NeighbourCase{"OneOfEach", {"*..", ".@.", "..."}, 1, 0, 3},
                      NeighbourCase{"AboveEight", {"*@*", "@.@", "*.*"}, 1, 1, 10},
                      NeighbourCase{"Highest", {"@@@", "@.@", "@@@"}, 1, 1, 16}),
    [](const auto& info) { return info.param.Name; });

TEST(NeighbourCount, IgnoresEntriesOutsideTheBoard) {
  GameState state;
  state.BoardSide = 10;
  for (auto& column : state.CellCode) column.fill(CodeMine);
  EXPECT_EQ(NeighbourCount(state, 9, 9), 3);
  EXPECT_EQ(NeighbourCount(state, 9, 4), 5);
  EXPECT_EQ(NeighbourCount(state, 4, 9), 5);
}

// Crazy counts can pass 8; such a cell keeps a code of its own and plays as a safe cell.
TEST(LayNewBoard, CrazyCountAboveEightStaysASafeCell) {
  bool found = false;
  for (std::uint32_t second = 0; second < 20000 && !found; ++second) {
    GameState state = Laid(ModeCrazy, 2, second);
    for (std::int32_t x = 0; x < state.BoardSide && !found; ++x) {
      for (std::int32_t y = 0; y < state.BoardSide && !found; ++y) {
        const std::int32_t code = state.CellCode[x][y];
        if (code == CodeMine || code == CodeSpecialMine || NeighbourCount(state, x, y) <= 8) {
          continue;
        }
        found = true;
        SCOPED_TRACE(testing::Message() << "second " << second << " at " << x << "," << y);
        EXPECT_GE(code, CodeHighCountFirst);
        EXPECT_LE(code, CodeHighCountLast);
        EXPECT_EQ(code, 8 + NeighbourCount(state, x, y));
        EXPECT_FALSE(IsMarkedCode(code, ModeCrazy));
        state.CellOpen[x][y] = 1;
        EXPECT_FALSE(IsLostAt(state, x, y));
        EXPECT_FALSE(IsWon(state));
      }
    }
  }
  EXPECT_TRUE(found) << "no Crazy board with a count above 8";
}

TEST(LayNewBoard, SmallBoardAfterLargeOneClearsEveryEntry) {
  GameState state = Laid(ModeCrazy, 2, 77);
  for (auto& column : state.CellOpen) column.fill(1);
  for (auto& column : state.CellCode) column[LargestSide] = 5;
  state.CellCode[LargestSide].fill(5);
  auto settings = GameSettingsOf(ModeClassic, 0);
  LayNewBoard(state, settings, 78);
  for (std::int32_t x = 0; x < BoardArraySize; ++x) {
    for (std::int32_t y = 0; y < BoardArraySize; ++y) {
      EXPECT_EQ(state.CellOpen[x][y], 0) << x << "," << y;
      if (!IsOnBoard(state, x, y)) {
        EXPECT_EQ(state.CellCode[x][y], 0) << x << "," << y;
      }
    }
  }
}

TEST(LayNewBoard, TakesTheSettingsAndLeavesTheCallersState) {
  GameState state;
  state.ClockValue = 37;
  state.GameOver = state.GameWon = true;
  state.LeftPressed = state.RightPressed = true;
  for (bool waves : {true, false}) {
    LayNewBoard(state, GameSettingsOf(ModeLogic, 1, waves), 5);
    EXPECT_EQ(state.GameMode, ModeLogic);
    EXPECT_EQ(state.BoardSide, 15);
    EXPECT_EQ(state.SoundOn, waves);
  }
  EXPECT_EQ(state.ClockValue, 37);
  EXPECT_TRUE(state.GameOver && state.GameWon && state.LeftPressed && state.RightPressed);
}

}  // namespace
}  // namespace kalv
