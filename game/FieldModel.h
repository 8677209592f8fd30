#pragma once
// What the player sees of the game: the tile of every cell in play (the play view, the
// final board once the game is over, nothing while paused), the cell drawn pressed, the
// keyboard cursor, the face, the two counters and the pause text. It follows the session's
// answers and is the one place that works out what a cell shows: the painter, the screen
// reader's field and the spoken texts read it.
//
// Each change takes a new number from one count, larger than every number before it; each
// cell, the pressed cell, the cursor, the face, the counters, the pause text and the
// board's layout keep the number of their last change. A reader remembers how far it has
// caught up and asks what changed since, however many answers came in between.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Faces.h"
#include "game/GameState.h"
#include "game/Rules.h"
#include "game/Session.h"
#include "game/Tiles.h"

namespace kalv {

enum class FieldShows { Play, Final, Paused };

using ChangeNumber = std::uint64_t;

class FieldModel {
 public:
  // Follows one answer of the session, read right after the command that gave it.
  void Follow(const GameSession& session, const SessionAnswer& answer);
  // Takes the face, the counters and every cell anew from the session, as a painting of
  // the whole window shows them.
  void Refresh(const GameSession& session);
  // The text the paused field shows in place of its cells; empty while it is not paused.
  void SetPauseText(std::string text);

  std::int32_t Side() const { return side_; }
  std::int32_t Mode() const { return mode_; }
  FieldShows Shows() const { return shows_; }
  bool OnBoard(Cell cell) const;
  // The tile the cell shows; TileHidden while paused and off the board.
  int Tile(Cell cell) const;
  // The covered cell under the held left button, during play.
  std::optional<Cell> Pressed() const { return pressed_; }
  // The tile a sighted player sees: the pressed look over the cell's own tile.
  int PaintedTile(Cell cell) const;
  // The keyboard cursor while it shows.
  std::optional<Cell> Cursor() const;
  // Where the cursor stands on the board, also while it does not show.
  Cell CursorPlace() const { return cursorPlace_; }
  FaceIndex Face() const { return face_; }
  bool FaceButtonDown() const { return faceButtonDown_; }
  std::int32_t Clock() const { return clock_; }        // 0 to 999, as the clock shows it
  std::int32_t MinesLeft() const { return mines_; }    // 0 to 999, as the counter shows it
  const std::string& PauseText() const { return pauseText_; }

  // The number of the latest change of anything here.
  ChangeNumber Latest() const { return latest_; }
  ChangeNumber CellChanged(Cell cell) const;
  // A new side: every cell is another one.
  ChangeNumber LayoutChanged() const { return layoutChanged_; }
  ChangeNumber PressedChanged() const { return pressedChanged_; }
  ChangeNumber CursorChanged() const { return cursorChanged_; }
  ChangeNumber FaceChanged() const { return faceChanged_; }
  ChangeNumber ClockChanged() const { return clockChanged_; }
  ChangeNumber MinesChanged() const { return minesChanged_; }
  ChangeNumber PauseTextChanged() const { return pauseTextChanged_; }
  // The cells whose tile changed after `since`, column by column.
  std::vector<Cell> CellsChangedSince(ChangeNumber since) const;

 private:
  void TakeCells(const GameSession& session);
  void TakeCell(const GameState& state, Cell cell);
  void TakePressedAndCursor(const GameSession& session);
  void TakeBar(const GameSession& session);
  void SetFace(FaceIndex face);
  void SetClock(std::int32_t shown);
  void SetMines(std::int32_t shown);
  ChangeNumber Next() { return ++latest_; }

  std::int32_t side_ = 0;
  std::int32_t mode_ = ModeClassic;
  FieldShows shows_ = FieldShows::Play;
  std::array<std::array<int, LargestSide>, LargestSide> tiles_{};
  std::array<std::array<ChangeNumber, LargestSide>, LargestSide> cellChanged_{};
  std::optional<Cell> pressed_;
  int pressedTile_ = TileEmpty;
  bool cursorShown_ = false;
  Cell cursorPlace_{0, 0};
  FaceIndex face_ = FaceNormal;
  bool faceButtonDown_ = false;
  std::int32_t clock_ = 0;
  std::int32_t mines_ = 0;
  std::string pauseText_;

  ChangeNumber latest_ = 0;
  ChangeNumber layoutChanged_ = 0;
  ChangeNumber pressedChanged_ = 0;
  ChangeNumber cursorChanged_ = 0;
  ChangeNumber faceChanged_ = 0;
  ChangeNumber clockChanged_ = 0;
  ChangeNumber minesChanged_ = 0;
  ChangeNumber pauseTextChanged_ = 0;
};

}  // namespace kalv
