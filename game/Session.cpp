// The flow of one game: which command changes what, in which order, and what the
// windows must show for it.
#include "game/Session.h"

#include <algorithm>

namespace kalv {

namespace {

constexpr std::int32_t ClockLimit = 999;

using CodeArray = decltype(GameState::CellCode);
using OpenArray = decltype(GameState::CellOpen);

// Notes every cell of the board whose code or cover differs from before.
void NoteChangedCells(const CodeArray& codes, const OpenArray& open, const GameState& now, SessionAnswer& answer) {
  for (std::int32_t x = 0; x < now.BoardSide; ++x) {
    for (std::int32_t y = 0; y < now.BoardSide; ++y) {
      const bool opened = open[x][y] == 0 && now.CellOpen[x][y] != 0;
      if (opened) ++answer.CellsOpened;
      if (opened || codes[x][y] != now.CellCode[x][y]) answer.ChangedCells.push_back({x, y});
    }
  }
}

Cell Clamped(Cell cell, std::int32_t side) {
  const std::int32_t last = std::max(side - 1, 0);
  return {std::clamp(cell.X, 0, last), std::clamp(cell.Y, 0, last)};
}

}  // namespace

GameSession::GameSession(const GameState& board) : state_(board) {
  state_.LeftPressed = false;
  state_.RightPressed = false;
  if (state_.ClockValue < 0) {
    phase_ = ClockPhase::WaitingForStartTick;
  } else {
    phase_ = state_.ClockValue == 0 ? ClockPhase::StoppedAtZero : ClockPhase::Stopped;
  }
}

TimerState GameSession::Timer() const {
  switch (phase_) {
    case ClockPhase::WaitingForStartTick: return paused_ ? TimerState::Stopped : TimerState::StartTick;
    case ClockPhase::Running: return TimerState::Clock;
    case ClockPhase::StoppedAtZero:
    case ClockPhase::Stopped: break;
  }
  return TimerState::Stopped;
}

bool GameSession::HintGridShown() const { return ModeOf(state_.GameMode).HintGrid && !paused_; }

std::optional<Cell> GameSession::PressedCell() const {
  if (!state_.LeftPressed) return std::nullopt;
  return pressedCell_;
}

std::optional<GameSound> GameSession::PendingEndSound() const {
  if (!state_.SoundOn || !state_.GameOver) return std::nullopt;
  return state_.GameWon ? GameSound::Win : GameSound::Explosion;
}

void GameSession::EndSoundStarted() { state_.SoundOn = false; }

SessionAnswer GameSession::Answer(Repaint paint) const {
  SessionAnswer answer;
  answer.Paint = paint;
  return answer;
}

void GameSession::Finish(SessionAnswer& answer) const {
  answer.Paused = paused_;
  answer.HintGridShown = HintGridShown();
  answer.Timer = Timer();
}

// --- New boards ------------------------------------------------------------------------

void GameSession::Lay(SessionAnswer& answer, const GameSettings& settings, std::uint32_t second) {
  LayNewBoard(state_, settings, second);
  // A smaller board keeps the cursor on its last row and column.
  cursor_ = Clamped(cursor_, state_.BoardSide);
  answer.NewBoard = true;
  answer.Paint = std::max(answer.Paint, Repaint::Field);
  answer.Pressed = std::nullopt;
}

SessionAnswer GameSession::LayBoard(const GameSettings& settings, std::uint32_t second) {
  SessionAnswer answer = Answer(Repaint::Field);
  Lay(answer, settings, second);
  Finish(answer);
  return answer;
}

SessionAnswer GameSession::NewGame(const GameSettings& settings, std::uint32_t second) {
  SessionAnswer answer = Answer(Repaint::Field);
  answer.PauseChanged = paused_;
  paused_ = false;
  state_.GameOver = false;
  state_.GameWon = false;
  state_.ClockValue = -1;
  phase_ = ClockPhase::WaitingForStartTick;
  Lay(answer, settings, second);
  // The bar shows the new game with its board, at once: what the start tick then draws is
  // already there, and the new game is one repaint, not a second one after the timer.
  answer.Face = FaceNormal;
  answer.Clock = state_.ClockValue;
  answer.MinesLeft = state_.MinesLeft;
  Finish(answer);
  return answer;
}

// The start tick lays the board once more. Laid from the values and in the second of the board
// on screen, untouched since, it is that board again: the answer says so, and nothing of the
// field needs painting.
SessionAnswer GameSession::StartTick(const GameSettings& settings, std::uint32_t second) {
  SessionAnswer answer = Answer(Repaint::Field);
  state_.ClockValue = 0;
  GameState again = state_;
  LayNewBoard(again, settings, second);
  const bool same = again == state_ && !state_.LeftPressed && !state_.RightPressed;
  Lay(answer, settings, second);
  if (same) {
    answer.SameBoardAgain = true;
    answer.Paint = Repaint::None;
  }
  phase_ = ClockPhase::StoppedAtZero;
  answer.Face = FaceNormal;
  answer.Clock = state_.ClockValue;
  answer.MinesLeft = state_.MinesLeft;
  Finish(answer);
  return answer;
}

SessionAnswer GameSession::NewGameFailed() {
  SessionAnswer answer = Answer(Repaint::Window);
  // No start tick follows: the old game goes on from a clock that stands, and its first
  // move starts it again.
  state_.ClockValue = std::max(state_.ClockValue, 0);
  phase_ = state_.ClockValue == 0 ? ClockPhase::StoppedAtZero : ClockPhase::Stopped;
  answer.Clock = state_.ClockValue;
  answer.FaceButtonDown = false;
  Finish(answer);
  return answer;
}

// --- The clock ---------------------------------------------------------------------------

void GameSession::Tick(SessionAnswer& answer) {
  answer.Clock = state_.ClockValue;
  answer.MinesLeft = state_.MinesLeft;
  if (state_.ClockValue >= ClockLimit) {
    state_.ClockValue = ClockLimit;
    phase_ = ClockPhase::Stopped;
  } else {
    state_.ClockValue += 1;
  }
  if (state_.SoundOn) answer.Sounds.push_back(GameSound::Tick);
}

SessionAnswer GameSession::ClockTick() {
  SessionAnswer answer = Answer(Repaint::None);
  Tick(answer);
  Finish(answer);
  return answer;
}

// A release starts a clock that stands, with one tick at once; a waiting start tick, a
// running clock and a clock that reached 999 are left as they are.
void GameSession::StartClockFromField(SessionAnswer& answer) {
  if (phase_ == ClockPhase::WaitingForStartTick || phase_ == ClockPhase::Running) return;
  if (state_.ClockValue >= ClockLimit) return;
  phase_ = ClockPhase::Running;
  Tick(answer);
}

// --- The field -----------------------------------------------------------------------------

void GameSession::PressAt(SessionAnswer& answer, MouseButton button, Cell cell) {
  if (button == MouseButton::Left) {
    state_.LeftPressed = true;
    state_.RightPressed = false;
  } else if (button == MouseButton::Right) {
    state_.RightPressed = true;
    state_.LeftPressed = false;
  }
  pressedCell_ = cell;
  answer.Face = FaceTense;
  answer.Paint = std::max(answer.Paint, Repaint::Field);
  answer.Pressed = PressedCell();
}

SessionAnswer GameSession::Press(MouseButton button, Cell cell) {
  SessionAnswer answer = Answer(Repaint::None);
  if (!Idle()) PressAt(answer, button, cell);
  Finish(answer);
  return answer;
}

SessionAnswer GameSession::Move(std::optional<Cell> cell) {
  SessionAnswer answer = Answer(Repaint::None);
  if (!Idle() && (state_.LeftPressed || state_.RightPressed)) {
    // Off the field the button is still held, but no cell looks pressed.
    pressedCell_ = cell;
    answer.Face = FaceTense;
    answer.Paint = Repaint::Field;
    answer.Pressed = PressedCell();
  }
  Finish(answer);
  return answer;
}

void GameSession::ReleaseAt(SessionAnswer& answer, std::optional<Cell> cell) {
  const bool left = state_.LeftPressed;
  const bool right = state_.RightPressed;
  pressedCell_ = std::nullopt;
  answer.Paint = std::max(answer.Paint, Repaint::Field);
  answer.Pressed = std::nullopt;
  answer.Face = FaceNormal;
  if (!cell || !IsOnBoard(state_, cell->X, cell->Y) || !(left || right)) {
    // Let go off the field, or nothing pending: only the look is restored.
    state_.LeftPressed = false;
    state_.RightPressed = false;
    return;
  }
  StartClockFromField(answer);
  const CodeArray codes = state_.CellCode;
  const OpenArray open = state_.CellOpen;
  const auto [x, y] = *cell;
  if (left) {
    state_.CellOpen[x][y] = IsMarkedCode(state_.CellCode[x][y], state_.GameMode) ? 0 : 1;
    OpenEmptyAreas(state_);
  }
  if (right && state_.CellOpen[x][y] == 0 && CycleMark(state_, x, y)) answer.MinesLeft = state_.MinesLeft;
  state_.LeftPressed = false;
  state_.RightPressed = false;
  NoteChangedCells(codes, open, state_, answer);
  answer.Acted = CellState{*cell, state_.CellCode[x][y], state_.CellOpen[x][y] != 0};
  if (IsLostAt(state_, x, y)) {
    LostGame(answer);
  } else {
    CheckForWin(answer);
  }
}

SessionAnswer GameSession::Release(std::optional<Cell> cell) {
  SessionAnswer answer = Answer(Repaint::None);
  // While paused or after the end the pending action stays for a later release.
  if (!Idle()) ReleaseAt(answer, cell);
  Finish(answer);
  return answer;
}

SessionAnswer GameSession::MoveCursor(CursorMove move) {
  SessionAnswer answer = Answer(Repaint::None);
  // After the end the cursor reviews the final board, as the eye does; a pause hides it.
  if (paused_) {
    Finish(answer);
    return answer;
  }
  const std::int32_t last = std::max(state_.BoardSide - 1, 0);
  Cell next = Clamped(cursor_, state_.BoardSide);
  // The first key only brings the cursor out where it is.
  if (cursorShown_) {
    switch (move) {
      case CursorMove::Left: next.X = std::max(next.X - 1, 0); break;
      case CursorMove::Right: next.X = std::min(next.X + 1, last); break;
      case CursorMove::Up: next.Y = std::max(next.Y - 1, 0); break;
      case CursorMove::Down: next.Y = std::min(next.Y + 1, last); break;
      case CursorMove::RowStart: next.X = 0; break;
      case CursorMove::RowEnd: next.X = last; break;
      case CursorMove::Top: next.Y = 0; break;
      case CursorMove::Bottom: next.Y = last; break;
    }
  }
  cursorShown_ = true;
  cursor_ = next;
  answer.Paint = Repaint::Field;
  answer.CursorMoved = true;
  Finish(answer);
  return answer;
}

SessionAnswer GameSession::MoveCursorTo(Cell cell) {
  SessionAnswer answer = Answer(Repaint::None);
  if (!Idle()) {
    cursorShown_ = true;
    cursor_ = Clamped(cell, state_.BoardSide);
    answer.Paint = Repaint::Field;
    answer.CursorMoved = true;
  }
  Finish(answer);
  return answer;
}

SessionAnswer GameSession::ActOnCursor(CursorAction action) {
  SessionAnswer answer = Answer(Repaint::None);
  if (!Idle()) {
    cursorShown_ = true;
    const Cell cell = Clamped(cursor_, state_.BoardSide);
    PressAt(answer, action == CursorAction::Uncover ? MouseButton::Left : MouseButton::Right, cell);
    ReleaseAt(answer, cell);
  }
  Finish(answer);
  return answer;
}

// --- End of a game -------------------------------------------------------------------------

void GameSession::LostGame(SessionAnswer& answer) { EndGame(answer, false); }

void GameSession::CheckForWin(SessionAnswer& answer) {
  if (IsWon(state_)) EndGame(answer, true);
}

void GameSession::EndGame(SessionAnswer& answer, bool won) {
  state_.GameOver = true;
  state_.GameWon = won;
  phase_ = ClockPhase::Stopped;
  answer.Paint = Repaint::Window;
  answer.Face = EndFace(state_);
  answer.Clock = state_.ClockValue;
  answer.MinesLeft = state_.MinesLeft;
  answer.Ended = won ? GameEnd::Won : GameEnd::Lost;
  if (const std::optional<GameSound> sound = PendingEndSound()) answer.Sounds.push_back(*sound);
  if (won) answer.Record = RecordCheck{state_.GameMode, state_.BoardSide, state_.ClockValue};
}

FaceIndex EndFace(const GameState& state) { return state.GameWon ? FaceWon : FaceLost; }

// --- Pause and face ------------------------------------------------------------------------

SessionAnswer GameSession::Pause() {
  SessionAnswer answer = Answer(Repaint::Window);
  if (state_.GameOver) {
    // The clock of an ended game already stands; the pause stays off.
    phase_ = ClockPhase::Stopped;
  } else if (paused_) {
    paused_ = false;
    answer.PauseChanged = true;
    // The clock runs again, also when it had not been running before the pause.
    if (phase_ != ClockPhase::WaitingForStartTick) {
      phase_ = state_.ClockValue < ClockLimit ? ClockPhase::Running : ClockPhase::Stopped;
    }
  } else {
    paused_ = true;
    answer.PauseChanged = true;
    if (phase_ != ClockPhase::WaitingForStartTick) phase_ = ClockPhase::Stopped;
  }
  Finish(answer);
  return answer;
}

SessionAnswer GameSession::FacePress() {
  SessionAnswer answer = Answer(Repaint::None);
  answer.FaceButtonDown = true;
  answer.Face = FacePressed;
  Finish(answer);
  return answer;
}

SessionAnswer GameSession::FaceRelease(const GameSettings& settings, std::uint32_t second) {
  SessionAnswer answer = Answer(Repaint::Field);
  answer.FaceButtonDown = false;
  answer.Face = FaceNormal;
  Lay(answer, settings, second);
  state_.ClockValue = 0;
  phase_ = ClockPhase::StoppedAtZero;
  // The pause ends before the answer says whether the hint grid shows, so a Logic game
  // begun from a pause shows its grid.
  answer.PauseChanged = paused_;
  paused_ = false;
  state_.GameOver = false;
  state_.GameWon = false;
  answer.Clock = state_.ClockValue;
  answer.MinesLeft = state_.MinesLeft;
  Finish(answer);
  return answer;
}

}  // namespace kalv
