#pragma once
// Picture sets of solid, distinct colours: a pixel read back from the screen tells which
// picture was drawn there.

#include <QColor>
#include <QImage>
#include <QPixmap>

#include "view/PictureSets.h"

namespace kalv::test {

// Far from the silver, grey and white of panels and frames, and from one another.
inline QColor FakeColor(int index) { return QColor(8 + 9 * index, 200 - 7 * index, (40 + 53 * index) % 256); }

inline ImageList FakeImageList(QSize size, int count, qreal devicePixelRatio = 1.0) {
  ImageList list;
  list.Size = size;
  for (int i = 0; i < count; ++i) {
    QPixmap picture(size * devicePixelRatio);
    picture.fill(FakeColor(i));
    picture.setDevicePixelRatio(devicePixelRatio);
    list.Pictures.push_back(picture);
  }
  return list;
}

inline ImageList FakeTiles(qreal devicePixelRatio = 1.0) { return FakeImageList({20, 20}, 28, devicePixelRatio); }
inline ImageList FakeDigits() { return FakeImageList({13, 23}, 10); }
inline ImageList FakeFaces() { return FakeImageList({23, 23}, 5); }

// The index of the fake picture whose colour is at the logical pixel (x, y), or -1.
inline int PictureAt(const QImage& image, int x, int y, int count = 28) {
  const qreal ratio = image.devicePixelRatio();
  const QRgb found = image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
  for (int i = 0; i < count; ++i) {
    if (FakeColor(i).rgb() == found) return i;
  }
  return -1;
}

}  // namespace kalv::test
