#include <QPainter>
#include <algorithm>

#include "view/Painting.h"

namespace kalv {

namespace {

constexpr int kInset = 2;  // just inside the panel's two-pixel bevel
constexpr int kDigitWidth = 13;

void DrawPicture(QPainter& painter, const ImageList& pictures, int index, int x, int y) {
  if (index < 0 || index >= pictures.Count()) return;
  painter.drawPixmap(x, y, pictures.At(index));
}

}  // namespace

void DrawCounter(BevelPanel& panel, const ImageList& digits, int value) {
  const int shown = std::clamp(value, 0, 999);
  const int places[] = {shown / 100, shown / 10 % 10, shown % 10};
  QPainter painter(&panel.Surface());
  for (int i = 0; i < 3; ++i) DrawPicture(painter, digits, places[i], kInset + kDigitWidth * i, kInset);
  painter.end();
  panel.SurfaceChanged();
}

void DrawFaceButton(BevelPanel& panel, const ImageList& faces, int face) {
  QPainter painter(&panel.Surface());
  DrawPicture(painter, faces, face, kInset, kInset);
  painter.end();
  panel.SurfaceChanged();
}

}  // namespace kalv
