#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSet>
#include <vector>

#include "language/LanguageFile.h"

#include "shell/AccessibleField.h"
#include "shell/SpokenTexts.h"
#include "tests/shell/MainFormFixture.h"

namespace kalv::test {
namespace {

class AccessibleFixture : public MainFormFixture {
 protected:
  QAccessibleInterface* Field() const { return QAccessible::queryAccessibleInterface(Widgets(*Form).GamePanel()); }
  QAccessibleInterface* CellOf(Cell c) const { return Field()->tableInterface()->cellAt(c.Y, c.X); }
  QString NameOf(Cell c) const { return CellOf(c)->text(QAccessible::Name); }
  QString Expected(Cell c, const char* words) const { return CellPosition(c.X, c.Y) + ", " + words; }
  static QString NameOf(QWidget* panel) {
    return QAccessible::queryAccessibleInterface(panel)->text(QAccessible::Name);
  }
  std::vector<Cell> Mines() const { return CellsWhere([](std::int32_t code) { return code == CodeMine; }); }
  void SpeakOnField(const QString& words) const { AccessibleFieldOf(Widgets(*Form).GamePanel())->Speak(words); }
};

using Accessible = AccessibleFixture;

// --- The table ---------------------------------------------------------------------------

class AccessibleSizes : public AccessibleFixture, public ::testing::WithParamInterface<int> {};

TEST_P(AccessibleSizes, FieldIsATableOfEveryCell) {
  SetStored(GameKey, "Size", GetParam());
  Start();
  const int side = Form->State().BoardSide;
  QAccessibleInterface* field = Field();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->role(), QAccessible::Table);
  EXPECT_EQ(field->text(QAccessible::Name), "Minefield");
  QAccessibleTableInterface* table = field->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), side);
  EXPECT_EQ(table->columnCount(), side);
  ASSERT_EQ(field->childCount(), side * side);
  EXPECT_EQ(table->cellAt(side, 0), nullptr);

  QSet<QString> names;
  for (int i = 0; i < field->childCount(); ++i) {
    QAccessibleInterface* cell = field->child(i);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(field->indexOfChild(cell), i);
    EXPECT_EQ(cell->parent(), field);
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(table->cellAt(place->rowIndex(), place->columnIndex()), cell);
    names.insert(cell->text(QAccessible::Name));
  }
  EXPECT_EQ(names.size(), side * side) << "every cell has a name of its own";

  const Cell last{side - 1, side - 1};
  const QString lastName = side == 20 ? "T20" : side == 15 ? "O15" : "J10";
  EXPECT_EQ(NameOf({0, 0}), "A1, covered");
  EXPECT_EQ(NameOf(last), lastName + ", covered");
  EXPECT_EQ(NameOf({2, 0}), "C1, covered") << "letters name the columns";
  EXPECT_EQ(NameOf({0, 2}), "A3, covered") << "numbers name the rows";
  const QRect lastRect = CellOf(last)->rect();
  const QPoint lastCorner = Widgets(*Form).GamePanel()->mapToGlobal(QPoint(20 * last.X + 2, 20 * last.Y + 2));
  EXPECT_EQ(lastRect, QRect(lastCorner, QSize(20, 20)));
  EXPECT_EQ(field->childAt(lastRect.center().x(), lastRect.center().y()), CellOf(last));
}

INSTANTIATE_TEST_SUITE_P(Boards, AccessibleSizes, ::testing::Values(0, 1, 2));

TEST_F(Accessible, ANewBoardOfAnotherSizeChangesTheTable) {
  SetStored(GameKey, "Size", 2);
  Start();
  QAccessibleInterface* farCell = CellOf({19, 19});
  SetStored(GameKey, "Size", 0);
  Form->NewGameClick();
  WaitForStartTick();
  EXPECT_EQ(Field()->childCount(), 100);
  EXPECT_FALSE(farCell->isValid()) << "a cell beyond the board is gone";
  EXPECT_TRUE(CellOf({9, 9})->isValid());
  EXPECT_EQ(Field()->tableInterface()->cellAt(10, 10), nullptr);
}

// --- Names follow the game -----------------------------------------------------------------

TEST_F(Accessible, CoveredMineIsNamedLikeAnyCoveredCell) {
  Start();
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) EXPECT_EQ(NameOf({x, y}), Expected({x, y}, "covered"));
  }
}

