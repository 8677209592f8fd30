#pragma once
// The Logic hint grid shows every hint whole in its own column widths.

#include <QString>

class QTableWidget;

namespace kalv {

// Puts the hint into the grid's cell. A hint too wide for the cell in the grid's own type
// (the longest of a 20-cell line has 13 characters) is shown in a narrower face of the
// same size and weight, and only if that is still too wide in smaller sizes of it.
void SetHintText(QTableWidget& grid, int row, int column, const QString& hint);

}  // namespace kalv
