#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Session.h"
#include "tests/game/BoardPictures.h"

namespace kalv {
namespace {

using test::BoardFromPicture;

// Two mines in opposite corners: (2, 2) opens every safe cell, (1, 1) shows a 1.
const std::vector<std::string> Corners = {"*....", ".....", ".....", ".....", "....*"};

GameSession SessionOn(const std::vector<std::string>& picture, std::int32_t mode = ModeClassic,
                      std::int32_t clock = 0, bool sound = true) {
  GameState board = BoardFromPicture(picture, mode);
  board.ClockValue = clock;
  board.SoundOn = sound;
  return GameSession(board);
}

// 'o' uncovered, 'F' marked, '-' covered, one string per row.
std::vector<std::string> FieldPicture(const GameState& state) {
  std::vector<std::string> rows;
  for (std::int32_t y = 0; y < state.BoardSide; ++y) {
    std::string row;
    for (std::int32_t x = 0; x < state.BoardSide; ++x) {
      row += state.CellOpen[x][y] ? 'o' : IsMarkedCode(state.CellCode[x][y], ModeCrazy) ? 'F' : '-';
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<Cell> CellsWhere(const GameState& state, std::int32_t code) {
  std::vector<Cell> cells;
  for (std::int32_t x = 0; x < state.BoardSide; ++x) {
    for (std::int32_t y = 0; y < state.BoardSide; ++y) {
      if (state.CellCode[x][y] == code) cells.push_back({x, y});
    }
  }
  return cells;
}

SessionAnswer Click(GameSession& session, MouseButton button, Cell cell) {
  session.Press(button, cell);
  return session.Release(cell);
}

// --- Press, move and release -------------------------------------------------------------

enum class Step { PressLeft, PressRight, PressOther, MoveTo, MoveOff, ReleaseAt, ReleaseOff };

struct Action {
  Step Kind;
  Cell At{0, 0};
};

struct SequenceCase {
  const char* Name;
  std::vector<Action> Actions;
  std::vector<std::string> Field;
  std::int32_t MinesLeft;
  ClockPhase Phase;
};

SessionAnswer Perform(GameSession& session, const Action& action) {
  switch (action.Kind) {
    case Step::PressLeft: return session.Press(MouseButton::Left, action.At);
    case Step::PressRight: return session.Press(MouseButton::Right, action.At);
    case Step::PressOther: return session.Press(MouseButton::Other, action.At);
    case Step::MoveTo: return session.Move(action.At);
    case Step::MoveOff: return session.Move(std::nullopt);
    case Step::ReleaseAt: return session.Release(action.At);
    case Step::ReleaseOff: return session.Release(std::nullopt);
  }
  return {};
}

class Sequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Sequences, EndWithTheFieldAndClockOfTheRules) {
  const SequenceCase& c = GetParam();
  GameSession session = SessionOn(Corners);
  SessionAnswer last;
  for (const Action& action : c.Actions) last = Perform(session, action);
  EXPECT_EQ(FieldPicture(session.State()), c.Field);
  EXPECT_EQ(session.State().MinesLeft, c.MinesLeft);
  EXPECT_EQ(session.Clock(), c.Phase);
  EXPECT_FALSE(session.State().LeftPressed);
  EXPECT_FALSE(session.State().RightPressed);
  EXPECT_EQ(last.Face, FaceNormal) << "every handled release restores the face";
  EXPECT_EQ(last.Paint, Repaint::Field);
  EXPECT_FALSE(last.Pressed);
}

const std::vector<std::string> Untouched = {"-----", "-----", "-----", "-----", "-----"};

INSTANTIATE_TEST_SUITE_P(
    Mouse, Sequences,
    ::testing::Values(
        SequenceCase{"LeftClickOpensTheArea",
                     {{Step::PressLeft, {2, 2}}, {Step::ReleaseAt, {2, 2}}},
                     {"-oooo", "ooooo", "ooooo", "ooooo", "oooo-"}, 2, ClockPhase::Running},
        SequenceCase{"ReleaseActsWhereItHappens",
                     {{Step::PressLeft, {1, 0}}, {Step::MoveTo, {3, 3}}, {Step::ReleaseAt, {1, 1}}},
                     {"-----", "-o---", "-----", "-----", "-----"}, 2, ClockPhase::Running},
        SequenceCase{"OffTheFieldAndBackStillActs",
                     {{Step::PressLeft, {1, 1}}, {Step::MoveOff}, {Step::MoveTo, {1, 0}}, {Step::ReleaseAt, {1, 0}}},
                     {"-o---", "-----", "-----", "-----", "-----"}, 2, ClockPhase::Running},
        SequenceCase{"ReleaseOffTheFieldCancels",
                     {{Step::PressLeft, {2, 2}}, {Step::ReleaseOff}, {Step::ReleaseAt, {2, 2}}},
                     Untouched, 2, ClockPhase::StoppedAtZero},
        SequenceCase{"TheLastPressDecides",
                     {{Step::PressLeft, {0, 0}}, {Step::PressRight, {0, 0}}, {Step::ReleaseAt, {0, 0}},
                      {Step::ReleaseAt, {0, 0}}},
                     {"F----", "-----", "-----", "-----", "-----"}, 1, ClockPhase::Running},
        SequenceCase{"MiddleButtonCarriesNothing",
                     {{Step::PressOther, {2, 2}}, {Step::ReleaseAt, {2, 2}}}, Untouched, 2,
                     ClockPhase::StoppedAtZero},
        SequenceCase{"LeftOnAFlagKeepsItCovered",
                     {{Step::PressRight, {1, 1}}, {Step::ReleaseAt, {1, 1}}, {Step::PressLeft, {1, 1}},
                      {Step::ReleaseAt, {1, 1}}},
                     {"-----", "-F---", "-----", "-----", "-----"}, 1, ClockPhase::Running},
        SequenceCase{"RightTwiceTakesTheFlagOff",
                     {{Step::PressRight, {1, 1}}, {Step::ReleaseAt, {1, 1}}, {Step::PressRight, {1, 1}},
                      {Step::ReleaseAt, {1, 1}}},
                     Untouched, 2, ClockPhase::Running},
        SequenceCase{"RightOnAnUncoveredCellOnlyStartsTheClock",
                     {{Step::PressLeft, {1, 1}}, {Step::ReleaseAt, {1, 1}}, {Step::PressRight, {1, 1}},
                      {Step::ReleaseAt, {1, 1}}},
                     {"-----", "-o---", "-----", "-----", "-----"}, 2, ClockPhase::Running}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SessionField, PressedLookFollowsTheHeldLeftButtonOnly) {
  GameSession session = SessionOn(Corners);
  SessionAnswer answer = session.Press(MouseButton::Left, {1, 1});
  EXPECT_EQ(answer.Face, FaceTense);
  EXPECT_EQ(answer.Paint, Repaint::Field);
  ASSERT_TRUE(answer.Pressed);
  EXPECT_EQ(answer.Pressed->X, 1);
  answer = session.Move(Cell{3, 2});
  ASSERT_TRUE(answer.Pressed);
  EXPECT_EQ(answer.Pressed->X, 3);
  EXPECT_EQ(answer.Pressed->Y, 2);
  EXPECT_FALSE(session.Move(std::nullopt).Pressed) << "off the field no cell looks pressed";

  session.Release(std::nullopt);
  answer = session.Press(MouseButton::Right, {1, 1});
  EXPECT_EQ(answer.Face, FaceTense);
  EXPECT_FALSE(answer.Pressed);
  EXPECT_EQ(session.Move(Cell{2, 2}).Paint, Repaint::Field);
  session.Release(std::nullopt);
  EXPECT_EQ(session.Move(Cell{2, 2}).Paint, Repaint::None) << "a move with nothing held does nothing";
}

TEST(SessionField, AnswerNamesTheChangedCellsAndTheActedCell) {
  GameSession session = SessionOn(Corners);
  SessionAnswer answer = Click(session, MouseButton::Left, {2, 2});
  EXPECT_EQ(answer.CellsOpened, 23);
  EXPECT_EQ(answer.ChangedCells.size(), 23u);
  ASSERT_TRUE(answer.Acted);
  EXPECT_EQ(answer.Acted->At.X, 2);
  EXPECT_EQ(answer.Acted->Code, 0);
  EXPECT_TRUE(answer.Acted->Open);
  EXPECT_EQ(answer.MinesLeft, 2) << "the first tick draws the counter";
  EXPECT_FALSE(answer.NewBoard);

  answer = Click(session, MouseButton::Right, {0, 0});
  EXPECT_EQ(answer.CellsOpened, 0);
  ASSERT_EQ(answer.ChangedCells.size(), 1u);
  EXPECT_EQ(answer.ChangedCells[0].X, 0);
  EXPECT_EQ(answer.Acted->Code, CodeFlaggedMine);
  EXPECT_FALSE(answer.Acted->Open);
  EXPECT_EQ(answer.MinesLeft, 1);
  EXPECT_EQ(answer.Ended, GameEnd::None);

  answer = Click(session, MouseButton::Left, {2, 2});
  EXPECT_TRUE(answer.ChangedCells.empty()) << "a release on an uncovered cell changes nothing";
  EXPECT_FALSE(answer.MinesLeft) << "nor the counter, once the clock runs";
}

// --- The clock -----------------------------------------------------------------------------

GameSettings Settings(std::int32_t mode, std::int32_t size = 0, bool waves = true) { return {mode, size, waves}; }

// The start tick's laying gives the board on screen again when it is laid from the same
// values in the same second and nothing touched it: the answer then needs no painting. Any
// difference (another second, a flag set meanwhile) is a new board to show.
TEST(SessionClock, StartTickSaysWhenItLaidTheBoardOnScreenAgain) {
  struct Case {
    const char* Name;
    std::uint32_t TickSecond;
    bool FlagFirst;
    bool Same;
  };
  for (const Case& c : {Case{"same second", 100, false, true}, Case{"next second", 101, false, false},
                        Case{"flag set before the tick", 100, true, false}}) {
    SCOPED_TRACE(c.Name);
    GameSession session;
    session.LayBoard(Settings(ModeCrazy, 2), 100);
    if (c.FlagFirst) {
      session.Press(MouseButton::Right, Cell{0, 0});
      session.Release(Cell{0, 0});
    }
    const SessionAnswer answer = session.StartTick(Settings(ModeCrazy, 2), c.TickSecond);
    GameState expected;
    LayNewBoard(expected, Settings(ModeCrazy, 2), c.TickSecond);
    EXPECT_EQ(session.State().CellCode, expected.CellCode) << "the board is the tick's own either way";
    EXPECT_EQ(session.State().CellOpen, expected.CellOpen);
    EXPECT_TRUE(answer.NewBoard);
    EXPECT_EQ(answer.SameBoardAgain, c.Same);
    EXPECT_EQ(answer.Paint, c.Same ? Repaint::None : Repaint::Field);
    EXPECT_EQ(answer.Clock, 0);
  }
}

// A new game during play shows its face and counters with its board, so that the start tick
// after it finds them shown.
TEST(SessionClock, NewGameShowsTheBarOfTheNewBoardAtOnce) {
  GameSession session;
  session.LayBoard(Settings(ModeCrazy, 2), 100);
  session.StartTick(Settings(ModeCrazy, 2), 100);
  const Cell mine = CellsWhere(session.State(), CodeMine).front();
  session.Press(MouseButton::Right, mine);
  session.Release(mine);
  ASSERT_NE(session.State().MinesLeft, 83);
  const SessionAnswer answer = session.NewGame(Settings(ModeCrazy, 2), 100);
  EXPECT_EQ(answer.Face, FaceNormal);
  EXPECT_EQ(answer.MinesLeft, 83);
  EXPECT_EQ(answer.Clock, -1) << "shown as 0, as the start tick then shows it";
  const SessionAnswer tick = session.StartTick(Settings(ModeCrazy, 2), 100);
  EXPECT_EQ(tick.MinesLeft, answer.MinesLeft);
}

TEST(SessionClock, PassesThroughItsPhases) {
  GameSession session;
  EXPECT_EQ(session.Clock(), ClockPhase::WaitingForStartTick);
  EXPECT_EQ(session.Timer(), TimerState::StartTick);
  SessionAnswer answer = session.LayBoard(Settings(ModeClassic), 100);
  EXPECT_TRUE(answer.NewBoard);
  EXPECT_EQ(answer.Timer, TimerState::StartTick) << "the first board leaves the start tick waiting";
  EXPECT_EQ(session.State().ClockValue, -1);

  // The start tick lays the board once more, from its own second.
  answer = session.StartTick(Settings(ModeClassic), 200);
  GameState expected;
  LayNewBoard(expected, Settings(ModeClassic), 200);
  EXPECT_EQ(session.State().CellCode, expected.CellCode);
  EXPECT_EQ(session.Clock(), ClockPhase::StoppedAtZero);
  EXPECT_EQ(answer.Timer, TimerState::Stopped);
  EXPECT_EQ(answer.Clock, 0);
  EXPECT_EQ(answer.MinesLeft, 15);
  EXPECT_EQ(answer.Face, FaceNormal);
  EXPECT_TRUE(answer.Sounds.empty()) << "the start tick is silent";

  // Presses alone do not start it; the first release does, with one tick at once.
  const Cell mine = CellsWhere(session.State(), CodeMine).front();
  EXPECT_EQ(session.Press(MouseButton::Right, mine).Timer, TimerState::Stopped);
  answer = session.Release(mine);
  EXPECT_EQ(session.Clock(), ClockPhase::Running);
  EXPECT_EQ(answer.Timer, TimerState::Clock);
  EXPECT_EQ(answer.Clock, 0);
  EXPECT_EQ(session.State().ClockValue, 1);
  EXPECT_EQ(answer.Sounds, std::vector<GameSound>{GameSound::Tick});

  answer = session.ClockTick();
  EXPECT_EQ(answer.Clock, 1);
  EXPECT_EQ(answer.MinesLeft, 14);
  EXPECT_EQ(session.State().ClockValue, 2);

  answer = session.NewGame(Settings(ModeLogic), 300);
  EXPECT_EQ(session.Clock(), ClockPhase::WaitingForStartTick);
  EXPECT_EQ(answer.Timer, TimerState::StartTick);
  EXPECT_EQ(session.State().ClockValue, -1);

  answer = session.FaceRelease(Settings(ModeLogic), 400);
  EXPECT_EQ(session.Clock(), ClockPhase::StoppedAtZero) << "the face needs no start tick";
  EXPECT_EQ(answer.Timer, TimerState::Stopped);
  EXPECT_EQ(answer.Clock, 0);
}

TEST(SessionClock, TickSoundOnlyWithSoundOn) {
  GameSession session = SessionOn(Corners, ModeClassic, 0, false);
  EXPECT_TRUE(Click(session, MouseButton::Right, {1, 1}).Sounds.empty());
  EXPECT_TRUE(session.ClockTick().Sounds.empty());
}

TEST(SessionClock, StopsForGoodAt999) {
  GameSession session = SessionOn(Corners, ModeClassic, 998);
  SessionAnswer answer = Click(session, MouseButton::Right, {1, 1});
  EXPECT_EQ(answer.Clock, 998);
  EXPECT_EQ(answer.Timer, TimerState::Clock);
  answer = session.ClockTick();
  EXPECT_EQ(answer.Clock, 999) << "the tick that shows 999 is the last";
  EXPECT_EQ(answer.Timer, TimerState::Stopped);
  EXPECT_EQ(session.Clock(), ClockPhase::Stopped);

  answer = Click(session, MouseButton::Right, {1, 1});
  EXPECT_FALSE(answer.Clock) << "a release does not start it again";
  EXPECT_EQ(answer.Timer, TimerState::Stopped);
  session.Pause();
  EXPECT_EQ(session.Pause().Timer, TimerState::Stopped) << "nor does a resume";
  EXPECT_EQ(session.State().ClockValue, 999);

  EXPECT_EQ(session.FaceRelease(Settings(ModeClassic), 1).Clock, 0) << "a new game sets it back";
}

// --- Pause ---------------------------------------------------------------------------------

struct PauseCase {
  const char* Name;
  std::int32_t Clock;
  bool Started;  // a release started the clock before the pause
  TimerState AfterResume;
};

class Pauses : public ::testing::TestWithParam<PauseCase> {};

TEST_P(Pauses, StopTheClockAndResumeRunsIt) {
  const PauseCase& c = GetParam();
  GameSession session = SessionOn(Corners, ModeLogic, c.Clock);
  if (c.Started) Click(session, MouseButton::Right, {1, 1});
  SessionAnswer answer = session.Pause();
  EXPECT_TRUE(answer.PauseChanged);
  EXPECT_TRUE(answer.Paused);
  EXPECT_EQ(answer.Paint, Repaint::Window);
  EXPECT_EQ(answer.Timer, TimerState::Stopped);
  EXPECT_FALSE(answer.HintGridShown) << "the pause hides the hint grid";

  answer = session.Pause();
  EXPECT_TRUE(answer.PauseChanged);
  EXPECT_FALSE(answer.Paused);
  EXPECT_EQ(answer.Paint, Repaint::Window);
  EXPECT_EQ(answer.Timer, c.AfterResume);
  EXPECT_TRUE(answer.HintGridShown);
}

INSTANTIATE_TEST_SUITE_P(Clocks, Pauses,
                         ::testing::Values(PauseCase{"BeforeTheFirstMove", 0, false, TimerState::Clock},
                                           PauseCase{"WhileRunning", 5, true, TimerState::Clock},
                                           PauseCase{"WaitingForTheStartTick", -1, false, TimerState::StartTick},
                                           PauseCase{"At999", 999, false, TimerState::Stopped}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SessionPause, FieldAndKeysDoNothingWhilePausedAndThePendingActionStays) {
  GameSession session = SessionOn(Corners);
  session.Press(MouseButton::Left, {1, 1});
  session.Pause();
  const GameState before = session.State();
  for (const SessionAnswer& answer :
       {session.Release(Cell{1, 1}), session.Move(Cell{2, 2}), session.Press(MouseButton::Right, {2, 2}),
        session.MoveCursor(CursorMove::Right), session.ActOnCursor(CursorAction::Mark)}) {
    EXPECT_EQ(answer.Paint, Repaint::None);
    EXPECT_FALSE(answer.Face);
    EXPECT_EQ(answer.Timer, TimerState::Stopped);
  }
  EXPECT_EQ(session.State(), before);
  EXPECT_FALSE(session.CursorShown());
  session.Pause();
  Click(session, MouseButton::Other, {3, 3});  // the left press still waits for its release
  EXPECT_EQ(session.State().CellOpen[3][3], 1);
}

TEST(SessionPause, AfterTheEndOnlyStopsTheClockAndRepaints) {
  GameSession session = SessionOn(Corners);
  Click(session, MouseButton::Left, {0, 0});
  const SessionAnswer answer = session.Pause();
  EXPECT_FALSE(answer.PauseChanged);
  EXPECT_FALSE(answer.Paused);
  EXPECT_EQ(answer.Paint, Repaint::Window);
  EXPECT_EQ(answer.Timer, TimerState::Stopped);
}

class FaceDuringPause : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(FaceDuringPause, StartsANewGameWithItsHintGridAndEndsThePause) {
  const std::int32_t mode = GetParam();
  GameSession session;
  session.NewGame(Settings(mode), 10);
  session.StartTick(Settings(mode), 10);
  Click(session, MouseButton::Right, CellsWhere(session.State(), CodeMine).front());
  session.Pause();
  EXPECT_EQ(session.FacePress().FaceButtonDown, true);
  const SessionAnswer answer = session.FaceRelease(Settings(mode), 20);
  EXPECT_EQ(answer.FaceButtonDown, false);
  EXPECT_TRUE(answer.NewBoard);
  EXPECT_TRUE(answer.PauseChanged);
  EXPECT_FALSE(answer.Paused);
  EXPECT_FALSE(session.Paused());
  EXPECT_EQ(answer.HintGridShown, mode == ModeLogic);
  EXPECT_EQ(answer.Timer, TimerState::Stopped);
  EXPECT_EQ(answer.MinesLeft, mode == ModeCrazy ? 21 : 15);
  EXPECT_EQ(answer.Clock, 0);
  EXPECT_EQ(session.State().GameMode, mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, FaceDuringPause, ::testing::Values(ModeClassic, ModeLogic, ModeCrazy));

// --- End of a game -------------------------------------------------------------------------

TEST(SessionEnd, UncoveringAMineLoses) {
  GameSession session = SessionOn(Corners);
  const SessionAnswer answer = Click(session, MouseButton::Left, {4, 4});
  EXPECT_EQ(answer.Ended, GameEnd::Lost);
  EXPECT_TRUE(session.State().GameOver);
  EXPECT_FALSE(session.State().GameWon);
  EXPECT_EQ(answer.Paint, Repaint::Window);
  EXPECT_EQ(answer.Face, FaceLost);
  EXPECT_EQ(answer.Timer, TimerState::Stopped);
  EXPECT_FALSE(answer.Record);
  EXPECT_EQ(answer.Sounds, (std::vector<GameSound>{GameSound::Tick, GameSound::Explosion}));

  // Until a new game every press, drag and release is ignored.
  const GameState over = session.State();
  EXPECT_EQ(Click(session, MouseButton::Left, {2, 2}).Paint, Repaint::None);
  EXPECT_EQ(session.Move(Cell{1, 1}).Paint, Repaint::None);
  EXPECT_EQ(session.State(), over);
}

struct WinCase {
  const char* Name;
  std::int32_t Mode;
  std::vector<std::string> Board;
  std::vector<Cell> RightClicks;  // the last one wins
};

class Wins : public ::testing::TestWithParam<WinCase> {};

TEST_P(Wins, RightMarksOnEveryMineWinAndHandTheTimeToTheRecord) {
  const WinCase& c = GetParam();
  GameSession session = SessionOn(c.Board, c.Mode);
  for (std::size_t i = 0; i + 1 < c.RightClicks.size(); ++i) {
    ASSERT_EQ(Click(session, MouseButton::Right, c.RightClicks[i]).Ended, GameEnd::None);
  }
  for (int i = 0; i < 11; ++i) session.ClockTick();
  ASSERT_EQ(session.ClockTick().Clock, 12);
  const SessionAnswer answer = Click(session, MouseButton::Right, c.RightClicks.back());
  EXPECT_EQ(answer.Ended, GameEnd::Won);
  EXPECT_EQ(answer.Face, FaceWon);
  EXPECT_EQ(answer.Timer, TimerState::Stopped);
  EXPECT_EQ(answer.MinesLeft, 0);
  ASSERT_TRUE(answer.Record);
  EXPECT_EQ(answer.Record->Mode, c.Mode);
  EXPECT_EQ(answer.Record->BoardSide, 5);
  EXPECT_EQ(answer.Record->Time, 13) << "a win while the clock shows 12 scores 13";
  EXPECT_EQ(answer.Sounds, std::vector<GameSound>{GameSound::Win});
  EXPECT_EQ(FieldPicture(session.State())[2], "-----") << "covered safe cells stay covered";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Wins,
    ::testing::Values(WinCase{"Classic", ModeClassic, Corners, {{0, 0}, {4, 4}}},
                      WinCase{"Crazy", ModeCrazy, {"*....", ".....", ".....", ".....", "....@"},
                              {{0, 0}, {4, 4}, {4, 4}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SessionEnd, EndSoundWaitsUntilItHasStarted) {
  GameSession session = SessionOn(Corners);
  EXPECT_FALSE(session.PendingEndSound()) << "no end sound during play";
  Click(session, MouseButton::Right, {0, 0});
  Click(session, MouseButton::Right, {4, 4});
  EXPECT_EQ(session.PendingEndSound(), GameSound::Win) << "a missing file is looked for again";
  session.EndSoundStarted();
  EXPECT_FALSE(session.PendingEndSound());
  EXPECT_FALSE(session.State().SoundOn);

  GameSession silent = SessionOn(Corners, ModeClassic, 0, false);
  EXPECT_TRUE(Click(silent, MouseButton::Left, {0, 0}).Sounds.empty());
  EXPECT_FALSE(silent.PendingEndSound());
}

// --- A new game that cannot read its values --------------------------------------------

struct FailedCase {
  const char* Name;
  std::int32_t Clock;
  bool Started;
  bool Paused;
  std::int32_t ClockAfter;
};

class FailedNewGames : public ::testing::TestWithParam<FailedCase> {};

TEST_P(FailedNewGames, KeepTheBoardAndLeaveTheClockStopped) {
  const FailedCase& c = GetParam();
  GameSession session = SessionOn(Corners, ModeClassic, c.Clock);
  if (c.Started) Click(session, MouseButton::Right, {0, 0});
  if (c.Paused) session.Pause();
  const GameState before = session.State();
  const SessionAnswer answer = session.NewGameFailed();
  EXPECT_EQ(answer.Timer, TimerState::Stopped) << "no start tick comes to fail again";
  EXPECT_EQ(answer.Paint, Repaint::Window);
  EXPECT_EQ(answer.Clock, c.ClockAfter);
  EXPECT_EQ(session.State().CellCode, before.CellCode);
  EXPECT_EQ(session.State().CellOpen, before.CellOpen);
  EXPECT_EQ(session.Paused(), c.Paused);
  if (!c.Paused) {
    // The old game goes on, and its next move starts the clock.
    EXPECT_EQ(Click(session, MouseButton::Right, {0, 0}).Timer, TimerState::Clock);
  }
}

INSTANTIATE_TEST_SUITE_P(Clocks, FailedNewGames,
                         ::testing::Values(FailedCase{"WaitingForTheStartTick", -1, false, false, 0},
                                           FailedCase{"StoppedAtZero", 0, false, false, 0},
                                           FailedCase{"Running", 7, true, false, 8},
                                           FailedCase{"Paused", 7, true, true, 8}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- Keyboard ------------------------------------------------------------------------------

TEST(SessionKeyboard, FirstKeyShowsTheCursorThenItMovesAndStopsAtTheEdges) {
  GameSession session = SessionOn(Corners);
  EXPECT_FALSE(session.CursorShown());
  SessionAnswer answer = session.MoveCursor(CursorMove::RowEnd);
  EXPECT_TRUE(answer.CursorMoved);
  EXPECT_EQ(answer.Paint, Repaint::Field);
  EXPECT_TRUE(session.CursorShown());
  EXPECT_EQ(session.CursorCell().X, 0) << "the first key only brings it out";
  const struct {
    CursorMove Move;
    Cell Expected;
  } steps[] = {{CursorMove::Up, {0, 0}},       {CursorMove::Left, {0, 0}},      {CursorMove::Right, {1, 0}},
               {CursorMove::Down, {1, 1}},     {CursorMove::RowEnd, {4, 1}},    {CursorMove::Right, {4, 1}},
               {CursorMove::Bottom, {4, 4}},   {CursorMove::Down, {4, 4}},      {CursorMove::RowStart, {0, 4}},
               {CursorMove::Top, {0, 0}}};
  for (const auto& step : steps) {
    session.MoveCursor(step.Move);
    EXPECT_EQ(session.CursorCell().X, step.Expected.X);
    EXPECT_EQ(session.CursorCell().Y, step.Expected.Y);
  }
  EXPECT_EQ(session.Clock(), ClockPhase::StoppedAtZero) << "moving is no move of the game";
  session.HideCursor();
  EXPECT_FALSE(session.CursorShown()) << "the mouse takes over";
  EXPECT_EQ(session.CursorCell().X, 0) << "and leaves the cursor where it was";
}

TEST(SessionKeyboard, ActingOnTheCursorIsAClickThere) {
  GameSession byKey = SessionOn(Corners);
  GameSession byMouse = SessionOn(Corners);
  for (const CursorMove move : {CursorMove::Down, CursorMove::Down, CursorMove::Down, CursorMove::Right,
                                 CursorMove::Right}) {
    byKey.MoveCursor(move);
  }
  const SessionAnswer key = byKey.ActOnCursor(CursorAction::Uncover);
  const SessionAnswer mouse = Click(byMouse, MouseButton::Left, {2, 2});
  EXPECT_EQ(byKey.State(), byMouse.State());
  EXPECT_EQ(key.CellsOpened, mouse.CellsOpened);
  EXPECT_EQ(key.Face, FaceNormal);
  EXPECT_TRUE(byKey.CursorShown());

  byKey.MoveCursor(CursorMove::RowEnd);
  byKey.MoveCursor(CursorMove::Bottom);
  EXPECT_EQ(byKey.ActOnCursor(CursorAction::Mark).Ended, GameEnd::None);
  EXPECT_EQ(byKey.State().CellCode[4][4], CodeFlaggedMine);
  byKey.ActOnCursor(CursorAction::Uncover);
  EXPECT_FALSE(byKey.State().GameOver) << "a flag is not uncovered";
}

TEST(SessionKeyboard, SmallerBoardKeepsTheCursorOnIt) {
  GameSession session;
  session.LayBoard(Settings(ModeClassic, 2), 1);
  session.MoveCursor(CursorMove::Down);
  session.MoveCursor(CursorMove::RowEnd);
  session.MoveCursor(CursorMove::Bottom);
  session.NewGame(Settings(ModeClassic, 0), 2);
  EXPECT_EQ(session.CursorCell().X, 9);
  EXPECT_EQ(session.CursorCell().Y, 9);
  EXPECT_TRUE(session.CursorShown());
}

}  // namespace
}  // namespace kalv
