// Painting the 20 x 20 field with the real pictures, and the bare costs it is measured
// against: 400 tiles composed off-screen and copied once, and the same tiles drawn in
// device pixels.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "game/Rules.h"
#include "view/BevelPanel.h"
#include "view/FieldGeometry.h"
#include "view/Painting.h"
#include "view/PictureSets.h"

namespace {

using kalv::bench::AtRatio;
using kalv::bench::Measured;

constexpr int FieldSide = 20 * 20 + 4;

// A game in the middle: a laid 20 x 20 board with an area opened and a few flags.
kalv::GameState BoardInPlay() {
  kalv::bench::FixedGameSettings settings;
  kalv::GameState state;
  kalv::LayNewBoard(state, settings, 1234567);
  for (int x = 0; x < state.BoardSide; ++x) {
    for (int y = 0; y < state.BoardSide; ++y) {
      if (state.CellCode[x][y] == 0 && state.CellOpen[x][y] == 0) {
        state.CellOpen[x][y] = 1;
        kalv::OpenEmptyAreas(state);
        x = y = state.BoardSide;  // one area is enough
      }
    }
  }
  int flags = 0;
  for (int x = 0; x < state.BoardSide && flags < 8; ++x) {
    for (int y = 0; y < state.BoardSide && flags < 8; ++y) {
      if (state.CellCode[x][y] == kalv::CodeMine && kalv::CycleMark(state, x, y)) ++flags;
    }
  }
  return state;
}

// What every painting benchmark at one ratio shares; made once per ratio.
struct Scene {
  explicit Scene(qreal ratio) : Ratio(ratio), Pictures(kalv::RenderPictureSets(ratio)), State(BoardInPlay()) {
    Panel.resize(FieldSide, FieldSide);
  }
  qreal Ratio;
  kalv::PictureSets Pictures;
  kalv::GameState State;
  kalv::BevelPanel Panel;
  kalv::FieldView Field{Panel};
};

bool SurfaceAtRatio(benchmark::State& run, Scene& scene) {
  if (scene.Panel.Surface().devicePixelRatio() == scene.Ratio) return true;
  run.SkipWithError("the panel's surface is not at the ratio asked for");
  return false;
}

void PaintBoard(benchmark::State& run, Scene& scene) {
  if (!SurfaceAtRatio(run, scene)) return;
  // The pressed cell moves over the board, as it does under a held button.
  int step = 0;
  for (auto _ : run) {
    const kalv::Cell pressed{step % 20, (step / 20) % 20};
    scene.Field.PaintBoard(scene.State, scene.Pictures.ImageList1, pressed);
    ++step;
  }
}

// The composing alone, without putting the picture on the panel.
void ComposeBoard(benchmark::State& run, Scene& scene) {
  int step = 0;
  for (auto _ : run) {
    const kalv::Cell pressed{step % 20, (step / 20) % 20};
    benchmark::DoNotOptimize(
        kalv::ComposeBoard(scene.State, scene.Pictures.ImageList1, kalv::BoardView::Play, pressed, scene.Ratio));
    ++step;
  }
}

void PaintFinalBoard(benchmark::State& run, Scene& scene) {
  if (!SurfaceAtRatio(run, scene)) return;
  kalv::GameState state = scene.State;
  state.GameOver = true;
  for (auto _ : run) scene.Field.PaintFinalBoard(state, scene.Pictures.ImageList1);
}

// The reference: a fresh off-screen picture of the field's size, 400 tiles drawn into it,
// and the picture copied once onto the panel's surface. No choice of tiles, no frame.
void ComposeTiles(benchmark::State& run, Scene& scene) {
  if (!SurfaceAtRatio(run, scene)) return;
  const kalv::ImageList& tiles = scene.Pictures.ImageList1;
  QPixmap& surface = scene.Panel.Surface();
  for (auto _ : run) {
    QPixmap board(QSize(FieldSide, FieldSide) * scene.Ratio);
    board.setDevicePixelRatio(scene.Ratio);
    QPainter painter(&board);
    for (int i = 0; i < 400; ++i) painter.drawPixmap(20 * (i / 20) + 2, 20 * (i % 20) + 2, tiles.At(i % 11));
    painter.end();
    QPainter copy(&surface);
    copy.setCompositionMode(QPainter::CompositionMode_Source);
    copy.drawPixmap(0, 0, board);
  }
}

// The floor that composing the field is measured against: the tiles ComposeBoard draws for
// the same board, each already at its size in device pixels, drawn at whole device pixels
// into a fresh picture of the field's size with no scaling on the way. No frame, no
// pressed cell.
void DeviceTiles(benchmark::State& run, Scene& scene) {
  const kalv::ImageList& tiles = scene.Pictures.ImageList1;
  std::vector<QPixmap> device;
  for (int i = 0; i < tiles.Count(); ++i) {
    QPixmap copy = tiles.At(i).copy();
    copy.setDevicePixelRatio(1);
    device.push_back(copy);
  }
  int shown[20][20];
  for (int x = 0; x < 20; ++x) {
    for (int y = 0; y < 20; ++y) {
      shown[x][y] = kalv::PlayViewTile(scene.State.CellCode[x][y], scene.State.CellOpen[x][y] != 0,
                                       scene.State.GameMode);
    }
  }
  for (auto _ : run) {
    QPixmap board(QSize(FieldSide, FieldSide) * scene.Ratio);
    QPainter painter(&board);
    for (int x = 0; x < 20; ++x) {
      for (int y = 0; y < 20; ++y) {
        painter.drawPixmap(kalv::CellDevicePosition({x, y}, scene.Ratio), device[static_cast<std::size_t>(shown[x][y])]);
      }
    }
    painter.end();
    benchmark::DoNotOptimize(board);
  }
}

void RegisterAll(qreal ratio) {
  auto scene = std::make_shared<Scene>(ratio);
  const auto add = [&](const char* name, void (*body)(benchmark::State&, Scene&)) {
    Measured(benchmark::RegisterBenchmark(AtRatio(name, ratio).c_str(),
                                          [scene, body](benchmark::State& run) { body(run, *scene); }));
  };
  add("PaintBoard", PaintBoard);
  add("ComposeBoard", ComposeBoard);
  add("PaintFinalBoard", PaintFinalBoard);
  add("ComposeTiles", ComposeTiles);
  add("DeviceTiles", DeviceTiles);
}

}  // namespace

int main(int argc, char** argv) {
  return kalv::bench::RunAtRatios(argc, argv, RegisterAll, {1, 1.25, 1.5, 2, 3, 4});
}
