#pragma once
// The keyboard's cursor cell: a frame in the system highlight colour over one cell.

#include <QColor>

#include "game/Rules.h"

class QPainter;

namespace kalv {

// painter: on the field, in its logical pixels.
void DrawCursorCell(QPainter& painter, Cell cell, const QColor& color);

}  // namespace kalv
