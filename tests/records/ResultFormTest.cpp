// The best-results dialog: twelve rows from the store, level names from the language,
// a reset of all records, and never a highlighted row.

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "records/Unit3.h"
#include "store/SettingsStore.h"
#include "tests/records/RecordsTestSupport.h"

namespace kalv {
namespace {

using Row = std::array<QString, 4>;

class ResultFormTest : public test::FreshStoreTest {
 protected:
  TResultForm Form;

  void TearDown() override { Form.hide(); }

  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    for (int i = 0; i < Form.ListView1->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = Form.ListView1->topLevelItem(i);
      rows.push_back({item->text(0), item->text(1), item->text(2), item->text(3)});
    }
    return rows;
  }

  void Store(std::string_view key, std::string_view name, std::string_view value) {
    SettingsStore store;
    store.OpenKey(key, true);
    store.WriteString(name, value);
    store.CloseKey();
  }

  static std::vector<Row> DefaultRows(const QString& level0 = QStringLiteral("Początkujący"),
                                      const QString& level1 = QStringLiteral("Średniozaawansowany"),
                                      const QString& level2 = QStringLiteral("Ekspert")) {
    std::vector<Row> rows;
    for (const char* mode : {"Classic", "Logic", "Crazy"}) {
      rows.push_back({});
      for (const QString& level : {level0, level1, level2})
        rows.push_back({QStringLiteral("Anonim"), QString::fromLatin1(mode), level, QStringLiteral("999")});
    }
    return rows;
  }
};

TEST_F(ResultFormTest, StartsWithItsOwnLayoutAndTexts) {
  EXPECT_EQ(Form.windowTitle(), QStringLiteral("Najlepsze wyniki"));
  EXPECT_EQ(Form.size(), QSize(417, 258));
  EXPECT_TRUE(Form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(Form.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
  EXPECT_EQ(Form.ListView1->geometry(), QRect(8, 8, 401, 209));
  const QTreeWidgetItem* header = Form.ListView1->headerItem();
  const std::pair<const char*, int> columns[] = {{"Zawodnik", 120}, {"Tryb", 60}, {"Poziom", 130}, {"Czas", 60}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(header->text(i), QString::fromUtf8(columns[i].first));
    EXPECT_EQ(Form.ListView1->columnWidth(i), columns[i].second);
  }
  EXPECT_EQ(header->textAlignment(3) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_FALSE(Form.ListView1->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(Form.Button1->text(), QStringLiteral("OK"));
  EXPECT_EQ(Form.Button1->geometry(), QRect(332, 228, 75, 25));
  EXPECT_TRUE(Form.Button1->isDefault());
  EXPECT_EQ(Form.Button2->text(), QStringLiteral("Resetuj wyniki"));
  EXPECT_EQ(Form.Button2->geometry(), QRect(232, 228, 95, 25));
  EXPECT_EQ(Form.Button2->statusTip(), QStringLiteral("Przywraca rekordy domyślne"));
}

TEST_F(ResultFormTest, AFreshStoreListsTwelveDefaultRows) {
  test::ModalAnswers answers;
  ShowModal(Form);
  EXPECT_EQ(Rows(), DefaultRows());
  EXPECT_EQ(Form.ListView1->topLevelItem(1)->textAlignment(3) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  // Showing again refills rather than adds.
  ShowModal(Form);
  EXPECT_EQ(Rows().size(), 12u);
}

TEST_F(ResultFormTest, ListsEveryRecordInItsRow) {
  Store(ScoreKey, "NameCrazy2", "Kret");
  Store(ScoreKey, "NameLogic0", "");
  {
    SettingsStore store;
    store.OpenKey(ScoreKey, true);
    store.WriteInteger("Crazy2", 57);
    store.WriteInteger("Classic1", 5);
    store.CloseKey();
  }
  test::ModalAnswers answers;
  ShowModal(Form);
  auto expected = DefaultRows();
  expected[11][0] = QStringLiteral("Kret");
  expected[11][3] = QStringLiteral("57");
  expected[5][0] = QString();
  expected[2][3] = QStringLiteral("5");
  EXPECT_EQ(Rows(), expected);
}

TEST_F(ResultFormTest, LevelNamesFollowTheStoredLanguage) {
  Env.WriteProgramFile(QStringLiteral("languages/test.lng"),
                       "[BestResults]\n002=Player\n[properties]\n008=Medium\n");
  test::ModalAnswers answers;
  Store(InterfaceKey, "Language", "test.lng");
  ShowModal(Form);
  EXPECT_EQ(Form.ListView1->headerItem()->text(0), QStringLiteral("Player"));
  EXPECT_EQ(Form.ListView1->headerItem()->text(1), QStringLiteral("Tryb"));
  EXPECT_EQ(Rows(), DefaultRows(QStringLiteral("Początkujący"), QStringLiteral("Medium")));

  // No file, or no name: built-in level names, captions as last applied.
  for (const char* name : {"missing.lng", ""}) {
    Store(InterfaceKey, "Language", name);
    ShowModal(Form);
    EXPECT_EQ(Rows(), DefaultRows()) << name;
    EXPECT_EQ(Form.ListView1->headerItem()->text(0), QStringLiteral("Player")) << name;
  }
}

TEST_F(ResultFormTest, ResetRewritesAllEighteenValuesAndTheList) {
  SettingsStore store;
  store.OpenKey(ScoreKey, true);
  for (int mode = 0; mode < 3; ++mode) {
    for (int size = 0; size < 3; ++size) {
      store.WriteInteger(RecordTimeName(mode, size), 10 * mode + size);
      store.WriteString(RecordHolderName(mode, size), "Kret");
    }
  }
  store.CloseKey();
  test::ModalAnswers answers([&](QDialog&) {
    ASSERT_NE(Rows(), DefaultRows());
    QTest::mouseClick(Form.Button2, Qt::LeftButton);
    EXPECT_TRUE(Form.isVisible());
    EXPECT_EQ(Rows(), DefaultRows());
  });
  ShowModal(Form);
  EXPECT_EQ(test::RecordValues(), test::DefaultRecordValues());
}

TEST_F(ResultFormTest, NeverShowsAHighlightedRow) {
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  QWidget* viewport = Form.ListView1->viewport();
  const QRect row = Form.ListView1->visualItemRect(Form.ListView1->topLevelItem(2));
  QTest::mouseClick(viewport, Qt::LeftButton, {}, row.center());
  EXPECT_TRUE(Form.ListView1->selectedItems().isEmpty());
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home}) {
    QTest::keyClick(Form.ListView1, key);
    EXPECT_TRUE(Form.ListView1->selectedItems().isEmpty());
  }
  QTest::keyClick(Form.ListView1, Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(Form.ListView1->selectedItems().isEmpty());
  // A selection that still comes about is taken away at once.
  Form.ListView1->topLevelItem(3)->setSelected(true);
  EXPECT_TRUE(Form.ListView1->selectedItems().isEmpty());
}

TEST_F(ResultFormTest, EnterClosesTheDialog) {
  for (QWidget* focus : {static_cast<QWidget*>(Form.Button1), static_cast<QWidget*>(Form.ListView1)}) {
    Form.show();
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_FALSE(Form.isVisible());
  }
}

TEST_F(ResultFormTest, AnUnreadableTimeIsReportedAndTheDialogStaysUsable) {
  KALV_LINUX_ONLY("a hand-edited settings file; on Windows the registry keeps the settings");
  Env.WriteSettingsFile(QStringLiteral("[Interface]\nLanguage = ''\n[Score]\nClassic0 = 'fast'\n"));
  test::ErrorRecorder errors;
  test::ModalAnswers answers([&](QDialog&) {
    ASSERT_EQ(errors.Errors.size(), 1u);
    EXPECT_TRUE(Form.ListView1->updatesEnabled());
    // The reset mends the store.
    QTest::mouseClick(Form.Button2, Qt::LeftButton);
    EXPECT_EQ(Rows(), DefaultRows());
  });
  ShowModal(Form);
  EXPECT_EQ(errors.Errors.size(), 1u);
}

// The list stays out of the Tab order: a screen reader hears every record in the
// dialog's description when it opens, refilled with the list.
TEST_F(ResultFormTest, EveryRecordIsInTheDescriptionAScreenReaderReadsOnOpening) {
  Store(ScoreKey, "NameCrazy2", "Kret");
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  const QStringList records = Form.accessibleDescription().split(QStringLiteral("; "));
  ASSERT_EQ(records.size(), 9);
  EXPECT_EQ(records[0], QString::fromUtf8("Classic, Początkujący: Anonim, czas 999"));
  EXPECT_EQ(records[4], QString::fromUtf8("Logic, Średniozaawansowany: Anonim, czas 999"));
  EXPECT_EQ(records[8], QString::fromUtf8("Crazy, Ekspert: Kret, czas 999"));
  Form.Button2->click();
  EXPECT_EQ(Form.accessibleDescription().split(QStringLiteral("; "))[8],
            QString::fromUtf8("Crazy, Ekspert: Anonim, czas 999"));
}

}  // namespace
}  // namespace kalv
