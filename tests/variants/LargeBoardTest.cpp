// The windows of a build whose size table has a fourth size, 25 x 25: the layout, the hint
// grid, the records, the settings dialog, the mail and what a screen reader hears follow
// the table, with nothing else changed.
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "dialogs/Unit4.h"
#include "records/Unit2.h"
#include "records/Unit3.h"
#include "shell/AccessibleField.h"
#include "tests/shell/MainFormFixture.h"

namespace kalv::test {
namespace {

constexpr int Large = 3;  // the fourth size's index

static_assert(SizeCount == 4 && Sizes[Large].Side == 25 && LargestSide == 25 && BoardArraySize == 26);

class LargeBoard : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    // The fourth size's texts come from the language file alone.
    Env.WriteProgramFile(QStringLiteral("languages/large.lng"),
                         "[Info]\nLanguage=Large\n[Properties]\n024=Giant\n025=A field of 25x25 cells.\n"
                         "026=100 mines + 12 special mines in Crazy.\n");
    SettingsStore store;
    store.OpenKey(InterfaceKey, true);
    store.WriteString("Language", "large.lng");
    store.CloseKey();
    SetStored(GameKey, "Size", Large);
    SetAccessibleEventSink([this](QAccessibleEvent& event) {
      if (event.type() != QAccessible::Focus || event.accessibleInterface() == nullptr) return;
      Said.push_back(event.accessibleInterface()->text(QAccessible::Name));
    });
  }
  void TearDown() override {
    SetAccessibleEventSink(nullptr);
    MainFormFixture::TearDown();
  }

  std::vector<QString> Said;
};

// The mode commands called by name: with GCC 12's undefined-behaviour checks, a table of
// member pointers to them calls through a wild pointer in this program (address checks
// alone and valgrind find nothing wrong), so the sanitizer build could not run the test.
void ChooseMode(TMainForm& form, int mode) {
  switch (mode) {
    case ModeLogic: form.LogicGameClick(); break;
    case ModeCrazy: form.CrazyGameClick(); break;
    default: form.ClassicGameClick(); break;
  }
}

TEST_F(LargeBoard, LayoutFollowsTheSideInEveryMode) {
  const struct {
    int Mode;
    int StatsWidth;
    int PanelWidth;
  } modes[] = {{ModeLogic, 662, 678}, {ModeCrazy, 504, 520}, {ModeClassic, 504, 520}};
  Start();
  for (const auto& c : modes) {
    SCOPED_TRACE(ModeName(c.Mode));
    ChooseMode(*Form, c.Mode);
    EXPECT_EQ(Form->State().GameMode, c.Mode);
    EXPECT_EQ(Form->State().BoardSide, 25);
    EXPECT_EQ(Widgets(*Form).GamePanel()->geometry(), QRect(8, 56, 504, 504));
    EXPECT_EQ(Widgets(*Form).StatsPanel()->geometry(), QRect(8, 8, c.StatsWidth, 41));
    EXPECT_EQ(Widgets(*Form).TimePanel()->x(), c.StatsWidth - 43 - 8);
    EXPECT_EQ(Widgets(*Form).ButtonPanel()->x(), (c.StatsWidth - 27) / 2);
    EXPECT_EQ(Widgets(*Form).Panel()->geometry(), QRect(0, 0, c.PanelWidth, 41 + 504 + 24));
    EXPECT_EQ(Form->centralWidget()->size(), QSize(c.PanelWidth, 41 + 504 + 24 + 19));
  }
}

