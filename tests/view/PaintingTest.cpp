#include <QCoreApplication>
#include <QPaintEvent>
#include <QtMath>
#include <algorithm>
#include <vector>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/view/FakePictures.h"
#include "view/CursorCell.h"
#include "view/Painting.h"

namespace kalv {
namespace {

using test::FakeTiles;
using test::PictureAt;

constexpr int kSame = -2;      // the code itself: the number tiles 1 to 8
constexpr int kHigh = -3;      // tile 20 + (code - 17): the Crazy counts 9 to 16
constexpr int kCannot = -1;    // a code that mode never holds

// The two view tables of the field. Columns: covered in Classic, Logic, Crazy, then
// uncovered in Classic, Logic, Crazy.
struct ViewRow {
  std::int32_t FirstCode;
  std::int32_t LastCode;
  int Play[6];
  int Final[6];
};

constexpr ViewRow kViewTable[] = {
    {0, 0, {0, 0, 0, 10, 10, 10}, {0, 0, 0, 10, 10, 10}},
    {1, 8, {0, 0, 0, kSame, 10, kSame}, {0, 0, 0, kSame, 10, kSame}},
    {9, 9, {15, 15, 15, 15, 15, 15}, {13, 13, 13, 13, 13, 13}},
    {10, 10, {0, 0, 0, 11, 11, 11}, {11, 11, 11, 12, 12, 12}},
    {11, 11, {15, 15, 15, 15, 15, 15}, {15, 15, 15, 15, 15, 15}},
    {12, 12, {kCannot, kCannot, 0, kCannot, kCannot, 17}, {kCannot, kCannot, 17, kCannot, kCannot, 19}},
    {13, 13, {kCannot, kCannot, 16, kCannot, kCannot, 16}, {kCannot, kCannot, 18, kCannot, kCannot, 18}},
    {14, 14, {kCannot, kCannot, 16, kCannot, kCannot, 16}, {kCannot, kCannot, 16, kCannot, kCannot, 16}},
    {15, 15, {kCannot, kCannot, 16, kCannot, kCannot, 16}, {kCannot, kCannot, 11, kCannot, kCannot, 11}},
    {16, 16, {kCannot, kCannot, 15, kCannot, kCannot, 15}, {kCannot, kCannot, 17, kCannot, kCannot, 17}},
    {17, 24, {kCannot, kCannot, 0, kCannot, kCannot, kHigh}, {kCannot, kCannot, 0, kCannot, kCannot, kHigh}},
};

constexpr std::int32_t kModes[] = {ModeClassic, ModeLogic, ModeCrazy};

int Expected(int entry, std::int32_t code) {
  if (entry == kSame) return code;
  if (entry == kHigh) return 20 + (code - 17);
  return entry;
}

// Each code of the tables lies at (code % 20, 2 * (code / 20)) covered and one row below
// that uncovered, on the largest field; all other cells are covered and empty.
Cell CellOf(std::int32_t code, bool open) { return {code % 20, 2 * (code / 20) + (open ? 1 : 0)}; }

GameState BoardWithEveryCode(std::int32_t mode) {
  GameState state;
  state.GameMode = mode;
  state.BoardSide = 20;
  for (std::int32_t code = 0; code <= CodeHighCountLast; ++code) {
    for (bool open : {false, true}) {
      const Cell cell = CellOf(code, open);
      state.CellCode[cell.X][cell.Y] = code;
      state.CellOpen[cell.X][cell.Y] = open ? 1 : 0;
    }
  }
  return state;
}

// The tile at the cell's centre, and the same tile at both of its corners, or -1.
int TileOfCell(const QImage& field, Cell cell) {
  const int left = 20 * cell.X + 2;
  const int top = 20 * cell.Y + 2;
  const int centre = PictureAt(field, left + 10, top + 10);
  if (PictureAt(field, left, top) != centre || PictureAt(field, left + 19, top + 19) != centre) return -1;
  return centre;
}

// The field as a session on that board shows it, with the left button held on pressed.
FieldModel ModelOf(const GameState& state, std::optional<Cell> pressed = std::nullopt) {
  GameSession session(state);
  if (pressed) session.Press(MouseButton::Left, *pressed);
  FieldModel shown;
  shown.Refresh(session);
  return shown;
}

// What the window shows of a panel shown on its own: its paintings handed over, the
// screen's pixels read back. Unlike grab(), which paints the panel anew, this holds only
// what the panel repainted.
QImage OnScreen(QWidget& window) {
  QCoreApplication::processEvents();
  return window.screen()->grabWindow(window.winId()).toImage();
}

const QColor kCursor(0, 120, 215);

class PaintingTest : public ::testing::Test {
 protected:
  PaintingTest() { Panel.resize(404, 404); }

