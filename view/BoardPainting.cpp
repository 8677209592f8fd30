#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>

#include "view/CursorCell.h"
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
  std::array<Tile, TileKinds> known_{};
};

}  // namespace

const QPixmap& RowStrips::Row(int index, const QPixmap& tile, int cells) {
  Strip& strip = strips_[static_cast<std::size_t>(index)];
  if (strip.Tile != tile.cacheKey() || strip.Cells != cells) {
    strip.Picture = QPixmap(tile.width() * cells, tile.height());
    QPainter painter(&strip.Picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int i = 0; i < cells; ++i) painter.drawPixmap(i * tile.width(), 0, tile);
    strip.Tile = tile.cacheKey();
    strip.Cells = cells;
  }
  return strip.Picture;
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

// Whether every cell of row `y` shows tile `index`, the cells lying right against each other,
// `width` device pixels apart.
template <typename ShownTile>
bool RowShowsOnly(int index, int side, int y, const std::array<int, LargestSide>& at, int width, ShownTile shownTile) {
  for (int x = 1; x < side; ++x) {
    if (at[static_cast<std::size_t>(x)] != at[static_cast<std::size_t>(x - 1)] + width) return false;
    if (shownTile(Cell{x, y}) != index) return false;
  }
  return true;
}

// Draws the field with the painter from the field's top-left corner, logical pixels being
// `ratio` device pixels: the cells `wanted` accepts, the one-pixel strip between the last cells
// and the frame, and the frame, so that nothing under the field needs clearing first.
// With `strips`, a row whose cells all show one tile is copied as one picture of that row.
template <typename Wanted>
void ComposeOnto(QPainter& painter, qreal ratio, const FieldModel& model, const ImageList& tiles, RowStrips* strips,
                 Wanted wanted) {
  const int side = model.Side();
  const int extent = FieldExtent(side);
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(QRect(extent - FramePixels, 0, 1, extent), kFieldBackground);
  painter.fillRect(QRect(0, extent - FramePixels, extent, 1), kFieldBackground);
  // The cells in device pixels, the frame again in logical ones.
  const QTransform logical = painter.worldTransform();
  painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio), true);
  // Cells lie on a grid: a column's and a row's device position serve all its cells.
  std::array<int, LargestSide> at{};
  for (int i = 0; i < side; ++i) at[static_cast<std::size_t>(i)] = CellDevicePosition(Cell{i, 0}, ratio).x();
  TileLookup lookup(tiles, ratio);
  const auto shownTile = [&](Cell cell) {
    if (!wanted(cell)) return -1;
    const int index = model.PaintedTile(cell);
    return index >= 0 && index < std::min(tiles.Count(), TileKinds) ? index : -1;
  };
  for (int y = 0; y < side; ++y) {
    const int top = at[static_cast<std::size_t>(y)];
    if (strips != nullptr) {
      const int index = shownTile(Cell{0, y});
      const QPixmap* tile = index >= 0 ? lookup[index].Device : nullptr;
      if (tile != nullptr && RowShowsOnly(index, side, y, at, tile->width(), shownTile)) {
        painter.drawPixmap(at[0], top, strips->Row(index, *tile, side));
        continue;
      }
    }
    for (int x = 0; x < side; ++x) {
      const int index = shownTile(Cell{x, y});
      if (index < 0) continue;
      const TileLookup::Tile& tile = lookup[index];
      if (tile.Device != nullptr) {
        painter.drawPixmap(at[static_cast<std::size_t>(x)], top, *tile.Device);
      } else {
        const QRectF cell(CellRect(Cell{x, y}));
        painter.drawPixmap(QRectF(cell.topLeft() * ratio, cell.size() * ratio), *tile.Scaled,
                           QRectF(tile.Scaled->rect()));
      }
    }
  }
  painter.setWorldTransform(logical);
  FieldFrame(painter, extent, extent);
  painter.restore();
}

void ComposeInto(QPixmap& board, const FieldModel& model, const ImageList& tiles) {
  QPainter painter(&board);
  ComposeOnto(painter, board.devicePixelRatio(), model, tiles, nullptr, [](Cell) { return true; });
}

// The cells of one kind of change to paint again, kept as the rectangle of cells around them.
class CellBounds {
 public:
  explicit CellBounds(std::int32_t side) : side_(side) {}

  // A cell off the board has nothing to paint.
  void Add(std::optional<Cell> cell) {
    if (!cell || cell->X < 0 || cell->Y < 0 || cell->X >= side_ || cell->Y >= side_) return;
    if (empty_) {
      first_ = last_ = *cell;
      empty_ = false;
      return;
    }
    first_ = {std::min(first_.X, cell->X), std::min(first_.Y, cell->Y)};
    last_ = {std::max(last_.X, cell->X), std::max(last_.Y, cell->Y)};
  }
  // The cell and its neighbours.
  void AddAround(Cell cell) {
    for (int x = cell.X - 1; x <= cell.X + 1; ++x) {
      for (int y = cell.Y - 1; y <= cell.Y + 1; ++y) Add(Cell{x, y});
    }
  }
  // Their field pixels, a pixel more all round: at a fractional ratio a tile's edge falls
  // inside a pixel. Empty when no cell was added.
  QRect Pixels() const {
    if (empty_) return {};
    return CellRect(first_).united(CellRect(last_)).adjusted(-1, -1, 1, 1);
  }

 private:
  std::int32_t side_;
  bool empty_ = true;
  Cell first_{0, 0};
  Cell last_{0, 0};
};

