// What a release does to the board: opening empty areas and cycling the marks of a covered
// cell.
#include "game/Rules.h"

namespace kalv {

namespace {

constexpr int FloodPasses = 100;

// The order in which a cell looks at its neighbours for an uncovered empty cell.
constexpr Cell FloodNeighbours[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                    {0, 1},   {1, -1}, {1, 0},  {1, 1}};

bool HasUncoveredEmptyNeighbour(const GameState& state, std::int32_t x, std::int32_t y) {
  for (const Cell& d : FloodNeighbours) {
    const std::int32_t nx = x + d.X;
    const std::int32_t ny = y + d.Y;
    if (IsOnBoard(state, nx, ny) && state.CellCode[nx][ny] == 0 && state.CellOpen[nx][ny] == 1) {
      return true;
    }
  }
  return false;
}

// One pass over the board in the order x, then y; true when it uncovered a cell.
bool FloodPass(GameState& state) {
  bool changed = false;
  for (std::int32_t x = 0; x < state.BoardSide; ++x) {
    for (std::int32_t y = 0; y < state.BoardSide; ++y) {
      // A mark of any mode keeps its cell covered, whatever mode is played.
      if (IsMarkedCode(state.CellCode[x][y], ModeCrazy)) continue;
      if (state.CellOpen[x][y] == 1 || !HasUncoveredEmptyNeighbour(state, x, y)) continue;
      state.CellOpen[x][y] = 1;
      changed = true;
    }
  }
  return changed;
}

struct MarkStep {
  std::int32_t Before;
  std::int32_t After;  // UnflagSafe: the cell's count from its neighbours
  std::int32_t Needs;  // least MinesLeft the step requires
  std::int32_t MinesLeftChange;
};

constexpr std::int32_t UnflagSafe = -1;
constexpr std::int32_t UnmarkedSafe = -2;  // stands for every unmarked safe code

constexpr MarkStep ClassicSteps[] = {
    {UnmarkedSafe, CodeFlaggedSafe, 1, -1},
    {CodeFlaggedSafe, UnflagSafe, 0, +1},
    {CodeMine, CodeFlaggedMine, 1, -1},
    {CodeFlaggedMine, CodeMine, 0, +1},
};

constexpr MarkStep CrazySteps[] = {
    {UnmarkedSafe, CodeFlaggedSafe, 1, -1},
    {CodeFlaggedSafe, CodeDoubleFlaggedSafe, 1, -1},
    {CodeDoubleFlaggedSafe, UnflagSafe, 0, +2},
    {CodeMine, CodeFlaggedMine, 1, -1},
    {CodeFlaggedMine, CodeDoubleFlaggedMine, 1, -1},
    {CodeDoubleFlaggedMine, CodeMine, 0, +2},
    {CodeSpecialMine, CodeFlaggedSpecial, 2, -1},
    {CodeFlaggedSpecial, CodeDoubleFlaggedSpecial, 1, -1},
    {CodeDoubleFlaggedSpecial, CodeSpecialMine, 0, +2},
};

template <std::size_t N>
const MarkStep* FindStep(const MarkStep (&steps)[N], std::int32_t code) {
  const std::int32_t key = IsSafeUnmarkedCode(code) ? UnmarkedSafe : code;
  for (const MarkStep& step : steps) {
    if (step.Before == key) return &step;
  }
  return nullptr;
}

}  // namespace

void OpenEmptyAreas(GameState& state) {
  // A pass that uncovers nothing leaves the board as it found it, and so would every
  // later pass: stopping there gives the same board as running all of them.
  for (int pass = 0; pass < FloodPasses; ++pass) {
    if (!FloodPass(state)) break;
  }
}

bool CycleMark(GameState& state, std::int32_t x, std::int32_t y) {
  if (!IsOnBoard(state, x, y) || state.CellOpen[x][y] != 0) return false;
  std::int32_t& code = state.CellCode[x][y];
  const MarkStep* step =
      state.GameMode == ModeCrazy ? FindStep(CrazySteps, code) : FindStep(ClassicSteps, code);
  if (step == nullptr || state.MinesLeft < step->Needs) return false;
  code = step->After == UnflagSafe ? CodeForCount(NeighbourCount(state, x, y)) : step->After;
  state.MinesLeft += step->MinesLeftChange;
  return true;
}

}  // namespace kalv