  // The one model the panel is painted from, brought to the board.
  const FieldModel& Show(const GameState& state, std::optional<Cell> pressed = std::nullopt,
                         std::optional<Cell> cursor = std::nullopt) {
    GameSession session(state);
    if (pressed) session.Press(MouseButton::Left, *pressed);
    if (cursor) session.MoveCursorTo(*cursor);
    Shown.Refresh(session);
    return Shown;
  }
  QImage PaintedPlay(const GameState& state, std::optional<Cell> pressed = std::nullopt) {
    Field.PaintBoard(Show(state, pressed), Tiles, kCursor);
    return Panel.grab().toImage();
  }
  QImage PaintedFinal(GameState state) {
    state.GameOver = true;
    Field.PaintFinalBoard(Show(state), Tiles);
    return Panel.grab().toImage();
  }

  ImageList Tiles = FakeTiles();
  BevelPanel Panel;
  FieldModel Shown;
  FieldView Field{Panel};
};

TEST_F(PaintingTest, EveryCodeGetsTheTileOfBothViewsInEachMode) {
  for (int m = 0; m < 3; ++m) {
    const GameState state = BoardWithEveryCode(kModes[m]);
    const QImage play = PaintedPlay(state);
    const QImage final = PaintedFinal(state);
    for (const ViewRow& row : kViewTable) {
      for (std::int32_t code = row.FirstCode; code <= row.LastCode; ++code) {
        for (bool open : {false, true}) {
          const int column = (open ? 3 : 0) + m;
          if (row.Play[column] == kCannot) continue;
          SCOPED_TRACE(testing::Message() << "code " << code << (open ? " uncovered" : " covered")
                                          << " mode " << kModes[m]);
          EXPECT_EQ(TileOfCell(play, CellOf(code, open)), Expected(row.Play[column], code));
          EXPECT_EQ(TileOfCell(final, CellOf(code, open)), Expected(row.Final[column], code));
          EXPECT_EQ(PlayViewTile(code, open, kModes[m]), Expected(row.Play[column], code));
          EXPECT_EQ(FinalViewTile(code, open, kModes[m]), Expected(row.Final[column], code));
        }
      }
    }
  }
}

TEST_F(PaintingTest, CodesAModeCannotHoldStillGetAMeaningfulTile) {
  // Marks stay marks, mines stay mines and counts above 8 show no number in Logic.
  EXPECT_EQ(PlayViewTile(CodeDoubleFlaggedSafe, false, ModeClassic), TileDoubleFlag);
  EXPECT_EQ(PlayViewTile(CodeSpecialMine, true, ModeLogic), TileSpecialMine);
  EXPECT_EQ(FinalViewTile(CodeSpecialMine, true, ModeClassic), TileSpecialExploded);
  EXPECT_EQ(PlayViewTile(CodeHighCountFirst + 2, true, ModeLogic), TileEmpty);
  EXPECT_EQ(PlayViewTile(CodeHighCountFirst + 2, true, ModeClassic), TileHighCountFirst + 2);
  for (std::int32_t odd : {-1, 25, 1000}) {
    EXPECT_EQ(PlayViewTile(odd, false, ModeClassic), TileCovered) << odd;
    EXPECT_EQ(FinalViewTile(odd, true, ModeCrazy), TileEmpty) << odd;
  }
}

TEST_F(PaintingTest, PressedCellShowsFlatUnlessMarkedOrUncovered) {
  struct Case {
    std::int32_t Code;
    bool Open;
    std::int32_t Mode;
    int Tile;
  };
  const Case cases[] = {
      {0, false, ModeClassic, TileEmpty},
      {5, false, ModeClassic, TileEmpty},
      {CodeMine, false, ModeClassic, TileEmpty},
      {CodeSpecialMine, false, ModeCrazy, TileEmpty},
      {CodeHighCountFirst, false, ModeCrazy, TileEmpty},
      {CodeFlaggedSafe, false, ModeClassic, TileFlag},
      {CodeFlaggedMine, false, ModeLogic, TileFlag},
      {CodeFlaggedSpecial, false, ModeCrazy, TileFlag},
      {CodeDoubleFlaggedSafe, false, ModeCrazy, TileDoubleFlag},
      {CodeDoubleFlaggedSpecial, false, ModeCrazy, TileDoubleFlag},
      {CodeDoubleFlaggedMine, false, ModeCrazy, TileDoubleFlag},
      {3, true, ModeClassic, 3},
      {3, true, ModeLogic, TileEmpty},
      {0, true, ModeClassic, TileEmpty},
      {CodeMine, true, ModeClassic, TileMine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.Code << " open " << c.Open << " mode " << c.Mode);
    GameState state;
    state.GameMode = c.Mode;
    state.CellCode[4][7] = c.Code;
    state.CellOpen[4][7] = c.Open ? 1 : 0;
    state.CellCode[5][7] = CodeFlaggedSafe;  // a neighbour that must keep its own tile
    const QImage field = PaintedPlay(state, Cell{4, 7});
    EXPECT_EQ(TileOfCell(field, {4, 7}), c.Tile);
    EXPECT_EQ(TileOfCell(field, {5, 7}), TileFlag);
    EXPECT_EQ(TileOfCell(field, {3, 7}), TileCovered);
  }
}

TEST_F(PaintingTest, PressedCellOutsideTheBoardChangesNothing) {
  GameState state;  // 10 x 10, all covered
  for (Cell outside : {Cell{-1, 0}, Cell{0, -1}, Cell{10, 3}, Cell{3, 10}, Cell{20, 20}, Cell{500, 2}}) {
    const QImage field = PaintedPlay(state, outside);
    for (int x = 0; x < 10; ++x) {
      for (int y = 0; y < 10; ++y) ASSERT_EQ(TileOfCell(field, {x, y}), TileCovered) << x << "," << y;
    }
  }
}

TEST_F(PaintingTest, FrameIsDarkAtTopAndLeftAndWhiteAtRightAndBottom) {
  const QRgb shadow = QColor(128, 128, 128).rgb();
  const QRgb white = QColor(255, 255, 255).rgb();
  for (std::int32_t side : {10, 15, 20}) {
    SCOPED_TRACE(side);
    GameState state;
    state.BoardSide = side;
    const QImage field = PaintedPlay(state);
    const int extent = side * 20 + 4;
    const int middle = extent / 2;
    EXPECT_EQ(field.pixel(middle, 0), shadow);
    EXPECT_EQ(field.pixel(middle, 1), shadow);
    EXPECT_EQ(field.pixel(0, middle), shadow);
    EXPECT_EQ(field.pixel(extent - 1, middle), white);
    EXPECT_EQ(field.pixel(middle, extent - 1), white);
    // The frame stays outside the cells.
    EXPECT_EQ(TileOfCell(field, {0, 0}), TileCovered);
    EXPECT_EQ(TileOfCell(field, {side - 1, side - 1}), TileCovered);
  }
}

TEST_F(PaintingTest, FieldIsOpaqueOverWhateverThePanelHolds) {
  Panel.SetColor(Qt::magenta);
  Panel.SetCaption(QStringLiteral("PAUSE"));
  GameState state;
  state.BoardSide = 20;
  const QImage field = PaintedPlay(state);
  for (int x = 0; x < 404; x += 7) {
    for (int y = 0; y < 404; y += 7) {
      const QColor pixel = field.pixelColor(x, y);
      ASSERT_EQ(pixel.alpha(), 255) << x << "," << y;
      ASSERT_NE(pixel.rgb(), QColor(Qt::magenta).rgb()) << x << "," << y;
    }
  }
  // A refresh takes the field away: the panel's own face shows again.
  Panel.Refresh();
  EXPECT_NE(Panel.grab().toImage().pixel(200, 200), field.pixel(200, 200));
}

// Each painting repaints only where the field changed; whatever happened in between, the
// screen must show what a whole new composition gives.
TEST_F(PaintingTest, EachPaintingMatchesAWholeNewComposition) {
  GameState state;
  state.BoardSide = 20;
  Panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Panel));
  const auto expectWhole = [&](BevelPanel& panel, const FieldModel& model, const char* step,
                               const ImageList* tiles = nullptr) {
    QImage whole = ComposeBoard(model, tiles ? *tiles : Tiles, 1.0).toImage();
    if (const std::optional<Cell> cursor = model.Cursor()) {
      QPainter painter(&whole);
      DrawCursorCell(painter, *cursor, kCursor);
    }
    const QImage screen = OnScreen(panel).convertToFormat(whole.format());
    EXPECT_EQ(screen, whole) << step;
  };
  Field.PaintBoard(Show(state), Tiles, kCursor);
  expectWhole(Panel, Shown, "first");
  for (int x = 0; x < 3; ++x) {
    Field.PaintBoard(Show(state, Cell{x, 4}), Tiles, kCursor);
    expectWhole(Panel, Shown, "pointer moving");
  }
  state.CellCode[2][4] = CodeFlaggedMine;
  state.CellOpen[7][7] = 1;
  state.CellCode[7][7] = 3;
  Field.PaintBoard(Show(state), Tiles, kCursor);
  expectWhole(Panel, Shown, "a flag and an uncovered cell");
  for (const Cell cursor : {Cell{5, 6}, Cell{6, 6}, Cell{6, 7}}) {
    Field.PaintBoard(Show(state, std::nullopt, cursor), Tiles, kCursor);
    expectWhole(Panel, Shown, "the cursor moving");
  }
  Field.PaintBoard(Show(state), Tiles, kCursor);
  expectWhole(Panel, Shown, "the cursor hidden");
  Panel.Refresh();
  Field.PaintBoard(Show(state), Tiles, kCursor);
  expectWhole(Panel, Shown, "after a refresh");
  // Each view keeps track of its own panel: painting another one does not disturb it.
  BevelPanel other;
  other.resize(404, 404);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  FieldModel otherModel;
  GameSession otherSession(state);
  otherModel.Refresh(otherSession);
  FieldView otherField(other);
  otherField.PaintBoard(otherModel, Tiles, kCursor);
  expectWhole(other, otherModel, "on a second panel");
  Field.PaintBoard(Show(state, Cell{9, 9}), Tiles, kCursor);
  expectWhole(Panel, Shown, "back on the first panel");
  const ImageList otherTiles = test::FakeTiles();
  Field.PaintBoard(Show(state), otherTiles, kCursor);
  expectWhole(Panel, Shown, "other pictures", &otherTiles);
}

