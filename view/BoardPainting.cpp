#include <QPainter>
#include <QPen>
#include <algorithm>

#include "view/Painting.h"

namespace kalv {

namespace {

constexpr int kCellSize = 20;
constexpr int kBorder = 2;
// Where neither a cell nor the frame is drawn: the panel's own silver.
const QColor kFieldBackground(192, 192, 192);
const QColor kButtonShadow(128, 128, 128);

bool IsCountCode(std::int32_t code) { return code >= 1 && code <= 8; }
bool IsHighCountCode(std::int32_t code) { return code >= CodeHighCountFirst && code <= CodeHighCountLast; }

// An uncovered safe cell: no numbers in Logic, tiles 20 to 27 for the Crazy counts 9 to 16.
int UncoveredSafeTile(std::int32_t code, std::int32_t mode) {
  if (mode == ModeLogic || code == 0) return TileEmpty;
  if (IsCountCode(code)) return code;
  return TileHighCountFirst + (code - CodeHighCountFirst);
}

// Codes a mode cannot hold get the picture that the mode holding them would show.
int SafeOrUnknownTile(std::int32_t code, bool open, std::int32_t mode) {
  if (!open) return TileCovered;
  if (code == 0 || IsCountCode(code) || IsHighCountCode(code)) return UncoveredSafeTile(code, mode);
  return TileEmpty;
}

void DrawTile(QPainter& painter, const ImageList& tiles, int index, int x, int y) {
  if (index < 0 || index >= tiles.Count()) return;
  painter.drawPixmap(kCellSize * x + kBorder, kCellSize * y + kBorder,
                     tiles.At(index));
}

bool IsOnBoard(const GameState& state, const Cell& cell) {
  return cell.X >= 0 && cell.Y >= 0 && cell.X < state.BoardSide && cell.Y < state.BoardSide &&
         cell.X < LargestSide && cell.Y < LargestSide;
}

void PutOnPanel(BevelPanel& gamePanel, const QPixmap& board) {
  QPainter painter(&gamePanel.Surface());
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawPixmap(0, 0, board);
  painter.end();
  if (board.deviceIndependentSize().toSize() == gamePanel.size()) {
    gamePanel.SurfaceCovered();
  } else {
    gamePanel.SurfaceChanged();
  }
}

}  // namespace

int PlayViewTile(std::int32_t code, bool open, std::int32_t mode) {
  switch (code) {
    case CodeFlaggedSafe:
    case CodeFlaggedMine:
    case CodeFlaggedSpecial:
      return TileFlag;
    case CodeDoubleFlaggedSafe:
    case CodeDoubleFlaggedSpecial:
    case CodeDoubleFlaggedMine:
      return TileDoubleFlag;
    case CodeMine:
      return open ? TileMine : TileCovered;
    case CodeSpecialMine:
      return open ? TileSpecialMine : TileCovered;
    default:
      return SafeOrUnknownTile(code, open, mode);
  }
}

int FinalViewTile(std::int32_t code, bool open, std::int32_t mode) {
  switch (code) {
    case CodeFlaggedSafe:
      return TileMineCrossed;
    case CodeMine:
      return open ? TileMineExploded : TileMine;
    case CodeFlaggedMine:
      return TileFlag;
    case CodeSpecialMine:
      return open ? TileSpecialExploded : TileSpecialMine;
    case CodeDoubleFlaggedSafe:
      return TileSpecialCrossed;
    case CodeDoubleFlaggedSpecial:
      return TileDoubleFlag;
    case CodeDoubleFlaggedMine:
      return TileMine;
    case CodeFlaggedSpecial:
      return TileSpecialMine;
    default:
      return SafeOrUnknownTile(code, open, mode);
  }
}

int PressedTile(std::int32_t code, std::int32_t mode) {
  const int shown = PlayViewTile(code, false, mode);
  return shown == TileFlag || shown == TileDoubleFlag ? shown : TileEmpty;
}

void FieldFrame(QPainter& painter, int width, int height) {
  // The two 2-pixel lines of the frame, dark along the top and left from (W, 1) over (0, 1)
  // to (1, H), white from (W, 0) over (W, H) to (0, H), as the pixels they cover: filling
  // them is several times cheaper than stroking them, and the frame is drawn on every move.
  painter.fillRect(QRect(0, 0, width, 2), kButtonShadow);
  painter.fillRect(QRect(0, 0, 2, height), kButtonShadow);
  painter.fillRect(QRect(width - 1, 0, 1, height), Qt::white);
  painter.fillRect(QRect(0, height - 1, width, 1), Qt::white);
}

namespace {

int FieldExtent(const GameState& state) {
  return std::clamp<int>(state.BoardSide, 0, LargestSide) * kCellSize + 2 * kBorder;
}

// Draws the whole field into board, which already has the field's size and ratio. Every
// pixel is drawn: the cells, the one-pixel strip between the last cells and the frame, and
// the frame, so the picture can be reused without clearing it.
void ComposeInto(QPixmap& board, const GameState& state, const ImageList& tiles, BoardView view,
                 std::optional<Cell> pressed) {
  const int side = std::clamp<int>(state.BoardSide, 0, LargestSide);
  const int extent = FieldExtent(state);
  QPainter painter(&board);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(QRect(extent - kBorder, 0, 1, extent), kFieldBackground);
  painter.fillRect(QRect(0, extent - kBorder, extent, 1), kFieldBackground);
  const auto tileFor = view == BoardView::Play ? PlayViewTile : FinalViewTile;
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) {
      DrawTile(painter, tiles, tileFor(state.CellCode[x][y], state.CellOpen[x][y] != 0, state.GameMode),
               x, y);
    }
  }
  if (view == BoardView::Play && pressed && IsOnBoard(state, *pressed) &&
      state.CellOpen[pressed->X][pressed->Y] == 0) {
    DrawTile(painter, tiles, PressedTile(state.CellCode[pressed->X][pressed->Y], state.GameMode),
             pressed->X, pressed->Y);
  }
  FieldFrame(painter, extent, extent);
}

