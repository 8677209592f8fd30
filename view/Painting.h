#pragma once
// Painting the field as the field model shows it, the counters and the face.

#include <QColor>
#include <QRegion>
#include <cstdint>
#include <optional>
#include <span>

#include "game/FieldModel.h"
#include "game/GameState.h"
#include "game/Rules.h"
#include "game/Tiles.h"
#include "platform/SoundOutput.h"
#include "view/FieldGeometry.h"
#include "view/BevelPanel.h"
#include "view/PictureSets.h"

class QPainter;

namespace kalv {

// The whole field the model shows as one picture of (side * 20 + 4) logical pixels each way
// at the given device pixel ratio: the cells with the pressed look, and the frame.
QPixmap ComposeBoard(const FieldModel& model, const ImageList& tiles, qreal devicePixelRatio);

// The field of one panel, painted from the field model straight onto the window's pixels
// whenever the panel is painted: it has no picture of its own. It keeps how far it has caught
// up with the model's changes, so that a painting after a pointer move repaints only the
// cells whose tile changed.
// Pictures of a whole row of cells of one tile, each made on its first use and kept while the
// tile stays the same picture. Copying a row of cells in one piece costs a fraction of copying
// its small tiles one by one, line by line, which at high ratios is most of a field's painting;
// a new game's field is such rows only.
class RowStrips {
 public:
  // The row of `cells` copies of `tile`, side by side, in its device pixels.
  const QPixmap& Row(int index, const QPixmap& tile, int cells);

 private:
  struct Strip {
    qint64 Tile = 0;  // the tile's cache key
    int Cells = 0;
    QPixmap Picture;
  };
  std::array<Strip, TileKinds> strips_{};
};

class FieldView final : public PanelContent {
 public:
  explicit FieldView(BevelPanel& gamePanel) : panel_(gamePanel) {}
  ~FieldView();
  FieldView(const FieldView&) = delete;
  FieldView& operator=(const FieldView&) = delete;

  // Shows the field as the model shows it, with the keyboard's cursor cell framed in the
  // cursor colour when the model shows one. The model and pictures are read again at every
  // painting until the next call, so they must outlive it.
  void PaintBoard(const FieldModel& model, const ImageList& tiles, const QColor& cursor);
  // The final board of an ended game, after a refresh of the panel; no cursor.
  void PaintFinalBoard(const FieldModel& model, const ImageList& tiles);

  QRect OpaqueRect() const override;
  void PaintContent(QPainter& painter, const QRegion& exposed) const override;

 private:
  void Show(const FieldModel& model, const ImageList& tiles, const QColor& cursor);
  std::optional<Cell> CursorShown() const;

  BevelPanel& panel_;
  // What the panel shows: the model's changes up to this number, of that model and those
  // pictures, with that pressed cell and that cursor.
  ChangeNumber painted_ = 0;
  const FieldModel* model_ = nullptr;
  const ImageList* tiles_ = nullptr;
  std::optional<Cell> pressedShown_;
  std::optional<Cell> cursorShown_;
  QColor cursorColor_;  // invalid: no cursor is drawn
  // Only where the panel lies at a fractional device position: the field at the panel's
  // ratio, up to date where it was last exposed.
  mutable QPixmap between_;
  mutable RowStrips strips_;
};
// The dark edge along the top and left, the white edge along the right and bottom.
void FieldFrame(QPainter& painter, int width, int height);

// Pictures of one set side by side just inside a panel's two-pixel bevel: the three digits
// of a counter, or the face. They are painted from their device pixels straight onto the
// window's pixels whenever the panel is painted; nothing holds a copy of them. The view keeps
// which picture each place shows, so that a new value paints again only the places whose
// picture changed: a clock's tick, mostly its last digit.
class PanelPictures final : public PanelContent {
 public:
  static constexpr int kMostPlaces = 3;

  PanelPictures(BevelPanel& panel, int places);
  ~PanelPictures();
  PanelPictures(const PanelPictures&) = delete;
  PanelPictures& operator=(const PanelPictures&) = delete;

  // Place i shows pictures[indices[i]]; an index without a picture leaves its place as it
  // was, empty after a refresh of the panel. The pictures are read again at every painting
  // until the next call, so they must outlive it.
  void Show(const ImageList& pictures, std::span<const int> indices);
  // The index that place shows, -1 for none.
  int Shown(int place) const;

  QRect OpaqueRect() const override;
  void PaintContent(QPainter& painter, const QRegion& exposed) const override;

 private:
  bool HasPicture(int index) const;
  QRect PlaceRect(int place) const;
  bool AllAtRatio(qreal ratio) const;
  void PaintOnDevicePixels(QPainter& painter, const QRegion& exposed, qreal ratio) const;
  void PaintThroughPicture(QPainter& painter, qreal ratio) const;

  BevelPanel& panel_;
  int places_;
  const ImageList* pictures_ = nullptr;
  std::array<int, kMostPlaces> shown_{-1, -1, -1};
};

// Three digits; below 0 shows 000, above 999 shows 999.
void ShowCounter(PanelPictures& counter, const ImageList& digits, int value);
// The face of that index; an index without a picture leaves the face shown.
void ShowFace(PanelPictures& face, const ImageList& faces, int index);

// Plays sounds/<name> beside the program when soundOn is set and the file exists now.
// True when the sound was started.
bool PlayGameSound(SoundOutput& sound, bool soundOn, const QString& name);

}  // namespace kalv
