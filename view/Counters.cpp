#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

#include "view/Painting.h"

namespace kalv {

namespace {

constexpr int kInset = 2;  // just inside the panel's two-pixel bevel

}  // namespace

PanelPictures::PanelPictures(BevelPanel& panel, int places)
    : panel_(panel), places_(std::clamp(places, 0, kMostPlaces)) {}

PanelPictures::~PanelPictures() {
  if (panel_.ShowsContent(*this)) panel_.Refresh();
}

bool PanelPictures::HasPicture(int index) const {
  return pictures_ != nullptr && index >= 0 && index < pictures_->Count();
}

int PanelPictures::Shown(int place) const {
  if (place < 0 || place >= places_) return -1;
  return shown_[static_cast<std::size_t>(place)];
}

QRect PanelPictures::PlaceRect(int place) const {
  const QSize size = pictures_ != nullptr ? pictures_->Size : QSize();
  return {QPoint(kInset + size.width() * place, kInset), size};
}

// The panel at a refresh, or pictures of another set, start every place empty; otherwise
// only the places whose picture changed are painted again, with a pixel more all round:
// at a fractional ratio a picture, rounded up to whole device pixels, reaches into the next
// place or the bevel.
void PanelPictures::Show(const ImageList& pictures, std::span<const int> indices) {
  const bool whole = !panel_.ShowsContent(*this) || pictures_ != &pictures;
  if (whole) shown_.fill(-1);
  pictures_ = &pictures;
  QRegion changed;
  const int count = std::min(places_, static_cast<int>(indices.size()));
  for (int place = 0; place < count; ++place) {
    const int index = indices[static_cast<std::size_t>(place)];
    int& shown = shown_[static_cast<std::size_t>(place)];
    if (!HasPicture(index) || index == shown) continue;
    shown = index;
    changed += PlaceRect(place).adjusted(-1, -1, 1, 1);
  }
  if (whole) {
    panel_.ShowContent(*this);
  } else if (!changed.isEmpty()) {
    panel_.ContentChanged(changed);
  }
}

// The places side by side, once each shows a picture; until then the panel's background
// shows where one is missing.
QRect PanelPictures::OpaqueRect() const {
  for (int place = 0; place < places_; ++place) {
    if (!HasPicture(Shown(place))) return {};
  }
  const QRect first = PlaceRect(0);
  return {first.topLeft(), QSize(first.width() * places_, first.height())};
}

bool PanelPictures::AllAtRatio(qreal ratio) const {
  for (int place = 0; place < places_; ++place) {
    const int index = Shown(place);
    if (HasPicture(index) && pictures_->At(index).devicePixelRatio() != ratio) return false;
  }
  return true;
}

// Where the panel lies on whole device pixels and the pictures were rendered at its ratio,
// each picture's device pixels are copied as they are, from a source rectangle in device
// pixels so that no copy of the picture at ratio 1 is needed, to its place's first whole
// device pixel (its logical corner times the ratio, rounded): where the painter's own
// scaling puts them, at a fraction of its cost. Side by side, pictures rounded up to whole device pixels
// meet without a gap and cover every pixel of OpaqueRect.
// Elsewhere they go through a picture of the panel's size, drawn the way a picture of the
// panel's is drawn there, and the background under them is filled first.
void PanelPictures::PaintContent(QPainter& painter, const QRegion& exposed) const {
  if (pictures_ == nullptr) return;
  const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatio() : 1.0;
  if (AllAtRatio(ratio) && OnWholeDevicePixels(painter, ratio)) {
    PaintOnDevicePixels(painter, exposed, ratio);
  } else {
    PaintThroughPicture(painter, ratio);
  }
}

void PanelPictures::PaintOnDevicePixels(QPainter& painter, const QRegion& exposed, qreal ratio) const {
  const QRect bounds = exposed.boundingRect();
  painter.save();
  painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio), true);
  for (int place = 0; place < places_; ++place) {
    const int index = Shown(place);
    const QRect near = PlaceRect(place).adjusted(-1, -1, 1, 1);
    if (!HasPicture(index) || !bounds.intersects(near)) continue;
    const QPoint logical = PlaceRect(place).topLeft();
    const QPixmap& picture = pictures_->At(index);
    const QRectF pixels(picture.rect());
    painter.drawPixmap(pixels.translated(qRound(logical.x() * ratio), qRound(logical.y() * ratio)), picture, pixels);
  }
  painter.restore();
}

void PanelPictures::PaintThroughPicture(QPainter& painter, qreal ratio) const {
  const QRect opaque = OpaqueRect();
  if (!opaque.isEmpty()) painter.fillRect(opaque, panel_.Color());
  QPixmap between(panel_.size() * ratio);
  between.setDevicePixelRatio(ratio);
  between.fill(Qt::transparent);
  QPainter onBetween(&between);
  for (int place = 0; place < places_; ++place) {
    const int index = Shown(place);
    if (HasPicture(index)) onBetween.drawPixmap(PlaceRect(place).topLeft(), pictures_->At(index));
  }
  onBetween.end();
  DrawPanelPicture(painter, between);
}

void ShowCounter(PanelPictures& counter, const ImageList& digits, int value) {
  const int shown = std::clamp(value, 0, 999);
  const int places[] = {shown / 100, shown / 10 % 10, shown % 10};
  counter.Show(digits, places);
}

void ShowFace(PanelPictures& face, const ImageList& faces, int index) {
  const int places[] = {index};
  face.Show(faces, places);
}

}  // namespace kalv
