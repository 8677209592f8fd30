#include "view/FieldGeometry.h"

#include <algorithm>

namespace kalv {

namespace {

std::int32_t CellIndexAtPixel(std::int32_t boardSide, int p) {
  const int index = (p - FramePixels) / CellPixels;  // truncates towards zero: the frame is cell 0
  return std::clamp(index, 0, std::max(boardSide - 1, 0));
}

}  // namespace

int FieldExtent(std::int32_t boardSide) {
  return std::clamp<int>(boardSide, 0, LargestSide) * CellPixels + 2 * FramePixels;
}

Cell CellAtPixel(std::int32_t boardSide, int px, int py) {
  return {CellIndexAtPixel(boardSide, px), CellIndexAtPixel(boardSide, py)};
}

bool IsOnField(std::int32_t boardSide, int px, int py) {
  const int extent = FieldExtent(boardSide);
  return px >= 0 && py >= 0 && px < extent && py < extent;
}

QRect CellRect(Cell cell) {
  return QRect(CellPixels * cell.X + FramePixels, CellPixels * cell.Y + FramePixels, CellPixels, CellPixels);
}

QPoint CellDevicePosition(Cell cell, qreal devicePixelRatio) {
  const QPoint logical = CellRect(cell).topLeft();
  return QPoint(qRound(logical.x() * devicePixelRatio), qRound(logical.y() * devicePixelRatio));
}

QPoint CellCentre(Cell cell) { return CellRect(cell).topLeft() + QPoint(CellPixels / 2, CellPixels / 2); }

}  // namespace kalv
