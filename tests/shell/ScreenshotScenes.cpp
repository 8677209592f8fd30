// Scenes for screenshots rather than checks, disabled like the fit tests' picture writers:
// tools/windows/screenshots.sh runs them on a real window system and photographs the screen
// while each one holds its window. KALV_SCENE_SECONDS sets how long (default 6).
#include <QDialog>
#include <QImage>
#include <QPixmap>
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

// The field of a game part played, as the window system shows it, written to the PNG file named
// by KALV_SCENE_PICTURE: tools/windows/compare-field.sh compares the Linux and Windows pictures.
TEST_F(Scene, DISABLED_FieldPicture) {
  const QString path = qEnvironmentVariable("KALV_SCENE_PICTURE");
  ASSERT_FALSE(path.isEmpty()) << "KALV_SCENE_PICTURE names the PNG file to write";
  Start();
  const auto safe = CellsWhere([](std::int32_t code) { return code != CodeMine && code != CodeSpecialMine; });
  for (std::size_t i = 0; i < safe.size(); i += 7) {
    if (!Form->State().CellOpen[safe[i].X][safe[i].Y]) Click(Qt::LeftButton, safe[i].X, safe[i].Y);
  }
  const auto mines = CellsWhere([](std::int32_t code) { return code == CodeMine; });
  for (std::size_t i = 0; i < mines.size(); i += 2) Click(Qt::RightButton, mines[i].X, mines[i].Y);
  QTest::qWait(300);
  ASSERT_TRUE(Widgets(*Form).GamePanel()->grab().toImage().save(path));
}

}  // namespace
}  // namespace kalv::test
