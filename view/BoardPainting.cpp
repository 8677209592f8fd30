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

// An uncovered safe cell: no numbers in a mode without them, tiles 20 to 27 for the Crazy counts 9 to 16.
int UncoveredSafeTile(std::int32_t code, std::int32_t mode) {
  if (!ModeOf(mode).NumbersShown || code == 0) return TileEmpty;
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

// The tiles one composition draws, each looked up once: its cache key, which tells whether
// a cell shows it already, and the picture to draw. A tile rendered at the field's ratio is
// drawn as plain device pixels, copied as they are to the cell's first whole device pixel:
// at ratios like 1.5 or 3 that is several times cheaper than letting the painter scale it.
// A tile of another ratio is scaled to the cell's 20 logical pixels.
class TileLookup {
 public:
  TileLookup(const ImageList& tiles, qreal ratio) : tiles_(tiles), ratio_(ratio) {}

  struct Tile {
    qint64 Key = kNotDrawn;
    const QPixmap* Device = nullptr;  // drawn at a device position when set
    const QPixmap* Scaled = nullptr;  // else this, scaled to the cell
  };
  const Tile& operator[](int index) {
    Tile& tile = known_[static_cast<std::size_t>(index)];
    if (tile.Device != nullptr || tile.Scaled != nullptr) return tile;
    const QPixmap& picture = tiles_.At(index);
    tile.Key = picture.cacheKey();
    if (picture.devicePixelRatio() == ratio_) {
      tile.Device = &tiles_.DeviceAt(index);
    } else {
      tile.Scaled = &picture;
    }
    return tile;
  }

 private:
  const ImageList& tiles_;
  qreal ratio_;
  std::array<Tile, 32> known_{};
};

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

// Draws the whole field into board (a new picture or the panel's surface) from its top-left
// corner: the cells whose tile differs from what `drawn` says is there, the one-pixel strip
// between the last cells and the frame, and the frame, so the picture can be reused without
// clearing it. Returns the part where the cells changed; the strip and frame come out as they
// were.
QRect ComposeInto(QPixmap& board, const GameState& state, const ImageList& tiles, BoardView view,
                  std::optional<Cell> pressed, DrawnTiles& drawn) {
  const int side = std::clamp<int>(state.BoardSide, 0, LargestSide);
  const int extent = FieldExtent(state.BoardSide);
  const qreal ratio = board.devicePixelRatio();
  QPainter painter(&board);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(QRect(extent - FramePixels, 0, 1, extent), kFieldBackground);
  painter.fillRect(QRect(0, extent - FramePixels, extent, 1), kFieldBackground);
  // The cells in device pixels, the frame again in logical ones.
  painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  // Cells lie on a grid: a column's and a row's device position serve all its cells.
  std::array<int, LargestSide> at{};
  for (int i = 0; i < side; ++i) at[static_cast<std::size_t>(i)] = CellDevicePosition(Cell{i, 0}, ratio).x();
  const bool showPressed = view == BoardView::Play && pressed && IsOnBoard(state, *pressed) &&
                           state.CellOpen[pressed->X][pressed->Y] == 0;
  TileLookup lookup(tiles, ratio);
  Cell first{LargestSide, LargestSide};
  Cell last{-1, -1};
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) {
      const bool isPressed = showPressed && pressed->X == x && pressed->Y == y;
      const std::int32_t code = state.CellCode[x][y];
      const bool open = state.CellOpen[x][y] != 0;
      const int index = isPressed                 ? PressedTile(code, state.GameMode)
                        : view == BoardView::Play ? PlayViewTile(code, open, state.GameMode)
                                                  : FinalViewTile(code, open, state.GameMode);
      if (index < 0 || index >= tiles.Count()) continue;
      const TileLookup::Tile& tile = lookup[index];
      qint64& key = drawn[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      if (key == tile.Key) continue;
      key = tile.Key;
      if (tile.Device != nullptr) {
        painter.drawPixmap(at[static_cast<std::size_t>(x)], at[static_cast<std::size_t>(y)], *tile.Device);
      } else {
        const QRectF logical(CellRect(Cell{x, y}));
        painter.drawPixmap(QRectF(logical.topLeft() * ratio, logical.size() * ratio), *tile.Scaled,
                           QRectF(tile.Scaled->rect()));
      }
      first = {std::min(first.X, x), std::min(first.Y, y)};
      last = {std::max(last.X, x), std::max(last.Y, y)};
    }
  }
  painter.resetTransform();
  FieldFrame(painter, extent, extent);
  if (last.X < 0) return {};
  return CellRect(first) | CellRect(last);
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

// The field is composed straight onto the panel's surface, which then holds it alone: while
// the surface still holds what this view drew last, only the cells whose tile changed are
// drawn and shown again; after anything else drew on it (a refresh, the cursor, a new size
// or density), the whole field is.
void FieldView::ComposeAndPut(const GameState& state, const ImageList& tiles, BoardView view,
                              std::optional<Cell> pressed) {
  QPixmap& surface = panel_.Surface();
  const bool whole = putVersion_ == 0 || putVersion_ != panel_.SurfaceVersion() || side_ != state.BoardSide;
  if (whole) ForgetDrawn(drawn_);
  side_ = state.BoardSide;
  const QRect changed = ComposeInto(surface, state, tiles, view, pressed, drawn_);
  const int extent = FieldExtent(state.BoardSide);
  if (panel_.size() != QSize(extent, extent)) {
    panel_.SurfaceChanged();
  } else if (whole) {
    panel_.SurfaceCovered();
  } else if (!changed.isEmpty()) {
    // A pixel more all round: at a fractional ratio a tile's edge falls inside a pixel.
    panel_.SurfaceCovered(changed.adjusted(-1, -1, 1, 1) & panel_.rect());
  }
  putVersion_ = panel_.SurfaceVersion();
}

void FieldView::Overdrawn(Cell cell) {
  // The cell's neighbours too: at a fractional ratio a line along its edge may reach theirs.
  for (int x = cell.X - 1; x <= cell.X + 1; ++x) {
    for (int y = cell.Y - 1; y <= cell.Y + 1; ++y) {
      if (x >= 0 && y >= 0 && x < LargestSide && y < LargestSide) {
        drawn_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = kNotDrawn;
      }
    }
  }
  if (putVersion_ != 0) putVersion_ = panel_.SurfaceVersion();
}

void FieldView::PaintBoard(const GameState& state, const ImageList& tiles, std::optional<Cell> pressed) {
  ComposeAndPut(state, tiles, BoardView::Play, pressed);
}

void FieldView::PaintFinalBoard(const GameState& state, const ImageList& tiles) {
  panel_.Refresh();
  ComposeAndPut(state, tiles, BoardView::Final, std::nullopt);
}

}  // namespace kalv
