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

// A Classic board of that side with six mines in the top-left corner and every other cell
// covered: opening the bottom-right cell uncovers all but the corner. The flood runs
// against the board's scan order from there.
kalv::GameState CornerMinesBoard(int side) {
  kalv::GameState state;
  state.GameMode = kalv::ModeClassic;
  state.BoardSide = side;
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

// On 10, 15 and 20: the time per cell opened ("time_per_cell", in seconds) should stay about
// the same.
void OpenEmptyAreas(benchmark::State& run) {
  const int side = static_cast<int>(run.range(0));
  const kalv::GameState covered = CornerMinesBoard(side);
  kalv::GameState state = covered;
  for (auto _ : run) {
    // Copying the 2 KB of state costs a few tens of nanoseconds; the flood costs far more.
    state = covered;
    state.CellOpen[side - 1][side - 1] = 1;
    kalv::OpenEmptyAreas(state);
    benchmark::DoNotOptimize(state);
  }
  const int open = OpenCount(state);
  if (open != side * side - 6) run.SkipWithError("the flood opened less than expected");
  run.counters["cells_opened"] = open;
  run.counters["time_per_cell"] = benchmark::Counter(static_cast<double>(open),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(OpenEmptyAreas)->Apply(Measured)->ArgName("side")->Arg(10)->Arg(15)->Arg(20);

}  // namespace

BENCHMARK_MAIN();
