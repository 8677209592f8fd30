#include "view/BevelPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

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

// Draws one bevel at the rectangle's edge and returns the rectangle inside it; no bevel
// takes no room, so the other bevel moves outwards.
QRect DrawBevel(QPainter& painter, const QRect& r, Bevel bevel) {
  if (bevel == Bevel::None) return r;
  if (bevel == Bevel::Raised) {
    DrawRing(painter, r, kHighlight, kShadow);
  } else {
    DrawRing(painter, r, kShadow, kHighlight);
  }
  return r.adjusted(1, 1, -1, -1);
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
  QRect inside = DrawBevel(painter, whole, outer_);
  inside = DrawBevel(painter, inside, inner_);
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
