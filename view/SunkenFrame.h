#pragma once
// The sunken one-pixel frame of a panel (a status bar's panels), in the pixels Qt's own
// styles give a sunken QFrame::Panel, painted as filled rectangles. Qt strokes each edge
// line through its one-pixel pen, which costs tens of instructions a device pixel; a
// rectangle fill is a plain memory fill.

#include <QRect>

class QPainter;
class QPalette;

namespace kalv {

// The frame along the inside of `rect` (logical pixels of the painter): the palette's dark
// colour on the top and left, its light colour on the bottom and right, one logical pixel
// wide at the painter's device pixel ratio. The painter must only scale and move, as a
// widget's painter does.
void PaintSunkenFrame(QPainter& painter, const QRect& rect, const QPalette& palette);

}  // namespace kalv