QPixmap NewBoardPicture(const GameState& state, qreal devicePixelRatio) {
  const int extent = FieldExtent(state);
  QPixmap board(QSize(extent, extent) * devicePixelRatio);
  board.setDevicePixelRatio(devicePixelRatio);
  return board;
}

// The field is composed on every pointer move; one off-screen picture per size and ratio
// is kept for it instead of a new one each time.
QPixmap& BoardPicture(const GameState& state, qreal devicePixelRatio) {
  static QPixmap picture;
  const int extent = FieldExtent(state);
  if (picture.deviceIndependentSize() != QSizeF(extent, extent) || picture.devicePixelRatio() != devicePixelRatio) {
    picture = NewBoardPicture(state, devicePixelRatio);
  }
  return picture;
}

}  // namespace

QPixmap ComposeBoard(const GameState& state, const ImageList& tiles, BoardView view,
                     std::optional<Cell> pressed, qreal devicePixelRatio) {
  QPixmap board = NewBoardPicture(state, devicePixelRatio);
  ComposeInto(board, state, tiles, view, pressed);
  return board;
}

void PaintBoard(BevelPanel& gamePanel, const GameState& state, const ImageList& tiles,
                std::optional<Cell> pressed) {
  QPixmap& board = BoardPicture(state, gamePanel.Surface().devicePixelRatio());
  ComposeInto(board, state, tiles, BoardView::Play, pressed);
  PutOnPanel(gamePanel, board);
}

void PaintFinalBoard(BevelPanel& gamePanel, GameState& state, const ImageList& tiles,
                     SoundOutput& sound) {
  gamePanel.Refresh();
  QPixmap& board = BoardPicture(state, gamePanel.Surface().devicePixelRatio());
  ComposeInto(board, state, tiles, BoardView::Final, std::nullopt);
  PutOnPanel(gamePanel, board);

  if (!state.SoundOn || !state.GameOver) return;
  const QString name = state.GameWon ? QStringLiteral("win.wav") : QStringLiteral("explo.wav");
  // Only a sound that really started makes the later paintings of this board silent; a
  // missing file is looked for again next time.
  if (PlayGameSound(sound, state.SoundOn, name)) state.SoundOn = false;
}

}  // namespace kalv
