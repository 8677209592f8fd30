// Every text of every window fits its control: captions, labels, buttons, check and radio
// boxes, frames, tabs, list headers and rows, the menu bar, the status bar with every hint
// it can show, and the pause text. Each window is checked in each shipped language at the
// scale this process runs at (QT_SCALE_FACTOR), in the fonts the windows use.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "common/ErrorHandler.h"
#include "common/ShowModal.h"
#include "dialogs/Unit4.h"
#include "dialogs/about.h"
#include "language/LanguageFile.h"
#include "language/Texts.h"
#include "records/Unit2.h"
#include "records/Unit3.h"
#include "shell/Forms.h"
#include "shell/Unit1.h"
#include "tests/shell/MainFormAccess.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "tests/support/TestEnvironment.h"
#include "view/BevelPanel.h"

namespace kalv::test {
namespace {

// What the player reads, without the access-key marks.
QString Shown(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

QString NameOf(const QWidget* widget) {
  return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                        : widget->objectName();
}

// Collects every text that is wider than the room its control gives it.
class FitChecker {
 public:
  void Need(const QWidget* widget, const QString& text, int needed, int room) {
    if (needed <= room) return;
    // The face tells whether the fonts the layouts were measured for are there
    // (fonts-liberation).
    Misfits.push_back(QStringLiteral("%1 \"%2\": needs %3 px, has %4 (in %5)")
                          .arg(NameOf(widget), text)
                          .arg(needed)
                          .arg(room)
                          .arg(widget->fontInfo().family())
                          .toStdString());
  }

  void Check(const QWidget& window) {
    CheckOverlaps(window);
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
      if (widget->isWindow()) continue;  // menus and other windows of their own
      // Whatever a control shows must also lie inside its parent, which clips it.
      if (const QWidget* parent = widget->parentWidget(); parent != nullptr && !widget->isHidden()) {
        if (HasText(widget)) Need(widget, TextOf(widget), widget->geometry().right() + 1, parent->width());
      }
      if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        CheckLabel(label);
      } else if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        Need(box, box->title(), box->minimumSizeHint().width(), box->width());
      } else if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) {
        const auto* button = static_cast<const QAbstractButton*>(widget);
        Need(button, button->text(), button->sizeHint().width(), button->width());
      } else if (const auto* push = qobject_cast<const QPushButton*>(widget)) {
        CheckPushButton(push);
      } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        Need(edit, edit->text(), edit->fontMetrics().horizontalAdvance(edit->text()) + 8, edit->width());
      } else if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
        Need(tabs, QStringLiteral("tabs"), tabs->tabBar()->sizeHint().width(), tabs->width());
      } else if (const auto* tree = qobject_cast<const QTreeWidget*>(widget)) {
        CheckList(tree);
      } else if (const auto* menus = qobject_cast<const QMenuBar*>(widget)) {
        CheckMenuBar(menus);
      } else if (const auto* panel = qobject_cast<const BevelPanel*>(widget)) {
        if (!panel->Caption().isEmpty()) {
          Need(panel, panel->Caption(), panel->fontMetrics().horizontalAdvance(panel->Caption()) + 4, panel->width());
        }
      }
    }
  }

  // Two texts side by side must not run into each other. The design's own rectangles
  // touch by a pixel (a check box 17 high above the next one 16 below), which is no text.
  void CheckOverlaps(const QWidget& window) {
    std::vector<const QWidget*> shown;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
      if (!widget->isWindow() && !widget->isHidden() && HasText(widget)) shown.push_back(widget);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        if (shown[i]->parentWidget() != shown[j]->parentWidget()) continue;
        const QRect both = shown[i]->geometry() & shown[j]->geometry();
        if (both.width() <= 2 || both.height() <= 2) continue;
        Misfits.push_back(QStringLiteral("\"%1\" runs into \"%2\" by %3 px")
                              .arg(TextOf(shown[i]), TextOf(shown[j]))
                              .arg(std::min(both.width(), both.height()))
                              .toStdString());
      }
    }
  }

  void CheckLabel(const QLabel* label) {
    if (label->text().isEmpty()) return;
    if (label->wordWrap()) {
      Need(label, label->text(), label->heightForWidth(label->width()), label->height());
    } else {
      Need(label, label->text(), label->sizeHint().width(), label->width());
    }
  }

  // The style's room for a button's text: its frame and margins, without the minimum
  // width some styles give every button.
  void CheckPushButton(const QPushButton* button) {
    const QStyle* style = button->style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    const QString text = Shown(button->text());
    Need(button, text, button->fontMetrics().horizontalAdvance(text) + margin + 2 * frame, button->width());
  }

  void CheckList(const QTreeWidget* tree) {
    const QHeaderView* header = tree->header();
    const int headerMargin = tree->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < tree->columnCount(); ++column) {
      const QString caption = tree->headerItem()->text(column);
      Need(tree, caption, header->fontMetrics().horizontalAdvance(caption) + 2 * headerMargin,
           header->sectionSize(column));
      for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        const QModelIndex index = tree->model()->index(row, column);
        if (index.data().toString().isEmpty()) continue;
        Need(tree, index.data().toString(), tree->sizeHintForIndex(index).width(), header->sectionSize(column));
      }
    }
    Need(tree, QStringLiteral("columns"), header->length(), tree->viewport()->width());
  }

  void CheckMenuBar(const QMenuBar* bar) {
    for (QAction* action : bar->actions()) {
      const QRect place = bar->actionGeometry(action);
      // An item that does not fit goes behind the bar's extension button.
      const int right = place.isEmpty() ? bar->width() + 1 : place.right() + 1;
      Need(bar, Shown(action->text()), right, bar->width());
    }
  }

  static bool HasText(const QWidget* widget) { return !TextOf(widget).isEmpty(); }
  static QString TextOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
    return QString();
  }

  std::vector<std::string> Misfits;
};

