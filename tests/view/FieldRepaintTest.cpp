// The field repaints only what changed, on the window's own pixels: after every step of a game
// the screen must hold exactly what a painting of the whole field gives. The tests run at the
// screen scale of the process (QT_SCALE_FACTOR), once for each scale the game ships pictures for.
#include <QCoreApplication>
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

const QColor kCursor(0, 120, 215);

// A 20 x 20 board whose empty cells lie in two ragged areas, each bordered by numbers: a
// staircase from (0, 17) up to (14, 6), and a column at x = 17 from the second row down,
// cut by a flag at (17, 10) that a flood does not pass.
GameState RaggedBoard() {
  GameState state;
  state.BoardSide = 20;
  state.MinesLeft = 10;
  for (int x = 0; x < 20; ++x) {
    for (int y = 0; y < 20; ++y) state.CellCode[x][y] = 1;
  }
  for (int step = 0; step < 12; ++step) {
    for (int x = step; x < step + 4; ++x) state.CellCode[x][17 - step] = 0;
  }
  for (int y = 2; y < 19; ++y) state.CellCode[17][y] = 0;
  state.CellCode[17][10] = CodeFlaggedMine;
  return state;
}

class FieldRepaintTest : public ::testing::Test {
 protected:
  FieldRepaintTest() {
    Panel.resize(404, 404);
    Panel.show();
  }

  // The field as the session stands after each command, painted as the window paints it.
  void Show() {
    Shown.Refresh(Session);
    Field.PaintBoard(Shown, Tiles, kCursor);
  }

  // What the screen holds against the whole field composed anew, with the cursor's frame.
  void ExpectWholeField(const char* step) {
    QCoreApplication::processEvents();
    const QImage screen = Panel.screen()->grabWindow(Panel.winId()).toImage();
    QImage whole = ComposeBoard(Shown, Tiles, Ratio).toImage();
    if (const std::optional<Cell> cursor = Shown.Cursor()) {
      QPainter painter(&whole);
      DrawCursorCell(painter, *cursor, kCursor);
    }
    ASSERT_EQ(screen.size(), whole.size()) << step;
    const QImage shown = screen.convertToFormat(whole.format());
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y) {
      for (int x = 0; x < whole.width(); ++x) differing += shown.pixel(x, y) != whole.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << step << " at ratio " << Ratio;
  }

  void Click(Cell cell) {
    Session.Press(MouseButton::Left, cell);
    Show();
    Session.Release(cell);
    Show();
  }

  qreal Ratio = qApp->devicePixelRatio();
  ImageList Tiles = test::FakeTiles(Ratio);  // rendered at the screen's ratio, as the game's are
  BevelPanel Panel;
  GameSession Session{RaggedBoard()};
  FieldModel Shown;
  FieldView Field{Panel};
};

TEST_F(FieldRepaintTest, EachFloodShowsWhatAWholePaintingShows) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Panel));
  Show();
  ExpectWholeField("the covered field");
  Session.Press(MouseButton::Left, Cell{2, 16});
  Show();
  ExpectWholeField("a cell held down");
  Session.Release(Cell{2, 16});
  Show();
  ASSERT_NE(Session.State().CellOpen[14][6], 0) << "the staircase opened";
  ASSERT_EQ(Session.State().CellOpen[17][5], 0) << "and nothing beyond its numbers";
  ExpectWholeField("the staircase flooded");
  // A flood far from the first, with the keyboard's cursor brought out between.
  Session.MoveCursorTo(Cell{9, 9});
  Show();
  ExpectWholeField("the cursor shown");
  Click(Cell{17, 2});
  ASSERT_NE(Session.State().CellOpen[17][9], 0) << "the column opened";
  ASSERT_EQ(Session.State().CellOpen[17][11], 0) << "down to its flag";
  ExpectWholeField("the column flooded");
  Session.MoveCursorTo(Cell{17, 10});
  Show();
  Session.ActOnCursor(CursorAction::Mark);
  Show();
  ExpectWholeField("the flag changed by keyboard");
}

}  // namespace
}  // namespace kalv
