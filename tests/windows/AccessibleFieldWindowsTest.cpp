// The field as a screen reader finds it on Windows: the game under Qt's Windows platform
// plugin, whose accessibility speaks UI Automation. The tree answers through QAccessible,
// and the window answers UI Automation's own question for its element's name.
#include <windows.h>

#include <QAccessible>
#include <QTest>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>
#include <oleauto.h>

#include "tests/shell/MainFormFixture.h"

namespace kalv::test {
namespace {

using Accessible = MainFormFixture;

TEST_F(Accessible, TheFieldIsATableOfNamedCellsUnderTheWindowsPlugin) {
  ASSERT_EQ(QGuiApplication::platformName(), "windows");
  Start();
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Widgets(*Form).GamePanel());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->role(), QAccessible::Table);
  QAccessibleTableInterface* table = field->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 10);
  EXPECT_EQ(table->columnCount(), 10);
  ASSERT_EQ(field->childCount(), 100);
  QAccessibleInterface* corner = table->cellAt(0, 0);
  ASSERT_NE(corner, nullptr);
  const QString before = corner->text(QAccessible::Name);
  EXPECT_FALSE(before.isEmpty());

  Click(Qt::RightButton, 0, 0);  // a flag on the corner: the cell says so
  EXPECT_NE(table->cellAt(0, 0)->text(QAccessible::Name), before);
}

// UI Automation's client side, as Wine's uiautomationcore gives it.
using Node = void*;
using NodeFromHandle = HRESULT(WINAPI*)(HWND, Node*);
using GetPropertyValue = HRESULT(WINAPI*)(Node, int, VARIANT*);
using NodeRelease = BOOL(WINAPI*)(Node);
constexpr int NamePropertyId = 30005;

TEST_F(Accessible, TheWindowAnswersUiAutomation) {
  Start();
  HMODULE core = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  ASSERT_NE(core, nullptr);
  const auto fromHandle = reinterpret_cast<NodeFromHandle>(reinterpret_cast<void*>(GetProcAddress(core, "UiaNodeFromHandle")));
  const auto property = reinterpret_cast<GetPropertyValue>(reinterpret_cast<void*>(GetProcAddress(core, "UiaGetPropertyValue")));
  const auto release = reinterpret_cast<NodeRelease>(reinterpret_cast<void*>(GetProcAddress(core, "UiaNodeRelease")));
  ASSERT_TRUE(fromHandle && property && release);

  // A screen reader asks from its own process; here from a thread of its own, while the
  // window's thread goes on answering messages, as it must for the question to be answered.
  const HWND window = reinterpret_cast<HWND>(Form->winId());
  std::atomic<bool> done{false};
  HRESULT found = E_FAIL;
  HRESULT asked = E_FAIL;
  QString name;
  std::thread reader([&] {
    Node node = nullptr;
    found = fromHandle(window, &node);
    if (SUCCEEDED(found)) {
      VARIANT value;
      VariantInit(&value);
      asked = property(node, NamePropertyId, &value);
      if (value.vt == VT_BSTR) name = QString::fromWCharArray(value.bstrVal);
      VariantClear(&value);
      release(node);
    }
    done = true;
  });
  const bool answered = QTest::qWaitFor([&] { return done.load(); }, 60000);
  if (!answered) reader.detach();
  else reader.join();
  ASSERT_TRUE(answered) << "no answer within a minute";
  EXPECT_EQ(found, S_OK);
  EXPECT_EQ(asked, S_OK);
  EXPECT_EQ(name, Form->windowTitle());
  EXPECT_TRUE(QAccessible::isActive()) << "the question switched Qt's accessibility on";
  FreeLibrary(core);
}

}  // namespace
}  // namespace kalv::test
