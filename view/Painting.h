#pragma once
// Painting the field as the field model shows it, the counters and the face.

#include <QColor>
#include <QRegion>
#include <cstdint>
#include <optional>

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

// Three digits at (2, 2); below 0 shows 000, above 999 shows 999.
void DrawCounter(BevelPanel& panel, const ImageList& digits, int value);
// The face of that index at (2, 2); an index without a picture draws nothing.
void DrawFaceButton(BevelPanel& panel, const ImageList& faces, int face);

// Plays sounds/<name> beside the program when soundOn is set and the file exists now.
// True when the sound was started.
bool PlayGameSound(SoundOutput& sound, bool soundOn, const QString& name);

}  // namespace kalv