// Whole rows of one tile are copied as pictures of the row, kept from one painting to the
// next: they must follow the pictures they were made of, and the rows must still meet the
// cells painted one by one.
TEST_F(PaintingTest, RowsOfOneTileFollowThePicturesTheyWereMadeOf) {
  GameState state;
  state.BoardSide = 20;
  for (int x = 0; x < 20; ++x) state.CellOpen[x][0] = 1;  // a row of empty cells above covered ones
  state.CellCode[5][19] = CodeFlaggedMine;                // and a last row that is not one tile
  Panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Panel));
  const auto expectWhole = [&](const ImageList& tiles, const char* step) {
    const QImage whole = ComposeBoard(Shown, tiles, 1.0).toImage();
    EXPECT_EQ(OnScreen(Panel).convertToFormat(whole.format()), whole) << step;
  };
  Field.PaintBoard(Show(state), Tiles, QColor());
  expectWhole(Tiles, "first");
  ImageList recoloured = FakeTiles();
  std::swap(recoloured.Pictures[TileCovered], recoloured.Pictures[TileEmpty]);
  Field.PaintBoard(Show(state), recoloured, QColor());
  expectWhole(recoloured, "the same rows in other pictures");
  Field.PaintBoard(Show(state), Tiles, QColor());
  expectWhole(Tiles, "back to the first pictures");
}

