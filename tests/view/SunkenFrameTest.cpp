#include <QImage>
#include <QPainter>
#include <QPalette>
#include <functional>
#include <gtest/gtest.h>
#include <qdrawutil.h>

#include "view/SunkenFrame.h"

namespace kalv {
namespace {

using FramePainter = std::function<void(QPainter&, const QRect&, const QPalette&)>;

const QColor kBackground(255, 0, 0);  // neither of the frame's colours

// A frame of that size painted as a widget's paint event paints into its window: on a
// device at the window's device pixel ratio, whose painter is moved to the widget's place in
// the window (in logical pixels) and then scaled by the ratio. A place whose device position
// has a fraction is where a frame's lines fall between pixels.
QImage Painted(const FramePainter& paint, qreal ratio, QPoint place, QSize size, const QPalette& palette) {
  const QSizeF window(place.x() + size.width() + 2, place.y() + size.height() + 2);
  QImage image((window * ratio).toSize() + QSize(1, 1), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(kBackground);
  QPainter painter(&image);
  painter.translate(place);
  paint(painter, QRect(QPoint(0, 0), size), palette);
  return image;
}

void QtsSunkenPanel(QPainter& painter, const QRect& rect, const QPalette& palette) {
  qDrawShadePanel(&painter, rect, palette, /*sunken=*/true, /*lineWidth=*/1);
}

// The first pixel where the two differ, or an empty text.
std::string FirstDifference(const QImage& shown, const QImage& expected) {
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if (shown.pixel(x, y) != expected.pixel(x, y)) {
        return QStringLiteral("device pixel (%1, %2): %3 where Qt has %4")
            .arg(x).arg(y).arg(QColor(shown.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name())
            .toStdString();
      }
    }
  }
  return {};
}

TEST(SunkenFrameTest, PaintsThePixelsOfQtsSunkenPanelAtEachRatioAndPlace) {
  QPalette palette;
  palette.setColor(QPalette::Dark, QColor(159, 159, 159));
  palette.setColor(QPalette::Light, QColor(255, 255, 255));
  const qreal ratios[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4};
  // The status bar's two panels, and a panel just larger than its lines.
  const QSize sizes[] = {{158, 17}, {48, 17}, {3, 2}};
  // Every fraction of a device pixel the ratios above give a place, and a place far in.
  const QPoint places[] = {{0, 0}, {1, 0}, {2, 1}, {3, 3}, {0, 2}, {160, 289}};
  for (const qreal ratio : ratios) {
    for (const QSize size : sizes) {
      for (const QPoint place : places) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", " << size.width() << " x " << size.height()
                                        << " at (" << place.x() << ", " << place.y() << ")");
        const QImage expected = Painted(QtsSunkenPanel, ratio, place, size, palette);
        EXPECT_EQ(FirstDifference(Painted(PaintSunkenFrame, ratio, place, size, palette), expected), "");
      }
    }
  }
}

}  // namespace
}  // namespace kalv
