// What a release does to the board: opening empty areas and cycling the marks of a covered
// cell.
#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <span>

#include "game/Rules.h"

namespace kalv {

namespace {

constexpr int FloodPasses = 100;

constexpr Cell FloodNeighbours[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                    {0, 1},   {1, -1}, {1, 0},  {1, 1}};

// The passes of the flood: each pass visits the board in the order x, then y, and uncovers
// every unmarked covered cell next to an uncovered 0 cell, up to FloodPasses passes. Rather
// than running them, the pass in which each cell would open is found directly: a cell next
// to a 0 cell that was open before the first pass opens in pass 1; next to a 0 cell that
// opens in pass p, it opens in pass p when the pass reaches it later than that cell, and
// in pass p + 1 otherwise. That is a shortest path with steps of 0 and 1 passes, found
// with a double-ended queue in time proportional to the cells; cells whose pass lies
// beyond the last stay covered, as they would.
using FloodOrder = std::int32_t;  // x * BoardSide + y: the order a pass visits the cells
constexpr std::int32_t NotReached = std::numeric_limits<std::int32_t>::max();

void FloodFromOpenZeros(GameState& state) {
  const std::int32_t side = std::clamp(state.BoardSide, 0, LargestSide);
  std::array<std::int32_t, LargestSide * LargestSide> pass;
  pass.fill(NotReached);
  std::deque<FloodOrder> queue;
  for (std::int32_t x = 0; x < side; ++x) {
    for (std::int32_t y = 0; y < side; ++y) {
      if (state.CellOpen[x][y] != 1) continue;
      pass[static_cast<std::size_t>(x * side + y)] = 0;
      if (state.CellCode[x][y] == 0) queue.push_back(x * side + y);
    }
  }
  while (!queue.empty()) {
    const FloodOrder from = queue.front();
    queue.pop_front();
    const std::int32_t fromPass = pass[static_cast<std::size_t>(from)];
    const std::int32_t fx = from / side;
    const std::int32_t fy = from % side;
    for (const Cell& d : FloodNeighbours) {
      const std::int32_t x = fx + d.X;
      const std::int32_t y = fy + d.Y;
      if (x < 0 || y < 0 || x >= side || y >= side) continue;
      // A mark of any mode keeps its cell covered, whatever mode is played.
      if (IsMarkedInAnyMode(state.CellCode[x][y])) continue;
      const FloodOrder to = x * side + y;
      const std::int32_t toPass = fromPass == 0 ? 1 : to > from ? fromPass : fromPass + 1;
      std::int32_t& known = pass[static_cast<std::size_t>(to)];
      if (toPass > FloodPasses || toPass >= known) continue;
      known = toPass;
      if (state.CellCode[x][y] != 0) continue;  // opens, but spreads no further
      if (toPass == fromPass) {
        queue.push_front(to);
      } else {
        queue.push_back(to);
      }
    }
  }
  for (std::int32_t x = 0; x < side; ++x) {
    for (std::int32_t y = 0; y < side; ++y) {
      if (pass[static_cast<std::size_t>(x * side + y)] != NotReached) state.CellOpen[x][y] = 1;
    }
  }
}

const MarkStep* FindStep(std::span<const MarkStep> steps, std::int32_t code) {
  const std::int32_t key = IsSafeUnmarkedCode(code) ? UnmarkedSafe : code;
  for (const MarkStep& step : steps) {
    if (step.Before == key) return &step;
  }
  return nullptr;
}

}  // namespace

void OpenEmptyAreas(GameState& state) { FloodFromOpenZeros(state); }

bool CycleMark(GameState& state, std::int32_t x, std::int32_t y) {
  if (!IsOnBoard(state, x, y) || state.CellOpen[x][y] != 0) return false;
  std::int32_t& code = state.CellCode[x][y];
  const MarkStep* step = FindStep(ModeOf(state.GameMode).MarkSteps, code);
  if (step == nullptr || state.MinesLeft < step->Needs) return false;
  code = step->After == UnflagSafe ? CodeForCount(NeighbourCount(state, x, y)) : step->After;
  state.MinesLeft += step->MinesLeftChange;
  return true;
}

}  // namespace kalv
