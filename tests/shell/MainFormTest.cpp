#include <QAction>
#include <QCoreApplication>
#include <QScreen>
#include <QLabel>
#include <QActionGroup>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>

#include "dialogs/Unit4.h"
#include "dialogs/about.h"
#include "records/Unit2.h"
#include "records/Unit3.h"
#include "tests/shell/MainFormFixture.h"
#include "tests/view/FakePictures.h"
#include "view/PictureSets.h"

namespace kalv::test {
namespace {

using MainForm = MainFormFixture;

// --- Layout ----------------------------------------------------------------------------

struct LayoutCase {
  int SizeIndex;
  int Mode;
  int Field;
  int StatsWidth;
  int TimeLeft;
  int ButtonLeft;
  int PanelWidth;
  int PanelHeight;
};

class MainFormLayout : public MainFormFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MainFormLayout, SizesEveryPanelForBoardAndMode) {
  const LayoutCase c = GetParam();
  SetStored(GameKey, "Size", c.SizeIndex);
  SetStored(GameKey, "Mode", c.Mode);
  Start();
  EXPECT_EQ(Widgets(*Form).GamePanel()->geometry(), QRect(8, 56, c.Field, c.Field));
  EXPECT_EQ(Widgets(*Form).StatsPanel()->geometry(), QRect(8, 8, c.StatsWidth, 41));
  EXPECT_EQ(Widgets(*Form).TimePanel()->geometry(), QRect(c.TimeLeft, 7, 43, 27));
  EXPECT_EQ(Widgets(*Form).ButtonPanel()->geometry(), QRect(c.ButtonLeft, 8, 27, 27));
  EXPECT_EQ(Widgets(*Form).MinePanel()->geometry(), QRect(8, 7, 43, 27));
  EXPECT_EQ(Widgets(*Form).Panel()->geometry(), QRect(0, 0, c.PanelWidth, c.PanelHeight));
  EXPECT_EQ(Form->centralWidget()->size(), QSize(c.PanelWidth, c.PanelHeight + 19));
  // The hint grid is made for the first Logic board only.
  EXPECT_EQ(Widgets(*Form).LogicGrid() != nullptr && Widgets(*Form).LogicGrid()->isVisible(), c.Mode == ModeLogic);
  if (c.Mode == ModeLogic) {
    EXPECT_EQ(Widgets(*Form).LogicGrid()->geometry(), QRect(c.Field + 16, 56, 150, c.Field));
  }
}

INSTANTIATE_TEST_SUITE_P(AllBoards, MainFormLayout,
                         ::testing::Values(LayoutCase{0, ModeClassic, 204, 204, 153, 88, 220, 269},
                                           LayoutCase{0, ModeLogic, 204, 362, 311, 167, 378, 269},
                                           LayoutCase{1, ModeCrazy, 304, 304, 253, 138, 320, 369},
                                           LayoutCase{1, ModeLogic, 304, 462, 411, 217, 478, 369},
                                           LayoutCase{2, ModeClassic, 404, 404, 353, 188, 420, 469},
                                           LayoutCase{2, ModeLogic, 404, 562, 511, 267, 578, 469}));

TEST_F(MainForm, DialogsBelongToTheMainWindow) {
  Start();
  CreateForms();
  for (QWidget* dialog : std::initializer_list<QWidget*>{WinnerForm, ResultForm, AboutForm, SettingsForm}) {
    EXPECT_EQ(dialog->parentWidget(), Form);
    EXPECT_TRUE(dialog->isWindow());
  }
}

TEST_F(MainForm, ModeSwitchKeepsTheTopLeftCornerAndTheStoredMode) {
  Start();
  const QPoint corner = Form->pos();
  Form->LogicGameClick();
  WaitForStartTick();
  EXPECT_EQ(Form->centralWidget()->width(), 378);
  EXPECT_EQ(ReadStoredInteger(GameKey, "Mode"), ModeLogic);
  EXPECT_TRUE(Widgets(*Form).LogicGame()->isChecked());
  EXPECT_FALSE(Widgets(*Form).ClassicGame()->isChecked());
  EXPECT_EQ(Widgets(*Form).StatusBar1()->PanelText(1), "Logic");
  Form->ClassicGameClick();
  WaitForStartTick();
  EXPECT_EQ(Form->centralWidget()->width(), 220);
  EXPECT_FALSE(Widgets(*Form).LogicGrid()->isVisible());
  EXPECT_EQ(Form->pos(), corner);
}

TEST_F(MainForm, ModeOutOfRangeIsPlayedAsClassicAndNotWrittenBack) {
  SetStored(GameKey, "Mode", 7);
  SetStored(GameKey, "Size", -1);
  Start();
  EXPECT_EQ(Form->State().GameMode, ModeClassic);
  EXPECT_EQ(Form->State().BoardSide, 10);
  EXPECT_EQ(Widgets(*Form).StatusBar1()->PanelText(1), "Classic");
  EXPECT_EQ(ReadStoredInteger(GameKey, "Mode"), 7);
}

TEST_F(MainForm, LaysTheBoardTheGeneratorGivesForTheSecond) {
  constexpr std::uint32_t second = 1766538000u;
  Start(second);
  for (int mode = 0; mode < 3; ++mode) {
    for (int size = 0; size < 3; ++size) {
      SetStored(GameKey, "Size", size);
      mode == 0 ? Form->ClassicGameClick() : mode == 1 ? Form->LogicGameClick() : Form->CrazyGameClick();
      WaitForStartTick();
      GameState expected;
      LayNewBoard(expected, GameSettings{mode, size, false}, second);
      EXPECT_EQ(Form->State().CellCode, expected.CellCode) << "mode " << mode << " size " << size;
      EXPECT_EQ(Form->State().WeightedMines, expected.WeightedMines);
    }
  }
}

TEST_F(MainForm, LogicGridHoldsTheHintsOfTheBoard) {
  SetStored(GameKey, "Mode", ModeLogic);
  Start();
  for (int line = 0; line < 10; ++line) {
    EXPECT_EQ(Widgets(*Form).LogicGrid()->item(line, 0)->text().toStdString(), RowHint(Form->State(), line));
    EXPECT_EQ(Widgets(*Form).LogicGrid()->item(line, 1)->text().toStdString(), ColumnHint(Form->State(), line));
  }
  for (int line = 10; line < 20; ++line) EXPECT_TRUE(Widgets(*Form).LogicGrid()->item(line, 0)->text().isEmpty());
}

// --- Pause -------------------------------------------------------------------------------

TEST_F(MainForm, PauseShowsOnlyTheTextAndResumeRunsTheClock) {
  SetStored(GameKey, "Mode", ModeLogic);
  {
    SettingsStore store;
    store.OpenKey(InterfaceKey, true);
    store.WriteString("Language", "");
    store.CloseKey();
  }
  Start();
  EXPECT_FALSE(Widgets(*Form).Timer()->isActive());
  Form->PauseClick();
  EXPECT_TRUE(Widgets(*Form).Pause()->isChecked());
  EXPECT_EQ(Widgets(*Form).GamePanel()->Caption(), "Pauza");
  EXPECT_FALSE(Widgets(*Form).LogicGrid()->isVisible());
  EXPECT_FALSE(Widgets(*Form).NewGame()->isEnabled());
  EXPECT_FALSE(Widgets(*Form).CrazyGame()->isEnabled());
  EXPECT_TRUE(Widgets(*Form).BestResults()->isEnabled());

  Click(Qt::LeftButton, 0, 0);  // ignored while paused
  EXPECT_EQ(Form->State().CellOpen[0][0], 0);

  Form->PauseClick();
  EXPECT_FALSE(Widgets(*Form).Pause()->isChecked());
  EXPECT_TRUE(Widgets(*Form).GamePanel()->Caption().isEmpty());
  EXPECT_TRUE(Widgets(*Form).LogicGrid()->isVisible());
  EXPECT_TRUE(Widgets(*Form).NewGame()->isEnabled());
  EXPECT_TRUE(Widgets(*Form).Timer()->isActive()) << "resuming starts the clock even before the first move";
}

TEST_F(MainForm, PauseTextComesFromTheLanguageFileAtEachPause) {
  Env.WriteProgramFile("languages/english.lng", "[Kalvorine]\n025=Break\n");
  Start();
  Form->PauseClick();
  EXPECT_EQ(Widgets(*Form).GamePanel()->Caption(), "Break");
  Form->PauseClick();
  Env.RemoveProgramFile("languages/english.lng");
  Form->PauseClick();
  EXPECT_EQ(Widgets(*Form).GamePanel()->Caption(), "Pauza");
}

TEST_F(MainForm, ClockStoppedAt999StaysStopped) {
  Start();
  Click(Qt::RightButton, 1, 1);
  for (int tick = 0; tick < 1000 && Widgets(*Form).Timer()->isActive(); ++tick) Form->TimerTimer();
  EXPECT_EQ(Form->Shown().Clock(), 999);
  Form->PauseClick();
  Form->PauseClick();
  EXPECT_FALSE(Widgets(*Form).Timer()->isActive());
  Click(Qt::RightButton, 0, 0);
  EXPECT_FALSE(Widgets(*Form).Timer()->isActive());
  EXPECT_EQ(Form->State().ClockValue, 999);
}

TEST_F(MainForm, FaceButtonStartsANewGameAlsoWhilePaused) {
  Start();
  Click(Qt::RightButton, 0, 0);
  Form->PauseClick();
  QTest::mousePress(Widgets(*Form).ButtonPanel(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(Widgets(*Form).ButtonPanel()->InnerBevel(), Bevel::Lowered);
  // Let go away from the face: the press on it still counts.
  QTest::mouseRelease(Widgets(*Form).ButtonPanel(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
  EXPECT_EQ(Widgets(*Form).ButtonPanel()->InnerBevel(), Bevel::Raised);
  EXPECT_FALSE(Widgets(*Form).Pause()->isChecked());
  EXPECT_TRUE(Widgets(*Form).NewGame()->isEnabled());
  EXPECT_EQ(Form->State().ClockValue, 0);
  EXPECT_FALSE(Widgets(*Form).Timer()->isActive());
  EXPECT_EQ(Form->State().MinesLeft, 15) << "a fresh board without the flag";
}

TEST_F(MainForm, FaceDuringAPauseInLogicShowsTheNewGamesHintGrid) {
  SetStored(GameKey, "Mode", ModeLogic);
  Start();
  Form->PauseClick();
  ASSERT_FALSE(Widgets(*Form).LogicGrid()->isVisible());
  QTest::mouseClick(Widgets(*Form).ButtonPanel(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_FALSE(Widgets(*Form).Pause()->isChecked());
  EXPECT_TRUE(Widgets(*Form).LogicGame()->isChecked());
  EXPECT_TRUE(Widgets(*Form).LogicGrid()->isVisible());
  EXPECT_TRUE(Widgets(*Form).GamePanel()->Caption().isEmpty());
  for (int line = 0; line < 10; ++line) {
    EXPECT_EQ(Widgets(*Form).LogicGrid()->item(line, 0)->text().toStdString(), RowHint(Form->State(), line));
  }
}

TEST_F(MainForm, ModeItemsAreOneExclusiveGroupThatFollowsTheGame) {
  Start();
  ASSERT_NE(Widgets(*Form).ClassicGame()->actionGroup(), nullptr);
  EXPECT_EQ(Widgets(*Form).ClassicGame()->actionGroup(), Widgets(*Form).CrazyGame()->actionGroup());
  EXPECT_TRUE(Widgets(*Form).ClassicGame()->actionGroup()->isExclusive());
  Widgets(*Form).CrazyGame()->trigger();
  WaitForStartTick();
  EXPECT_TRUE(Widgets(*Form).CrazyGame()->isChecked());
  EXPECT_FALSE(Widgets(*Form).ClassicGame()->isChecked());
  Widgets(*Form).CrazyGame()->trigger();  // the checked mode again: a new game in it, still checked
  WaitForStartTick();
  EXPECT_TRUE(Widgets(*Form).CrazyGame()->isChecked());
  Widgets(*Form).Pause()->trigger();
  EXPECT_TRUE(Widgets(*Form).Pause()->isChecked());
  Widgets(*Form).Pause()->trigger();
  EXPECT_FALSE(Widgets(*Form).Pause()->isChecked());
}

TEST_F(MainForm, RightButtonOnTheFaceDoesNothing) {
  Start();
  Click(Qt::RightButton, 0, 0);
  QTest::mouseClick(Widgets(*Form).ButtonPanel(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(Widgets(*Form).ButtonPanel()->InnerBevel(), Bevel::Raised);
  EXPECT_TRUE(Widgets(*Form).Timer()->isActive()) << "the game goes on";
}

// The bar as the screen shows it, read back with digits and faces of one colour each: the
// mine counter, the face and the clock show the game's own values as they change, each on
// its own panel and none left behind by the painting before.
TEST_F(MainForm, BarOnTheScreenShowsTheGamesCountersAndFace) {
  Start();
  Form->Pictures.NumberImageList = FakeDigits();
  Form->Pictures.IconImageList = FakeFaces();
  Form->FormPaint();
  const auto screen = [&] {
    QCoreApplication::processEvents();
    return Form->screen()->grabWindow(Form->winId()).toImage();
  };
  const auto counterAt = [&](const QImage& image, QWidget* panel) {
    const QPoint corner = panel->mapTo(Form, QPoint(0, 0));
    int value = 0;
    for (int i = 0; i < 3; ++i) {
      const int digit = PictureAt(image, corner.x() + 2 + 13 * i + 6, corner.y() + 13, 10);
      if (digit < 0) return -1;
      value = 10 * value + digit;
    }
    return value;
  };
  const auto faceAt = [&](const QImage& image) {
    const QPoint corner = Widgets(*Form).ButtonPanel()->mapTo(Form, QPoint(0, 0));
    return PictureAt(image, corner.x() + 13, corner.y() + 13, 5);
  };
  const auto expectBar = [&](int mines, int face, int clock, const char* step) {
    const QImage image = screen();
    EXPECT_EQ(counterAt(image, Widgets(*Form).MinePanel()), mines) << step;
    EXPECT_EQ(faceAt(image), face) << step;
    EXPECT_EQ(counterAt(image, Widgets(*Form).TimePanel()), clock) << step;
  };
  expectBar(15, FaceNormal, 0, "the start");
  Click(Qt::RightButton, 0, 0);
  expectBar(14, FaceNormal, 0, "a flag");
  for (int second = 1; second <= 11; ++second) Form->TimerTimer();
  expectBar(14, FaceNormal, 11, "eleven seconds");
  QTest::mousePress(Widgets(*Form).ButtonPanel(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  expectBar(14, FacePressed, 11, "the face held");
  QTest::mouseRelease(Widgets(*Form).ButtonPanel(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  WaitForStartTick();
  expectBar(15, FaceNormal, 0, "a new game");
}

// --- Clock ---------------------------------------------------------------------------------

TEST_F(MainForm, FirstReleaseStartsTheClockWithATick) {
  SetStored(GameKey, "Waves", 1);
  Start();
  EXPECT_EQ(Form->State().ClockValue, 0);
  EXPECT_FALSE(Widgets(*Form).Timer()->isActive());
  EXPECT_TRUE(Sound->Played.isEmpty()) << "the start tick is silent";
  QTest::mousePress(Widgets(*Form).GamePanel(), Qt::LeftButton, Qt::NoModifier, CellCentre(0, 0));
  EXPECT_FALSE(Widgets(*Form).Timer()->isActive()) << "a press alone does not start the clock";
  const auto mine = CellsWhere([](std::int32_t code) { return code == CodeMine; });
  QTest::mouseRelease(Widgets(*Form).GamePanel(), Qt::LeftButton, Qt::NoModifier, CellCentre(0, 0));
  if (Form->State().GameOver) GTEST_SKIP() << "the corner held a mine for this second";
  EXPECT_TRUE(Widgets(*Form).Timer()->isActive());
  EXPECT_EQ(Widgets(*Form).Timer()->interval(), 1000);
  EXPECT_EQ(Form->State().ClockValue, 1);
  ASSERT_EQ(Sound->Played.size(), 1);
  EXPECT_TRUE(Sound->Played[0].endsWith("/sounds/tick.wav"));
  Form->TimerTimer();
  EXPECT_EQ(Form->State().ClockValue, 2);
}

// --- Mouse -------------------------------------------------------------------------------------

TEST_F(MainForm, ReleaseActsOnTheCellUnderThePointer) {
  Start();
  const auto safe = CellsWhere([](std::int32_t code) { return code > 0 && code <= 8; });
  ASSERT_GE(safe.size(), 2u);
  const Cell from = safe[0];
  const Cell to = safe[1];
  QTest::mousePress(Widgets(*Form).GamePanel(), Qt::LeftButton, Qt::NoModifier, CellCentre(from.X, from.Y));
  QTest::mouseMove(Widgets(*Form).GamePanel(), CellCentre(to.X, to.Y));
  QTest::mouseRelease(Widgets(*Form).GamePanel(), Qt::LeftButton, Qt::NoModifier, CellCentre(to.X, to.Y));
  EXPECT_EQ(Form->State().CellOpen[from.X][from.Y], 0);
  EXPECT_EQ(Form->State().CellOpen[to.X][to.Y], 1);
}

// Sends a mouse event with the buttons still held after it, which QTest cannot express.
void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint p) {
  QMouseEvent event(type, QPointF(p), widget->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

TEST_F(MainForm, TheLastPressDecidesWhenBothButtonsAreHeld) {
  Start();
  const QPoint p = CellCentre(3, 4);
  SendMouse(Widgets(*Form).GamePanel(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, p);
  SendMouse(Widgets(*Form).GamePanel(), QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, p);
  SendMouse(Widgets(*Form).GamePanel(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::RightButton, p);
  EXPECT_TRUE(IsMarkedCode(Form->State().CellCode[3][4], ModeClassic));
  EXPECT_EQ(Form->State().CellOpen[3][4], 0);
  const int left = Form->State().MinesLeft;
  SendMouse(Widgets(*Form).GamePanel(), QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, p);
  EXPECT_TRUE(IsMarkedCode(Form->State().CellCode[3][4], ModeClassic)) << "the second release carries nothing";
  EXPECT_EQ(Form->State().MinesLeft, left);
}

TEST_F(MainForm, TheFrameBelongsToTheEdgeCells) {
  Start();
  QTest::mouseClick(Widgets(*Form).GamePanel(), Qt::RightButton, Qt::NoModifier, QPoint(203, 203));
  EXPECT_TRUE(IsMarkedCode(Form->State().CellCode[9][9], ModeClassic));
  QTest::mouseClick(Widgets(*Form).GamePanel(), Qt::RightButton, Qt::NoModifier, QPoint(0, 1));
  EXPECT_TRUE(IsMarkedCode(Form->State().CellCode[0][0], ModeClassic));
}

TEST_F(MainForm, ReleaseOffTheFieldCancelsThePress) {
  Start();
  QTest::mousePress(Widgets(*Form).GamePanel(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, 2));
  QTest::mouseRelease(Widgets(*Form).GamePanel(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  EXPECT_FALSE(Form->State().LeftPressed);
  EXPECT_EQ(Form->State().CellOpen[2][2], 0);
  EXPECT_FALSE(Widgets(*Form).Timer()->isActive());
}

TEST_F(MainForm, MiddleButtonSetsNoPendingAction) {
  Start();
  QTest::mouseClick(Widgets(*Form).GamePanel(), Qt::MiddleButton, Qt::NoModifier, CellCentre(1, 1));
  EXPECT_EQ(Form->State().CellOpen[1][1], 0);
  EXPECT_FALSE(Widgets(*Form).Timer()->isActive());
}

// --- End of a game ---------------------------------------------------------------------------

struct WinCase {
  int Mode;
  int SizeIndex;
};

class MainFormWin : public MainFormFixture, public ::testing::WithParamInterface<WinCase> {};

TEST_P(MainFormWin, RightMarksOnEveryMineWin) {
  SetStored(GameKey, "Mode", GetParam().Mode);
  SetStored(GameKey, "Size", GetParam().SizeIndex);
  SetStored(GameKey, "Waves", 1);
  Start();
  for (const Cell c : CellsWhere([](std::int32_t code) { return code == CodeMine; })) {
    ASSERT_FALSE(Form->State().GameOver);
    Click(Qt::RightButton, c.X, c.Y);
  }
  for (const Cell c : CellsWhere([](std::int32_t code) { return code == CodeSpecialMine; })) {
    Click(Qt::RightButton, c.X, c.Y);
    Click(Qt::RightButton, c.X, c.Y);
  }
  EXPECT_TRUE(Form->State().GameOver);
  EXPECT_TRUE(Form->State().GameWon);
  EXPECT_EQ(Form->State().MinesLeft, 0);
  EXPECT_FALSE(Widgets(*Form).Timer()->isActive());
  EXPECT_TRUE(Sound->Played.last().endsWith("/sounds/win.wav"));
  EXPECT_FALSE(Form->State().SoundOn);
  // A record: the record dialog and then the best results.
  ASSERT_EQ(Dialogs.size(), 2u);
  EXPECT_EQ(ReadStoredInteger(ScoreKey, RecordTimeName(GetParam().Mode, GetParam().SizeIndex)),
            Form->State().ClockValue);

  // Further clicks are ignored.
  Click(Qt::LeftButton, 0, 0);
  EXPECT_EQ(Form->State().CellOpen[0][0], 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, MainFormWin,
                         ::testing::Values(WinCase{ModeClassic, 0}, WinCase{ModeCrazy, 1}));

TEST_F(MainForm, WinWhileTheClockShows12Scores13) {
  Start();
  const auto mines = CellsWhere([](std::int32_t code) { return code == CodeMine; });
  for (std::size_t i = 0; i + 1 < mines.size(); ++i) Click(Qt::RightButton, mines[i].X, mines[i].Y);
  while (Form->State().ClockValue < 12) Form->TimerTimer();
  Form->TimerTimer();  // shows 012
  Click(Qt::RightButton, mines.back().X, mines.back().Y);
  EXPECT_TRUE(Form->State().GameWon);
  EXPECT_EQ(Form->State().ClockValue, 13);
  EXPECT_EQ(ReadStoredInteger(ScoreKey, "Classic0"), 13);
}

TEST_F(MainForm, UncoveringAMineLosesAndShowsTheFinalBoard) {
  SetStored(GameKey, "Waves", 1);
  Start();
  const Cell mine = CellsWhere([](std::int32_t code) { return code == CodeMine; }).front();
  Click(Qt::LeftButton, mine.X, mine.Y);
  EXPECT_TRUE(Form->State().GameOver);
  EXPECT_FALSE(Form->State().GameWon);
  EXPECT_FALSE(Widgets(*Form).Timer()->isActive());
  ASSERT_FALSE(Sound->Played.isEmpty());
  EXPECT_TRUE(Sound->Played.last().endsWith("/sounds/explo.wav"));
  const int played = Sound->Played.size();
  Form->FormPaint();
  Form->PauseClick();
  EXPECT_EQ(Sound->Played.size(), played) << "the end sound plays once";
  EXPECT_FALSE(Widgets(*Form).Pause()->isChecked());
  EXPECT_TRUE(Dialogs.empty());
}

TEST_F(MainForm, EndSoundWithItsFileMissingIsLookedForAtEachPainting) {
  SetStored(GameKey, "Waves", 1);
  Env.RemoveProgramFile("sounds/explo.wav");
  Start();
  const Cell mine = CellsWhere([](std::int32_t code) { return code == CodeMine; }).front();
  Click(Qt::LeftButton, mine.X, mine.Y);
  ASSERT_TRUE(Form->State().GameOver);
  for (const QString& played : Sound->Played) EXPECT_FALSE(played.endsWith("explo.wav"));
  EXPECT_TRUE(Form->State().SoundOn);

  Env.WriteProgramFile("sounds/explo.wav", "RIFF");
  Form->FormPaint();
  ASSERT_FALSE(Sound->Played.isEmpty());
  EXPECT_TRUE(Sound->Played.last().endsWith("/sounds/explo.wav"));
  const int played = Sound->Played.size();
  Form->FormPaint();
  Form->AboutClick();
  EXPECT_EQ(Sound->Played.size(), played) << "heard once, later paintings are silent";
}

// --- Hints ---------------------------------------------------------------------------------------

TEST_F(MainForm, LongHintGoesToTheStatusBar) {
  Start();
  ApplicationEvents::Instance().SetHint("Starts a new game");
  EXPECT_EQ(Widgets(*Form).StatusBar1()->PanelText(0), "Starts a new game");
  ApplicationEvents::Instance().SetHint(QString());
  EXPECT_TRUE(Widgets(*Form).StatusBar1()->PanelText(0).isEmpty());
}

// The status bar loads its face without fallbacks; a hint with a character the face lacks
// (a language file may hold any) must get them back, or it would show empty boxes.
TEST_F(MainForm, AHintTheDesignFaceCannotShowGetsTheFallbackFaces) {
  Start();
  const auto* panel = Widgets(*Form).StatusBar1()->findChildren<QLabel*>().value(0);
  ASSERT_NE(panel, nullptr);
  ApplicationEvents::Instance().SetHint(QString::fromUtf8("Zaczyna now\u0105 gr\u0119"));
  EXPECT_TRUE(panel->font().styleStrategy() & QFont::NoFontMerging) << "the shipped texts need no fallbacks";
  ApplicationEvents::Instance().SetHint(QString::fromUtf8("\u4e2d\u6587 \u2603"));
  EXPECT_FALSE(panel->font().styleStrategy() & QFont::NoFontMerging);
  EXPECT_EQ(panel->font().family(), Widgets(*Form).StatusBar1()->font().family()) << "the same face first";
}

QImage Pixels(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// Each panel shows what a label with a sunken panel frame showed there: the frame, and the
// text in its face, indent and place inside the frame, a long hint cut off at the frame.
TEST_F(MainForm, StatusBarPanelsLookLikeSunkenFramedLabels) {
  Start();
  ApplicationEvents::Instance().SetHint(QStringLiteral("Starts a new game, then keeps going well past the panel's end"));
  const QList<QLabel*> panels = Widgets(*Form).StatusBar1()->findChildren<QLabel*>();
  ASSERT_EQ(panels.size(), 2);
  for (QLabel* panel : panels) {
    SCOPED_TRACE(panel->text().toStdString());
    QLabel framed;
    framed.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    framed.resize(panel->size());
    framed.setIndent(panel->indent());
    framed.setTextFormat(panel->textFormat());
    framed.setFont(panel->font());
    framed.setPalette(panel->palette());
    framed.setText(panel->text());
    EXPECT_EQ(Pixels(*panel), Pixels(framed));
    EXPECT_EQ(panel->sizeHint(), framed.sizeHint()) << "the text-fit checks measure the same room";
  }
}

TEST_F(MainForm, DisabledItemsIgnoreTheirShortcuts) {
  Start();
  Form->PauseClick();
  Click(Qt::RightButton, 0, 0);
  Widgets(*Form).NewGame()->trigger();
  EXPECT_TRUE(Widgets(*Form).Pause()->isChecked()) << "a disabled New game does nothing";
}

}  // namespace
}  // namespace kalv::test
