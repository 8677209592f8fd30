#include "view/PictureSets.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>
#include <algorithm>
#include <array>
#include <map>
#include <memory>

// The resources live in the static view library; without this call the linker may drop them.
static void InitPictureResources() {
  Q_INIT_RESOURCE(pictures);
  Q_INIT_RESOURCE(stored);
}

namespace kalv {
namespace {

QString PicturePath(const QString& name) { return QStringLiteral(":/pictures/") + name; }

// A fractional ratio rounds up: pictures laid side by side then overlap by a fraction of a
// pixel instead of leaving a gap.
QSize DeviceSize(QSize logical, qreal devicePixelRatio) {
  return QSize(qCeil(logical.width() * devicePixelRatio), qCeil(logical.height() * devicePixelRatio));
}

// The small pictures (tiles, digits, faces, the icon) are drawn again at every new size or
// ratio, the icon at several sizes: each file is parsed once and its renderer kept. The two
// large scenes are drawn once per ratio and not kept, so their parsed drawings do not stay
// in memory for the rest of the run.
enum class Parse { Keep, Once };

QSvgRenderer& KeptRenderer(const QString& name) {
  static std::map<QString, std::unique_ptr<QSvgRenderer>> renderers;
  std::unique_ptr<QSvgRenderer>& renderer = renderers[name];
  if (!renderer) renderer = std::make_unique<QSvgRenderer>(PicturePath(name));
  return *renderer;
}

// Renders one SVG over a filled background into an opaque picture, so that no pixel of the
// result is transparent even where the drawing leaves a gap.
QImage RenderImage(const QString& name, QSize deviceSize, const QColor& background,
                   Parse parse = Parse::Keep) {
  QImage image(deviceSize, QImage::Format_RGB32);
  image.fill(background);
  std::unique_ptr<QSvgRenderer> once;
  if (parse == Parse::Once) once = std::make_unique<QSvgRenderer>(PicturePath(name));
  QSvgRenderer& renderer = once ? *once : KeptRenderer(name);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(deviceSize)));
  return image;
}

QPixmap RenderPicture(const QString& name, QSize logical, qreal devicePixelRatio,
                      const QColor& background, Parse parse = Parse::Keep) {
  QPixmap pixmap = QPixmap::fromImage(
      RenderImage(name, DeviceSize(logical, devicePixelRatio), background, parse));
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

// The three sets of small pictures: the file names hold %1 for the index, written with at
// least `Digits` digits.
struct SmallSet {
  const char* Pattern;
  int Digits;
  int Count;
  QSize Size;
  QColor Background;
};

const QColor kSilver(192, 192, 192);
const SmallSet kDigits{"digit-%1", 1, 10, QSize(13, 23), Qt::black};
const SmallSet kFaces{"face-%1", 1, 5, QSize(23, 23), kSilver};
const SmallSet kTiles{"tile-%1", 2, 28, QSize(20, 20), kSilver};

SmallPicture PictureOf(const SmallSet& set, int index) {
  return {QString::fromLatin1(set.Pattern).arg(index, set.Digits, 10, QLatin1Char('0')), set.Size, set.Background};
}

// The ratios of the screens most players have (100 % to 400 %, as the desktops offer them).
constexpr std::array<qreal, 6> kStoredRatios{1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

bool IsStoredRatio(qreal ratio) {
  return std::any_of(kStoredRatios.begin(), kStoredRatios.end(), [ratio](qreal r) { return qFuzzyCompare(r, ratio); });
}

// A small picture as the start shows it: read from its stored rendering at the common
// ratios, which costs a fraction of drawing it and needs no SVG renderer before the window
// is on screen; drawn from its SVG file at any other ratio.
QPixmap SmallPixmap(const SmallPicture& picture, qreal devicePixelRatio) {
  QImage image;
  if (IsStoredRatio(devicePixelRatio)) image = QImage(StoredPicturePath(picture, devicePixelRatio));
  if (image.format() != QImage::Format_RGB32) image = SmallPictureFromDrawing(picture, devicePixelRatio);
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

ImageList SmallList(const SmallSet& set, qreal devicePixelRatio) {
  ImageList list{set.Size, std::vector<QPixmap>(static_cast<std::size_t>(set.Count)), {}, {}};
  list.Render = [set, devicePixelRatio](int index) { return SmallPixmap(PictureOf(set, index), devicePixelRatio); };
  return list;
}

// The icon: each of the four sizes rendered once, when the window system first asks for
// it, from a picture drawn pixel by pixel for that size where there is one; the scalable
// drawing for any other size.
//
// Qt asks a window's icon for each of the sizes offered and hands the pictures to the window
// system in device pixels. Offered at the screen's ratio, the four sizes come back as the four
// pictures of 16 to 64 device pixels at any ratio: nothing larger is drawn for a title bar or a
// task switcher, which take what fits them.
class ProgramIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    QPixmap pm = DevicePixmap(rect.size() * ratio, mode, state, ratio);
    painter->drawPixmap(rect, pm);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return DevicePixmap(size, mode, state, 1.0);
  }

  // scale is the ratio the picture is for. Qt before 6.8 multiplies the size by the ratio
  // before it asks; from 6.8 on it asks in logical pixels.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return DevicePixmap(size * qMax<qreal>(scale, 1.0), mode, state, scale);
#else
    return DevicePixmap(size, mode, state, scale);
#endif
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    QList<QSize> sizes;
    for (int side : kSides) sizes.append(QSize(qCeil(side / ratio), qCeil(side / ratio)));
    return sizes;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = qMin(size.width(), size.height());
    return QSize(side, side);
  }

  QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
  QString key() const override { return QStringLiteral("KalvorineIcon"); }

 private:
  // The picture of size device pixels, for a screen of ratio scale.
  QPixmap DevicePixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) {
    const int side = qMin(size.width(), size.height());
    QImage image;
    // A size offered at a fractional ratio comes back rounded: within a logical pixel of one of
    // the four, it is that one.
    for (std::size_t i = 0; i < kSides.size(); ++i)
      if (image.isNull() && qAbs(kSides[i] - side) < qMax<qreal>(scale, 1.0)) image = SmallImage(i);
    if (image.isNull()) image = RenderImage(QStringLiteral("icon.svg"), QSize(side, side), Qt::black);
    QPixmap pm = QPixmap::fromImage(image);
    pm.setDevicePixelRatio(scale);
    return pm;
  }

  // The four pictures are kept rendered as PNG files beside their drawings (icon-16.png and so
  // on, made from them by IconPictureFromDrawing): reading one costs a tenth of drawing it.
  const QImage& SmallImage(std::size_t i) {
    if (small_[i].isNull()) {
      const QImage stored(PicturePath(QStringLiteral("icon-%1.png").arg(kSides[i])));
      small_[i] = stored.isNull() ? IconPictureFromDrawing(kSides[i]) : stored.convertToFormat(QImage::Format_RGB32);
    }
    return small_[i];
  }

  static constexpr std::array<int, 4> kSides{16, 32, 48, 64};
  std::array<QImage, kSides.size()> small_;
};

}  // namespace