// Each field answers for the window it sits in, not for whichever window was made last.
TEST_F(Accessible, FieldAnswersForItsOwnWindow) {
  SetStored(GameKey, "Size", 1);
  Start();
  SetStored(GameKey, "Size", 0);
  {
    TMainForm other;
    ASSERT_EQ(MainForm, &other);
    const auto empty = CellsWhere([](std::int32_t code) { return code == 0; });
    ASSERT_FALSE(empty.empty());
    Click(Qt::LeftButton, empty.front().X, empty.front().Y);
    EXPECT_EQ(Field()->childCount(), 15 * 15);
    EXPECT_EQ(NameOf(empty.front()), Expected(empty.front(), "empty"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Widgets(other).GamePanel())->childCount(), 10 * 10);
  }
  MainForm = Form;
}

TEST_F(Accessible, NamesFollowAClickAFlagAndALoss) {
  Start();
  const auto empty = CellsWhere([](std::int32_t code) { return code == 0; });
  ASSERT_FALSE(empty.empty());
  Click(Qt::LeftButton, empty.front().X, empty.front().Y);
  EXPECT_EQ(NameOf(empty.front()), Expected(empty.front(), "empty"));
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) {
      const std::int32_t code = Form->State().CellCode[x][y];
      if (Form->State().CellOpen[x][y] && code >= 1 && code <= 8) {
        EXPECT_EQ(NameOf({x, y}), CellPosition(x, y) + ", " + QString::number(code));
      } else if (!Form->State().CellOpen[x][y]) {
        EXPECT_EQ(NameOf({x, y}), Expected({x, y}, "covered"));
      }
    }
  }

  const auto mines = Mines();
  const Cell flagged = mines[0];
  const Cell exploded = mines[1];
  const Cell hidden = mines[2];
  const Cell wrong =
      CellsWhere([&](std::int32_t code) { return code >= 1 && code <= 8; }).back();
  ASSERT_EQ(Form->State().CellOpen[wrong.X][wrong.Y], 0) << "the area above must not reach this cell";
  Click(Qt::RightButton, flagged.X, flagged.Y);
  Click(Qt::RightButton, wrong.X, wrong.Y);
  EXPECT_EQ(NameOf(flagged), Expected(flagged, "flag"));
  EXPECT_EQ(NameOf(wrong), Expected(wrong, "flag")) << "while playing, a flag is a flag";

  Click(Qt::LeftButton, exploded.X, exploded.Y);
  ASSERT_TRUE(Form->State().GameOver);
  EXPECT_EQ(NameOf(exploded), Expected(exploded, "exploded mine"));
  EXPECT_EQ(NameOf(hidden), Expected(hidden, "mine"));
  EXPECT_EQ(NameOf(flagged), Expected(flagged, "flag"));
  EXPECT_EQ(NameOf(wrong), Expected(wrong, "wrong flag"));
}

TEST_F(Accessible, CrazyMarksAndTheFinalBoard) {
  SetStored(GameKey, "Mode", ModeCrazy);
  Start();
  const auto special = CellsWhere([](std::int32_t code) { return code == CodeSpecialMine; });
  const auto safe = CellsWhere([](std::int32_t code) { return code >= 1 && code <= 8; });
  ASSERT_GE(special.size(), 2u);
  Click(Qt::RightButton, special[0].X, special[0].Y);
  Click(Qt::RightButton, special[0].X, special[0].Y);
  EXPECT_EQ(NameOf(special[0]), Expected(special[0], "double flag"));
  Click(Qt::RightButton, safe[0].X, safe[0].Y);
  Click(Qt::RightButton, safe[0].X, safe[0].Y);
  Click(Qt::LeftButton, special[1].X, special[1].Y);
  ASSERT_TRUE(Form->State().GameOver);
  EXPECT_EQ(NameOf(special[0]), Expected(special[0], "double flag"));
  EXPECT_EQ(NameOf(safe[0]), Expected(safe[0], "wrong double flag"));
  EXPECT_EQ(NameOf(special[1]), Expected(special[1], "exploded mine"));
  if (special.size() > 2) {
    EXPECT_EQ(NameOf(special[2]), Expected(special[2], "special mine"));
  }
}

