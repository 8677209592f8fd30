#include "shell/SpokenTexts.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>

#include "language/LanguageFile.h"
#include "language/Texts.h"
#include "game/Tiles.h"

namespace kalv {

namespace {

QString Access(const LanguageFile& file, TextKey key) { return texts::Read(file, key); }

// Puts the values in for %1, %2...; a translation may leave any of them out, or repeat one.
QString Filled(QString text, std::initializer_list<QString> values) {
  int n = 1;
  for (const QString& value : values) {
    text.replace(QStringLiteral("%") + QString::number(n), value);
    ++n;
  }
  return text;
}

QString Filled(const LanguageFile& file, TextKey key, std::int32_t number) {
  return Filled(Access(file, key), {QString::number(number)});
}

QString CellsOpenedWords(const LanguageFile& file, std::int32_t opened) {
  return Filled(file, key::access::CellsOpened, opened);
}

QString LineName(const LanguageFile& file, bool row, std::int32_t line) {
  return row ? Filled(file, key::access::RowName, line + 1)
             : Filled(Access(file, key::access::ColumnName), {ColumnLetter(line)});
}

QString LineMinesWords(const LanguageFile& file, std::int32_t mines) {
  if (mines == 0) return Access(file, key::access::LineNoMines);
  if (mines == 1) return Access(file, key::access::LineOneMine);
  return Filled(file, key::access::LineMines, mines);
}

}  // namespace

// A column is named by one letter, so no size may have more columns than the alphabet.
static_assert(LargestSide <= 26);

QString ColumnLetter(int x) { return QChar(u'A' + x); }

QString CellPosition(int x, int y) { return ColumnLetter(x) + QString::number(y + 1); }

QString TileWords(const LanguageFile& file, int tile) {
  if (tile >= 1 && tile <= 8) return QString::number(tile);
  if (tile >= TileHighCountFirst && tile < TileHighCountFirst + 8) {
    return QString::number(9 + tile - TileHighCountFirst);
  }
  switch (tile) {
    case TileHidden: return QString();
    case TileEmpty: return Access(file, key::access::Empty);
    case TileFlag: return Access(file, key::access::Flag);
    case TileDoubleFlag: return Access(file, key::access::DoubleFlag);
    case TileMine: return Access(file, key::access::Mine);
    case TileMineExploded:
    case TileSpecialExploded: return Access(file, key::access::ExplodedMine);
    case TileMineCrossed: return Access(file, key::access::WrongFlag);
    case TileSpecialMine: return Access(file, key::access::SpecialMine);
    case TileSpecialCrossed: return Access(file, key::access::WrongDoubleFlag);
    default: return Access(file, key::access::Covered);
  }
}

QString CellName(Cell at, const QString& words) {
  const QString position = CellPosition(at.X, at.Y);
  return words.isEmpty() ? position : position + QStringLiteral(", ") + words;
}

QString MinesLeftWords(const LanguageFile& file, std::int32_t minesLeft) {
  return minesLeft == 1 ? Access(file, key::access::OneMineLeft) : Filled(file, key::access::MinesLeft, minesLeft);
}

QString AfterAction(const LanguageFile& file, const ActionReport& report) {
  QString text = CellName(report.At, report.Words);
  switch (report.Ended) {
    case GameEnd::Lost: return text + QStringLiteral(". ") + Access(file, key::access::Lost);
    case GameEnd::Won: {
      text += QStringLiteral(". ") + Filled(file, key::access::WonIn, report.Time);
      if (report.Record) text += QStringLiteral(", ") + Access(file, key::access::NewRecord);
      return text;
    }
    case GameEnd::None: break;
  }
  // One cell uncovered is told by its name alone.
  if (report.CellsOpened > 1) text += QStringLiteral(", ") + CellsOpenedWords(file, report.CellsOpened);
  if (report.MinesLeftShown) text += QStringLiteral(", ") + MinesLeftWords(file, report.MinesLeft);
  return text;
}

std::optional<ActionReport> ReportAction(const LanguageFile& file, CursorAction action, const SessionAnswer& answer,
                                         const FieldModel& shown, bool record) {
  if (!answer.Acted) return std::nullopt;
  const CellState& acted = *answer.Acted;
  ActionReport report;
  report.Action = action;
  report.At = acted.At;
  report.Words = TileWords(file, shown.Tile(acted.At));
  report.CellsOpened = answer.CellsOpened;
  // A mark tells the counter also when it was refused, which says why nothing changed.
  report.MinesLeftShown = action == CursorAction::Mark && !acted.Open;
  report.MinesLeft = shown.MinesLeft();
  report.Ended = answer.Ended;
  if (answer.Record) report.Time = answer.Record->Time;
  report.Record = record && answer.Ended == GameEnd::Won;
  return report;
}

QString NewGameWords(const LanguageFile& file, std::int32_t mode, std::int32_t side, std::int32_t minesLeft) {
  const QString game = Filled(Access(file, key::access::NewGameOf), {QString::fromLatin1(ModeName(mode)), QString::number(side)});
  return game + QStringLiteral(", ") + MinesLeftWords(file, minesLeft);
}

QString ModeAndSizeWords(const LanguageFile& file, std::int32_t mode, std::int32_t side) {
  return Filled(Access(file, key::access::ModeAndSize), {QString::fromLatin1(ModeName(mode)), QString::number(side)});
}

QString PausedWords(const LanguageFile& file) { return Access(file, key::access::Paused); }

QString PauseEndedWords(const LanguageFile& file, const QString& cellName) {
  return Access(file, key::access::PauseEnded) + QStringLiteral(". ") + cellName;
}

QString TimeAndMinesWords(const LanguageFile& file, std::int32_t clockShown, std::int32_t minesLeft) {
  return Access(file, key::access::Time) + QLatin1Char(' ') + QString::number(std::max(clockShown, 0)) +
         QStringLiteral(", ") + MinesLeftWords(file, minesLeft);
}

QString LineHintWords(const LanguageFile& file, bool row, std::int32_t line, const std::vector<std::int32_t>& runs) {
  std::int32_t mines = 0;
  QStringList lengths;
  for (const std::int32_t run : runs) {
    mines += run;
    lengths << QString::number(run);
  }
  QString text = LineName(file, row, line) + QStringLiteral(": ") + LineMinesWords(file, mines);
  if (!runs.empty()) text += QStringLiteral(", ") + Filled(Access(file, key::access::LineRuns), {lengths.join(QStringLiteral(", "))});
  return text;
}

QString NoHintsWords(const LanguageFile& file) { return Access(file, key::access::NoHints); }

}  // namespace kalv
