#include "shell/SpokenTexts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "language/LanguageFile.h"
#include "tests/game/BoardPictures.h"

namespace kalv {
namespace {

using test::BoardFromPicture;

LanguageFile English() { return LanguageFile::OpenPath(QStringLiteral(KALV_SHIPPED_LANGUAGES "/english.lng")); }

// Two mines in opposite corners: C3 opens every safe cell, B2 shows a 1.
const std::vector<std::string> Corners = {"*....", ".....", ".....", ".....", "....*"};
// A special mine at A1 (a double flag wins it) and a normal one at E5.
const std::vector<std::string> CrazyCorners = {"@....", ".....", ".....", ".....", "....*"};
// One mine: a flag on a safe cell empties the counter without winning.
const std::vector<std::string> OneMine = {"*..", "...", "..."};

struct Key {
  CursorAction Action;
  Cell At;
};
const auto Space = [](int x, int y) { return Key{CursorAction::Uncover, {x, y}}; };
const auto F = [](int x, int y) { return Key{CursorAction::Mark, {x, y}}; };

// The cursor walks to the cell as the arrow keys would take it, then acts there.
SessionAnswer Press(GameSession& session, Key key) {
  session.MoveCursor(CursorMove::Top);
  session.MoveCursor(CursorMove::RowStart);
  for (int x = 0; x < key.At.X; ++x) session.MoveCursor(CursorMove::Right);
  for (int y = 0; y < key.At.Y; ++y) session.MoveCursor(CursorMove::Down);
  return session.ActOnCursor(key.Action);
}

struct ActionCase {
  const char* Name;
  std::int32_t Mode;
  std::vector<std::string> Board;
  std::vector<Key> Before;  // keys whose reports do not matter
  Key Last;
  bool Record;              // what the stored best says of a win
  const char* Expected;     // what is said after the last key
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.Name; }

class SpokenAfterAction : public ::testing::TestWithParam<ActionCase> {};

TEST_P(SpokenAfterAction, TellsTheCellAndWhatChanged) {
  const ActionCase& c = GetParam();
  GameState board = BoardFromPicture(c.Board, c.Mode);
  board.ClockValue = 0;
  GameSession session(board);
  for (const Key& key : c.Before) Press(session, key);
  const SessionAnswer answer = Press(session, c.Last);
  const LanguageFile file = English();
  FieldModel shown;
  shown.Refresh(session);
  const std::optional<ActionReport> report = ReportAction(file, c.Last.Action, answer, shown, c.Record);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(AfterAction(file, *report).toStdString(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpokenAfterAction,
    ::testing::Values(
        ActionCase{"ZeroOpensAnArea", ModeClassic, Corners, {}, Space(2, 2), false, "C3, empty, 23 cells opened"},
        ActionCase{"NumberAlone", ModeClassic, Corners, {}, Space(1, 1), false, "B2, 1"},
        ActionCase{"LogicShowsNoNumber", ModeLogic, Corners, {}, Space(1, 1), false, "B2, empty"},
        ActionCase{"CrazySpecialCountsTwo", ModeCrazy, CrazyCorners, {}, Space(1, 1), false, "B2, 2"},
        ActionCase{"SpaceOnAFlagKeepsIt", ModeClassic, Corners, {F(2, 2)}, Space(2, 2), false, "C3, flag"},
        ActionCase{"SpaceOnAnOpenCell", ModeClassic, Corners, {Space(1, 1)}, Space(1, 1), false, "B2, 1"},
        ActionCase{"Flag", ModeClassic, Corners, {}, F(2, 2), false, "C3, flag, 1 mine left"},
        ActionCase{"FlagTakenOff", ModeClassic, Corners, {F(2, 2)}, F(2, 2), false, "C3, covered, 2 mines left"},
        ActionCase{"LogicFlag", ModeLogic, Corners, {}, F(3, 0), false, "D1, flag, 1 mine left"},
        ActionCase{"CrazyFlag", ModeCrazy, CrazyCorners, {}, F(2, 2), false, "C3, flag, 2 mines left"},
        ActionCase{"CrazyDoubleFlag", ModeCrazy, CrazyCorners, {F(2, 2)}, F(2, 2), false,
                   "C3, double flag, 1 mine left"},
        ActionCase{"CrazyMarksTakenOff", ModeCrazy, CrazyCorners, {F(2, 2), F(2, 2)}, F(2, 2), false,
                   "C3, covered, 3 mines left"},
        ActionCase{"RefusedFlagTellsTheEmptyCounter", ModeClassic, OneMine, {F(1, 1)}, F(2, 2), false,
                   "C3, covered, 0 mines left"},
        ActionCase{"MarkOnAnOpenCell", ModeClassic, Corners, {Space(2, 2)}, F(2, 2), false, "C3, empty"},
        ActionCase{"Loss", ModeClassic, Corners, {Space(1, 1)}, Space(0, 0), false, "A1, exploded mine. Game lost"},
        ActionCase{"LossOnASpecialMine", ModeCrazy, CrazyCorners, {}, Space(0, 0), false,
                   "A1, exploded mine. Game lost"},
        ActionCase{"WinWithARecord", ModeClassic, Corners, {F(0, 0)}, F(4, 4), true,
                   "E5, flag. Game won in 1 seconds, a new record"},
        ActionCase{"WinWithoutARecord", ModeClassic, Corners, {F(0, 0)}, F(4, 4), false,
                   "E5, flag. Game won in 1 seconds"},
        ActionCase{"CrazyWinByTheDoubleFlag", ModeCrazy, CrazyCorners, {F(4, 4), F(0, 0)}, F(0, 0), false,
                   "A1, double flag. Game won in 1 seconds"}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.Name); });

TEST(SpokenAfterActionWhenIdle, NothingIsToldOfAKeyThatActedOnNoCell) {
  GameSession session(BoardFromPicture(Corners, ModeClassic));
  Press(session, Space(0, 0));
  ASSERT_TRUE(session.State().GameOver);
  const SessionAnswer answer = Press(session, Space(1, 1));
  FieldModel shown;
  shown.Refresh(session);
  EXPECT_FALSE(ReportAction(English(), CursorAction::Uncover, answer, shown, false).has_value());
}

TEST(SpokenAfterActionWhenIdle, FinalBoardNamesTheMinesAndWrongMarks) {
  const LanguageFile file = English();
  EXPECT_EQ(TileWords(file, FinalViewTile(CodeFlaggedSafe, false, ModeClassic)), "wrong flag");
  EXPECT_EQ(TileWords(file, FinalViewTile(CodeMine, false, ModeClassic)), "mine");
  EXPECT_EQ(TileWords(file, PlayViewTile(CodeMine, false, ModeClassic)), "covered") << "not while playing";
  EXPECT_EQ(TileWords(file, TileHidden), "") << "nothing shows while paused";
  EXPECT_EQ(CellName({3, 4}, QString()), "D5");
}

// --- The other reports -------------------------------------------------------------------

TEST(SpokenReports, GameClockAndPause) {
  const LanguageFile file = English();
  EXPECT_EQ(NewGameWords(file, ModeClassic, 10, 15), "New game: Classic, 10 by 10, 15 mines left");
  EXPECT_EQ(NewGameWords(file, ModeCrazy, 15, 47), "New game: Crazy, 15 by 15, 47 mines left");
  EXPECT_EQ(PausedWords(file), "Paused");
  EXPECT_EQ(PauseEndedWords(file, "C3, covered"), "Pause ended. C3, covered");
  EXPECT_EQ(TimeAndMinesWords(file, 42, 1), "Time 42, 1 mine left");
  EXPECT_EQ(TimeAndMinesWords(file, -1, 15), "Time 0, 15 mines left") << "before the start tick";
}

TEST(SpokenReports, LogicHintsOfARowAndAColumn) {
  GameState board = BoardFromPicture({"**.*.***..", "..........", "*.........", "..........", "..........",
                                      "..........", "..........", "..........", "..........", ".........*"},
                                     ModeLogic);
  board.CellCode[1][0] = CodeFlaggedMine;  // a flag changes no hint
  const LanguageFile file = English();
  EXPECT_EQ(LineMineRuns(board, true, 0), (std::vector<std::int32_t>{2, 1, 3}));
  EXPECT_EQ(LineHintWords(file, true, 0, LineMineRuns(board, true, 0)), "Row 1: 6 mines, runs 2, 1, 3");
  EXPECT_EQ(LineHintWords(file, true, 1, LineMineRuns(board, true, 1)), "Row 2: no mines");
  EXPECT_EQ(LineHintWords(file, false, 0, LineMineRuns(board, false, 0)), "Column A: 2 mines, runs 1, 1");
  EXPECT_EQ(LineHintWords(file, false, 9, LineMineRuns(board, false, 9)), "Column J: 1 mine, runs 1")
      << "a run that ends the line counts";
  EXPECT_TRUE(LineMineRuns(board, true, 10).empty()) << "past the board";
  EXPECT_EQ(NoHintsWords(file), "Hints are shown in Logic only");
}

TEST(SpokenReports, BuiltInTextsArePolish) {
  const LanguageFile none;
  ActionReport opened;
  opened.At = {2, 2};
  opened.Words = TileWords(none, PlayViewTile(0, true, ModeClassic));
  opened.CellsOpened = 23;
  EXPECT_EQ(AfterAction(none, opened), QString::fromUtf8("C3, puste, odkryto pól: 23"));
  ActionReport won;
  won.Action = CursorAction::Mark;
  won.At = {4, 4};
  won.Words = TileWords(none, FinalViewTile(CodeFlaggedMine, false, ModeClassic));
  won.Ended = GameEnd::Won;
  won.Time = 42;
  won.Record = true;
  EXPECT_EQ(AfterAction(none, won), QString::fromUtf8("E5, flaga. Wygrana, czas w sekundach: 42, nowy rekord"));
  EXPECT_EQ(MinesLeftWords(none, 1), QString::fromUtf8("pozostała 1 mina"));
  EXPECT_EQ(NewGameWords(none, ModeLogic, 20, 65), QString::fromUtf8("Nowa gra: Logic, 20 na 20, pozostało min: 65"));
}

TEST(SpokenReports, TranslationMayLeaveOutOrRepeatTheNumbers) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("odd.lng"));
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("[Access]\n020=many opened\n021=%1 left, %1!\n026=%2x%2 %1 %3\n");
  out.close();
  const LanguageFile file = LanguageFile::OpenPath(path);
  ActionReport report;
  report.At = {0, 0};
  report.Words = QStringLiteral("x");
  report.CellsOpened = 5;
  report.MinesLeftShown = true;
  report.MinesLeft = 3;
  EXPECT_EQ(AfterAction(file, report), "A1, x, many opened, 3 left, 3!");
  EXPECT_EQ(NewGameWords(file, ModeClassic, 10, 2), "10x10 Classic %3, 2 left, 2!");
}

}  // namespace
}  // namespace kalv