TEST_F(Accessible, PausedFieldNamesOnlyThePlaces) {
  Start();
  Form->PauseClick();
  EXPECT_EQ(NameOf({3, 4}), "D5");
  EXPECT_EQ(Field()->text(QAccessible::Description), Widgets(*Form).GamePanel()->Caption());
  Form->PauseClick();
  EXPECT_EQ(NameOf({3, 4}), "D5, covered");
  EXPECT_TRUE(Field()->text(QAccessible::Description).isEmpty());
}

TEST_F(Accessible, TextsComeFromTheStoredLanguage) {
  Env.WriteProgramFile("languages/mine.lng", "[Access]\n002=hidden\n010=Left\n");
  {
    SettingsStore store;
    store.OpenKey(InterfaceKey, true);
    store.WriteString("Language", "mine.lng");
    store.CloseKey();
  }
  Start();
  EXPECT_EQ(NameOf({0, 0}), "A1, hidden");
  EXPECT_EQ(NameOf(Widgets(*Form).MinePanel()), "Left 15");
  EXPECT_EQ(NameOf(Widgets(*Form).TimePanel()), "Czas 0") << "a key the file lacks keeps the built-in text";
}

// --- Cursor and actions ------------------------------------------------------------------

TEST_F(Accessible, CursorCellIsTheFocus) {
  Start();
  EXPECT_EQ(Field()->focusChild(), nullptr) << "no cursor before the first key";
  QTest::keyClick(Widgets(*Form).GamePanel(), Qt::Key_Down);
  QTest::keyClick(Widgets(*Form).GamePanel(), Qt::Key_Down);
  QTest::keyClick(Widgets(*Form).GamePanel(), Qt::Key_Right);
  QAccessibleInterface* cell = CellOf({1, 1});
  EXPECT_EQ(Field()->focusChild(), cell);
  EXPECT_TRUE(cell->state().focused);
  EXPECT_FALSE(CellOf({0, 1})->state().focused);
  EXPECT_TRUE(cell->state().focusable);
}

TEST_F(Accessible, CellActionsUncoverAndMark) {
  Start();
  const Cell number = CellsWhere([](std::int32_t code) { return code >= 1 && code <= 8; }).front();
  const Cell mine = Mines().front();
  QAccessibleActionInterface* onNumber = CellOf(number)->actionInterface();
  ASSERT_NE(onNumber, nullptr);
  onNumber->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Form->State().CellOpen[number.X][number.Y], 1);
  CellOf(mine)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(Form->State().CellCode[mine.X][mine.Y], CodeFlaggedMine);
  EXPECT_EQ(Form->State().MinesLeft, 14);
  EXPECT_FALSE(Form->CursorShown()) << "the clicks leave the keyboard cursor alone";

  // A screen reader that moves the focus to a cell brings the keyboard cursor there.
  CellOf(mine)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
  ASSERT_TRUE(Form->CursorShown());
  EXPECT_EQ(Form->CursorCell().X, mine.X);
  EXPECT_EQ(Form->CursorCell().Y, mine.Y);
  Key(Qt::Key_F);
  EXPECT_EQ(Form->State().CellCode[mine.X][mine.Y], CodeMine) << "the next key acts there";
}

// --- The bar -----------------------------------------------------------------------------

TEST_F(Accessible, CountersAndFaceAreReadable) {
  Start();
  QAccessibleInterface* mines = QAccessible::queryAccessibleInterface(Widgets(*Form).MinePanel());
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Widgets(*Form).ButtonPanel());
  EXPECT_EQ(mines->role(), QAccessible::StaticText);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Widgets(*Form).TimePanel())->role(), QAccessible::StaticText);
  EXPECT_EQ(NameOf(Widgets(*Form).MinePanel()), "Mines left 15");
  EXPECT_EQ(NameOf(Widgets(*Form).TimePanel()), "Time 0");
  EXPECT_EQ(face->role(), QAccessible::Button);
  EXPECT_EQ(face->text(QAccessible::Name), "New game");
  EXPECT_EQ(face->text(QAccessible::Description), "Face: smiling");

  const Cell mine = Mines().front();
  Click(Qt::RightButton, mine.X, mine.Y);
  EXPECT_EQ(NameOf(Widgets(*Form).MinePanel()), "Mines left 14");
  EXPECT_EQ(NameOf(Widgets(*Form).TimePanel()), "Time 0") << "the first move shows 0 and counts on";
  Form->TimerTimer();
  EXPECT_EQ(NameOf(Widgets(*Form).TimePanel()), "Time 1");
  while (Form->State().ClockValue < 12) Form->TimerTimer();
  Form->TimerTimer();
  EXPECT_EQ(NameOf(Widgets(*Form).TimePanel()), "Time 12");

  Click(Qt::LeftButton, Mines().back().X, Mines().back().Y);
  ASSERT_TRUE(Form->State().GameOver);
  EXPECT_EQ(face->text(QAccessible::Description), "Face: lost");

  ASSERT_NE(face->actionInterface(), nullptr);
  EXPECT_EQ(face->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(Form->State().GameOver) << "pressing it starts a new game like a click";
  EXPECT_EQ(Form->State().MinesLeft, 15);
  EXPECT_EQ(face->text(QAccessible::Description), "Face: smiling");
  EXPECT_EQ(NameOf(Widgets(*Form).TimePanel()), "Time 0");
  EXPECT_EQ(NameOf(mine), Expected(mine, "covered"));
}

