#include "view/PictureSets.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace kalv {
namespace {

constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kSilver = 0xffc0c0c0;
constexpr QRgb kGrey = 0xff808080;
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kDarkRed = 0xff800000;
constexpr QRgb kTeal = 0xff065e59;

// The colour of the logical pixel (x, y): the device pixel at its centre.
QRgb ColourAt(const QPixmap& picture, int x, int y) {
  const qreal ratio = picture.devicePixelRatio();
  const QImage image = picture.toImage();
  return image.pixelColor(int((x + 0.5) * ratio), int((y + 0.5) * ratio)).rgb();
}

bool Contains(const QPixmap& picture, QRgb colour) {
  const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).rgb() == colour) return true;
  return false;
}

void ExpectOpaquePicture(const QPixmap& picture, QSize logical, qreal ratio, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(picture.devicePixelRatio(), ratio);
  EXPECT_EQ(picture.deviceIndependentSize().toSize(), logical);
  EXPECT_EQ(picture.size(), logical * ratio);
  const QImage image = picture.toImage();
  bool opaque = true;
  for (int y = 0; y < image.height() && opaque; ++y)
    for (int x = 0; x < image.width() && opaque; ++x) opaque = image.pixelColor(x, y).alpha() == 255;
  EXPECT_TRUE(opaque);
}

class PictureSetsTest : public ::testing::TestWithParam<qreal> {
 protected:
  static const PictureSets& Sets(qreal ratio) {
    static const PictureSets one = RenderPictureSets(1.0);
    static const PictureSets two = RenderPictureSets(2.0);
    return ratio == 1.0 ? one : two;
  }
  qreal Ratio() const { return GetParam(); }
  const PictureSets& Sets() const { return Sets(Ratio()); }
};

TEST_P(PictureSetsTest, EverySetHasItsCountAndSizeAndIsOpaque) {
  struct Row {
    const char* name;
    const ImageList* list;
    int count;
    QSize size;
  };
  const Row rows[] = {
      {"NumberImageList", &Sets().NumberImageList, 10, QSize(13, 23)},
      {"IconImageList", &Sets().IconImageList, 5, QSize(23, 23)},
      {"ImageList1", &Sets().ImageList1, 28, QSize(20, 20)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.list->Size, row.size);
    ASSERT_EQ(row.list->Count(), row.count);
    for (int i = 0; i < row.count; ++i) {
      SCOPED_TRACE(i);
      ExpectOpaquePicture(row.list->At(i), row.size, Ratio(), row.name);
    }
  }
}

TEST_P(PictureSetsTest, DigitsLightExactlyTheirSegments) {
  // One pixel with even coordinates inside each segment: red when lit, else one of the dark
  // red dots of the unlit segment, whose right neighbour stays black.
  struct Segment {
    char name;
    int x, y;
  };
  const Segment segments[] = {{'a', 6, 2}, {'b', 10, 6}, {'c', 10, 16}, {'d', 6, 20},
                              {'e', 2, 16}, {'f', 2, 6},  {'g', 6, 12}};
  const char* lit[] = {"abcdef", "bc",    "abdeg", "abcdg",   "bcfg",
                       "acdfg",  "acdefg", "abc",  "abcdefg", "abcdfg"};
  for (int d = 0; d < 10; ++d) {
    const QPixmap& digit = Sets().NumberImageList.At(d);
    for (const Segment& s : segments) {
      SCOPED_TRACE(testing::Message() << "digit " << d << " segment " << s.name);
      const bool on = std::string_view(lit[d]).find(s.name) != std::string_view::npos;
      EXPECT_EQ(ColourAt(digit, s.x, s.y), on ? kRed : kDarkRed);
      EXPECT_EQ(ColourAt(digit, s.x + 1, s.y), on ? kRed : kBlack);
    }
    EXPECT_EQ(ColourAt(digit, 0, 0), kBlack);
    EXPECT_EQ(ColourAt(digit, 12, 22), kBlack);
  }
}