// Where the panel lies at a fractional device position the field goes through a picture of
// its own, which only its exposed parts keep up to date: each painting of the changed cells
// must still leave what the whole field drawn the same way gives.
TEST_F(PaintingTest, AtAFractionalPositionEachPaintingMatchesAWholeNewComposition) {
  QImage screen(404, 404, QImage::Format_ARGB32_Premultiplied);
  screen.fill(Qt::white);
  const auto paint = [&](const QRegion& exposed) {
    QPainter painter(&screen);
    painter.translate(0.5, 0.5);
    painter.setClipRegion(exposed);
    Field.PaintContent(painter, exposed);
  };
  const auto expectWhole = [&](const char* step) {
    QImage whole = ComposeBoard(Shown, Tiles, 1.0).toImage();
    if (const std::optional<Cell> cursor = Shown.Cursor()) {
      QPainter painter(&whole);
      DrawCursorCell(painter, *cursor, kCursor);
    }
    QImage expected(404, 404, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.translate(0.5, 0.5);
    painter.drawImage(0, 0, whole);
    painter.end();
    EXPECT_EQ(screen, expected) << step;
  };
  const auto near = [](std::initializer_list<Cell> cells) {
    QRegion region;
    for (const Cell cell : cells) {
      for (int x = cell.X - 1; x <= cell.X + 1; ++x) {
        for (int y = cell.Y - 1; y <= cell.Y + 1; ++y) region += CellRect(Cell{x, y}).adjusted(-1, -1, 1, 1);
      }
    }
    return region;
  };
  GameState state;
  state.BoardSide = 20;
  Field.PaintBoard(Show(state), Tiles, kCursor);
  paint(QRegion(0, 0, 404, 404));
  expectWhole("first");
  Field.PaintBoard(Show(state, Cell{3, 4}), Tiles, kCursor);
  paint(near({{3, 4}}));
  expectWhole("a cell pressed");
  state.CellCode[3][4] = CodeFlaggedMine;
  Field.PaintBoard(Show(state, std::nullopt, Cell{9, 9}), Tiles, kCursor);
  paint(near({{3, 4}, {9, 9}}));
  expectWhole("a flag and the cursor");
  Field.PaintBoard(Show(state, std::nullopt, Cell{10, 9}), Tiles, kCursor);
  paint(near({{9, 9}, {10, 9}}));
  expectWhole("the cursor moved");
}

TEST_F(PaintingTest, FinalBoardOfALostClassicGame) {
  GameState state;
  state.GameOver = true;
  state.CellCode[0][0] = CodeMine;  // the one uncovered
  state.CellOpen[0][0] = 1;
  state.CellCode[1][0] = CodeMine;
  state.CellCode[2][0] = CodeFlaggedMine;
  state.CellCode[3][0] = CodeFlaggedSafe;
  state.CellCode[4][0] = 2;
  state.CellCode[5][0] = 2;
  state.CellOpen[5][0] = 1;
  const QImage field = PaintedFinal(state);
  EXPECT_EQ(TileOfCell(field, {0, 0}), TileMineExploded);
  EXPECT_EQ(TileOfCell(field, {1, 0}), TileMine);
  EXPECT_EQ(TileOfCell(field, {2, 0}), TileFlag);
  EXPECT_EQ(TileOfCell(field, {3, 0}), TileMineCrossed);
  EXPECT_EQ(TileOfCell(field, {4, 0}), TileCovered);
  EXPECT_EQ(TileOfCell(field, {5, 0}), 2);
}

TEST(PaintingHighDensityTest, FieldKeepsItsLogicalGeometryAtTwiceTheDensity) {
  GameState state;
  state.CellCode[3][4] = 6;
  state.CellOpen[3][4] = 1;
  const ImageList tiles = FakeTiles(2.0);

  const QPixmap board = ComposeBoard(ModelOf(state), tiles, 2.0);
  EXPECT_EQ(board.devicePixelRatio(), 2.0);
  EXPECT_EQ(board.deviceIndependentSize().toSize(), QSize(204, 204));
  EXPECT_EQ(board.size(), QSize(408, 408));
  const QImage image = board.toImage();
  EXPECT_EQ(TileOfCell(image, {3, 4}), 6);
  EXPECT_EQ(TileOfCell(image, {2, 4}), TileCovered);
  EXPECT_EQ(TileOfCell(image, {4, 4}), TileCovered);
  EXPECT_EQ(image.pixel(407, 200), QColor(Qt::white).rgb());

  // Dense tiles on an ordinary screen are still 20 logical pixels wide.
  BevelPanel panel;
  panel.resize(204, 204);
  const FieldModel model = ModelOf(state);
  FieldView field(panel);
  field.PaintBoard(model, tiles, kCursor);
  const QImage shown = panel.grab().toImage();
  EXPECT_EQ(shown.size(), QSize(204, 204));
  EXPECT_EQ(TileOfCell(shown, {3, 4}), 6);
  EXPECT_EQ(TileOfCell(shown, {4, 4}), TileCovered);
}

TEST(PaintingHighDensityTest, AtFractionalRatiosTheTilesMeetOnWholeDevicePixelsWithoutGaps) {
  GameState state;
  state.BoardSide = 10;
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) {
      state.CellCode[x][y] = (x + y) % 9;
      state.CellOpen[x][y] = 1;
    }
  }
  for (qreal ratio : {1.25, 1.5, 1.75, 3.0}) {
    SCOPED_TRACE(ratio);
    const QImage image = ComposeBoard(ModelOf(state), FakeTiles(ratio), ratio).toImage();
    for (int x = 0; x < 10; ++x) {
      for (int y = 0; y < 10; ++y) {
        // From the cell's first device pixel up to the next cell's, its own colour only.
        const QPoint from = CellDevicePosition({x, y}, ratio);
        const QPoint to = CellDevicePosition({x + 1, y + 1}, ratio) - QPoint(1, 1);
        const QRgb expected = test::FakeColor(PlayViewTile((x + y) % 9, true, ModeClassic)).rgb();
        for (const QPoint p : {from, to, QPoint(from.x(), to.y()), QPoint(to.x(), from.y())}) {
          if (x == 0 && p.x() == from.x() && p.x() < 2 * ratio) continue;  // under the frame's two pixels
          if (y == 0 && p.y() == from.y() && p.y() < 2 * ratio) continue;
          ASSERT_EQ(image.pixel(p), expected) << x << "," << y << " at " << p.x() << "," << p.y();
        }
      }
    }
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() / 2), QColor(Qt::white).rgb()) << "the frame";
  }
}

