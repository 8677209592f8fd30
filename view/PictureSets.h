#pragma once
// The game's pictures, rendered once from the SVG files compiled into the program.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "game/Faces.h"
#include "game/Tiles.h"

namespace kalv {

// A set of equal-sized, fully opaque pictures addressed by index. Each picture is rendered
// at the device pixel ratio and carries it, so it is drawn at its own size in logical pixels.
// A list made by RenderPictureSets renders each picture once, the first time it is asked
// for: a new game shows only a few of them, and the rest must not delay the first window.
struct ImageList {
  QSize Size;
  mutable std::vector<QPixmap> Pictures;  // a null entry is not rendered yet
  std::function<QPixmap(int index)> Render;
  // The same pictures as plain device pixels (ratio 1), made when first asked for.
  mutable std::vector<QPixmap> DevicePictures;

  const QPixmap& At(int index) const {
    QPixmap& picture = Pictures.at(static_cast<std::size_t>(index));
    if (picture.isNull() && Render) picture = Render(index);
    return picture;
  }
  // For a painter that works in device pixels: copied as they are, these are the cheapest
  // to draw, while At's pictures, which carry their ratio, make the painter scale them.
  const QPixmap& DeviceAt(int index) const {
    if (DevicePictures.size() != Pictures.size()) DevicePictures.resize(Pictures.size());
    QPixmap& device = DevicePictures[static_cast<std::size_t>(index)];
    if (device.isNull()) {
      device = At(index);
      device.setDevicePixelRatio(1);
    }
    return device;
  }
  int Count() const { return static_cast<int>(Pictures.size()); }
};

struct PictureSets {
  ImageList NumberImageList;  // 10 digits, 13 x 23
  ImageList IconImageList;    // 5 faces, 23 x 23
  ImageList ImageList1;       // 28 field tiles, 20 x 20
};

PictureSets RenderPictureSets(qreal devicePixelRatio);

// One picture of the three sets: its file name without the extension, its size in logical
// pixels and the colour it is drawn on.
struct SmallPicture {
  QString Name;
  QSize Size;
  QColor Background;
};
std::vector<SmallPicture> SmallPictures();  // every digit, face and tile
// The ratios at which each is stored rendered, as a PNG file made from its SVG file by
// SmallPictureFromDrawing; at any other ratio the sets draw them.
std::vector<qreal> StoredRatios();
QString StoredPicturePath(const SmallPicture& picture, qreal devicePixelRatio);
QImage SmallPictureFromDrawing(const SmallPicture& picture, qreal devicePixelRatio);

QPixmap SplashPicture(qreal devicePixelRatio);  // 450 x 235
QPixmap AboutPicture(qreal devicePixelRatio);   // 90 x 200
QIcon ProgramIcon();                            // 16, 32, 48, 64 and scalable
// One of the icon's four pictures (16, 32, 48, 64) drawn from its SVG file, as the stored
// PNG picture of that size must show it.
QImage IconPictureFromDrawing(int side);

}  // namespace kalv