PictureSets RenderPictureSets(qreal devicePixelRatio) {
  InitPictureResources();
  PictureSets sets;
  sets.NumberImageList = SmallList(kDigits, devicePixelRatio);
  sets.IconImageList = SmallList(kFaces, devicePixelRatio);
  sets.ImageList1 = SmallList(kTiles, devicePixelRatio);
  return sets;
}

std::vector<SmallPicture> SmallPictures() {
  std::vector<SmallPicture> pictures;
  for (const SmallSet* set : {&kDigits, &kFaces, &kTiles})
    for (int i = 0; i < set->Count; ++i) pictures.push_back(PictureOf(*set, i));
  return pictures;
}

std::vector<qreal> StoredRatios() { return {kStoredRatios.begin(), kStoredRatios.end()}; }

QString StoredPicturePath(const SmallPicture& picture, qreal devicePixelRatio) {
  return PicturePath(QStringLiteral("x%1/%2.png").arg(devicePixelRatio).arg(picture.Name));
}

QImage SmallPictureFromDrawing(const SmallPicture& picture, qreal devicePixelRatio) {
  InitPictureResources();
  return RenderImage(picture.Name + QStringLiteral(".svg"), DeviceSize(picture.Size, devicePixelRatio),
                     picture.Background);
}

QPixmap SplashPicture(qreal devicePixelRatio) {
  InitPictureResources();
  return RenderPicture(QStringLiteral("splash.svg"), QSize(450, 235), devicePixelRatio, Qt::black, Parse::Once);
}

QPixmap AboutPicture(qreal devicePixelRatio) {
  InitPictureResources();
  return RenderPicture(QStringLiteral("about.svg"), QSize(90, 200), devicePixelRatio, Qt::black, Parse::Once);
}

QImage IconPictureFromDrawing(int side) {
  InitPictureResources();
  const QString name = QStringLiteral("icon-%1.svg").arg(side);
  const bool tuned = QFile::exists(PicturePath(name));
  return RenderImage(tuned ? name : QStringLiteral("icon.svg"), QSize(side, side), Qt::black);
}

QIcon ProgramIcon() {
  InitPictureResources();
  return QIcon(new ProgramIconEngine);
}

}  // namespace kalv
