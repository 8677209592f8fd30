#include <gtest/gtest.h>

#include "game/Rules.h"
#include "game/Variants.h"

namespace kalv {
namespace {

// The records of a won game are looked up by its side; a side that no size has must not
// reach past the records (it counts as the first size, as a stored size out of range does).
TEST(Variants, SideToSizeIndexAndStoredValuesOutOfRange) {
  const struct {
    std::int32_t Side;
    std::int32_t Index;
  } sides[] = {{10, 0}, {15, 1}, {20, 2}, {25, 0}, {0, 0}, {-15, 0}};
  for (const auto& c : sides) EXPECT_EQ(SizeIndexOfSide(c.Side), c.Index) << c.Side;
  for (std::int32_t size = 0; size < SizeCount; ++size) EXPECT_EQ(SizeIndexOfSide(Sizes[size].Side), size);

  for (const std::int32_t stored : {-1, SizeCount, 7}) EXPECT_EQ(SizeForValue(stored), 0) << stored;
  for (const std::int32_t stored : {-1, ModeCount, 7}) EXPECT_EQ(ModeForValue(stored), ModeClassic) << stored;
}

// The board arrays hold the largest board with one empty row and column beyond it.
TEST(Variants, BoardArraysFitTheLargestSize) {
  for (const SizeVariant& size : Sizes) {
    EXPECT_LE(size.Side, LargestSide);
    // The placement loops end: the mines and special mines leave a free cell.
    EXPECT_LT(size.Mines + size.SpecialMines, size.Side * size.Side);
  }
  EXPECT_EQ(BoardArraySize, LargestSide + 1);
  EXPECT_EQ(GameState{}.CellCode.size(), static_cast<std::size_t>(BoardArraySize));
}

}  // namespace
}  // namespace kalv
