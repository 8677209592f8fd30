#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>

#include "view/Painting.h"

namespace kalv {

namespace {

// Where neither a cell nor the frame is drawn: the panel's own silver.
const QColor kFieldBackground(192, 192, 192);
const QColor kButtonShadow(128, 128, 128);

bool IsCountCode(std::int32_t code) { return code >= 1 && code <= 8; }
bool IsHighCountCode(std::int32_t code) { return code >= CodeHighCountFirst && code <= CodeHighCountLast; }

// An uncovered safe cell: no numbers in Logic, tiles 20 to 27 for the Crazy counts 9 to 16.
int UncoveredSafeTile(std::int32_t code, std::int32_t mode) {
  if (mode == ModeLogic || code == 0) return TileEmpty;
  if (IsCountCode(code)) return code;
  return TileHighCountFirst + (code - CodeHighCountFirst);
}

// Codes a mode cannot hold get the picture that the mode holding them would show.
int SafeOrUnknownTile(std::int32_t code, bool open, std::int32_t mode) {
  if (!open) return TileCovered;
  if (code == 0 || IsCountCode(code) || IsHighCountCode(code)) return UncoveredSafeTile(code, mode);
  return TileEmpty;
}

// What each cell of a board picture shows now: the cache key of the tile drawn there, or
// kNotDrawn. A cell is drawn again only when its tile changes, so a pointer move redraws one
// or two cells instead of the whole field.
constexpr qint64 kNotDrawn = -1;
using DrawnTiles = std::array<std::array<qint64, LargestSide>, LargestSide>;

void ForgetDrawn(DrawnTiles& drawn) {
  for (auto& column : drawn) column.fill(kNotDrawn);
}

// Returns the part of the picture it drew over.
QRect DrawTile(QPainter& painter, const ImageList& tiles, int index, Cell cell, DrawnTiles& drawn) {
  if (index < 0 || index >= tiles.Count()) return {};
  const QPixmap& tile = tiles.At(index);
  qint64& key = drawn[static_cast<std::size_t>(cell.X)][static_cast<std::size_t>(cell.Y)];
  if (key == tile.cacheKey()) return {};
  const QPoint at = CellRect(cell).topLeft();
  painter.drawPixmap(at, tile);
  key = tile.cacheKey();
  return QRect(at, tiles.Size);
}

bool IsOnBoard(const GameState& state, const Cell& cell) {
  return cell.X >= 0 && cell.Y >= 0 && cell.X < state.BoardSide && cell.Y < state.BoardSide &&
         cell.X < LargestSide && cell.Y < LargestSide;
}

}  // namespace

int PlayViewTile(std::int32_t code, bool open, std::int32_t mode) {
  switch (code) {
    case CodeFlaggedSafe:
    case CodeFlaggedMine:
    case CodeFlaggedSpecial:
      return TileFlag;
    case CodeDoubleFlaggedSafe:
    case CodeDoubleFlaggedSpecial:
    case CodeDoubleFlaggedMine:
      return TileDoubleFlag;
    case CodeMine:
      return open ? TileMine : TileCovered;
    case CodeSpecialMine:
      return open ? TileSpecialMine : TileCovered;
    default:
      return SafeOrUnknownTile(code, open, mode);
  }
}

int FinalViewTile(std::int32_t code, bool open, std::int32_t mode) {
  switch (code) {
    case CodeFlaggedSafe:
      return TileMineCrossed;
    case CodeMine:
      return open ? TileMineExploded : TileMine;
    case CodeFlaggedMine:
      return TileFlag;
    case CodeSpecialMine:
      return open ? TileSpecialExploded : TileSpecialMine;
    case CodeDoubleFlaggedSafe:
      return TileSpecialCrossed;
    case CodeDoubleFlaggedSpecial:
      return TileDoubleFlag;
    case CodeDoubleFlaggedMine:
      return TileMine;
    case CodeFlaggedSpecial:
      return TileSpecialMine;
    default:
      return SafeOrUnknownTile(code, open, mode);
  }
}

int PressedTile(std::int32_t code, std::int32_t mode) {
  const int shown = PlayViewTile(code, false, mode);
  return shown == TileFlag || shown == TileDoubleFlag ? shown : TileEmpty;
}

void FieldFrame(QPainter& painter, int width, int height) {
  // The two 2-pixel lines of the frame, dark along the top and left from (W, 1) over (0, 1)
  // to (1, H), white from (W, 0) over (W, H) to (0, H), as the pixels they cover: filling
  // them is several times cheaper than stroking them, and the frame is drawn on every move.
  painter.fillRect(QRect(0, 0, width, 2), kButtonShadow);
  painter.fillRect(QRect(0, 0, 2, height), kButtonShadow);
  painter.fillRect(QRect(width - 1, 0, 1, height), Qt::white);
  painter.fillRect(QRect(0, height - 1, width, 1), Qt::white);
}

namespace {

// Draws the whole field into board, which already has the field's size and ratio: the
// cells whose tile differs from what `drawn` says is there, the one-pixel strip between the
// last cells and the frame, and the frame, so the picture can be reused without clearing it.
// Returns the part where the cells changed; the strip and frame come out as they were.
QRect ComposeInto(QPixmap& board, const GameState& state, const ImageList& tiles, BoardView view,
                  std::optional<Cell> pressed, DrawnTiles& drawn) {
  const int side = std::clamp<int>(state.BoardSide, 0, LargestSide);
  const int extent = FieldExtent(state.BoardSide);
  QPainter painter(&board);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(QRect(extent - FramePixels, 0, 1, extent), kFieldBackground);
  painter.fillRect(QRect(0, extent - FramePixels, extent, 1), kFieldBackground);
  const auto tileFor = view == BoardView::Play ? PlayViewTile : FinalViewTile;
  const bool showPressed = view == BoardView::Play && pressed && IsOnBoard(state, *pressed) &&
                           state.CellOpen[pressed->X][pressed->Y] == 0;
  QRect changed;
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) {
      const bool isPressed = showPressed && pressed->X == x && pressed->Y == y;
      const int tile = isPressed ? PressedTile(state.CellCode[x][y], state.GameMode)
                                 : tileFor(state.CellCode[x][y], state.CellOpen[x][y] != 0, state.GameMode);
      changed |= DrawTile(painter, tiles, tile, Cell{x, y}, drawn);
    }
  }
  FieldFrame(painter, extent, extent);
  return changed;
}