TEST_P(PictureSetsTest, TilePixelsHaveTheirColours) {
  struct Row {
    int tile, x, y;
    QRgb colour;
  };
  const Row rows[] = {
      // Covered: white top and left, grey bottom and right, silver face.
      {0, 0, 0, kWhite}, {0, 1, 10, kWhite}, {0, 10, 1, kWhite}, {0, 19, 19, kGrey},
      {0, 18, 10, kGrey}, {0, 10, 18, kGrey}, {0, 10, 10, kSilver}, {0, 2, 2, kSilver},
      // Pressed in: the same frame, colours swapped.
      {9, 0, 0, kGrey}, {9, 1, 10, kGrey}, {9, 19, 19, kWhite}, {9, 18, 10, kWhite},
      {9, 10, 10, kSilver},
      // Uncovered: one grey line right and bottom.
      {10, 19, 0, kGrey}, {10, 0, 19, kGrey}, {10, 19, 19, kGrey}, {10, 18, 18, kSilver},
      {10, 0, 0, kSilver}, {10, 10, 10, kSilver}, {1, 19, 5, kGrey}, {27, 5, 19, kGrey},
      // Mines: black body with its white highlight, the teal body, red cells.
      {11, 9, 9, kBlack}, {11, 6, 6, kWhite}, {11, 7, 7, kWhite}, {11, 1, 1, kSilver},
      {12, 1, 1, kRed}, {12, 9, 9, kBlack}, {12, 6, 6, kWhite}, {12, 19, 10, kGrey},
      {13, 9, 9, kRed}, {17, 11, 11, kTeal}, {17, 6, 6, kWhite}, {18, 11, 8, kTeal},
      {18, 9, 9, kRed}, {19, 1, 1, kRed}, {19, 11, 11, kTeal},
      // Flags: black pole, pennant, flat cell.
      {15, 8, 6, kRed}, {15, 8, 7, kRed}, {15, 11, 12, kBlack}, {15, 1, 1, kSilver},
      {15, 19, 10, kGrey}, {16, 8, 6, 0xff009700}, {16, 11, 12, kBlack}, {16, 1, 1, kSilver},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "tile " << row.tile << " at " << row.x << "," << row.y);
    EXPECT_EQ(ColourAt(Sets().ImageList1.At(row.tile), row.x, row.y), row.colour);
  }
}

TEST_P(PictureSetsTest, NumberTilesShowTheirOwnColour) {
  const QRgb low[] = {0xff0060bf, 0xff14a014, 0xffff0000, 0xff002b55,
                      0xff550000, 0xff00acff, 0xff2a2a2a, 0xff6a6a6a};
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(Contains(Sets().ImageList1.At(n), low[n - 1]));
  }
  EXPECT_TRUE(Contains(Sets().ImageList1.At(TileQuestion), 0xff004080));
  // The Crazy counts: each its own colour, none of them one of 1 to 8 nor another's.
  std::vector<QRgb> seen(std::begin(low), std::end(low));
  for (int t = TileHighCountFirst; t <= TileHighCountFirst + 7; ++t) {
    SCOPED_TRACE(t);
    const QPixmap& tile = Sets().ImageList1.At(t);
    const QColor digit = tile.toImage().pixelColor(int(11.5 * Ratio()), int(4.5 * Ratio()));
    EXPECT_TRUE(Contains(tile, digit.rgb()));
    EXPECT_NE(digit.rgb(), kSilver);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), digit.rgb()), 0);
    seen.push_back(digit.rgb());
  }
}

TEST_P(PictureSetsTest, FacesAreOnSilverAndThePressedOneIsMovedRight) {
  for (int f = 0; f < 5; ++f) {
    SCOPED_TRACE(f);
    const QPixmap& face = Sets().IconImageList.At(f);
    EXPECT_EQ(ColourAt(face, 0, 0), kSilver);
    EXPECT_EQ(ColourAt(face, 22, 0), kSilver);
    EXPECT_EQ(ColourAt(face, 0, 22), kSilver);
    EXPECT_EQ(ColourAt(face, 22, 22), kSilver);
    const QColor middle = face.toImage().pixelColor(int(4.5 * Ratio()), int(11.5 * Ratio()));
    EXPECT_GT(middle.red(), 200);
    EXPECT_GT(middle.green(), 150);
    EXPECT_LT(middle.blue(), 100);
  }
  const QImage normal = Sets().IconImageList.At(FaceNormal).toImage();
  const QImage pressed = Sets().IconImageList.At(FacePressed).toImage();
  const int shift = int(Ratio());
  int differing = 0;
  for (int y = 0; y < normal.height(); ++y)
    for (int x = 0; x + shift < normal.width(); ++x)
      differing += normal.pixel(x, y) != pressed.pixel(x + shift, y);
  EXPECT_EQ(differing, 0);
  EXPECT_NE(normal, pressed);
}