// --- Counters and face --------------------------------------------------------------------

// The three digits or the face on a panel of the window's, with its lowered or raised bevels
// and its background.
struct BarPanel {
  BarPanel(QSize size, int places, QColor color, Bevel bevel) : Pictures(Panel, places) {
    Panel.resize(size);
    Panel.SetColor(color);
    Panel.SetBevels(bevel, bevel);
  }
  BevelPanel Panel;
  PanelPictures Pictures;
};

struct CounterPanel : BarPanel {
  CounterPanel() : BarPanel({43, 27}, 3, Qt::black, Bevel::Lowered) {}
};

struct FacePanel : BarPanel {
  FacePanel() : BarPanel({27, 27}, 1, QColor(192, 192, 192), Bevel::Raised) {}
};

TEST(CounterTest, ShowsThreeDigitsSideBySideInsideTheBevel) {
  struct Case {
    int Value;
    int Digits[3];
  };
  const Case cases[] = {{-1, {0, 0, 0}},    {0, {0, 0, 0}},    {7, {0, 0, 7}},      {42, {0, 4, 2}},
                        {305, {3, 0, 5}},   {999, {9, 9, 9}},  {1000, {9, 9, 9}},   {-500, {0, 0, 0}}};
  CounterPanel counter;
  const ImageList digits = test::FakeDigits();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    ShowCounter(counter.Pictures, digits, c.Value);
    const QImage image = counter.Panel.grab().toImage();
    for (int i = 0; i < 3; ++i) {
      const int left = 2 + 13 * i;
      EXPECT_EQ(PictureAt(image, left, 2, 10), c.Digits[i]) << "digit " << i;
      EXPECT_EQ(PictureAt(image, left + 12, 24, 10), c.Digits[i]) << "digit " << i;
    }
    // Nothing over the bevels.
    EXPECT_EQ(image.pixel(1, 1), QColor(128, 128, 128).rgb());
    EXPECT_EQ(image.pixel(41, 25), QColor(255, 255, 255).rgb());
  }
}