QPixmap NewBoardPicture(const GameState& state, qreal devicePixelRatio) {
  const int extent = FieldExtent(state.BoardSide);
  QPixmap board(QSize(extent, extent) * devicePixelRatio);
  board.setDevicePixelRatio(devicePixelRatio);
  return board;
}

}  // namespace

QPixmap ComposeBoard(const GameState& state, const ImageList& tiles, BoardView view,
                     std::optional<Cell> pressed, qreal devicePixelRatio) {
  QPixmap board = NewBoardPicture(state, devicePixelRatio);
  DrawnTiles drawn;
  ForgetDrawn(drawn);
  ComposeInto(board, state, tiles, view, pressed, drawn);
  return board;
}

// The field is composed on every pointer move: the picture is kept for it instead of a new
// one each time, as long as the size and the ratio stay.
void FieldView::ComposeAndPut(const GameState& state, const ImageList& tiles, BoardView view,
                              std::optional<Cell> pressed) {
  const qreal ratio = panel_.Surface().devicePixelRatio();
  const int extent = FieldExtent(state.BoardSide);
  if (picture_.deviceIndependentSize() != QSizeF(extent, extent) || picture_.devicePixelRatio() != ratio) {
    picture_ = NewBoardPicture(state, ratio);
    ForgetDrawn(drawn_);
    putVersion_ = 0;
  }
  PutOnPanel(ComposeInto(picture_, state, tiles, view, pressed, drawn_));
}

// One copy of the board onto the panel's surface. While the surface still holds the board
// as it was last put there, only the changed part is copied and shown again.
void FieldView::PutOnPanel(const QRect& changed) {
  QPixmap& surface = panel_.Surface();
  const bool coversPanel = picture_.deviceIndependentSize().toSize() == panel_.size();
  const bool holdsLastPut = putVersion_ != 0 && putVersion_ == panel_.SurfaceVersion();
  if (holdsLastPut && coversPanel && changed.isEmpty()) return;
  QPainter painter(&surface);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (holdsLastPut && coversPanel) {
    // A pixel more all round: at a fractional ratio a tile's edge falls inside a pixel.
    const QRect part = changed.adjusted(-1, -1, 1, 1) & panel_.rect();
    const qreal ratio = picture_.devicePixelRatio();
    painter.drawPixmap(QRectF(part), picture_, QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
    painter.end();
    panel_.SurfaceCovered(part);
  } else {
    painter.drawPixmap(0, 0, picture_);
    painter.end();
    coversPanel ? panel_.SurfaceCovered() : panel_.SurfaceChanged();
  }
  putVersion_ = panel_.SurfaceVersion();
}

void FieldView::PaintBoard(const GameState& state, const ImageList& tiles, std::optional<Cell> pressed) {
  ComposeAndPut(state, tiles, BoardView::Play, pressed);
}

void FieldView::PaintFinalBoard(const GameState& state, const ImageList& tiles) {
  panel_.Refresh();
  ComposeAndPut(state, tiles, BoardView::Final, std::nullopt);
}

}  // namespace kalv