TEST_P(PictureSetsTest, SplashAndAboutPicturesAreOpaqueAtTheirSize) {
  ExpectOpaquePicture(SplashPicture(Ratio()), QSize(450, 235), Ratio(), "splash");
  ExpectOpaquePicture(AboutPicture(Ratio()), QSize(90, 200), Ratio(), "about");
}

INSTANTIATE_TEST_SUITE_P(Ratios, PictureSetsTest, ::testing::Values(1.0, 2.0));

TEST(ProgramIconTest, OffersTheFourSizesAndScales) {
  const QIcon icon = ProgramIcon();
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  for (int side : {16, 32, 48, 64}) {
    SCOPED_TRACE(side);
    EXPECT_TRUE(sizes.contains(QSize(side, side)));
    const QImage image = icon.pixmap(QSize(side, side)).toImage();
    EXPECT_EQ(image.size(), QSize(side, side));
    EXPECT_FALSE(image.hasAlphaChannel());
  }
  EXPECT_EQ(icon.pixmap(QSize(256, 256)).size(), QSize(256, 256));
}

// On a screen of ratio 2 or 4 a window asks for its icon's sizes at that ratio: it must get
// the very pictures of 16 to 64 device pixels, not pictures scaled twice or drawn anew.
TEST(ProgramIconTest, AtARatioGivesTheSamePicturesInDevicePixels) {
  const QIcon icon = ProgramIcon();
  for (qreal ratio : {2.0, 4.0}) {
    for (int side : {16, 32, 48, 64}) {
      SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", " << side << " px");
      const QPixmap scaled = icon.pixmap(QSize(side, side) / ratio, ratio);
      EXPECT_EQ(scaled.size(), QSize(side, side));
      EXPECT_EQ(scaled.toImage(), icon.pixmap(QSize(side, side), 1.0).toImage());
    }
  }
}

// The icon's four pictures are stored as PNG files so that the start need not draw them; each
// must still show what its drawing shows (an edited SVG file needs its PNG made again, with
// the test below). A channel may differ by a step or two where another build of Qt rounds
// differently; an edit changes far more.
TEST(ProgramIconTest, StoredPicturesShowTheirDrawings) {
  for (int side : {16, 32, 48, 64}) {
    SCOPED_TRACE(side);
    const QImage stored = QImage(QStringLiteral(":/pictures/icon-%1.png").arg(side)).convertToFormat(QImage::Format_RGB32);
    const QImage drawn = IconPictureFromDrawing(side);
    ASSERT_EQ(stored.size(), drawn.size());
    int worst = 0;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const QRgb a = stored.pixel(x, y), b = drawn.pixel(x, y);
        worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
      }
    }
    EXPECT_LE(worst, 2);
    EXPECT_EQ(ProgramIcon().pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_RGB32), stored)
        << "the icon shows the stored picture";
  }
}

// Makes the stored pictures again from the drawings, into the current folder:
//   tests_view --gtest_also_run_disabled_tests --gtest_filter='*WritesIconPictures*'
// then copy icon-16.png ... icon-64.png into data/pictures.
TEST(ProgramIconTest, DISABLED_WritesIconPictures) {
  for (int side : {16, 32, 48, 64})
    EXPECT_TRUE(IconPictureFromDrawing(side).save(QStringLiteral("icon-%1.png").arg(side), "PNG"));
}

// The largest difference of one channel between two pictures of one size.
int WorstChannelStep(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return worst;
}