TEST(FaceButtonTest, ShowsTheChosenFaceInsideTheBevel) {
  FacePanel face;
  const ImageList faces = test::FakeFaces();
  for (int index : {FaceNormal, FacePressed, FaceTense, FaceWon, FaceLost}) {
    ShowFace(face.Pictures, faces, index);
    const QImage image = face.Panel.grab().toImage();
    EXPECT_EQ(PictureAt(image, 2, 2, 5), index);
    EXPECT_EQ(PictureAt(image, 24, 24, 5), index);
    EXPECT_EQ(image.pixel(1, 1), QColor(255, 255, 255).rgb());
    EXPECT_EQ(image.pixel(25, 25), QColor(128, 128, 128).rgb());
  }
  // A face without a picture leaves the last one in place; after a refresh the panel's own
  // background shows until a face with a picture comes.
  ShowFace(face.Pictures, faces, 9);
  ShowFace(face.Pictures, faces, -1);
  EXPECT_EQ(PictureAt(face.Panel.grab().toImage(), 12, 12, 5), FaceLost);
  face.Panel.Refresh();
  ShowFace(face.Pictures, faces, 9);
  EXPECT_EQ(face.Panel.grab().toImage().pixel(12, 12), QColor(192, 192, 192).rgb());
  ShowFace(face.Pictures, faces, FaceWon);
  EXPECT_EQ(PictureAt(face.Panel.grab().toImage(), 12, 12, 5), FaceWon);
}

