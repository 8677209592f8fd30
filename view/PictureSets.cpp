#include "view/PictureSets.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QResource>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cstring>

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

// Renders one SVG file over a filled background into an opaque picture, so that no pixel of
// the result is transparent even where the drawing leaves a gap. The drawing goes through
// Qt's SVG image plugin, which brings the SVG library in only when a picture is drawn: the
// start reads stored pictures and needs neither.
QImage RenderImage(const QString& name, QSize deviceSize, const QColor& background) {
  QImageReader reader(PicturePath(name), "svg");
  reader.setScaledSize(deviceSize);
  reader.setBackgroundColor(background);
  QImage image = reader.read();
  if (image.isNull()) {
    qWarning("Kalvorine: the picture %s cannot be drawn (%s)", qPrintable(name), qPrintable(reader.errorString()));
    image = QImage(deviceSize, QImage::Format_RGB32);
    image.fill(background);
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

QPixmap RenderPicture(const QString& name, QSize logical, qreal devicePixelRatio, const QColor& background) {
  QPixmap pixmap = QPixmap::fromImage(RenderImage(name, DeviceSize(logical, devicePixelRatio), background));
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

// The stored pictures are PNG files of one plain form: 8-bit RGB, not interlaced, one IDAT
// chunk holding a zlib stream of stored (uncompressed) blocks, every row unfiltered. A file of
// that form is copied straight into the picture, which costs a few instructions a pixel where
// Qt's PNG reader spends tens on checksums and row transforms; any other file, or any
// inconsistency, is left to Qt's reader (a null picture here).
class PlainPngReader {
 public:
  explicit PlainPngReader(QByteArrayView file) : file_(file) {}

  QImage Read() {
    if (!Take(8).startsWith("\x89PNG\r\n\x1a\n")) return {};
    const QByteArrayView header = Chunk("IHDR");
    if (header.size() != 13 || header.sliced(8) != QByteArrayView("\x08\x02\x00\x00\x00", 5)) return {};
    const quint32 width = BigEndian(header.sliced(0, 4)), height = BigEndian(header.sliced(4, 4));
    if (width == 0 || height == 0 || width > 4096 || height > 4096) return {};
    stream_ = Chunk("IDAT");
    if (stream_.size() < 2 || (quint8(stream_[0]) & 0x0f) != 8) return {};  // zlib, deflate
    stream_ = stream_.sliced(2);
    QImage image(int(width), int(height), QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
      const QByteArrayView row = Bytes(1 + 3 * qsizetype(width));
      if (row.isNull() || row[0] != 0) return {};
      std::memcpy(image.scanLine(y), row.data() + 1, std::size_t(row.size() - 1));
    }
    return image;
  }

 private:
  static quint32 BigEndian(QByteArrayView b) {
    return quint32(quint8(b[0])) << 24 | quint32(quint8(b[1])) << 16 | quint32(quint8(b[2])) << 8 | quint8(b[3]);
  }

  QByteArrayView Take(qsizetype n) {
    if (n > file_.size()) return {};
    const QByteArrayView taken = file_.first(n);
    file_ = file_.sliced(n);
    return taken;
  }

  // The data of the next chunk, which must be of that type; its checksum is not read again.
  QByteArrayView Chunk(const char* type) {
    const QByteArrayView head = Take(8);
    if (head.size() != 8 || head.sliced(4) != QByteArrayView(type, 4)) return {};
    const QByteArrayView data = Take(qsizetype(BigEndian(head)));
    return Take(4).isNull() ? QByteArrayView() : data;
  }

  // The next n bytes of the stored blocks, gathered across their boundaries when they must be.
  QByteArrayView Bytes(qsizetype n) {
    row_.clear();
    while (n > 0) {
      if (block_.isEmpty() && !NextBlock()) return {};
      const qsizetype part = std::min(n, block_.size());
      if (row_.isEmpty() && part == n) {
        const QByteArrayView whole = block_.first(n);
        block_ = block_.sliced(n);
        return whole;
      }
      row_.append(block_.first(part));
      block_ = block_.sliced(part);
      n -= part;
    }
    return row_;
  }

  bool NextBlock() {
    if (last_ || stream_.size() < 5 || (quint8(stream_[0]) & 0x06) != 0) return false;  // stored blocks only
    last_ = (quint8(stream_[0]) & 1) != 0;
    const quint16 length = quint16(quint8(stream_[1]) | quint8(stream_[2]) << 8);
    const quint16 check = quint16(quint8(stream_[3]) | quint8(stream_[4]) << 8);
    if (quint16(~check) != length || stream_.size() < 5 + length) return false;
    block_ = stream_.sliced(5, length);
    stream_ = stream_.sliced(5 + length);
    return true;
  }

  QByteArrayView file_, stream_, block_;
  QByteArray row_;
  bool last_ = false;
};

QImage ReadStoredPicture(const QString& path) {
  const QResource resource(path);
  if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
    QImage image = PlainPngReader(QByteArrayView(resource.data(), resource.size())).Read();
    if (!image.isNull()) return image;
  }
  return QImage(path);
}

// A small picture as the start shows it: read from its stored rendering at the common
// ratios, which costs a fraction of drawing it and needs no SVG renderer before the window
// is on screen; drawn from its SVG file at any other ratio.
QPixmap SmallPixmap(const SmallPicture& picture, qreal devicePixelRatio) {
  QImage image;
  if (IsStoredRatio(devicePixelRatio)) image = ReadStoredPicture(StoredPicturePath(picture, devicePixelRatio));
  if (image.isNull()) image = SmallPictureFromDrawing(picture, devicePixelRatio);
  image.setDevicePixelRatio(devicePixelRatio);
  return QPixmap::fromImage(std::move(image));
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
  return RenderPicture(QStringLiteral("splash.svg"), QSize(450, 235), devicePixelRatio, Qt::black);
}

QPixmap AboutPicture(qreal devicePixelRatio) {
  InitPictureResources();
  return RenderPicture(QStringLiteral("about.svg"), QSize(90, 200), devicePixelRatio, Qt::black);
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