struct Language {
  const char* Name;
  const char* File;  // stored "Language"; empty for the built-in texts
};

const Language Languages[] = {
    {"BuiltIn", ""},
    {"Polski", "polski.lng"},
    {"English", "english.lng"},
    {"Deutsch", "deutsch.lng"},
};

enum class Window { Main, Record, BestResults, About, Settings };

struct FitCase {
  Window Which;
  Language Texts;
  std::string Name;
};

std::vector<FitCase> AllCases() {
  const std::pair<Window, const char*> windows[] = {{Window::Main, "Main"},
                                                    {Window::Record, "Record"},
                                                    {Window::BestResults, "BestResults"},
                                                    {Window::About, "About"},
                                                    {Window::Settings, "Settings"}};
  std::vector<FitCase> cases;
  for (const auto& [window, windowName] : windows) {
    for (const Language& language : Languages) cases.push_back({window, language, std::string(windowName) + "_" + language.Name});
  }
  return cases;
}

class TextFit : public ::testing::TestWithParam<FitCase> {
 protected:
  TextFit() : Env(true) {}

  void SetUp() override {
    WriteDefaults();
    SettingsStore store;
    store.OpenKey(InterfaceKey, true);
    store.WriteString("Language", GetParam().Texts.File);
    store.CloseKey();
    SetErrorPresenter([this](const QString& message) { Errors.append(message); });
    SetModalRunner([](QDialog&) { return 0; });
    CreateForms();
  }
  void TearDown() override {
    DestroyForms();
    SetModalRunner(nullptr);
    SetErrorPresenter(nullptr);
  }

  static void Show(QWidget& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // Every long hint of a window goes to the main window's status bar.
  void CheckHints(const QWidget& window) {
    QLabel* panel = nullptr;
    for (QLabel* label : Widgets(*MainForm).StatusBar1()->findChildren<QLabel*>()) {
      if (label->x() == 0) panel = label;
    }
    ASSERT_NE(panel, nullptr);
    const QString before = panel->text();
    QStringList hints;
    for (const QWidget* widget : window.findChildren<QWidget*>()) hints << widget->statusTip();
    for (const QAction* action : window.findChildren<QAction*>()) hints << action->statusTip();
    for (const QString& hint : hints) {
      if (hint.isEmpty()) continue;
      panel->setText(hint);
      Checker.CheckLabel(panel);
    }
    panel->setText(before);
  }

  void CheckMainWindow() {
    Show(*MainForm);
    // The pause text stands in the field while the game is paused.
    const LanguageFile file = LanguageFile::Open(QString::fromUtf8(GetParam().Texts.File));
    Widgets(*MainForm).GamePanel()->SetCaption(texts::Read(file, key::mainform::PauseText));
    Checker.Check(*MainForm);
    CheckHints(*MainForm);
  }

  void CheckDialog(QDialog& dialog) {
    Show(dialog);
    Checker.Check(dialog);
    CheckHints(dialog);
    dialog.hide();
  }

  TestEnvironment Env;
  FitChecker Checker;
  QStringList Errors;
};

TEST_P(TextFit, EveryTextFitsItsControl) {
  const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
  if (!scale.isEmpty()) {
    EXPECT_DOUBLE_EQ(qApp->devicePixelRatio(), scale.toDouble());
  }
  switch (GetParam().Which) {
    case Window::Main:
      CheckMainWindow();
      break;
    case Window::Record:
      CheckDialog(*WinnerForm);
      break;
    case Window::BestResults:
      CheckDialog(*ResultForm);
      break;
    case Window::About:
      CheckDialog(*AboutForm);
      break;
    case Window::Settings:
      CheckDialog(*SettingsForm);
      // The settings dialog's texts are in the type of the dialog, not a smaller one.
      EXPECT_EQ(SettingsForm->SplashBox->font().pointSizeF(), SettingsForm->font().pointSizeF());
      break;
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
  for (const std::string& misfit : Checker.Misfits) ADD_FAILURE() << misfit;
}

INSTANTIATE_TEST_SUITE_P(Windows, TextFit, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace kalv::test
