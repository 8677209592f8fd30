#include <gtest/gtest.h>

#include "game/Rules.h"

namespace kalv {
namespace {

struct CodeCase {
  std::int32_t Code;
  bool MarkedClassic;
  bool MarkedCrazy;
  bool Mine;
  bool Special;
  std::int32_t Count;  // -1: not an unmarked safe cell
};

class Codes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(Codes, SayWhatTheCellIs) {
  const CodeCase& c = GetParam();
  EXPECT_EQ(IsMarkedCode(c.Code, ModeClassic), c.MarkedClassic);
  EXPECT_EQ(IsMarkedCode(c.Code, ModeLogic), c.MarkedClassic);
  EXPECT_EQ(IsMarkedCode(c.Code, ModeCrazy), c.MarkedCrazy);
  EXPECT_EQ(IsMarkedInAnyMode(c.Code), c.MarkedClassic || c.MarkedCrazy);
  EXPECT_EQ(IsMineCode(c.Code), c.Mine);
  EXPECT_EQ(IsSpecialMineCode(c.Code), c.Special);
  EXPECT_EQ(IsSafeUnmarkedCode(c.Code), c.Count >= 0);
  EXPECT_EQ(SafeCount(c.Code), c.Count);
  if (c.Count >= 0) {
    EXPECT_EQ(CodeForCount(c.Count), c.Code);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Codes,
    ::testing::Values(
        CodeCase{0, false, false, false, false, 0}, CodeCase{8, false, false, false, false, 8},
        CodeCase{9, true, true, false, false, -1}, CodeCase{10, false, false, true, false, -1},
        CodeCase{11, true, true, true, false, -1}, CodeCase{12, false, false, false, true, -1},
        CodeCase{13, false, true, false, false, -1}, CodeCase{14, false, true, false, true, -1},
        CodeCase{15, false, true, true, false, -1}, CodeCase{16, false, true, false, true, -1},
        CodeCase{17, false, false, false, false, 9}, CodeCase{18, false, false, false, false, 10},
        CodeCase{24, false, false, false, false, 16}, CodeCase{25, false, false, false, false, -1},
        CodeCase{-1, false, false, false, false, -1}));

}  // namespace
}  // namespace kalv