bool SameCell(std::optional<Cell> a, std::optional<Cell> b) {
  return a.has_value() == b.has_value() && (!a || (a->X == b->X && a->Y == b->Y));
}

}  // namespace

QPixmap ComposeBoard(const FieldModel& model, const ImageList& tiles, qreal devicePixelRatio) {
  const int extent = FieldExtent(model.Side());
  QPixmap board(QSize(extent, extent) * devicePixelRatio);
  board.setDevicePixelRatio(devicePixelRatio);
  ComposeInto(board, model, tiles);
  return board;
}

FieldView::~FieldView() {
  if (panel_.ShowsContent(*this)) panel_.Refresh();
}

void FieldView::PaintBoard(const FieldModel& model, const ImageList& tiles, const QColor& cursor) {
  Show(model, tiles, cursor);
}

void FieldView::PaintFinalBoard(const FieldModel& model, const ImageList& tiles) {
  panel_.Refresh();
  Show(model, tiles, QColor());
}

std::optional<Cell> FieldView::CursorShown() const {
  if (!cursorColor_.isValid() || model_ == nullptr) return std::nullopt;
  return model_->Cursor();
}

// While the panel still shows this view's field of the same model and pictures, only the
// cells the model changed since the last call, those the pressed look left or took, and those
// under the cursor's old and new frame are painted again; otherwise the whole field is.
//
// Each of the three goes to the panel as the one rectangle around its cells. A flood opens a
// ragged shape; as one rectangle it is painted under a rectangular clip, where the tiles are
// copied line by line, and the window hands it to the X server as one picture instead of one
// for each piece of the shape. The cells inside that did not change get their own tile again.
void FieldView::Show(const FieldModel& model, const ImageList& tiles, const QColor& cursor) {
  const bool whole = !panel_.ShowsContent(*this) || model_ != &model || tiles_ != &tiles ||
                     model.LayoutChanged() > painted_;
  CellBounds changedCells(model.Side());
  CellBounds pressedCells(model.Side());
  CellBounds cursorCells(model.Side());
  if (!whole) {
    for (const Cell cell : model.CellsChangedSince(painted_)) changedCells.Add(cell);
    if (model.PressedChanged() > painted_) {
      pressedCells.Add(pressedShown_);
      pressedCells.Add(model.Pressed());
    }
  }
  const std::optional<Cell> cursorBefore = cursorShown_;
  const QColor colorBefore = cursorColor_;
  model_ = &model;
  tiles_ = &tiles;
  cursorColor_ = cursor;
  painted_ = model.Latest();
  pressedShown_ = model.Pressed();
  cursorShown_ = CursorShown();
  if (whole) {
    panel_.ShowContent(*this);
    return;
  }
  if (!SameCell(cursorShown_, cursorBefore) || (cursorShown_ && cursor != colorBefore)) {
    // The cell's neighbours too: at a fractional ratio a line along its edge may reach theirs.
    for (const std::optional<Cell>& framed : {cursorBefore, cursorShown_}) {
      if (framed) cursorCells.AddAround(*framed);
    }
  }
  QRegion changed;
  for (const CellBounds* cells : {&changedCells, &pressedCells, &cursorCells}) changed += cells->Pixels();
  if (!changed.isEmpty()) panel_.ContentChanged(changed);
}

QRect FieldView::OpaqueRect() const {
  if (model_ == nullptr) return {};
  const int extent = FieldExtent(model_->Side());
  return {0, 0, extent, extent};
}

// Where the panel lies on whole device pixels, the exposed cells are drawn straight onto the
// window's pixels, their tiles copied as they are. Elsewhere (a fractional ratio with the
// panel at a fractional device position) they are drawn on a picture of the field at the
// panel's ratio, which is then drawn through the painter's scaling as any picture of the
// panel's would be; only the exposed part of it is ever shown, so only that part is kept
// up to date.
void FieldView::PaintContent(QPainter& painter, const QRegion& exposed) const {
  if (model_ == nullptr || tiles_ == nullptr) return;
  const qreal ratio = panel_.devicePixelRatioF();
  const std::optional<Cell> cursor = CursorShown();
  const QRect bounds = exposed.boundingRect();
  const bool oneRect = exposed.rectCount() == 1;
  const auto isExposed = [&](Cell cell) {
    const QRect near = CellRect(cell).adjusted(-1, -1, 1, 1);
    return bounds.intersects(near) && (oneRect || exposed.intersects(near));
  };
  if (OnWholeDevicePixels(painter, ratio)) {
    between_ = QPixmap();
    ComposeOnto(painter, ratio, *model_, *tiles_, &strips_, isExposed);
    if (cursor) DrawCursorCell(painter, *cursor, cursorColor_);
    return;
  }
  const int extent = FieldExtent(model_->Side());
  if (between_.isNull() || between_.devicePixelRatio() != ratio ||
      between_.deviceIndependentSize().toSize() != QSize(extent, extent)) {
    between_ = QPixmap(QSize(extent, extent) * ratio);
    between_.setDevicePixelRatio(ratio);
    between_.fill(Qt::transparent);
  }
  QPainter betweenPainter(&between_);
  ComposeOnto(betweenPainter, ratio, *model_, *tiles_, &strips_, isExposed);
  if (cursor) DrawCursorCell(betweenPainter, *cursor, cursorColor_);
  betweenPainter.end();
  painter.drawPixmap(0, 0, between_);
}

}  // namespace kalv
