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

// The tiles one composition draws, each looked up once. A tile rendered at the field's ratio is
// drawn as plain device pixels, copied as they are to the cell's first whole device pixel:
// at ratios like 1.5 or 3 that is several times cheaper than letting the painter scale it.
// A tile of another ratio is scaled to the cell's 20 logical pixels.
class TileLookup {
 public:
  TileLookup(const ImageList& tiles, qreal ratio) : tiles_(tiles), ratio_(ratio) {}

  struct Tile {
    const QPixmap* Device = nullptr;  // drawn at a device position when set
    const QPixmap* Scaled = nullptr;  // else this, scaled to the cell
  };
  const Tile& operator[](int index) {
    Tile& tile = known_[static_cast<std::size_t>(index)];
    if (tile.Device != nullptr || tile.Scaled != nullptr) return tile;
    const QPixmap& picture = tiles_.At(index);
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

}  // namespace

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

// Draws the field into board (a new picture or the panel's surface) from its top-left
// corner: the cells that `redraw` names (every cell when it names none), the one-pixel strip
// between the last cells and the frame, and the frame, so the picture can be reused without
// clearing it. Returns the part where cells were drawn; the strip and frame come out as they
// were.
QRect ComposeInto(QPixmap& board, const FieldModel& model, const ImageList& tiles, const CellMarks* redraw) {
  const int side = model.Side();
  const int extent = FieldExtent(side);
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
  TileLookup lookup(tiles, ratio);
  Cell first{LargestSide, LargestSide};
  Cell last{-1, -1};
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) {
      if (redraw != nullptr && !(*redraw)[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]) continue;
      const int index = model.PaintedTile(Cell{x, y});
      if (index < 0 || index >= tiles.Count()) continue;
      const TileLookup::Tile& tile = lookup[index];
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

void Mark(CellMarks& marks, std::optional<Cell> cell) {
  if (!cell || cell->X < 0 || cell->Y < 0 || cell->X >= LargestSide || cell->Y >= LargestSide) return;
  marks[static_cast<std::size_t>(cell->X)][static_cast<std::size_t>(cell->Y)] = true;
}

}  // namespace

QPixmap ComposeBoard(const FieldModel& model, const ImageList& tiles, qreal devicePixelRatio) {
  const int extent = FieldExtent(model.Side());
  QPixmap board(QSize(extent, extent) * devicePixelRatio);
  board.setDevicePixelRatio(devicePixelRatio);
  ComposeInto(board, model, tiles, nullptr);
  return board;
}

// The field is composed straight onto the panel's surface, which then holds it alone: while
// the surface still holds what this view drew last, only the cells the model changed since
// then (and those the pressed look or the cursor left) are drawn and shown again; after
// anything else drew on it (a refresh, a new size or density), the whole field is.
void FieldView::ComposeAndPut(const FieldModel& model, const ImageList& tiles) {
  QPixmap& surface = panel_.Surface();
  const bool whole = putVersion_ == 0 || putVersion_ != panel_.SurfaceVersion() || model_ != &model ||
                     tiles_ != &tiles || model.LayoutChanged() > painted_;
  CellMarks redraw{};
  if (!whole) {
    for (const Cell cell : model.CellsChangedSince(painted_)) Mark(redraw, cell);
    if (model.PressedChanged() > painted_) {
      Mark(redraw, pressedDrawn_);
      Mark(redraw, model.Pressed());
    }
    for (std::size_t x = 0; x < LargestSide; ++x) {
      for (std::size_t y = 0; y < LargestSide; ++y) redraw[x][y] = redraw[x][y] || overdrawn_[x][y];
    }
  }
  const QRect changed = ComposeInto(surface, model, tiles, whole ? nullptr : &redraw);
  model_ = &model;
  tiles_ = &tiles;
  painted_ = model.Latest();
  pressedDrawn_ = model.Pressed();
  overdrawn_ = {};
  const int extent = FieldExtent(model.Side());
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
    for (int y = cell.Y - 1; y <= cell.Y + 1; ++y) Mark(overdrawn_, Cell{x, y});
  }
  if (putVersion_ != 0) putVersion_ = panel_.SurfaceVersion();
}

void FieldView::PaintBoard(const FieldModel& model, const ImageList& tiles) { ComposeAndPut(model, tiles); }

void FieldView::PaintFinalBoard(const FieldModel& model, const ImageList& tiles) {
  panel_.Refresh();
  ComposeAndPut(model, tiles);
}

}  // namespace kalv
