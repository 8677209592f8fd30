// Painting the 20 x 20 field with the real pictures, and the bare costs it is measured
// against: 400 tiles composed off-screen and copied once, and the same tiles drawn in
// device pixels.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "game/FieldModel.h"
#include "game/Rules.h"
#include "game/Session.h"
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

// What every painting benchmark at one ratio shares; made once per ratio. The left button
// is held on the field.
struct Scene {
  explicit Scene(qreal ratio)
      : Ratio(ratio), Pictures(kalv::RenderPictureSets(ratio)), State(BoardInPlay()), Session(State) {
    Panel.resize(FieldSide, FieldSide);
    Shown.Follow(Session, Session.Press(kalv::MouseButton::Left, {0, 0}));
  }
  // The pressed look goes to the cell, as a pointer move takes it there.
  const kalv::FieldModel& PressedAt(kalv::Cell cell) {
    Shown.Follow(Session, Session.Move(cell));
    return Shown;
  }
  qreal Ratio;
  kalv::PictureSets Pictures;
  kalv::GameState State;
  kalv::GameSession Session;
  kalv::FieldModel Shown;
  kalv::BevelPanel Panel;
  kalv::FieldView Field{Panel};
};

bool PanelAtRatio(benchmark::State& run, Scene& scene) {
  if (scene.Panel.devicePixelRatioF() == scene.Ratio) return true;
  run.SkipWithError("the panel is not at the ratio asked for");
  return false;
}

// Stands for the window's pixels that the panel's paint event paints on.
struct Screen {
  explicit Screen(qreal ratio) : Pixels(QSize(FieldSide, FieldSide) * ratio) { Pixels.setDevicePixelRatio(ratio); }
  QPixmap Pixels;
};

void PaintBoard(benchmark::State& run, Scene& scene) {
  if (!PanelAtRatio(run, scene)) return;
  Screen screen(scene.Ratio);
  QPainter painter(&screen.Pixels);
  const QColor cursor(0, 120, 215);
  // The pressed cell moves over the board, as it does under a held button, and the paint
  // event that follows paints the two cells it left and took.
  int step = 0;
  kalv::Cell left{0, 0};
  for (auto _ : run) {
    const kalv::Cell pressed{step % 20, (step / 20) % 20};
    scene.Field.PaintBoard(scene.PressedAt(pressed), scene.Pictures.ImageList1, cursor);
    const QRegion exposed = QRegion(kalv::CellRect(left).adjusted(-1, -1, 1, 1)) +
                            QRegion(kalv::CellRect(pressed).adjusted(-1, -1, 1, 1));
    painter.save();
    painter.setClipRegion(exposed);
    scene.Field.PaintContent(painter, exposed);
    painter.restore();
    left = pressed;
    ++step;
  }
}

// The composing alone, without putting the picture on the panel.
void ComposeBoard(benchmark::State& run, Scene& scene) {
  int step = 0;
  for (auto _ : run) {
    const kalv::Cell pressed{step % 20, (step / 20) % 20};
    benchmark::DoNotOptimize(kalv::ComposeBoard(scene.PressedAt(pressed), scene.Pictures.ImageList1, scene.Ratio));
    ++step;
  }
}

void PaintFinalBoard(benchmark::State& run, Scene& scene) {
  if (!PanelAtRatio(run, scene)) return;
  kalv::GameState state = scene.State;
  state.GameOver = true;
  kalv::FieldModel final;
  final.Refresh(kalv::GameSession(state));
  Screen screen(scene.Ratio);
  QPainter painter(&screen.Pixels);
  const QRegion whole(0, 0, FieldSide, FieldSide);
  for (auto _ : run) {
    scene.Field.PaintFinalBoard(final, scene.Pictures.ImageList1);
    scene.Field.PaintContent(painter, whole);
  }
}

