#include <gtest/gtest.h>

#include "view/FieldGeometry.h"

namespace kalv {
namespace {

// --- Position to cell ----------------------------------------------------------------

struct PixelCase {
  std::int32_t Side;
  int Px;
  int Py;
  std::int32_t X;
  std::int32_t Y;
};

class PixelToCell : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelToCell, FrameAndOutsideBelongToEdgeCells) {
  const PixelCase& c = GetParam();
  const Cell cell = CellAtPixel(c.Side, c.Px, c.Py);
  EXPECT_EQ(cell.X, c.X);
  EXPECT_EQ(cell.Y, c.Y);
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, PixelToCell,
    ::testing::Values(PixelCase{10, 0, 1, 0, 0},        // top-left frame
                      PixelCase{10, 2, 21, 0, 0},       // first cell's own pixels
                      PixelCase{10, 22, 41, 1, 1},      // second cell starts at 22
                      PixelCase{10, 201, 100, 9, 4},    // last pixel of the last column
                      PixelCase{10, 202, 203, 9, 9},    // right and bottom frame
                      PixelCase{15, 303, 303, 14, 14},  // bottom-right corner pixel
                      PixelCase{20, 403, 0, 19, 0},
                      PixelCase{10, -21, -1, 0, 0},     // dragged out left and above
                      PixelCase{10, -500, 5000, 0, 9},  // far outside
                      PixelCase{20, 5000, -500, 19, 0}));

TEST(FieldGeometry, FieldAndCellsOfEachSide) {
  EXPECT_EQ(FieldExtent(10), 204);
  EXPECT_EQ(FieldExtent(15), 304);
  EXPECT_EQ(FieldExtent(20), 404);
  EXPECT_EQ(CellRect({0, 0}), QRect(2, 2, 20, 20));
  EXPECT_EQ(CellRect({3, 4}), QRect(62, 82, 20, 20));
  EXPECT_EQ(CellCentre({3, 4}), QPoint(72, 92));
  EXPECT_TRUE(IsOnField(10, 0, 0));
  EXPECT_TRUE(IsOnField(10, 203, 203));
  EXPECT_FALSE(IsOnField(10, 204, 10));
  EXPECT_FALSE(IsOnField(10, 10, -1));
  EXPECT_TRUE(IsOnField(20, 403, 300));
}

}  // namespace
}  // namespace kalv
