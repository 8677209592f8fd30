#include <QAction>
#include <QCoreApplication>
#include <QScreen>
#include <QTimer>
#include <vector>

#include "tests/shell/MainFormFixture.h"

namespace kalv::test {
namespace {

class KeyboardFixture : public MainFormFixture {
 protected:
  // The colour the screen shows at a logical pixel of the field, once the window has
  // repainted what it was told to.
  QRgb FieldPixel(int x, int y) {
    QCoreApplication::processEvents();
    const QImage screen = Form->screen()->grabWindow(Form->winId()).toImage();
    const QPoint at = Widgets(*Form).GamePanel()->mapTo(Form, QPoint(x, y));
    const qreal ratio = screen.devicePixelRatio();
    return screen.pixel(int(at.x() * ratio), int(at.y() * ratio));
  }
  QRgb Highlight() const { return Form->palette().color(QPalette::Active, QPalette::Highlight).rgb(); }
};

using Keyboard = KeyboardFixture;

// --- Moving the cursor -----------------------------------------------------------------

struct MoveCase {
  const char* Name;
  int SizeIndex;
  std::vector<Qt::Key> Keys;
  Cell Expected;
};

class KeyboardMoves : public KeyboardFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(KeyboardMoves, CursorFollowsTheKeysAndStopsAtTheEdges) {
  SetStored(GameKey, "Size", GetParam().SizeIndex);
  Start();
  for (const Qt::Key key : GetParam().Keys) Key(key);
  EXPECT_TRUE(Form->CursorShown());
  EXPECT_EQ(Form->CursorCell().X, GetParam().Expected.X);
  EXPECT_EQ(Form->CursorCell().Y, GetParam().Expected.Y);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardMoves,
    ::testing::Values(
        MoveCase{"FirstKeyOnlyShowsTheCursor", 0, {Qt::Key_End}, {0, 0}},
        MoveCase{"Arrows", 0, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}, {2, 2}},
        MoveCase{"StopsAtTopLeft", 0, {Qt::Key_Up, Qt::Key_Left, Qt::Key_Up, Qt::Key_Left}, {0, 0}},
        MoveCase{"StopsAtBottomRight", 0,
                 {Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Down}, {9, 9}},
        MoveCase{"HomeAndPageUpGoBack", 0,
                 {Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_Up, Qt::Key_PageUp}, {0, 0}},
        MoveCase{"EndsOfTheLargestBoard", 2, {Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown}, {19, 19}},
        MoveCase{"EndOfARowKeepsTheRow", 1, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_End}, {14, 2}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.Name); });

TEST_F(Keyboard, NewSmallerBoardKeepsTheCursorOnIt) {
  SetStored(GameKey, "Size", 2);
  Start();
  WalkTo({19, 12});
  SetStored(GameKey, "Size", 0);
  Form->NewGameClick();
  WaitForStartTick();
  EXPECT_EQ(Form->CursorCell().X, 9);
  EXPECT_EQ(Form->CursorCell().Y, 9);
  Key(Qt::Key_Up);
  EXPECT_EQ(Form->CursorCell().Y, 8);
}

// --- Drawing ---------------------------------------------------------------------------

TEST_F(Keyboard, CursorIsDrawnOnlyFromTheFirstKeyUntilTheMouse) {
  Start();
  EXPECT_TRUE(Widgets(*Form).GamePanel()->hasFocus()) << "the field takes the keys when the window opens";
  // The left edge of cell (1, 0) and its middle, which the frame leaves alone.
  const QPoint edge(22, 12);
  const QPoint inside(32, 12);
  EXPECT_FALSE(Form->CursorShown());
  EXPECT_NE(FieldPixel(edge.x(), edge.y()), Highlight());

  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_EQ(FieldPixel(edge.x(), edge.y()), Highlight());
  EXPECT_EQ(FieldPixel(edge.x() + 1, edge.y()), Highlight());
  EXPECT_NE(FieldPixel(inside.x(), inside.y()), Highlight());
  EXPECT_NE(FieldPixel(2, 12), Highlight()) << "the cell it left shows no frame";

  Click(Qt::MiddleButton, 5, 5);
  EXPECT_FALSE(Form->CursorShown());
  EXPECT_NE(FieldPixel(edge.x(), edge.y()), Highlight());
}

// --- Acting on the cursor cell ----------------------------------------------------------

TEST_F(Keyboard, SpaceOpensTheSameAreaAsAClick) {
  Start();
  const auto empty = CellsWhere([](std::int32_t code) { return code == 0; });
  ASSERT_FALSE(empty.empty());
  const Cell cell = empty.back();
  GameState expected = Form->State();
  expected.CellOpen[cell.X][cell.Y] = 1;
  OpenEmptyAreas(expected);

  WalkTo(cell);
  EXPECT_FALSE(Widgets(*Form).Timer()->isActive()) << "moving is no move of the game";
  Key(Qt::Key_Space);
  EXPECT_EQ(Form->State().CellOpen, expected.CellOpen);
  EXPECT_TRUE(Widgets(*Form).Timer()->isActive());
  EXPECT_EQ(Form->State().ClockValue, 1);
  EXPECT_EQ(Form->Shown().Face(), FaceNormal);
  EXPECT_FALSE(Form->State().LeftPressed);
}

struct MarkKey {
  const char* Name;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
};

class KeyboardMarks : public KeyboardFixture, public ::testing::WithParamInterface<MarkKey> {};

