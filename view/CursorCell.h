#pragma once
// The keyboard's cursor cell: a frame in the system highlight colour over one cell.

#include <QColor>

#include "game/Rules.h"
#include "view/BevelPanel.h"

namespace kalv {

void DrawCursorCell(BevelPanel& gamePanel, Cell cell, const QColor& color);

}  // namespace kalv
