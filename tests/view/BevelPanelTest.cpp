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
    EXPECT_EQ(image.pixel(41, 0), c.OuterTopLeft);  // each ring's top row and left column end a pixel early
    EXPECT_EQ(image.pixel(0, 25), c.OuterTopLeft);
    EXPECT_EQ(image.pixel(41, 1), c.InnerBottomRight);
    EXPECT_EQ(image.pixel(1, 25), c.InnerBottomRight);
    EXPECT_EQ(image.pixel(40, 1), c.InnerTopLeft);
    EXPECT_EQ(image.pixel(1, 24), c.InnerTopLeft);
    EXPECT_EQ(image.pixel(1, 13), c.InnerTopLeft);
    EXPECT_EQ(image.pixel(20, 1), c.InnerTopLeft);
    EXPECT_EQ(image.pixel(41, 13), c.InnerBottomRight);
    EXPECT_EQ(image.pixel(20, 25), c.InnerBottomRight);
    EXPECT_EQ(image.pixel(2, 2), kSilver);
    EXPECT_EQ(image.pixel(40, 24), kSilver);
  }
}

// Content that fills one rectangle with one colour and says it covers it.
class FilledContent final : public PanelContent {
 public:
  FilledContent(QRect rect, QColor color) : rect_(rect), color_(color) {}
  QRect OpaqueRect() const override { return rect_; }
  void PaintContent(QPainter& painter, const QRegion&) const override { painter.fillRect(rect_, color_); }

 private:
  QRect rect_;
  QColor color_;
};

// Content over part of the panel: the bevels and the background around it stay, and a
// refresh takes it away down to the panel's own face.
TEST(BevelPanelTest, ContentOverPartOfThePanelKeepsTheRestAndARefreshTakesItAway) {
  BevelPanel panel;
  panel.resize(27, 27);
  panel.SetColor(QColor(192, 192, 192));
  panel.SetBevels(Bevel::Raised, Bevel::Raised);
  const FilledContent content(QRect(4, 4, 10, 10), QColor(0, 200, 0));
  panel.ShowContent(content);
  EXPECT_TRUE(panel.ShowsContent(content));
  QImage image = Shown(panel);
  EXPECT_EQ(image.pixel(0, 0), kWhite);
  EXPECT_EQ(image.pixel(1, 25), kGrey);
  EXPECT_EQ(image.pixel(3, 3), kSilver);
  EXPECT_EQ(image.pixel(20, 20), kSilver);
  EXPECT_EQ(image.pixel(4, 4), QColor(0, 200, 0).rgb());
  EXPECT_EQ(image.pixel(13, 13), QColor(0, 200, 0).rgb());
  panel.Refresh();
  EXPECT_FALSE(panel.ShowsContent(content));
  image = Shown(panel);
  EXPECT_EQ(image.pixel(0, 0), kWhite);
  EXPECT_EQ(image.pixel(8, 8), kSilver);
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

  // Content lies over the caption.
  const FilledContent content(red, QColor(0, 0, 255));
  panel.ShowContent(content);
  EXPECT_EQ(Shown(panel).pixel(red.center()), QColor(0, 0, 255).rgb());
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