// The digits, faces and tiles are stored rendered at the common ratios, so that the start
// draws none of them. Each stored picture must show what its drawing shows at that ratio (an
// edited SVG file needs its PNG files made again, below), and the sets must show the stored
// ones; at any other ratio they are drawn.
TEST(StoredPicturesTest, ShowTheirDrawingsAndAreWhatTheSetsShow) {
  for (qreal ratio : StoredRatios()) {
    const PictureSets sets = RenderPictureSets(ratio);
    const std::vector<SmallPicture> pictures = SmallPictures();
    auto picture = pictures.begin();
    for (const ImageList* list : {&sets.NumberImageList, &sets.IconImageList, &sets.ImageList1}) {
      for (int i = 0; i < list->Count(); ++i, ++picture) {
        SCOPED_TRACE(testing::Message() << picture->Name.toStdString() << " at ratio " << ratio);
        const QImage stored(StoredPicturePath(*picture, ratio));
        ASSERT_EQ(stored.format(), QImage::Format_RGB32) << "a stored picture is missing or not opaque";
        const QImage drawn = SmallPictureFromDrawing(*picture, ratio);
        ASSERT_EQ(stored.size(), drawn.size());
        EXPECT_LE(WorstChannelStep(stored, drawn), 2);
        EXPECT_EQ(list->At(i).toImage().convertToFormat(QImage::Format_RGB32), stored);
      }
    }
    EXPECT_EQ(picture, pictures.end());
  }
  const qreal unstored = 1.1;
  const std::vector<SmallPicture> pictures = SmallPictures();
  const SmallPicture face = *std::find_if(pictures.begin(), pictures.end(),
                                          [](const SmallPicture& p) { return p.Name == QStringLiteral("face-0"); });
  EXPECT_EQ(RenderPictureSets(unstored).IconImageList.At(0).toImage().convertToFormat(QImage::Format_RGB32),
            SmallPictureFromDrawing(face, unstored));
}

// A PNG file of an opaque picture with its pixels stored as they are, neither filtered nor
// compressed: reading it costs little more than a copy, where inflating and unfiltering a
// compressed one costs about as much as drawing the picture.
QByteArray UncompressedPng(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB888);
  auto be32 = [](quint32 v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
  };
  auto crc32 = [](const QByteArray& data) {
    quint32 crc = 0xffffffffu;
    for (const char c : data) {
      crc ^= quint8(c);
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
  };
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  auto chunk = [&](const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type) + data;
    png += be32(quint32(data.size())) + typed + be32(crc32(typed));
  };
  // 8 bits a channel, RGB, no interlace.
  chunk("IHDR", be32(quint32(image.width())) + be32(quint32(image.height())) + QByteArray("\x08\x02\x00\x00\x00", 5));
  QByteArray rows;
  for (int y = 0; y < image.height(); ++y) {
    rows += '\0';  // the row's filter: none
    rows += QByteArray(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 3);
  }
  chunk("IDAT", qCompress(rows, 0).mid(4));  // a zlib stream of stored blocks, less Qt's length
  chunk("IEND", {});
  return png;
}