// --- Events --------------------------------------------------------------------------------

struct Heard {
  QAccessible::Event Type;
  QAccessibleInterface* Target;
  QString Name;  // as it was when heard
};

class AccessibleEvents : public AccessibleFixture {
 protected:
  void SetUp() override {
    AccessibleFixture::SetUp();
    SetAccessibleEventSink([this](QAccessibleEvent& event) {
      QAccessibleInterface* target = event.accessibleInterface();
      Events.push_back({event.type(), target, target ? target->text(QAccessible::Name) : QString()});
    });
  }
  void TearDown() override {
    SetAccessibleEventSink(nullptr);
    AccessibleFixture::TearDown();
  }

  std::vector<QAccessibleInterface*> Targets(QAccessible::Event type) const {
    std::vector<QAccessibleInterface*> targets;
    for (const Heard& h : Events) {
      if (h.Type == type) targets.push_back(h.Target);
    }
    return targets;
  }
  bool HeardFor(QAccessible::Event type, QAccessibleInterface* target) const {
    for (const Heard& h : Events) {
      if (h.Type == type && h.Target == target) return true;
    }
    return false;
  }

  std::vector<Heard> Events;
};

// The texts are read with the language, not at each question: a settings file that breaks
// during play changes nothing that is said.
TEST_F(AccessibleEvents, GermanNamesStayGermanWhenTheSettingsFileBreaksDuringPlay) {
  {
    SettingsStore store;
    store.OpenKey(InterfaceKey, true);
    store.WriteString("Language", "deutsch.lng");
    store.CloseKey();
  }
  Start();
  Field();
  Env.WriteSettingsFile("this is no settings file [");
  EXPECT_EQ(NameOf({0, 0}), "A1, verdeckt");
  EXPECT_EQ(NameOf(Widgets(*Form).MinePanel()), "Verbleibende Minen 15");
  EXPECT_EQ(NameOf(Widgets(*Form).TimePanel()), "Zeit 0");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Widgets(*Form).ButtonPanel())->text(QAccessible::Description),
            QString::fromUtf8("Gesicht: lächelnd"));
  const Cell mine = Mines().front();
  WalkTo(mine);
  Events.clear();
  Key(Qt::Key_F);
  ASSERT_FALSE(Targets(QAccessible::Focus).empty());
  EXPECT_EQ(Events.back().Name, CellPosition(mine.X, mine.Y) + QString::fromUtf8(", Flagge, 14 Minen übrig"));
  EXPECT_EQ(NameOf(mine), CellPosition(mine.X, mine.Y) + ", Flagge");
}

