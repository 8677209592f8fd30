// What the player sees, worked out from the session once per answer.
#include "game/FieldModel.h"

#include <algorithm>
#include <utility>

namespace kalv {

namespace {

constexpr std::int32_t CounterLimit = 999;

std::int32_t SideOf(const GameState& state) { return std::clamp<std::int32_t>(state.BoardSide, 0, LargestSide); }

// The end of a game shows the final board, also over a pause it never has.
FieldShows ShowsOf(const GameSession& session) {
  if (session.State().GameOver) return FieldShows::Final;
  return session.Paused() ? FieldShows::Paused : FieldShows::Play;
}

int TileOf(const GameState& state, FieldShows shows, Cell cell) {
  const std::int32_t code = state.CellCode[cell.X][cell.Y];
  const bool open = state.CellOpen[cell.X][cell.Y] != 0;
  switch (shows) {
    case FieldShows::Play: return PlayViewTile(code, open, state.GameMode);
    case FieldShows::Final: return FinalViewTile(code, open, state.GameMode);
    case FieldShows::Paused: break;
  }
  return TileHidden;
}

std::int32_t Shown(std::int32_t value) { return std::clamp(value, 0, CounterLimit); }

bool Same(const std::optional<Cell>& a, const std::optional<Cell>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->X == b->X && a->Y == b->Y);
}

}  // namespace

bool FieldModel::OnBoard(Cell cell) const {
  return cell.X >= 0 && cell.Y >= 0 && cell.X < side_ && cell.Y < side_;
}

int FieldModel::Tile(Cell cell) const {
  if (!OnBoard(cell)) return TileHidden;
  return tiles_[static_cast<std::size_t>(cell.X)][static_cast<std::size_t>(cell.Y)];
}

int FieldModel::PaintedTile(Cell cell) const {
  if (pressed_ && pressed_->X == cell.X && pressed_->Y == cell.Y) return pressedTile_;
  return Tile(cell);
}

std::optional<Cell> FieldModel::Cursor() const {
  if (!cursorShown_) return std::nullopt;
  return cursorPlace_;
}

ChangeNumber FieldModel::CellChanged(Cell cell) const {
  if (!OnBoard(cell)) return 0;
  return cellChanged_[static_cast<std::size_t>(cell.X)][static_cast<std::size_t>(cell.Y)];
}

std::vector<Cell> FieldModel::CellsChangedSince(ChangeNumber since) const {
  std::vector<Cell> cells;
  for (std::int32_t x = 0; x < side_; ++x) {
    for (std::int32_t y = 0; y < side_; ++y) {
      if (cellChanged_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] > since) cells.push_back({x, y});
    }
  }
  return cells;
}

// --- Following the session ------------------------------------------------------------

void FieldModel::Follow(const GameSession& session, const SessionAnswer& answer) {
  const GameState& state = session.State();
  // The session names the cells whose code or cover changed; a new board, another mode or
  // another view changes what every cell shows.
  if (answer.NewBoard || ShowsOf(session) != shows_ || state.GameMode != mode_ || SideOf(state) != side_) {
    TakeCells(session);
  } else {
    for (const Cell cell : answer.ChangedCells) {
      if (OnBoard(cell)) TakeCell(state, cell);
    }
  }
  TakePressedAndCursor(session);
  if (answer.Paint == Repaint::Window) {
    TakeBar(session);
  } else {
    if (answer.Face) SetFace(*answer.Face);
    if (answer.Clock) SetClock(*answer.Clock);
    if (answer.MinesLeft) SetMines(*answer.MinesLeft);
  }
  if (answer.FaceButtonDown) faceButtonDown_ = *answer.FaceButtonDown;
}

void FieldModel::Refresh(const GameSession& session) {
  TakeCells(session);
  TakePressedAndCursor(session);
  TakeBar(session);
}

void FieldModel::SetPauseText(std::string text) {
  if (text == pauseText_) return;
  pauseText_ = std::move(text);
  pauseTextChanged_ = Next();
}

void FieldModel::TakeCells(const GameSession& session) {
  const GameState& state = session.State();
  const std::int32_t side = SideOf(state);
  const bool newLayout = side != side_;
  side_ = side;
  mode_ = state.GameMode;
  shows_ = ShowsOf(session);
  if (newLayout) {
    // Every cell is another one: each takes its tile and the one number of the change.
    layoutChanged_ = Next();
    for (std::int32_t x = 0; x < side_; ++x) {
      for (std::int32_t y = 0; y < side_; ++y) {
        tiles_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = TileOf(state, shows_, {x, y});
        cellChanged_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = layoutChanged_;
      }
    }
    return;
  }
  for (std::int32_t x = 0; x < side_; ++x) {
    for (std::int32_t y = 0; y < side_; ++y) TakeCell(state, {x, y});
  }
}

void FieldModel::TakeCell(const GameState& state, Cell cell) {
  const int tile = TileOf(state, shows_, cell);
  int& shown = tiles_[static_cast<std::size_t>(cell.X)][static_cast<std::size_t>(cell.Y)];
  if (tile == shown) return;
  shown = tile;
  cellChanged_[static_cast<std::size_t>(cell.X)][static_cast<std::size_t>(cell.Y)] = Next();
}

void FieldModel::TakePressedAndCursor(const GameSession& session) {
  const GameState& state = session.State();
  // Only a covered cell of the play view looks pressed.
  std::optional<Cell> pressed = session.PressedCell();
  if (pressed && (shows_ != FieldShows::Play || !OnBoard(*pressed) || state.CellOpen[pressed->X][pressed->Y] != 0)) {
    pressed.reset();
  }
  const int pressedTile = pressed ? PressedTile(state.CellCode[pressed->X][pressed->Y], state.GameMode) : TileEmpty;
  if (!Same(pressed, pressed_) || (pressed && pressedTile != pressedTile_)) {
    pressed_ = pressed;
    pressedTile_ = pressedTile;
    pressedChanged_ = Next();
  }
  const std::int32_t last = std::max(side_ - 1, 0);
  const Cell cursor = session.CursorCell();
  const Cell place{std::clamp(cursor.X, 0, last), std::clamp(cursor.Y, 0, last)};
  if (session.CursorShown() != cursorShown_ || place.X != cursorPlace_.X || place.Y != cursorPlace_.Y) {
    cursorShown_ = session.CursorShown();
    cursorPlace_ = place;
    cursorChanged_ = Next();
  }
}

// A painting of the whole window shows the normal face, or the end face of an ended game,
// and the numbers the session holds.
void FieldModel::TakeBar(const GameSession& session) {
  const GameState& state = session.State();
  SetFace(state.GameOver ? EndFace(state) : FaceNormal);
  SetClock(state.ClockValue);
  SetMines(state.MinesLeft);
}

void FieldModel::SetFace(FaceIndex face) {
  if (face == face_) return;
  face_ = face;
  faceChanged_ = Next();
}

void FieldModel::SetClock(std::int32_t shown) {
  if (Shown(shown) == clock_) return;
  clock_ = Shown(shown);
  clockChanged_ = Next();
}

void FieldModel::SetMines(std::int32_t shown) {
  if (Shown(shown) == mines_) return;
  mines_ = Shown(shown);
  minesChanged_ = Next();
}

}  // namespace kalv
