#include <QFont>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "view/BevelPanel.h"

namespace kalv {
namespace {

const QRgb kWhite = QColor(255, 255, 255).rgb();
const QRgb kGrey = QColor(128, 128, 128).rgb();
const QRgb kSilver = QColor(192, 192, 192).rgb();

QImage Shown(BevelPanel& panel) { return panel.grab().toImage(); }

TEST(BevelPanelTest, BevelsAreOnePixelRingsLitFromTheTopLeft) {
  struct Case {
    Bevel Inner;
    Bevel Outer;
    QRgb OuterTopLeft, OuterBottomRight, InnerTopLeft, InnerBottomRight;
  };
  const Case cases[] = {
      {Bevel::Raised, Bevel::Raised, kWhite, kGrey, kWhite, kGrey},
      {Bevel::Lowered, Bevel::Lowered, kGrey, kWhite, kGrey, kWhite},
      {Bevel::Lowered, Bevel::Raised, kWhite, kGrey, kGrey, kWhite},
      // Without an outer bevel the inner one takes the edge.
      {Bevel::Raised, Bevel::None, kWhite, kGrey, kSilver, kSilver},
      {Bevel::None, Bevel::None, kSilver, kSilver, kSilver, kSilver},
  };
  BevelPanel panel;
  panel.resize(43, 27);
  panel.SetColor(QColor(192, 192, 192));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Inner) << "/" << int(c.Outer));
    panel.SetBevels(c.Inner, c.Outer);
    const QImage image = Shown(panel);
    EXPECT_EQ(image.pixel(0, 13), c.OuterTopLeft);
    EXPECT_EQ(image.pixel(20, 0), c.OuterTopLeft);
    EXPECT_EQ(image.pixel(42, 13), c.OuterBottomRight);
    EXPECT_EQ(image.pixel(20, 26), c.OuterBottomRight);
    EXPECT_EQ(image.pixel(42, 0), c.OuterBottomRight);  // the corners belong to the dark side
    EXPECT_EQ(image.pixel(0, 26), c.OuterBottomRight);
    EXPECT_EQ(image.pixel(1, 13), c.InnerTopLeft);
    EXPECT_EQ(image.pixel(20, 1), c.InnerTopLeft);
    EXPECT_EQ(image.pixel(41, 13), c.InnerBottomRight);
    EXPECT_EQ(image.pixel(20, 25), c.InnerBottomRight);
    EXPECT_EQ(image.pixel(2, 2), kSilver);
    EXPECT_EQ(image.pixel(40, 24), kSilver);
  }
}

TEST(BevelPanelTest, APanelThatOnlyShowsItsBevelsHoldsNoSurface) {
  BevelPanel panel;
  panel.resize(420, 470);
  panel.SetBevels(Bevel::Raised, Bevel::Raised);
  panel.SetColor(QColor(192, 192, 192));
  EXPECT_EQ(Shown(panel).pixel(0, 10), kWhite);
  panel.Refresh();
  panel.resize(300, 300);
  EXPECT_EQ(Shown(panel).pixel(299, 10), kGrey);
  EXPECT_FALSE(panel.HasSurface());

  // Drawing makes one, of the panel's size; it shows over the bevels and follows a resize.
  QPainter painter(&panel.Surface());
  painter.fillRect(0, 0, 5, 5, Qt::black);
  painter.end();
  panel.SurfaceChanged();
  EXPECT_TRUE(panel.HasSurface());
  EXPECT_EQ(Shown(panel).pixel(0, 0), QColor(Qt::black).rgb());
  panel.resize(200, 100);
  EXPECT_EQ(panel.Surface().deviceIndependentSize().toSize(), QSize(200, 100));
}

TEST(BevelPanelTest, CaptionIsCentredInTheFontAndTextColour) {
  BevelPanel panel;
  panel.resize(204, 204);
  panel.SetColor(QColor(192, 192, 192));
  panel.SetBevels(Bevel::Lowered, Bevel::Lowered);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(13);
  font.setBold(true);
  panel.setFont(font);
  QPalette palette = panel.palette();
  palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
  panel.setPalette(palette);
  panel.SetCaption(QStringLiteral("PAUSE"));

  const QImage image = Shown(panel);
  QRect red;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == QColor(255, 0, 0).rgb()) red |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(red.isEmpty());
  EXPECT_NEAR(red.left(), 203 - red.right(), 2);
  EXPECT_NEAR(red.top(), 203 - red.bottom(), 3);

  // The surface lies over the caption.
  panel.Surface().fill(QColor(0, 0, 255));
  EXPECT_EQ(Shown(panel).pixel(red.center()), QColor(0, 0, 255).rgb());
}

TEST(BevelPanelTest, RefreshClearsTheSurfaceDownToPanelAndBevels) {
  BevelPanel panel;
  panel.resize(27, 27);
  panel.SetColor(QColor(192, 192, 192));
  panel.SetBevels(Bevel::Raised, Bevel::Raised);
  {
    QPainter painter(&panel.Surface());
    painter.fillRect(0, 0, 27, 27, QColor(0, 200, 0));
  }
  EXPECT_EQ(Shown(panel).pixel(0, 0), QColor(0, 200, 0).rgb());
  panel.Refresh();
  EXPECT_EQ(qAlpha(panel.Surface().toImage().pixel(12, 12)), 0);
  const QImage image = Shown(panel);
  EXPECT_EQ(image.pixel(0, 0), kWhite);
  EXPECT_EQ(image.pixel(12, 12), kSilver);
}

TEST(BevelPanelTest, SurfaceFollowsTheSizeAndDensity) {
  BevelPanel panel;
  panel.resize(204, 204);
  EXPECT_EQ(panel.Surface().deviceIndependentSize().toSize(), QSize(204, 204));
  EXPECT_EQ(panel.Surface().devicePixelRatio(), panel.devicePixelRatioF());
  panel.Surface().fill(Qt::red);
  panel.resize(304, 304);
  EXPECT_EQ(panel.Surface().deviceIndependentSize().toSize(), QSize(304, 304));
  EXPECT_EQ(qAlpha(panel.Surface().toImage().pixel(10, 10)), 0);
}

TEST(BevelPanelTest, MouseGoesToTheHandlersThatAreSet) {
  BevelPanel panel;
  panel.resize(100, 100);
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

  QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(5, 6));  // no handlers yet: ignored
  QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(5, 6));

  QStringList seen;
  auto record = [&seen](const char* what) {
    return [&seen, what](QMouseEvent* event) {
      seen << QStringLiteral("%1 %2 %3,%4")
                  .arg(what)
                  .arg(int(event->button()))
                  .arg(event->position().toPoint().x())
                  .arg(event->position().toPoint().y());
    };
  };
  panel.OnMouseDown = record("down");
  panel.OnMouseMove = record("move");
  panel.OnMouseUp = record("up");
  QTest::mousePress(&panel, Qt::RightButton, {}, QPoint(10, 20));
  QTest::mouseMove(&panel, QPoint(30, 40));
  QTest::mouseRelease(&panel, Qt::RightButton, {}, QPoint(30, 40));
  ASSERT_GE(seen.size(), 2);
  EXPECT_EQ(seen.front(), QStringLiteral("down 2 10,20"));
  EXPECT_EQ(seen.back(), QStringLiteral("up 2 30,40"));
  EXPECT_TRUE(seen.contains(QStringLiteral("move 0 30,40")));
}

}  // namespace
}  // namespace kalv
