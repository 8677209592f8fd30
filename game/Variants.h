#pragma once
// The modes and the sizes of the game as data. Every window, the store, the records and
// the spoken texts take their modes and sizes from these two tables, so a new size is one
// row of GameSizes, and a new mode one row of Modes (with the texts their keys name, in
// language/Texts.cpp and the language files).

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

#include "game/CellCodes.h"
#include "game/TextKey.h"

namespace kalv {

// --- Modes ---------------------------------------------------------------------------

// The stored "Mode" of each mode, which is also its row in Modes.
enum GameModeIndex : std::int32_t { ModeClassic = 0, ModeLogic = 1, ModeCrazy = 2 };

// One step of a right click: a covered cell with the code Before goes to After, if at
// least Needs is left on the mine counter, and the counter changes by MinesLeftChange.
struct MarkStep {
  std::int32_t Before;  // UnmarkedSafe stands for every unmarked safe code
  std::int32_t After;   // UnflagSafe: the cell's count from its neighbours
  std::int32_t Needs;
  std::int32_t MinesLeftChange;
};
inline constexpr std::int32_t UnflagSafe = -1;
inline constexpr std::int32_t UnmarkedSafe = -2;

// What a right mark on a mine adds to the sum that wins the game.
struct MarkWeight {
  std::int32_t Code;
  std::int32_t Weight;
};

struct ModeVariant {
  const char* Name;        // status bar, best results, record values, mail, speech; never translated
  bool NumbersShown;       // an uncovered safe cell shows its count
  bool HintGrid;           // the row and column hints stand beside the field
  bool LaysSpecialMines;   // the size's special mines are laid
  std::span<const MarkStep> MarkSteps;
  std::span<const MarkWeight> Weights;
  TextKey MenuCaption;     // the mode's item in the game menu
  TextKey MenuHint;
};

inline constexpr MarkStep SingleFlagSteps[] = {
    {UnmarkedSafe, CodeFlaggedSafe, 1, -1},
    {CodeFlaggedSafe, UnflagSafe, 0, +1},
    {CodeMine, CodeFlaggedMine, 1, -1},
    {CodeFlaggedMine, CodeMine, 0, +1},
};

// A special mine takes two of the counter: its first flag needs both.
inline constexpr MarkStep DoubleFlagSteps[] = {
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

inline constexpr MarkWeight FlagWeights[] = {{CodeFlaggedMine, 1}};
inline constexpr MarkWeight DoubleFlagWeights[] = {{CodeFlaggedMine, 1}, {CodeDoubleFlaggedSpecial, 2}};

inline constexpr ModeVariant Modes[] = {
    {"Classic", true, false, false, SingleFlagSteps, FlagWeights,
     {section::MainWindow, "005"}, {section::MainWindow, "006"}},
    {"Logic", false, true, false, SingleFlagSteps, FlagWeights,
     {section::MainWindow, "007"}, {section::MainWindow, "008"}},
    {"Crazy", true, false, true, DoubleFlagSteps, DoubleFlagWeights,
     {section::MainWindow, "009"}, {section::MainWindow, "010"}},
};
inline constexpr std::int32_t ModeCount = static_cast<std::int32_t>(std::size(Modes));

// A stored mode outside the table plays as Classic.
constexpr std::int32_t ModeForValue(std::int32_t storedMode) {
  return storedMode >= 0 && storedMode < ModeCount ? storedMode : ModeClassic;
}
constexpr const ModeVariant& ModeOf(std::int32_t mode) { return Modes[ModeForValue(mode)]; }
constexpr const char* ModeName(std::int32_t mode) { return ModeOf(mode).Name; }

// --- Sizes ---------------------------------------------------------------------------

struct SizeVariant {
  std::int32_t Side;
  std::int32_t Mines;
  std::int32_t SpecialMines;  // laid only in a mode that lays them
  TextKey Level;              // the size's name: settings dialog and best results
  TextKey FieldText;          // its field in words, under the name in the settings dialog
  TextKey MinesText;          // its mines in words, below that
  const char* MailLevel;      // the level in a record's mail; never translated
};

// The sizes the game plays.
inline constexpr SizeVariant GameSizes[] = {
    {10, 15, 3, {section::Settings, "005"}, {section::Settings, "006"}, {section::Settings, "007"}, "podstawowy"},
    {15, 35, 6, {section::Settings, "008"}, {section::Settings, "009"}, {section::Settings, "010"},
     "sredniozaawansowany"},
    {20, 65, 9, {section::Settings, "011"}, {section::Settings, "012"}, {section::Settings, "013"}, "ekspert"},
};

}  // namespace kalv

// A test build may lay out other sizes: KALV_SIZE_TABLE names a header that defines
// kalv::Sizes, an array of SizeVariant.
#ifdef KALV_SIZE_TABLE
#include KALV_SIZE_TABLE
#else
namespace kalv {
inline constexpr const auto& Sizes = GameSizes;
}  // namespace kalv
#endif

namespace kalv {

inline constexpr std::int32_t SizeCount = static_cast<std::int32_t>(std::size(Sizes));

// A stored size outside the table plays as the first.
constexpr std::int32_t SizeForValue(std::int32_t storedSize) {
  return storedSize >= 0 && storedSize < SizeCount ? storedSize : 0;
}
constexpr const SizeVariant& SizeOf(std::int32_t sizeIndex) { return Sizes[SizeForValue(sizeIndex)]; }

// The size index of a board side; a side that no size has counts as the first.
constexpr std::int32_t SizeIndexOfSide(std::int32_t side) {
  for (std::int32_t i = 0; i < SizeCount; ++i) {
    if (Sizes[i].Side == side) return i;
  }
  return 0;
}

inline constexpr int LargestSide = [] {
  int largest = 0;
  for (const SizeVariant& size : Sizes) largest = std::max(largest, static_cast<int>(size.Side));
  return largest;
}();
// The board arrays are one larger than the largest side: entries beyond the board stay 0,
// so reads just past the last row or column see an empty cell.
inline constexpr int BoardArraySize = LargestSide + 1;

}  // namespace kalv
