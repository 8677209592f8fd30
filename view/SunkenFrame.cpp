#include "view/SunkenFrame.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QTransform>
#include <QVarLengthArray>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace kalv {

namespace {

// One edge line of the frame: from one pixel to another of the same row or column of the
// frame's grid, both included.
struct EdgeLine {
  QPoint From;
  QPoint To;
};

using EdgeLines = QVarLengthArray<EdgeLine, 16>;

// Where the frame lies and how thick it is, in the grid its lines are laid on.
struct FrameGrid {
  int X, Y, Width, Height, LineWidth;
};

// Two of Qt's roundings changed after 6.4 (Debian's Qt); 6.8, which the Windows build
// uses, has the later ones. The tests compare the frame with Qt's own at each ratio.
constexpr bool kQt64Rounding = QT_VERSION < QT_VERSION_CHECK(6, 5, 0);

// The frame's size in device pixels at a fractional ratio: Qt 6.4 rounds it to the nearest
// pixel, 6.8 drops the fraction.
int DeviceLength(int length, qreal ratio) {
  return kQt64Rounding ? qRound(ratio * length) : static_cast<int>(ratio * length);
}

// The pixel of a line whose ends meet: Qt 6.4 takes the nearest, 6.8 the one that holds it.
QRect PixelAt(QPointF point) {
  if (kQt64Rounding) return {qRound(point.x()), qRound(point.y()), 1, 1};
  return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())), 1, 1};
}

// At a device pixel ratio other than 1, Qt lays a frame out in device pixels: the painter
// unscaled to them, the rectangle's place and the line width taken to the nearest device
// pixel and its size by DeviceLength, and the grid moved by half a pixel so that a line between two grid points runs through the
// middle of the pixels, whatever the widget's device position. At a ratio of 1 the lines
// run through the logical grid itself. The painter is left so for DevicePixelsOf below.
FrameGrid LayOutFrame(QPainter& painter, const QRect& rect) {
  const qreal ratio = painter.device()->devicePixelRatio();
  if (qFuzzyCompare(ratio, qreal(1))) return {rect.x(), rect.y(), rect.width(), rect.height(), 1};
  const qreal inverse = qreal(1) / ratio;
  painter.scale(inverse, inverse);
  const FrameGrid grid{qRound(ratio * rect.x()), qRound(ratio * rect.y()), DeviceLength(rect.width(), ratio),
                       DeviceLength(rect.height(), ratio), qRound(ratio)};
  painter.translate(0.5, 0.5);
  return grid;
}

// The dark lines: rows along the top, each a pixel shorter on the right than the one above,
// then columns down the left below them, each a pixel longer at the top than the one before.
EdgeLines DarkLines(const FrameGrid& g) {
  EdgeLines lines;
  for (int i = 0; i < g.LineWidth; ++i) lines.append({{g.X, g.Y + i}, {g.X + g.Width - 2 - i, g.Y + i}});
  for (int i = 0; i < g.LineWidth; ++i) {
    lines.append({{g.X + i, g.Y + g.Height - 2}, {g.X + i, g.Y + g.LineWidth - i}});
  }
  return lines;
}

// The light lines, painted over the dark ones where they meet: rows along the bottom, each
// a pixel shorter on the left than the one below, then the full columns down the right.
EdgeLines LightLines(const FrameGrid& g) {
  EdgeLines lines;
  const int right = g.X + g.Width - 1;
  const int bottom = g.Y + g.Height - 1;
  for (int i = 0; i < g.LineWidth; ++i) lines.append({{g.X + i, bottom - i}, {right, bottom - i}});
  for (int i = 0; i < g.LineWidth; ++i) {
    lines.append({{right - i, g.Y + i}, {right - i, g.Y + g.Height - g.LineWidth - 1}});
  }
  return lines;
}

// The device pixels a one-pixel pen covers along a line of a row or a column: Qt takes each
// end to the device, keeps it to 1/64 of a pixel (dropping the rest) and covers the pixel
// that holds it and all between. Ends that meet give one pixel (PixelAt); ends less than
// 1/64 of a pixel apart give none.
QRect DevicePixelsOf(const EdgeLine& line, const QTransform& toDevice) {
  const QPointF from = QPointF(line.From) * toDevice;
  const QPointF to = QPointF(line.To) * toDevice;
  if (from == to) return PixelAt(from);
  const auto sixtyFourths = [](qreal v) { return static_cast<int>(v * 64.); };
  const int x1 = sixtyFourths(from.x()), y1 = sixtyFourths(from.y());
  const int x2 = sixtyFourths(to.x()), y2 = sixtyFourths(to.y());
  if (x1 == x2 && y1 == y2) return {};
  return {QPoint(std::min(x1, x2) >> 6, std::min(y1, y2) >> 6), QPoint(std::max(x1, x2) >> 6, std::max(y1, y2) >> 6)};
}

// Fills the lines' device pixels; the painter maps device pixels onto themselves meanwhile.
void FillLines(QPainter& painter, const EdgeLines& lines, const QTransform& toDevice, const QColor& color) {
  for (const EdgeLine& line : lines) painter.fillRect(DevicePixelsOf(line, toDevice), color);
}

}  // namespace

void PaintSunkenFrame(QPainter& painter, const QRect& rect, const QPalette& palette) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  painter.save();
  const FrameGrid grid = LayOutFrame(painter, rect);
  const QTransform toDevice = painter.deviceTransform();
  painter.resetTransform();
  painter.setWorldTransform(painter.deviceTransform().inverted());
  FillLines(painter, DarkLines(grid), toDevice, palette.dark().color());
  FillLines(painter, LightLines(grid), toDevice, palette.light().color());
  painter.restore();
}

}  // namespace kalv
