#pragma once
// Painting the field, the counters and the face from the game state.

#include <array>
#include <cstdint>
#include <optional>

#include "game/GameState.h"
#include "game/Rules.h"
#include "platform/SoundOutput.h"
#include "view/FieldGeometry.h"
#include "view/BevelPanel.h"
#include "view/PictureSets.h"

class QPainter;

namespace kalv {

// Which tile shows a cell, during play and on the final board.
int PlayViewTile(std::int32_t code, bool open, std::int32_t mode);
int FinalViewTile(std::int32_t code, bool open, std::int32_t mode);
// The tile of the covered cell under a held left button: flat, unless it carries a mark.
int PressedTile(std::int32_t code, std::int32_t mode);

enum class BoardView { Play, Final };

// The whole field as one picture of (BoardSide * 20 + 4) logical pixels each way at the
// given device pixel ratio: the cells of the chosen view, the pressed cell when it is
// covered (play view only), and the frame.
QPixmap ComposeBoard(const GameState& state, const ImageList& tiles, BoardView view,
                     std::optional<Cell> pressed, qreal devicePixelRatio);

// The field of one panel, composed on the panel's surface. It keeps what each cell of the
// surface shows, so that a painting after a pointer move draws only the cells whose tile
// changed.
class FieldView {
 public:
  explicit FieldView(BevelPanel& gamePanel) : panel_(gamePanel) {}
  FieldView(const FieldView&) = delete;
  FieldView& operator=(const FieldView&) = delete;

  // Composes the whole field off-screen and puts it on the panel's surface in one step.
  void PaintBoard(const GameState& state, const ImageList& tiles, std::optional<Cell> pressed = std::nullopt);
  // The final view of an ended game, after a refresh of the panel.
  void PaintFinalBoard(const GameState& state, const ImageList& tiles);
  // Something was drawn over the cell (the keyboard cursor) after the field: the next
  // painting draws it again, and the rest of the field stays as it is.
  void Overdrawn(Cell cell);

 private:
  void ComposeAndPut(const GameState& state, const ImageList& tiles, BoardView view, std::optional<Cell> pressed);

  BevelPanel& panel_;
  // The cache key of the tile drawn on each cell of the surface, or -1.
  std::array<std::array<qint64, LargestSide>, LargestSide> drawn_{};
  // The panel's surface version right after this view last drew on it; 0 for never.
  std::uint64_t putVersion_ = 0;
  std::int32_t side_ = 0;  // the board side drawn last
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
