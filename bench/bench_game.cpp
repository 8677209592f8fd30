// The rules that run on every new board and every release: laying a board and opening
// the empty areas.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "game/Rules.h"

namespace {

using kalv::bench::FixedGameSettings;
using kalv::bench::Measured;

void LayNewBoard(benchmark::State& run) {
  FixedGameSettings settings;
  settings.Mode = static_cast<std::int32_t>(run.range(0));
  kalv::GameState state;
  std::uint32_t second = 1234567;
  for (auto _ : run) {
    kalv::LayNewBoard(state, settings, second++);
    benchmark::DoNotOptimize(state);
  }
  run.SetLabel(kalv::ModeName(settings.Mode));
}
BENCHMARK(LayNewBoard)->Apply(Measured)->ArgName("mode")->DenseRange(0, 2);

// A 20 x 20 Classic board with six mines in the top-left corner and every other cell
// covered: opening the bottom-right cell uncovers all but the corner. The flood runs
// against its scan order from there, which is its slowest case.
kalv::GameState CornerMinesBoard() {
  kalv::GameState state;
  state.GameMode = kalv::ModeClassic;
  state.BoardSide = 20;
  const kalv::Cell mines[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}};
  for (const kalv::Cell& mine : mines) state.CellCode[mine.X][mine.Y] = kalv::CodeMine;
  for (int x = 0; x < state.BoardSide; ++x) {
    for (int y = 0; y < state.BoardSide; ++y) {
      if (state.CellCode[x][y] != kalv::CodeMine) {
        state.CellCode[x][y] = kalv::CodeForCount(kalv::NeighbourCount(state, x, y));
      }
    }
  }
  state.MinesLeft = 6;
  state.WeightedMines = 6;
  return state;
}

int OpenCount(const kalv::GameState& state) {
  int open = 0;
  for (int x = 0; x < state.BoardSide; ++x) {
    for (int y = 0; y < state.BoardSide; ++y) open += state.CellOpen[x][y];
  }
  return open;
}

void OpenEmptyAreas(benchmark::State& run) {
  const kalv::GameState covered = CornerMinesBoard();
  kalv::GameState state = covered;
  for (auto _ : run) {
    // Copying the 2 KB of state costs a few tens of nanoseconds; the flood costs far more.
    state = covered;
    state.CellOpen[19][19] = 1;
    kalv::OpenEmptyAreas(state);
    benchmark::DoNotOptimize(state);
  }
  const int open = OpenCount(state);
  if (open < 390) run.SkipWithError("the flood opened less than expected");
  run.counters["cells_opened"] = open;
}
BENCHMARK(OpenEmptyAreas)->Apply(Measured);

}  // namespace

BENCHMARK_MAIN();