// Makes the stored pictures again from the drawings, into x1, x1.25 ... in the current
// folder:
//   tests_view --gtest_also_run_disabled_tests --gtest_filter='*WritesStoredPictures*'
// then copy those folders into data/pictures (stored.qrc lists their files).
TEST(StoredPicturesTest, DISABLED_WritesStoredPictures) {
  for (qreal ratio : StoredRatios()) {
    const QString folder = QStringLiteral("x%1").arg(ratio);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const SmallPicture& picture : SmallPictures()) {
      QFile file(folder + QLatin1Char('/') + picture.Name + QStringLiteral(".png"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(UncompressedPng(SmallPictureFromDrawing(picture, ratio)));
    }
  }
}

// A picture the SVG renderer cannot read in full (a missing file, an element it does not
// know, a gradient it cannot resolve) is drawn wrong without any error; it only warns.
QStringList gSvgWarnings;
void RecordSvgWarning(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (context.category && QByteArray(context.category).startsWith("qt.svg"))
    gSvgWarnings.append(message);
}

TEST(PictureFilesTest, EveryPictureRendersWithoutRendererWarnings) {
  gSvgWarnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(RecordSvgWarning);
  const PictureSets sets = RenderPictureSets(1.0);
  for (const ImageList* list : {&sets.NumberImageList, &sets.IconImageList, &sets.ImageList1})
    for (int i = 0; i < list->Count(); ++i) list->At(i);
  SplashPicture(1.0);
  AboutPicture(1.0);
  const QIcon icon = ProgramIcon();
  for (int side : {16, 32, 48, 64, 128}) icon.pixmap(QSize(side, side));
  qInstallMessageHandler(previous);
  EXPECT_TRUE(gSvgWarnings.isEmpty()) << gSvgWarnings.join(QLatin1Char('\n')).toStdString();
}

// Writes contact sheets of every picture to /tmp for a look by eye:
//   tests_view --gtest_also_run_disabled_tests --gtest_filter='*ContactSheet*'
TEST(PictureContactSheet, DISABLED_WritesSheets) {
  for (qreal ratio : {1.0, 2.0}) {
    const PictureSets sets = RenderPictureSets(ratio);
    const int zoom = ratio == 1.0 ? 4 : 2;  // the same size on screen at both ratios
    const int cell = 24;
    QImage sheet(QSize(14 * cell, 6 * cell) * ratio * zoom + QSize(16, 16), QImage::Format_RGB32);
    sheet.fill(QColor(0, 96, 96));
    QPainter painter(&sheet);
    auto place = [&](const QPixmap& pm, int column, int row) {
      const QImage image = pm.toImage();
      painter.drawImage(QRect(QPoint(8 + int(column * cell * ratio * zoom),
                                     8 + int(row * cell * ratio * zoom)),
                              image.size() * zoom),
                        image);
    };
    for (int t = 0; t < 28; ++t) place(sets.ImageList1.At(t), t % 14, t / 14);
    for (int d = 0; d < 10; ++d) place(sets.NumberImageList.At(d), d, 2);
    for (int f = 0; f < 5; ++f) place(sets.IconImageList.At(f), f, 3);
    painter.end();
    const QString suffix = QStringLiteral("%1x").arg(int(ratio));
    sheet.save(QStringLiteral("/tmp/kalv-sets-%1.png").arg(suffix));
    // The same at true size, laid out like the game lays them.
    QImage plain(QSize(14 * 20 + 20, 2 * 20 + 60) * ratio, QImage::Format_RGB32);
    plain.setDevicePixelRatio(ratio);
    plain.fill(QColor(192, 192, 192));
    QPainter p(&plain);
    for (int t = 0; t < 28; ++t) p.drawPixmap((t % 14) * 20, (t / 14) * 20, sets.ImageList1.At(t));
    for (int d = 0; d < 10; ++d) p.drawPixmap(d * 13, 44, sets.NumberImageList.At(d));
    for (int f = 0; f < 5; ++f) p.drawPixmap(140 + f * 25, 44, sets.IconImageList.At(f));
    p.end();
    plain.save(QStringLiteral("/tmp/kalv-plain-%1.png").arg(suffix));
    SplashPicture(ratio).toImage().save(QStringLiteral("/tmp/kalv-splash-%1.png").arg(suffix));
    AboutPicture(ratio).toImage().save(QStringLiteral("/tmp/kalv-about-%1.png").arg(suffix));
  }
  const QIcon icon = ProgramIcon();
  QImage icons(QSize(16 + 32 + 48 + 64 + 128 + 60, 128), QImage::Format_RGB32);
  icons.fill(QColor(230, 230, 230));
  QPainter painter(&icons);
  int x = 0;
  for (int side : {16, 32, 48, 64, 128}) {
    painter.drawPixmap(x, 0, icon.pixmap(QSize(side, side)));
    x += side + 10;
  }
  painter.end();
  icons.save(QStringLiteral("/tmp/kalv-icons.png"));
  icons.scaled(icons.size() * 4).save(QStringLiteral("/tmp/kalv-icons-4x.png"));
}

}  // namespace
}  // namespace kalv
