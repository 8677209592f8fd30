#include "view/HintFit.h"

#include <QTableWidget>

namespace kalv {

namespace {

// The cell's own measure: the item delegate cuts a text whose size hint is wider than
// the column.
bool Fits(const QTableWidget& grid, int row, int column) {
  return grid.sizeHintForIndex(grid.model()->index(row, column)).width() <= grid.columnWidth(column);
}

constexpr int SmallestPixels = 8;

}  // namespace

void SetHintText(QTableWidget& grid, int row, int column, const QString& hint) {
  QTableWidgetItem* item = grid.item(row, column);
  if (item == nullptr) return;  // a line the grid has no row for
  item->setText(hint);
  item->setData(Qt::FontRole, QVariant());  // the grid's type, whatever the last hint needed
  if (hint.isEmpty() || Fits(grid, row, column)) return;

  QFont narrow = grid.font();
  narrow.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
  const int pixels = narrow.pixelSize() > 0 ? narrow.pixelSize() : grid.fontInfo().pixelSize();
  for (int size = pixels; size >= SmallestPixels; --size) {
    narrow.setPixelSize(size);
    item->setFont(narrow);
    if (Fits(grid, row, column)) return;
  }
}

}  // namespace kalv
