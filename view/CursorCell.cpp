#include "view/CursorCell.h"

#include <QPainter>
#include <QPen>

#include "view/FieldGeometry.h"

namespace kalv {

void DrawCursorCell(QPainter& painter, Cell cell, const QColor& color) {
  painter.save();
  // A 2-pixel pen centred one pixel inside the cell covers exactly its outer two pixels.
  painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(CellRect(cell)).adjusted(1, 1, -1, -1));
  painter.restore();
}

}  // namespace kalv
