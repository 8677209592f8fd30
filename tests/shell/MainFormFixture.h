#pragma once
// A main window with its dialogs, on temporary settings and program folders, whose sound
// is recorded and whose dialogs and error boxes answer at once.

#include <QDialog>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "common/ApplicationEvents.h"
#include "common/ErrorHandler.h"
#include "common/ShowModal.h"
#include "platform/SoundOutput.h"
#include "shell/Forms.h"
#include "tests/shell/MainFormAccess.h"
#include "shell/Unit1.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

namespace kalv::test {

class MainFormFixture : public ::testing::Test {
 protected:
  explicit MainFormFixture(bool copyData = true) : Env(copyData) {}

  void SetUp() override {
    WriteDefaults();
    SetErrorPresenter([this](const QString& message) { Errors.append(message); });
    SetModalRunner([this](QDialog& dialog) {
      Dialogs.push_back(&dialog);
      return OnDialog ? OnDialog(dialog) : 0;
    });
  }

  void TearDown() override {
    DestroyForms();
    SetModalRunner(nullptr);
    SetErrorPresenter(nullptr);
  }

  // Creates the windows the way the program does, shows the main window and lets the
  // start tick run.
  void Start(std::uint32_t second = 1234567) {
    CreateForms();
    Form = MainForm;
    auto sound = std::make_unique<RecordingSoundOutput>();
    Sound = sound.get();
    Form->SetSoundOutput(std::move(sound));
    Form->Calendar = [second] { return second; };
    Form->show();
    WaitForStartTick();
  }

  void WaitForStartTick() {
    for (int i = 0; i < 200 && Form->State().ClockValue < 0; ++i) QTest::qWait(2);
    ASSERT_EQ(Form->State().ClockValue, 0);
  }

  void SetStored(std::string_view key, std::string_view name, int value) {
    SettingsStore store;
    store.OpenKey(key, true);
    store.WriteInteger(name, value);
    store.CloseKey();
  }

  QPoint CellCentre(int x, int y) const { return {20 * x + 12, 20 * y + 12}; }
  void Click(Qt::MouseButton button, int x, int y) {
    QTest::mouseClick(Widgets(*Form).GamePanel(), button, Qt::NoModifier, CellCentre(x, y));
  }

  // A key pressed and let go on the field.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Widgets(*Form).GamePanel(), key, modifiers);
  }

  // Brings the cursor out and walks it to the cell with the arrow keys alone.
  void WalkTo(Cell target) {
    if (!Form->CursorShown()) Key(Qt::Key_Home);
    while (Form->CursorCell().X < target.X) Key(Qt::Key_Right);
    while (Form->CursorCell().X > target.X) Key(Qt::Key_Left);
    while (Form->CursorCell().Y < target.Y) Key(Qt::Key_Down);
    while (Form->CursorCell().Y > target.Y) Key(Qt::Key_Up);
    ASSERT_EQ(Form->CursorCell().X, target.X);
    ASSERT_EQ(Form->CursorCell().Y, target.Y);
  }

  // All cells whose code satisfies the test.
  std::vector<Cell> CellsWhere(const std::function<bool(std::int32_t)>& test) const {
    std::vector<Cell> cells;
    for (int x = 0; x < Form->State().BoardSide; ++x) {
      for (int y = 0; y < Form->State().BoardSide; ++y) {
        if (test(Form->State().CellCode[x][y])) cells.push_back({x, y});
      }
    }
    return cells;
  }

  TestEnvironment Env;
  TMainForm* Form = nullptr;
  RecordingSoundOutput* Sound = nullptr;
  QStringList Errors;
  std::vector<QDialog*> Dialogs;
  std::function<int(QDialog&)> OnDialog;
};

}  // namespace kalv::test