// Pictures as the sets render them, rounded up to whole device pixels, with every pixel's
// colour telling the picture and the pixel: one moved by a device pixel shows.
ImageList PatternedPictures(QSize logical, int count, qreal ratio) {
  ImageList list;
  list.Size = logical;
  const QSize device(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio));
  for (int i = 0; i < count; ++i) {
    QImage image(device, QImage::Format_RGB32);
    for (int y = 0; y < device.height(); ++y) {
      for (int x = 0; x < device.width(); ++x) image.setPixel(x, y, qRgb(40 * i % 256, 3 * x % 256, 2 * y % 256));
    }
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(ratio);
    list.Pictures.push_back(picture);
  }
  return list;
}

// The window's pixels at each ratio, with the panel at a whole and at a fractional device
// position: what the panel's content paints over its background must be what the painter
// gives for the pictures drawn at their logical places onto a picture of the panel, that
// picture then drawn over the background; a pixel the content claims and leaves unpainted
// keeps the magenta the window held before.
TEST(PanelPicturesTest, AtEveryRatioAndPositionThePicturesGiveThePaintersOwnPixels) {
  struct Bar {
    QSize Panel;
    QSize Picture;
    int Places;
    std::vector<int> Shown;
  };
  const Bar bars[] = {{{43, 27}, {13, 23}, 3, {3, 0, 8}}, {{27, 27}, {23, 23}, 1, {2}}};
  for (const Bar& bar : bars) {
    for (qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0, 4.0}) {
      for (qreal offset : {0.0, 0.3}) {
        SCOPED_TRACE(testing::Message() << bar.Places << " places at " << ratio << " from " << offset);
        const ImageList pictures = PatternedPictures(bar.Picture, 10, ratio);
        BarPanel panel(bar.Panel, bar.Places, Qt::black, Bevel::Lowered);
        panel.Pictures.Show(pictures, bar.Shown);
        const auto window = [&] {
          QImage image(QSize(bar.Panel.width() + 2, bar.Panel.height() + 2) * ratio, QImage::Format_RGB32);
          image.setDevicePixelRatio(ratio);
          image.fill(Qt::magenta);
          return image;
        };
        QImage painted = window();
        {
          QPainter painter(&painted);
          painter.translate(offset, offset);
          const QRegion whole(QRect(QPoint(0, 0), bar.Panel));
          for (const QRect& part : whole - QRegion(panel.Pictures.OpaqueRect())) painter.fillRect(part, Qt::black);
          panel.Pictures.PaintContent(painter, whole);
        }
        QPixmap picture(bar.Panel * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
          QPainter painter(&picture);
          for (int place = 0; place < bar.Places; ++place) {
            painter.drawPixmap(2 + bar.Picture.width() * place, 2, pictures.At(bar.Shown[static_cast<std::size_t>(place)]));
          }
        }
        QImage expected = window();
        {
          QPainter painter(&expected);
          painter.translate(offset, offset);
          painter.fillRect(QRect(QPoint(0, 0), bar.Panel), Qt::black);
          painter.drawPixmap(0, 0, picture);
        }
        EXPECT_EQ(painted, expected);
      }
    }
  }
}