TEST_F(AccessibleEvents, ChangedCellsAndCountersAreAnnounced) {
  Start();
  Field();  // a screen reader has looked at the field
  const auto empty = CellsWhere([](std::int32_t code) { return code == 0; });
  ASSERT_FALSE(empty.empty());
  Events.clear();
  Click(Qt::LeftButton, empty.front().X, empty.front().Y);
  QSet<QAccessibleInterface*> opened;
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) {
      if (Form->State().CellOpen[x][y]) opened.insert(CellOf({x, y}));
    }
  }
  const auto named = Targets(QAccessible::NameChanged);
  QSet<QAccessibleInterface*> namedCells;
  for (QAccessibleInterface* target : named) {
    if (target->role() == QAccessible::Cell) namedCells.insert(target);
  }
  EXPECT_EQ(namedCells, opened) << "exactly the uncovered cells, once each";
  Events.clear();
  Form->TimerTimer();
  EXPECT_TRUE(HeardFor(QAccessible::NameChanged, QAccessible::queryAccessibleInterface(Widgets(*Form).TimePanel())));

  Events.clear();
  const Cell mine = Mines().front();
  Click(Qt::RightButton, mine.X, mine.Y);
  EXPECT_TRUE(HeardFor(QAccessible::NameChanged, CellOf(mine)));
  EXPECT_TRUE(HeardFor(QAccessible::NameChanged, QAccessible::queryAccessibleInterface(Widgets(*Form).MinePanel())));

  Events.clear();
  QTest::mousePress(Widgets(*Form).GamePanel(), Qt::RightButton, Qt::NoModifier, CellCentre(5, 5));
  QTest::mouseMove(Widgets(*Form).GamePanel(), CellCentre(6, 5));
  QTest::mouseMove(Widgets(*Form).GamePanel(), CellCentre(7, 5));
  EXPECT_TRUE(Targets(QAccessible::NameChanged).empty()) << "moving with a button held changes no cell";
  EXPECT_TRUE(
      HeardFor(QAccessible::DescriptionChanged, QAccessible::queryAccessibleInterface(Widgets(*Form).ButtonPanel())))
      << "the tense face";
}

TEST_F(AccessibleEvents, CursorCellTakesTheFocus) {
  Start();
  Field();
  Events.clear();
  QTest::keyClick(Widgets(*Form).GamePanel(), Qt::Key_F);
  ASSERT_FALSE(Targets(QAccessible::Focus).empty()) << "a first F also brings the cursor out";
  EXPECT_EQ(Targets(QAccessible::Focus).front(), CellOf({0, 0})) << "then the report of the flag";
  Events.clear();
  QTest::keyClick(Widgets(*Form).GamePanel(), Qt::Key_Right);
  EXPECT_EQ(Targets(QAccessible::Focus), std::vector<QAccessibleInterface*>{CellOf({1, 0})}) << "named once";
  Events.clear();
  QTest::keyClick(Widgets(*Form).GamePanel(), Qt::Key_Up);
  // A focus that stays where it is goes unsaid: the cell is told again in words.
  ASSERT_FALSE(Targets(QAccessible::Focus).empty());
  EXPECT_EQ(Targets(QAccessible::Focus).back()->text(QAccessible::Name), "B1, covered")
      << "at the edge the cell is named again";

  // Back on the field from elsewhere, the reader is sent to the cell again.
  Widgets(*Form).GamePanel()->clearFocus();
  Events.clear();
  Widgets(*Form).GamePanel()->setFocus();
  QTest::qWait(5);
  ASSERT_FALSE(Targets(QAccessible::Focus).empty());
  EXPECT_EQ(Targets(QAccessible::Focus).back(), CellOf({1, 0}));
}

// --- Speaking ------------------------------------------------------------------------------

TEST_F(AccessibleEvents, OnlyTheCursorCellShowsOnScreen) {
  Start();
  Field();
  QTest::keyClick(Widgets(*Form).GamePanel(), Qt::Key_Down);
  Events.clear();
  QTest::keyClick(Widgets(*Form).GamePanel(), Qt::Key_Down);
  EXPECT_FALSE(CellOf({0, 1})->state().offscreen);
  EXPECT_TRUE(CellOf({1, 1})->state().offscreen) << "its row neighbour";
  EXPECT_TRUE(CellOf({0, 0})->state().offscreen) << "the cell it left";
  // Screen readers remember states: the change is told.
  EXPECT_EQ(Targets(QAccessible::ObjectHide), std::vector<QAccessibleInterface*>{CellOf({0, 0})});
  EXPECT_EQ(Targets(QAccessible::ObjectShow), std::vector<QAccessibleInterface*>{CellOf({0, 1})});
}

