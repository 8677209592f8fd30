#pragma once
// One game as the player plays it: the board and the flow around it (pause, the clock,
// the pressed button and cell, the keyboard cursor, the sound flag). The windows send it
// commands and apply what it answers; it never sees a pixel, a file or a widget.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/Faces.h"
#include "game/GameState.h"
#include "game/Rules.h"

namespace kalv {

// Where the clock is: waiting for the start tick that lays the board once more (-1), stopped
// at 0 until the first move, running, or stopped (pause, end of the game, 999, a failed new game).
enum class ClockPhase { WaitingForStartTick, StoppedAtZero, Running, Stopped };

// What the window's timer must do now.
enum class TimerState { Stopped, StartTick, Clock };  // Clock: one tick a second

enum class MouseButton { Left, Right, Other };
enum class CursorMove { Left, Right, Up, Down, RowStart, RowEnd, Top, Bottom };
enum class CursorAction { Uncover, Mark };  // as the left and as the right button

enum class GameSound { Tick, Win, Explosion };
enum class GameEnd { None, Won, Lost };
// None: nothing to paint. Field: the play view of the field (with Pressed and the cursor).
// Window: face, counters and field from the session as it is now (final board, pause).
enum class Repaint { None, Field, Window };

struct CellState {
  Cell At;
  std::int32_t Code;
  bool Open;
};

// A won game's mode, board and time, for the record steps.
struct RecordCheck {
  std::int32_t Mode;
  std::int32_t BoardSide;
  std::int32_t Time;
};

// What one command changed, in plain values.
struct SessionAnswer {
  Repaint Paint = Repaint::None;
  std::optional<Cell> Pressed;        // the cell drawn pressed in a Field repaint
  bool NewBoard = false;              // every cell, and perhaps the size and the mode, changed
  bool SameBoardAgain = false;        // a new board laid just as the one on screen: nothing to show
  std::vector<Cell> ChangedCells;     // cells whose code or cover changed (not for a new board)
  std::int32_t CellsOpened = 0;       // cells this command uncovered
  std::optional<CellState> Acted;     // the cell a release or key acted on, as it is now
  bool CursorMoved = false;

  std::optional<FaceIndex> Face;          // the face to show now
  std::optional<bool> FaceButtonDown;     // the face button's look: pressed in or raised
  std::optional<std::int32_t> Clock;      // the number the clock shows now
  std::optional<std::int32_t> MinesLeft;  // the number the mine counter shows now

  bool PauseChanged = false;
  bool Paused = false;         // the pause now, whether or not it changed
  bool HintGridShown = false;  // whether the hint grid shows now
  GameEnd Ended = GameEnd::None;
  std::optional<RecordCheck> Record;
  std::vector<GameSound> Sounds;  // in the order to play them
  TimerState Timer = TimerState::Stopped;
};

class GameSession {
 public:
  // Before the first board: the initial state, the clock waiting for the start tick.
  GameSession() = default;
  // A session on a board that is already laid (tests, benchmarks): not paused, nothing
  // pressed; the clock waits for the start tick when ClockValue is below 0, else it stands.
  explicit GameSession(const GameState& board);

  const GameState& State() const { return state_; }
  bool Paused() const { return paused_; }
  ClockPhase Clock() const { return phase_; }
  TimerState Timer() const;
  bool HintGridShown() const;
  bool CursorShown() const { return cursorShown_; }
  Cell CursorCell() const { return cursor_; }
  // The cell under the held left button, if any.
  std::optional<Cell> PressedCell() const;
  // The end sound that has not been heard yet: asked at every painting of the final board.
  std::optional<GameSound> PendingEndSound() const;

  // --- New boards --------------------------------------------------------------------
  // Lays a board and nothing else (the first showing of the window).
  SessionAnswer LayBoard(const GameSettings& settings, std::uint32_t second);
  // A mode command, New game or settings OK: a new board, the pause ended, the clock -1
  // until the start tick.
  SessionAnswer NewGame(const GameSettings& settings, std::uint32_t second);
  // The start tick lays the board once more and leaves the clock stopped at 0.
  SessionAnswer StartTick(const GameSettings& settings, std::uint32_t second);
  // The values for a new game could not be read: the board stays, the clock stops, the
  // face button rises.
  SessionAnswer NewGameFailed();

  // --- The clock ---------------------------------------------------------------------
  // Shows the count reached so far, then advances it; the tick that shows 999 is the last.
  SessionAnswer ClockTick();

  // --- The field ---------------------------------------------------------------------
  SessionAnswer Press(MouseButton button, Cell cell);
  // The mouse takes over from the keyboard: the cursor hides (and is painted over next time).
  void HideCursor() { cursorShown_ = false; }
  SessionAnswer Move(std::optional<Cell> cell);     // none: off the field
  SessionAnswer Release(std::optional<Cell> cell);  // none: off the field
  SessionAnswer MoveCursor(CursorMove move);
  // The cursor shows on that cell (clamped to the board), as a screen reader puts it there.
  SessionAnswer MoveCursorTo(Cell cell);
  // A press and release of that button on the cursor cell.
  SessionAnswer ActOnCursor(CursorAction action);

  // --- Pause and face ----------------------------------------------------------------
  // Ends a pause, or pauses; after the end of a game only stops the clock and repaints.
  SessionAnswer Pause();
  SessionAnswer FacePress();
  // A new game in the stored mode at once: no start tick, the clock stopped at 0.
  SessionAnswer FaceRelease(const GameSettings& settings, std::uint32_t second);

  // --- Sound -------------------------------------------------------------------------
  // The end sound was started: later paintings of the final board are silent.
  void EndSoundStarted();

 private:
  SessionAnswer Answer(Repaint paint) const;
  void Lay(SessionAnswer& answer, const GameSettings& settings, std::uint32_t second);
  void PressAt(SessionAnswer& answer, MouseButton button, Cell cell);
  void ReleaseAt(SessionAnswer& answer, std::optional<Cell> cell);
  void StartClockFromField(SessionAnswer& answer);
  void Tick(SessionAnswer& answer);
  void LostGame(SessionAnswer& answer);
  void CheckForWin(SessionAnswer& answer);
  void EndGame(SessionAnswer& answer, bool won);
  bool Idle() const { return paused_ || state_.GameOver; }
  void Finish(SessionAnswer& answer) const;

  GameState state_;
  bool paused_ = false;
  ClockPhase phase_ = ClockPhase::WaitingForStartTick;
  std::optional<Cell> pressedCell_;  // under the pointer while a button is held
  bool cursorShown_ = false;
  Cell cursor_{0, 0};
};

// The face of an ended game.
FaceIndex EndFace(const GameState& state);

}  // namespace kalv
