// The Logic hint grid shows every hint whole in its own column widths, on every size, at
// the scale this process runs at. The cases are the widest hints a line of each side can
// have, found among all its lines.

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "common/ErrorHandler.h"
#include "common/ShowModal.h"
#include "game/Rules.h"
#include "shell/Forms.h"
#include "shell/Unit1.h"
#include "tests/shell/MainFormAccess.h"
#include "store/SettingsStore.h"
#include "tests/support/TestEnvironment.h"
#include "view/HintFit.h"

namespace kalv::test {
namespace {

// Every hint a line of the side can have.
std::set<std::string> AllHints(int side) {
  std::set<std::string> hints;
  GameState line;
  line.BoardSide = side;
  for (std::uint32_t mines = 0; mines < (1u << side); ++mines) {
    for (int x = 0; x < side; ++x) line.CellCode[x][0] = (mines >> x) & 1 ? CodeMine : 0;
    hints.insert(RowHint(line, 0));
  }
  return hints;
}

// The hints that are widest in the grid's own type.
QStringList WidestHints(int side, const QFont& font) {
  const QFontMetrics metrics(font);
  int widest = 0;
  QStringList hints;
  for (const std::string& hint : AllHints(side)) {
    const QString text = QString::fromStdString(hint);
    const int width = metrics.horizontalAdvance(text);
    if (width > widest) hints.clear();
    if (width >= widest) hints << text;
    widest = std::max(widest, width);
  }
  return hints;
}

bool Fits(const QTableWidget& grid, int row, int column) {
  return grid.sizeHintForIndex(grid.model()->index(row, column)).width() <= grid.columnWidth(column);
}

class HintGridFit : public ::testing::TestWithParam<int> {
 protected:
  HintGridFit() : Env(true) {}

  void SetUp() override {
    WriteDefaults();
    SetErrorPresenter([this](const QString& message) { Errors.append(message); });
    SetModalRunner([](QDialog&) { return 0; });
    SettingsStore store;
    store.OpenKey(GameKey, true);
    store.WriteInteger("Mode", ModeLogic);
    store.WriteInteger("Size", GetParam());
    store.CloseKey();
    CreateForms();
    MainForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
    ASSERT_NE(Widgets(*MainForm).LogicGrid(), nullptr);
  }
  void TearDown() override {
    DestroyForms();
    SetModalRunner(nullptr);
    SetErrorPresenter(nullptr);
  }

  QTableWidget& Grid() const { return *Widgets(*MainForm).LogicGrid(); }
  int Side() const { return MainForm->State().BoardSide; }

  TestEnvironment Env;
  QStringList Errors;
};

TEST_P(HintGridFit, TheWidestHintsOfTheSideShowWholeInTheGridsColumns) {
  ASSERT_EQ(Side(), 10 + 5 * GetParam());
  QTableWidget& grid = Grid();
  const QStringList widest = WidestHints(Side(), grid.font());
  ASSERT_FALSE(widest.isEmpty());
  for (const QString& hint : widest) {
    for (int column = 0; column < 2; ++column) {
      SetHintText(grid, 0, column, hint);
      EXPECT_TRUE(Fits(grid, 0, column)) << hint.toStdString() << " in column " << column;
      EXPECT_EQ(grid.item(0, column)->text(), hint);
    }
  }
  // The columns keep their width; a short hint goes back to the grid's own type.
  EXPECT_EQ(grid.columnWidth(0), 75);
  EXPECT_EQ(grid.columnWidth(1), 75);
  SetHintText(grid, 0, 0, QStringLiteral("0 "));
  EXPECT_FALSE(grid.item(0, 0)->data(Qt::FontRole).isValid());
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_P(HintGridFit, EveryHintOfANewBoardShowsWhole) {
  for (int line = 0; line < Side(); ++line) {
    EXPECT_EQ(Grid().item(line, 0)->text().toStdString(), RowHint(MainForm->State(), line));
    EXPECT_TRUE(Fits(Grid(), line, 0)) << Grid().item(line, 0)->text().toStdString();
    EXPECT_TRUE(Fits(Grid(), line, 1)) << Grid().item(line, 1)->text().toStdString();
  }
}

// Run by hand (--gtest_also_run_disabled_tests) with KALV_SHOT_DIR set: the window with
// the widest hints of its side in every row and column, as a picture for review.
TEST_P(HintGridFit, DISABLED_WritesTheWindowWithTheWidestHints) {
  const QString folder = qEnvironmentVariable("KALV_SHOT_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "KALV_SHOT_DIR is not set";
  const QStringList widest = WidestHints(Side(), Grid().font());
  for (int line = 0; line < Side(); ++line) {
    for (int column = 0; column < 2; ++column) SetHintText(Grid(), line, column, widest[(line + column) % widest.size()]);
  }
  QTest::qWait(50);
  const QString name = QStringLiteral("hints-%1x%1-scale%2.png").arg(Side()).arg(qApp->devicePixelRatio());
  ASSERT_TRUE(MainForm->grab().save(QDir(folder).filePath(name)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, HintGridFit, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Side" + std::to_string(10 + 5 * info.param); });

}  // namespace
}  // namespace kalv::test
