// Scenes for screenshots rather than checks, disabled like the fit tests' picture writers:
// tools/windows/screenshots.sh runs them on a real window system and photographs the screen
// while each one holds its window. KALV_SCENE_SECONDS sets how long (default 6).
#include <QDialog>
#include <QTest>

#include "tests/shell/MainFormFixture.h"

namespace kalv::test {
namespace {

class Scene : public MainFormFixture {
 protected:
  static int HoldMilliseconds() {
    const int seconds = qEnvironmentVariableIntValue("KALV_SCENE_SECONDS");
    return 1000 * (seconds > 0 ? seconds : 6);
  }
};

// A Classic game won on the first board: every safe cell opened, every mine marked, and the
// record dialog that follows shown over the field.
TEST_F(Scene, DISABLED_WonGameWithItsRecordDialog) {
  OnDialog = [this](QDialog& dialog) {
    if (Dialogs.size() == 1) {
      dialog.show();
      QTest::qWait(HoldMilliseconds());
    }
    return 0;
  };
  Start();
  for (const Cell c : CellsWhere([](std::int32_t code) { return code != CodeMine && code != CodeSpecialMine; })) {
    if (!Form->State().CellOpen[c.X][c.Y]) Click(Qt::LeftButton, c.X, c.Y);
  }
  QTest::qWait(500);
  for (const Cell c : CellsWhere([](std::int32_t code) { return code == CodeMine; })) Click(Qt::RightButton, c.X, c.Y);
  EXPECT_TRUE(Form->State().GameWon);
}

}  // namespace
}  // namespace kalv::test
