#pragma once
// Where the cells lie on the field panel: 20 x 20 pixels each inside a 2-pixel frame.
// Every pixel of the field is mapped here and nowhere else.

#include <QPoint>
#include <QRect>
#include <cstdint>

#include "game/Rules.h"

namespace kalv {

inline constexpr int CellPixels = 20;
inline constexpr int FramePixels = 2;

// The field's width and height: BoardSide * 20 + 4.
int FieldExtent(std::int32_t boardSide);
// The cell under a pixel of the field; the frame belongs to the edge cells, and positions
// beyond the field are clamped to it.
Cell CellAtPixel(std::int32_t boardSide, int px, int py);
// True when the pixel lies on the field, frame included.
bool IsOnField(std::int32_t boardSide, int px, int py);
// The 20 x 20 pixels of a cell, and the pixel at its centre.
QRect CellRect(Cell cell);
// The cell's first whole device pixel at that ratio: its tile, ceil(20 * ratio) pixels wide,
// goes there, so that tiles side by side overlap by a fraction of a pixel at most and never
// leave a gap.
QPoint CellDevicePosition(Cell cell, qreal devicePixelRatio);
QPoint CellCentre(Cell cell);

}  // namespace kalv