TEST_P(KeyboardMarks, FlagAndUnflagWithTheCounter) {
  Start();
  const Cell mine = CellsWhere([](std::int32_t code) { return code == CodeMine; }).front();
  WalkTo(mine);
  Key(GetParam().Key, GetParam().Modifiers);
  EXPECT_EQ(Form->State().CellCode[mine.X][mine.Y], CodeFlaggedMine);
  EXPECT_EQ(Form->State().MinesLeft, 14);
  EXPECT_EQ(Form->Shown().MinesLeft(), 14);
  EXPECT_TRUE(Widgets(*Form).Timer()->isActive());
  Key(GetParam().Key, GetParam().Modifiers);
  EXPECT_EQ(Form->State().CellCode[mine.X][mine.Y], CodeMine);
  EXPECT_EQ(Form->Shown().MinesLeft(), 15);
  EXPECT_FALSE(Form->State().GameOver);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardMarks,
                         ::testing::Values(MarkKey{"F", Qt::Key_F, Qt::NoModifier},
                                           MarkKey{"CtrlSpace", Qt::Key_Space, Qt::ControlModifier}),
                         [](const ::testing::TestParamInfo<MarkKey>& info) { return std::string(info.param.Name); });

TEST_F(Keyboard, SpaceOnAFlagDoesNotUncoverIt) {
  Start();
  const Cell mine = CellsWhere([](std::int32_t code) { return code == CodeMine; }).front();
  WalkTo(mine);
  Key(Qt::Key_F);
  Key(Qt::Key_Space);
  EXPECT_EQ(Form->State().CellOpen[mine.X][mine.Y], 0);
  EXPECT_FALSE(Form->State().GameOver);
}

// --- When the keys do nothing -------------------------------------------------------------

struct IdleCase {
  const char* Name;
  bool Lose;  // else pause
};

class KeyboardIdle : public KeyboardFixture, public ::testing::WithParamInterface<IdleCase> {};

// After a loss the arrows still move the cursor over the final board, for a screen reader's
// review of it; nothing else answers.
TEST_P(KeyboardIdle, KeysChangeNothing) {
  Start();
  const Cell mine = CellsWhere([](std::int32_t code) { return code == CodeMine; }).front();
  if (GetParam().Lose) {
    Click(Qt::LeftButton, mine.X, mine.Y);
    ASSERT_TRUE(Form->State().GameOver);
  } else {
    Form->PauseClick();
  }
  const GameState before = Form->State();
  for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_F, Qt::Key_End}) Key(key);
  Key(Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(Form->State(), before);
  EXPECT_EQ(Form->CursorShown(), GetParam().Lose);
  // Right brings the cursor out on A1, Down takes it to A2, End to the row's end.
  EXPECT_EQ(Form->CursorCell().X, GetParam().Lose ? 9 : 0);
  EXPECT_EQ(Form->CursorCell().Y, GetParam().Lose ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(States, KeyboardIdle,
                         ::testing::Values(IdleCase{"Paused", false}, IdleCase{"Lost", true}),
                         [](const ::testing::TestParamInfo<IdleCase>& info) { return std::string(info.param.Name); });

TEST_F(Keyboard, SpaceOnAMineLosesTheGame) {
  Start();
  const Cell mine = CellsWhere([](std::int32_t code) { return code == CodeMine; }).front();
  WalkTo(mine);
  Key(Qt::Key_Space);
  EXPECT_TRUE(Form->State().GameOver);
  EXPECT_FALSE(Form->State().GameWon);
  EXPECT_EQ(Form->Shown().Face(), FaceLost);
  EXPECT_FALSE(Widgets(*Form).Timer()->isActive());
}

// --- A whole game -------------------------------------------------------------------------

struct GameCase {
  const char* Name;
  int Mode;
  int SizeIndex;
};

class KeyboardGame : public KeyboardFixture, public ::testing::WithParamInterface<GameCase> {};

TEST_P(KeyboardGame, WonWithTheKeyboardAlone) {
  SetStored(GameKey, "Mode", GetParam().Mode);
  SetStored(GameKey, "Size", GetParam().SizeIndex);
  Start();
  // Every safe cell that opens no area of its own is uncovered too, as a player would.
  const auto numbers = CellsWhere([](std::int32_t code) { return code >= 1 && code <= 8; });
  WalkTo(numbers.front());
  Key(Qt::Key_Space);
  ASSERT_FALSE(Form->State().GameOver);
  EXPECT_EQ(Form->State().CellOpen[numbers.front().X][numbers.front().Y], 1);
  for (const Cell c : CellsWhere([](std::int32_t code) { return code == CodeMine; })) {
    ASSERT_FALSE(Form->State().GameOver);
    WalkTo(c);
    Key(Qt::Key_F);
  }
  for (const Cell c : CellsWhere([](std::int32_t code) { return code == CodeSpecialMine; })) {
    WalkTo(c);
    Key(Qt::Key_F);
    Key(Qt::Key_F);
  }
  EXPECT_TRUE(Form->State().GameOver);
  EXPECT_TRUE(Form->State().GameWon);
  EXPECT_EQ(Form->State().MinesLeft, 0);
  EXPECT_EQ(Form->Shown().Face(), FaceWon);
  ASSERT_EQ(Dialogs.size(), 2u) << "the record dialog, then the best results";
  EXPECT_EQ(ReadStoredInteger(ScoreKey, RecordTimeName(GetParam().Mode, GetParam().SizeIndex)),
            Form->State().ClockValue);
}

INSTANTIATE_TEST_SUITE_P(Modes, KeyboardGame,
                         ::testing::Values(GameCase{"Classic", ModeClassic, 0}, GameCase{"Crazy", ModeCrazy, 1},
                                           GameCase{"Logic", ModeLogic, 2}),
                         [](const ::testing::TestParamInfo<GameCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kalv::test