TEST_F(LargeBoard, HintGridHasARowForEveryLine) {
  SetStored(GameKey, "Mode", ModeLogic);
  Start();
  ASSERT_NE(Widgets(*Form).LogicGrid(), nullptr);
  EXPECT_EQ(Widgets(*Form).LogicGrid()->geometry(), QRect(520, 56, 150, 504));
  ASSERT_EQ(Widgets(*Form).LogicGrid()->rowCount(), 25);
  for (int line = 0; line < 25; ++line) {
    EXPECT_EQ(Widgets(*Form).LogicGrid()->item(line, 0)->text().toStdString(), RowHint(Form->State(), line)) << line;
    EXPECT_EQ(Widgets(*Form).LogicGrid()->item(line, 1)->text().toStdString(), ColumnHint(Form->State(), line)) << line;
  }
  // The last row's hint is told on demand, as on the game's own sizes.
  WalkTo({24, 24});
  Said.clear();
  Key(Qt::Key_H);
  ASSERT_FALSE(Said.empty());
  EXPECT_TRUE(Said.back().startsWith(QString::fromUtf8("Wiersz 25: "))) << Said.back().toStdString();
}

TEST_F(LargeBoard, RecordsHaveARowAndValuesOfTheirOwn) {
  // The default set holds the fourth size's values.
  EXPECT_EQ(ReadStoredInteger(ScoreKey, "Crazy3"), 999);
  EXPECT_EQ(ReadStoredString(ScoreKey, "NameLogic3"), "Anonim");

  Start();
  for (const Cell c : CellsWhere([](std::int32_t code) { return code == CodeMine; })) {
    Click(Qt::RightButton, c.X, c.Y);
  }
  ASSERT_TRUE(Form->State().GameWon);
  EXPECT_EQ(ReadStoredInteger(ScoreKey, "Classic3"), Form->State().ClockValue);
  EXPECT_EQ(ReadStoredInteger(ScoreKey, "Classic2"), 999);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();

  ResultForm->show();
  QTreeWidget& list = *ResultForm->ListView1;
  ASSERT_EQ(list.topLevelItemCount(), ModeCount * (SizeCount + 1));
  const QTreeWidgetItem& classicLarge = *list.topLevelItem(1 + Large);
  EXPECT_EQ(classicLarge.text(1), "Classic");
  EXPECT_EQ(classicLarge.text(2), "Giant");
  EXPECT_EQ(classicLarge.text(3), QString::number(Form->State().ClockValue));
  EXPECT_EQ(list.topLevelItem(list.topLevelItemCount() - 1)->text(2), "Giant");
  ResultForm->hide();

  EXPECT_TRUE(BuildScoreDetails(ModeClassic, 25, 57).contains(" Rozmiar planszy: gigant;"));
}

TEST_F(LargeBoard, SettingsDialogOffersTheSize) {
  Start();
  CreateForms();
  SettingsForm->show();
  ASSERT_EQ(SettingsForm->SizeChoices.size(), 4u);
  EXPECT_TRUE(SettingsForm->SizeChoices[Large].Button->isChecked());
  EXPECT_EQ(SettingsForm->SizeChoices[Large].Button->text(), "Giant");
  EXPECT_EQ(SettingsForm->SizeChoices[Large].MinesText->text(), "100 mines + 12 special mines in Crazy.");
  SettingsForm->SizeChoices[0].Button->setChecked(true);
  SettingsForm->SizeChoices[Large].Button->setChecked(true);
  SettingsForm->Button1->click();
  EXPECT_EQ(ReadStoredInteger(GameKey, "Size"), Large);
}

TEST_F(LargeBoard, ScreenReaderHearsTheWholeField) {
  Start();
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Widgets(*Form).GamePanel());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->tableInterface()->rowCount(), 25);
  EXPECT_EQ(field->tableInterface()->columnCount(), 25);
  EXPECT_EQ(field->childCount(), 25 * 25);
  EXPECT_TRUE(field->tableInterface()->cellAt(24, 24)->text(QAccessible::Name).startsWith("Y25"));

  Said.clear();
  Form->NewGameClick();
  Form->TimerTimer();  // the start tick's board is the one told
  ASSERT_FALSE(Said.empty());
  EXPECT_EQ(Said.back(), QString::fromUtf8("Nowa gra: Classic, 25 na 25, pozostało min: 100"));
}

}  // namespace
}  // namespace kalv::test
