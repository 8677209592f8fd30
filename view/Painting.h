#pragma once
// Painting the field as the field model shows it, the counters and the face.

#include <array>
#include <cstdint>
#include <optional>

#include "game/FieldModel.h"
#include "game/GameState.h"
#include "game/Rules.h"
#include "platform/SoundOutput.h"
#include "view/FieldGeometry.h"
#include "view/BevelPanel.h"
#include "view/PictureSets.h"

class QPainter;

namespace kalv {

using CellMarks = std::array<std::array<bool, LargestSide>, LargestSide>;

// The whole field the model shows as one picture of (side * 20 + 4) logical pixels each way
// at the given device pixel ratio: the cells with the pressed look, and the frame.
QPixmap ComposeBoard(const FieldModel& model, const ImageList& tiles, qreal devicePixelRatio);

// The field of one panel, composed on the panel's surface from the field model. It keeps
// how far it has caught up with the model's changes, so that a painting after a pointer
// move draws only the cells whose tile changed.
class FieldView {
 public:
  explicit FieldView(BevelPanel& gamePanel) : panel_(gamePanel) {}
  FieldView(const FieldView&) = delete;
  FieldView& operator=(const FieldView&) = delete;

  // Puts the field as the model shows it on the panel's surface in one step.
  void PaintBoard(const FieldModel& model, const ImageList& tiles);
  // The final board of an ended game, after a refresh of the panel.
  void PaintFinalBoard(const FieldModel& model, const ImageList& tiles);
  // Something was drawn over the cell (the keyboard cursor) after the field: the next
  // painting draws it again, and the rest of the field stays as it is.
  void Overdrawn(Cell cell);

 private:
  void ComposeAndPut(const FieldModel& model, const ImageList& tiles);

  BevelPanel& panel_;
  // What the surface holds: the model's changes up to this number, of that model and
  // those pictures, with that pressed cell; and the cells drawn over since.
  ChangeNumber painted_ = 0;
  const FieldModel* model_ = nullptr;
  const ImageList* tiles_ = nullptr;
  std::optional<Cell> pressedDrawn_;
  CellMarks overdrawn_{};
  // The panel's surface version right after this view last drew on it; 0 for never.
  std::uint64_t putVersion_ = 0;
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
