#pragma once
// What a screen reader says of the field: the names of the cells and the short reports
// after each move, composed from the Access texts of the language file and plain values
// of the game. Nothing here looks at a window.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/FieldModel.h"
#include "game/GameState.h"
#include "game/Rules.h"
#include "game/Session.h"

namespace kalv {

class LanguageFile;

// "A1" for the top-left cell, "T20" for the bottom-right one of the largest board.
QString CellPosition(int x, int y);
// The letter of a column: "A" to "T".
QString ColumnLetter(int x);

// What the tile shows, in words ("covered", "flag", "3", "exploded mine"...); empty for a
// cell that shows nothing (while paused).
QString TileWords(const LanguageFile& file, int tile);
// "C1, empty"; the position alone for a cell that shows nothing.
QString CellName(Cell at, const QString& words);

// One action on a cell, as the player should hear of it.
struct ActionReport {
  CursorAction Action = CursorAction::Uncover;
  Cell At{0, 0};
  QString Words;                 // the cell as it shows now (TileWords)
  std::int32_t CellsOpened = 0;  // by this action
  bool MinesLeftShown = false;   // the counter is worth saying (a mark, or an attempt at one)
  std::int32_t MinesLeft = 0;
  GameEnd Ended = GameEnd::None;
  std::int32_t Time = 0;         // of a won game
  bool Record = false;           // the win beat the stored best
};

// "C1, empty, 23 cells opened"; "C2, flag, 14 mines left"; "C4, exploded mine. Game lost";
// "D3, flag. Game won in 42 seconds, a new record".
QString AfterAction(const LanguageFile& file, const ActionReport& report);

// The report of the action that the session has just answered, none when it acted on no
// cell (paused, or the game over). The acted cell is read from the answer, what it shows
// and the counter from the field as it shows after the action; record tells whether a won
// game beat the stored best.
std::optional<ActionReport> ReportAction(const LanguageFile& file, CursorAction action, const SessionAnswer& answer,
                                         const FieldModel& shown, bool record);

// "14 mines left", or "1 mine left".
QString MinesLeftWords(const LanguageFile& file, std::int32_t minesLeft);
// "New game: Classic, 10 by 10, 15 mines left": also what a new mode or size is told by.
QString NewGameWords(const LanguageFile& file, std::int32_t mode, std::int32_t side, std::int32_t minesLeft);
QString PausedWords(const LanguageFile& file);
// "Pause ended. C3, covered": where the cursor stands, as the field shows again.
QString PauseEndedWords(const LanguageFile& file, const QString& cellName);
// "Time 42, 14 mines left": the numbers the clock and the counter show.
QString TimeAndMinesWords(const LanguageFile& file, std::int32_t clockShown, std::int32_t minesLeft);
// "Classic, 10 by 10": the mode and size in play, said with the time and the mines on T.
QString ModeAndSizeWords(const LanguageFile& file, std::int32_t mode, std::int32_t side);

// "Row 3: 6 mines, runs 2, 1, 3" or "Column C: no mines": the Logic hint of the line, from
// its runs (LineMineRuns).
QString LineHintWords(const LanguageFile& file, bool row, std::int32_t line, const std::vector<std::int32_t>& runs);
QString NoHintsWords(const LanguageFile& file);

}  // namespace kalv