// The reference: a fresh off-screen picture of the field's size, 400 tiles drawn into it,
// and the picture copied once onto the window's pixels. No choice of tiles, no frame.
void ComposeTiles(benchmark::State& run, Scene& scene) {
  if (!PanelAtRatio(run, scene)) return;
  const kalv::ImageList& tiles = scene.Pictures.ImageList1;
  Screen screen(scene.Ratio);
  for (auto _ : run) {
    QPixmap board(QSize(FieldSide, FieldSide) * scene.Ratio);
    board.setDevicePixelRatio(scene.Ratio);
    QPainter painter(&board);
    for (int i = 0; i < 400; ++i) painter.drawPixmap(20 * (i / 20) + 2, 20 * (i % 20) + 2, tiles.At(i % 11));
    painter.end();
    QPainter copy(&screen.Pixels);
    copy.setCompositionMode(QPainter::CompositionMode_Source);
    copy.drawPixmap(0, 0, board);
  }
}

// The floor that composing the field is measured against: the tiles ComposeBoard draws for
// the same board, each already at its size in device pixels, drawn at whole device pixels
// into a fresh picture of the field's size with no scaling on the way. No frame, no
// pressed cell.
class DeviceBoard {
 public:
  explicit DeviceBoard(const Scene& scene) : ratio_(scene.Ratio) {
    const kalv::ImageList& tiles = scene.Pictures.ImageList1;
    for (int i = 0; i < tiles.Count(); ++i) {
      QPixmap copy = tiles.At(i).copy();
      copy.setDevicePixelRatio(1);
      tiles_.push_back(copy);
    }
    for (int x = 0; x < 20; ++x) {
      for (int y = 0; y < 20; ++y) {
        shown_[x][y] = scene.Shown.Tile({x, y});
      }
    }
  }
  QPixmap Draw() const {
    QPixmap board(QSize(FieldSide, FieldSide) * ratio_);
    QPainter painter(&board);
    for (int x = 0; x < 20; ++x) {
      for (int y = 0; y < 20; ++y) {
        painter.drawPixmap(kalv::CellDevicePosition({x, y}, ratio_), tiles_[static_cast<std::size_t>(shown_[x][y])]);
      }
    }
    return board;
  }

 private:
  qreal ratio_;
  std::vector<QPixmap> tiles_;
  int shown_[20][20];
};

void DeviceTiles(benchmark::State& run, Scene& scene) {
  const DeviceBoard floor(scene);
  for (auto _ : run) benchmark::DoNotOptimize(floor.Draw());
}

// ComposeBoard and its floor in turns, the order changing every time, so that the load on
// the machine falls on both alike: "compose_us" and "tiles_us" are their medians,
// "compose_per_tiles" the one over the other.
void ComposeAgainstDeviceTiles(benchmark::State& run, Scene& scene) {
  using Clock = std::chrono::steady_clock;
  const DeviceBoard floor(scene);
  std::vector<double> composed, drawn;
  int step = 0;
  for (auto _ : run) {
    const kalv::FieldModel& shown = scene.PressedAt({step % 20, (step / 20) % 20});
    const auto compose = [&] {
      const auto start = Clock::now();
      benchmark::DoNotOptimize(kalv::ComposeBoard(shown, scene.Pictures.ImageList1, scene.Ratio));
      composed.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    };
    const auto tiles = [&] {
      const auto start = Clock::now();
      benchmark::DoNotOptimize(floor.Draw());
      drawn.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    };
    if (step % 2 == 0) {
      compose();
      tiles();
    } else {
      tiles();
      compose();
    }
    run.SetIterationTime(composed.back() * 1e-6);
    ++step;
  }
  using kalv::bench::Median;
  run.counters["compose_us"] = Median(composed);
  run.counters["tiles_us"] = Median(drawn);
  run.counters["compose_per_tiles"] = Median(composed) / Median(drawn);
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
  benchmark::RegisterBenchmark(AtRatio("ComposeAgainstDeviceTiles", ratio).c_str(),
                               [scene](benchmark::State& run) { ComposeAgainstDeviceTiles(run, *scene); })
      ->Iterations(2000)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  return kalv::bench::RunAtRatios(argc, argv, RegisterAll, {1, 1.25, 1.5, 2, 3, 4});
}