TEST_F(AccessibleEvents, WordsAreSaidByANewObjectInTheCursorsPlace) {
  Start();
  Field();
  QTest::keyClick(Widgets(*Form).GamePanel(), Qt::Key_Right);
  QTest::keyClick(Widgets(*Form).GamePanel(), Qt::Key_Right);
  Events.clear();
  SpeakOnField(QStringLiteral("B1, flag, 14 mines left"));
  ASSERT_EQ(Targets(QAccessible::Focus).size(), 1u);
  QAccessibleInterface* spoken = Targets(QAccessible::Focus).front();
  EXPECT_NE(spoken, CellOf({1, 0})) << "a cell Orca has not seen yet";
  EXPECT_EQ(spoken->text(QAccessible::Name), "B1, flag, 14 mines left");
  EXPECT_NE(spoken->role(), QAccessible::Cell) << "Orca reads a cell of a new row as the whole row";
  EXPECT_TRUE(spoken->rect().isEmpty()) << "Orca stays silent for a second object of the same name and place";
  EXPECT_TRUE(spoken->state().focused);
  EXPECT_FALSE(spoken->state().offscreen);
  EXPECT_EQ(spoken->tableCellInterface()->columnIndex(), 1);
  EXPECT_EQ(spoken->tableCellInterface()->rowIndex(), 0);
  EXPECT_EQ(Field()->indexOfChild(spoken), 1) << "it belongs to the table, or Orca drops it";

  Events.clear();
  SpeakOnField(QStringLiteral("again"));
  ASSERT_EQ(Targets(QAccessible::Focus).size(), 1u);
  EXPECT_NE(Targets(QAccessible::Focus).front(), spoken) << "the same words twice are said twice";

  Events.clear();
  QTest::keyClick(Widgets(*Form).GamePanel(), Qt::Key_Down);
  EXPECT_EQ(Targets(QAccessible::Focus), std::vector<QAccessibleInterface*>{CellOf({1, 1})})
      << "moving on gives the focus back to the cells";
}

TEST_F(AccessibleEvents, WordsWaitForTheFieldToHaveTheKeyboard) {
  Start();
  Field();
  Widgets(*Form).GamePanel()->clearFocus();
  Events.clear();
  SpeakOnField(QStringLiteral("New game"));
  EXPECT_TRUE(Targets(QAccessible::Focus).empty()) << "the screen reader stays where the player is";
  Widgets(*Form).GamePanel()->setFocus();
  QTest::qWait(5);
  ASSERT_FALSE(Targets(QAccessible::Focus).empty());
  EXPECT_EQ(Events.back().Type, QAccessible::Focus);
  EXPECT_EQ(Events.back().Name, "New game");
}

// --- What the keys are told by --------------------------------------------------------------

class SpokenKeys : public AccessibleEvents {
 protected:
  // What is said after the key: the name of the last object that took the focus.
  QString Said(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Events.clear();
    Key(key, modifiers);
    return LastSaid();
  }
  QString LastSaid() const {
    for (auto h = Events.rbegin(); h != Events.rend(); ++h) {
      if (h->Type == QAccessible::Focus) return h->Name;
    }
    return QStringLiteral("<nothing>");
  }
  int Covered() const {
    int covered = 0;
    for (int x = 0; x < Form->State().BoardSide; ++x) {
      for (int y = 0; y < Form->State().BoardSide; ++y) covered += Form->State().CellOpen[x][y] == 0;
    }
    return covered;
  }
};

TEST_F(SpokenKeys, EachKeyIsToldAtOnce) {
  Start();
  Field();
  const Cell empty = CellsWhere([](std::int32_t code) { return code == 0; }).front();
  WalkTo(empty);
  const int before = Covered();
  const QString opened = Said(Qt::Key_Space);
  EXPECT_EQ(opened, CellPosition(empty.X, empty.Y) + ", empty, " + QString::number(before - Covered()) +
                        " cells opened");
  const Cell mine = Mines().front();
  WalkTo(mine);
  EXPECT_EQ(Said(Qt::Key_F), CellPosition(mine.X, mine.Y) + ", flag, 14 mines left");
  EXPECT_EQ(Said(Qt::Key_Space, Qt::ControlModifier), CellPosition(mine.X, mine.Y) + ", covered, 15 mines left");
  EXPECT_EQ(Said(Qt::Key_T), "Time 0, 15 mines left. Classic, 10 by 10") << "what the clock shows, mode and size";
  EXPECT_EQ(Said(Qt::Key_H), "Hints are shown in Logic only");
  Events.clear();
  Form->PauseClick();
  EXPECT_EQ(LastSaid(), "Paused");
  EXPECT_EQ(Said(Qt::Key_Right), "Paused") << "an arrow while the field shows nothing";
  Events.clear();
  Form->PauseClick();
  EXPECT_EQ(LastSaid(), "Pause ended. " + CellPosition(mine.X, mine.Y) + ", covered");
  EXPECT_EQ(Said(Qt::Key_Space), CellPosition(mine.X, mine.Y) + ", exploded mine. Game lost");
  EXPECT_EQ(Said(Qt::Key_T), "Time 1, 15 mines left. Classic, 10 by 10") << "the time the game scores";
  // The final board is reviewed by the arrows; an arrow at its edge names the cell again.
  const QString rowStart = Said(Qt::Key_Home);
  EXPECT_TRUE(rowStart.startsWith(CellPosition(0, mine.Y))) << rowStart.toStdString();
  EXPECT_EQ(Said(Qt::Key_Left), rowStart);
}

