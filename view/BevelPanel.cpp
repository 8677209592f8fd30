#include "view/BevelPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <utility>

namespace kalv {

namespace {

const QColor kHighlight(255, 255, 255);
const QColor kShadow(128, 128, 128);

// One ring of one pixel: the top-left colour on the left column and the top row, the
// bottom-right colour on the right column and the bottom row, which also take the
// top-right and bottom-left corners, as classic Windows panels draw them.
void DrawRing(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  if (r.width() <= 0 || r.height() <= 0) return;
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
  painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
}

// The colours of a bevel's top-left and bottom-right sides.
std::pair<QColor, QColor> BevelColors(Bevel bevel) {
  if (bevel == Bevel::Raised) return {kHighlight, kShadow};
  return {kShadow, kHighlight};
}

// Draws one bevel at the rectangle's edge and returns the rectangle inside it; no bevel
// takes no room, so the other bevel moves outwards.
QRect DrawBevel(QPainter& painter, const QRect& r, Bevel bevel) {
  if (bevel == Bevel::None) return r;
  const auto [topLeft, bottomRight] = BevelColors(bevel);
  DrawRing(painter, r, topLeft, bottomRight);
  return r.adjusted(1, 1, -1, -1);
}

// Two rings of the same colours, the pixels of DrawRing's twice, as a two-pixel band on each
// side and the four pixels where the bands' corners take the other colour. The raster engine
// fills a rectangle row by row, so the tall sides cost by their height: two bands instead of
// four columns halve that for the window's tallest panels.
void DrawDoubleRing(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  const int w = r.width();
  const int h = r.height();
  const int x = r.left();
  const int y = r.top();
  painter.fillRect(QRect(x, y, 2, h - 2), topLeft);               // left, down to the inner ring's end
  painter.fillRect(QRect(x, y + h - 2, 1, 1), topLeft);           // the outer ring's last left pixel
  painter.fillRect(QRect(x + 2, y, w - 4, 2), topLeft);           // top, between the side bands
  painter.fillRect(QRect(x + w - 2, y, 1, 1), topLeft);           // the outer ring's last top pixel
  painter.fillRect(QRect(x + w - 2, y + 1, 2, h - 1), bottomRight);  // right
  painter.fillRect(QRect(x + w - 1, y, 1, 1), bottomRight);       // the outer ring's top-right corner
  painter.fillRect(QRect(x + 1, y + h - 2, w - 3, 2), bottomRight);  // bottom, up to the right band
  painter.fillRect(QRect(x, y + h - 1, 1, 1), bottomRight);       // the outer ring's bottom-left corner
}

// Both bevels, outer then inner; returns the rectangle inside them.
QRect DrawBevels(QPainter& painter, const QRect& r, Bevel outer, Bevel inner) {
  if (outer == inner && outer != Bevel::None && r.width() >= 4 && r.height() >= 4) {
    const auto [topLeft, bottomRight] = BevelColors(outer);
    DrawDoubleRing(painter, r, topLeft, bottomRight);
    return r.adjusted(2, 2, -2, -2);
  }
  return DrawBevel(painter, DrawBevel(painter, r, outer), inner);
}

}  // namespace

// Through the painter's scaling the raster engine resamples every pixel even where one maps
// onto one, several times the cost of a copy.
void DrawPanelPicture(QPainter& painter, const QPixmap& picture) {
  const qreal ratio = picture.devicePixelRatio();
  if (ratio == 1 || !OnWholeDevicePixels(painter, ratio)) {
    painter.drawPixmap(0, 0, picture);
    return;
  }
  painter.save();
  painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio), true);
  const QRectF pixels(picture.rect());
  painter.drawPixmap(pixels, picture, pixels);
  painter.restore();
}

bool OnWholeDevicePixels(const QPainter& painter, qreal ratio) {
  const QTransform device = painter.deviceTransform();
  const QPointF origin = device.map(QPointF(0, 0));
  return device.type() <= QTransform::TxScale && device.m11() == ratio && device.m22() == ratio &&
         origin == QPointF(origin.toPoint());
}

BevelPanel::BevelPanel(QWidget* parent) : QWidget(parent) {
  // The panel paints every pixel itself, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BevelPanel::SetBevels(Bevel inner, Bevel outer) {
  inner_ = inner;
  outer_ = outer;
  update();
}

void BevelPanel::SetColor(const QColor& color) {
  color_ = color;
  update();
}

QColor BevelPanel::Color() const { return color_.isValid() ? color_ : palette().color(QPalette::Window); }

void BevelPanel::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void BevelPanel::ShowContent(const PanelContent& content) {
  content_ = &content;
  update();
}

void BevelPanel::ContentChanged(const QRegion& changed) { update(changed); }

void BevelPanel::Refresh() {
  content_ = nullptr;
  update();
}

// The bevels' rings cover every pixel of their edges, at any ratio: the background is filled
// only inside them, and not under what the content paints itself.
void BevelPanel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect whole = rect();
  const QRect opaque = content_ != nullptr ? content_->OpaqueRect() : QRect();
  if (opaque.contains(whole)) {
    // The field on every pointer move: only its exposed cells.
    content_->PaintContent(painter, event->region());
    return;
  }
  const QRect inside = DrawBevels(painter, whole, outer_, inner_);
  const QColor color = Color();
  for (const QRect& part : QRegion(inside) - QRegion(opaque)) painter.fillRect(part, color);
  if (!caption_.isEmpty()) {
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(inside, Qt::AlignCenter | Qt::TextSingleLine, caption_);
  }
  if (content_ != nullptr) content_->PaintContent(painter, event->region());
}

void BevelPanel::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) {
    OnMouseDown(event);
  } else {
    QWidget::mousePressEvent(event);
  }
}

void BevelPanel::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) {
    OnMouseMove(event);
  } else {
    QWidget::mouseMoveEvent(event);
  }
}

void BevelPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) {
    OnMouseUp(event);
  } else {
    QWidget::mouseReleaseEvent(event);
  }
}

}  // namespace kalv