// Each value repaints the digits that changed and nothing else, and whatever happened in
// between, the screen shows what a whole new painting of the value gives.
TEST(PanelPicturesTest, EachValueRepaintsItsChangedDigitsOnlyAndLeavesNoneStale) {
  CounterPanel counter;
  const ImageList digits = test::FakeDigits();
  QRegion painted;
  struct PaintRecorder : QObject {
    explicit PaintRecorder(QRegion& region) : region_(region) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) region_ += static_cast<QPaintEvent*>(event)->region();
      return false;
    }
    QRegion& region_;
  } recorder(painted);
  counter.Panel.installEventFilter(&recorder);
  counter.Panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&counter.Panel));
  const auto place = [](int i) { return QRect(2 + 13 * i, 2, 13, 23); };
  struct Step {
    int Value;
    std::vector<int> Changed;  // the places painted again
  };
  const Step steps[] = {{107, {0, 1, 2}}, {108, {2}}, {108, {}}, {118, {1}}, {999, {0, 1, 2}}, {1000, {}},
                        {-5, {0, 1, 2}},  {9, {2}}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Value);
    QCoreApplication::processEvents();
    painted = QRegion();
    ShowCounter(counter.Pictures, digits, step.Value);
    const QImage screen = OnScreen(counter.Panel);
    for (int i = 0; i < 3; ++i) {
      const bool changed = std::find(step.Changed.begin(), step.Changed.end(), i) != step.Changed.end();
      EXPECT_EQ(painted.intersects(place(i).adjusted(2, 2, -2, -2)), changed) << "place " << i;
    }
    if (step.Changed.size() == 1) {
      EXPECT_TRUE(place(step.Changed[0]).adjusted(-1, -1, 1, 1).contains(painted.boundingRect())) << "no more";
    }
    EXPECT_EQ(screen, counter.Panel.grab().toImage().convertToFormat(screen.format()));
  }
}

}  // namespace
}  // namespace kalv