TEST_F(SpokenKeys, AWinIsToldWithTheRecordBeforeTheRecordSteps) {
  Start();
  Field();
  const auto mines = Mines();
  for (std::size_t i = 0; i + 1 < mines.size(); ++i) {
    WalkTo(mines[i]);
    Key(Qt::Key_F);
  }
  WalkTo(mines.back());
  const QString won = Said(Qt::Key_F);
  ASSERT_TRUE(Form->State().GameWon);
  EXPECT_EQ(won, CellPosition(mines.back().X, mines.back().Y) + ", flag. Game won in " +
                     QString::number(Form->State().ClockValue) + " seconds, a new record");
  EXPECT_EQ(Dialogs.size(), 2u) << "with no screen reader the record dialog follows at once";
}

TEST_F(SpokenKeys, ANewGameIsToldOnceWithItsModeAndSize) {
  SetStored(GameKey, "Size", 1);
  Start();
  Field();
  Events.clear();
  SetStored(GameKey, "Mode", ModeCrazy);
  Form->CrazyGameClick();
  WaitForStartTick();
  int told = 0;
  for (const Heard& h : Events) told += h.Type == QAccessible::Focus && h.Name.startsWith("New game: Crazy");
  EXPECT_EQ(told, 1) << "not once more for the start tick";
  EXPECT_EQ(LastSaid(), "New game: Crazy, 15 by 15, 47 mines left");
  Events.clear();
  Form->ButtonPanelMouseDown(Qt::LeftButton);
  Form->ButtonPanelMouseUp(Qt::LeftButton);
  EXPECT_EQ(LastSaid(), "New game: Crazy, 15 by 15, 47 mines left") << "the face button";
}

TEST_F(SpokenKeys, LogicHintsOfTheCursorsRowAndColumn) {
  SetStored(GameKey, "Mode", ModeLogic);
  Start();
  Field();
  WalkTo({2, 3});
  const std::vector<std::int32_t> row = LineMineRuns(Form->State(), true, 3);
  const std::vector<std::int32_t> column = LineMineRuns(Form->State(), false, 2);
  const LanguageFile english = LanguageFile::Open(QStringLiteral("english.lng"));
  EXPECT_EQ(Said(Qt::Key_H), LineHintWords(english, true, 3, row));
  EXPECT_EQ(Said(Qt::Key_V), LineHintWords(english, false, 2, column));
  EXPECT_TRUE(Said(Qt::Key_H).startsWith("Row 4: "));
  Form->PauseClick();
  EXPECT_EQ(Said(Qt::Key_V), "Paused") << "the hint grid is hidden while paused";
}

TEST_F(AccessibleEvents, PauseAndANewSizeAreAnnounced) {
  SetStored(GameKey, "Size", 1);
  Start();
  Field();
  Events.clear();
  Form->PauseClick();
  const auto cellsNamed = [&] {
    int cells = 0;
    for (QAccessibleInterface* target : Targets(QAccessible::NameChanged)) cells += target->role() == QAccessible::Cell;
    return cells;
  };
  // The pause hides every cell: one event for the field, none per cell, whatever its size.
  EXPECT_EQ(cellsNamed(), 0);
  EXPECT_EQ(Targets(QAccessible::TableModelChanged).size(), 1u);
  Events.clear();
  Form->PauseClick();
  EXPECT_EQ(cellsNamed(), 0);
  EXPECT_EQ(Targets(QAccessible::TableModelChanged).size(), 1u) << "and its end shows them all again";
  Events.clear();
  SetStored(GameKey, "Size", 0);
  Form->NewGameClick();
  WaitForStartTick();
  EXPECT_FALSE(Targets(QAccessible::TableModelChanged).empty());
}

}  // namespace
}  // namespace kalv::test
