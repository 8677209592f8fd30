// One press, pointer move and release on the 20 x 20 field, through the main window's
// handlers, each timed up to the moment the window's backing store holds the new field.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <memory>

#include "bench/BenchSupport.h"
#include "common/ErrorHandler.h"
#include "common/ShowModal.h"
#include "platform/PendingSettings.h"
#include "platform/SoundOutput.h"
#include "shell/Forms.h"
#include "shell/Unit1.h"
#include "tests/shell/MainFormAccess.h"
#include "store/SettingsStore.h"

namespace {

using kalv::bench::AtRatio;
using kalv::bench::Measured;
using kalv::test::Widgets;

// Counts the paint events of the field, to be sure that a timed step really painted.
class PaintCounter : public QObject {
 public:
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

// The program's windows on a 20 x 20 Classic board, shown, after the start tick, with one
// mine flagged. A left press on a covered cell, a move to another and a release on the
// flag repaint the field three times and leave the board as it was, so the game never ends.
class Game {
 public:
  Game() {
    Settings.Write(kalv::GameKey, "Size", 2);
    Settings.Write(kalv::InterfaceKey, "SplashScreen", 0);
    kalv::SetErrorPresenter([this](const QString& message) { Errors.append(message); });
    kalv::SetModalRunner([](QDialog&) { return 0; });
    kalv::CreateForms();
    Form = kalv::MainForm;
    Form->SetSoundOutput(std::make_unique<kalv::RecordingSoundOutput>());
    Form->Calendar = [] { return 1234567u; };
    Form->show();
    kalv::bench::WaitFor([this] { return Form->State().ClockValue >= 0 && Form->windowHandle()->isExposed(); });
    Widgets(*Form).GamePanel()->installEventFilter(&Counter);

    const auto cells = CoveredCells();
    Flag = cells.mine;
    First = cells.safe[0];
    Second = cells.safe[1];
    Form->GamePanelMouseDown(Qt::RightButton, X(Flag), Y(Flag));
    Form->GamePanelMouseUp(Qt::RightButton, X(Flag), Y(Flag));
    Flush();
  }
  ~Game() {
    kalv::DestroyForms();
    kalv::SetModalRunner(nullptr);
    kalv::SetErrorPresenter(nullptr);
  }

  // What is wrong with the set-up, or empty.
  QString Problem() const {
    if (!Errors.isEmpty()) return Errors.join(QLatin1Char('\n'));
    if (Form->State().BoardSide != 20) return QStringLiteral("the board is not 20 x 20");
    if (Form->State().CellCode[Flag.X][Flag.Y] != kalv::CodeFlaggedMine) return QStringLiteral("no flag");
    if (Form->State().GameOver) return QStringLiteral("the game ended");
    return {};
  }

  // Hands the posted update requests to the window: the field is painted and put on the
  // window's backing store.
  static void Flush() { QCoreApplication::sendPostedEvents(); }

  static int X(kalv::Cell c) { return 20 * c.X + 12; }
  static int Y(kalv::Cell c) { return 20 * c.Y + 12; }

  kalv::bench::PrivateSettings Settings;
  QStringList Errors;
  kalv::TMainForm* Form = nullptr;
  PaintCounter Counter;
  kalv::Cell Flag{};
  kalv::Cell First{};
  kalv::Cell Second{};

 private:
  struct Cells {
    kalv::Cell mine;
    kalv::Cell safe[2];
  };
  Cells CoveredCells() const {
    Cells found{};
    int safe = 0;
    bool mine = false;
    for (int x = 0; x < 20; ++x) {
      for (int y = 0; y < 20; ++y) {
        const std::int32_t code = Form->State().CellCode[x][y];
        if (!mine && code == kalv::CodeMine) {
          found.mine = {x, y};
          mine = true;
        } else if (safe < 2 && kalv::IsSafeUnmarkedCode(code)) {
          found.safe[safe++] = {x, y};
        }
      }
    }
    return found;
  }
};

enum class Step { Press, Move, Release, Whole };

// The share of a step that is the window's painting: the field repainted on the screen
// with nothing changed.
void FieldRepaint(benchmark::State& run, Game& game) {
  const int paintsBefore = game.Counter.Paints;
  for (auto _ : run) {
    Widgets(*game.Form).GamePanel()->update();
    Game::Flush();
  }
  if (game.Counter.Paints - paintsBefore < run.iterations()) run.SkipWithError("the field was not painted");
}

// Every iteration does the whole gesture; manual timing keeps only the step asked for.
void Gesture(benchmark::State& run, Game& game, Step timed) {
  const QString problem = game.Problem();
  if (!problem.isEmpty()) {
    run.SkipWithError(problem.toStdString().c_str());
    return;
  }
  kalv::TMainForm& form = *game.Form;
  using Clock = std::chrono::steady_clock;
  const int paintsBefore = game.Counter.Paints;
  for (auto _ : run) {
    Clock::duration taken{};
    const auto step = [&](Step which, auto&& action) {
      const auto start = Clock::now();
      action();
      Game::Flush();
      if (timed == which || timed == Step::Whole) taken += Clock::now() - start;
    };
    step(Step::Press, [&] { form.GamePanelMouseDown(Qt::LeftButton, Game::X(game.First), Game::Y(game.First)); });
    step(Step::Move, [&] { form.GamePanelMouseMove(Game::X(game.Second), Game::Y(game.Second)); });
    step(Step::Release, [&] { form.GamePanelMouseUp(Qt::LeftButton, Game::X(game.Flag), Game::Y(game.Flag)); });
    run.SetIterationTime(std::chrono::duration<double>(taken).count());
  }
  const double paints = game.Counter.Paints - paintsBefore;
  if (paints < 3.0 * static_cast<double>(run.iterations())) {
    run.SkipWithError("a step did not paint the field");
  }
  run.counters["field_paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
  const QString after = game.Problem();
  if (!after.isEmpty()) run.SkipWithError(after.toStdString().c_str());
}

// A new game through the menu command (New game, F3) on a board of that side, timed up to
// the new board on the window's backing store; then the start tick that follows it, run at
// once instead of after the timer's millisecond. The time is the two together, as the player
// sees it; "command_us" is the command's share. The settings write that the command leaves
// for the event loop's next turn is made after each iteration and timed on its own
// ("write_us"), so every iteration writes the file as the game does.
void NewGame(benchmark::State& run, Game& game, int side) {
  game.Settings.Write(kalv::GameKey, "Size", side == 10 ? 0 : side == 15 ? 1 : 2);
  kalv::TMainForm& form = *game.Form;
  using Clock = std::chrono::steady_clock;
  double commandSeconds = 0;
  double writeSeconds = 0;
  for (auto _ : run) {
    const auto start = Clock::now();
    Widgets(form).NewGame()->trigger();
    Game::Flush();
    const auto commanded = Clock::now();
    if (Widgets(form).Timer()->isActive() && Widgets(form).Timer()->interval() == 1) form.TimerTimer();
    Game::Flush();
    const auto end = Clock::now();
    kalv::WritePendingSettings();
    writeSeconds += std::chrono::duration<double>(Clock::now() - end).count();
    commandSeconds += std::chrono::duration<double>(commanded - start).count();
    run.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  if (form.State().BoardSide != side || form.State().ClockValue != 0 || !game.Errors.isEmpty()) {
    run.SkipWithError("the new game did not come out as asked");
  }
  run.counters["command_us"] = benchmark::Counter(commandSeconds * 1e6, benchmark::Counter::kAvgIterations);
  run.counters["write_us"] = benchmark::Counter(writeSeconds * 1e6, benchmark::Counter::kAvgIterations);
}

void RegisterAll(qreal ratio) {
  auto game = std::make_shared<Game>();
  const auto add = [&](const char* name, Step step) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(
        AtRatio(name, ratio).c_str(), [game, step](benchmark::State& run) { Gesture(run, *game, step); });
    Measured(b);
    b->UseManualTime();
  };
  add("MainForm/Press", Step::Press);
  add("MainForm/Move", Step::Move);
  add("MainForm/Release", Step::Release);
  add("MainForm/PressMoveRelease", Step::Whole);
  Measured(benchmark::RegisterBenchmark(AtRatio("MainForm/FieldRepaint", ratio).c_str(),
                                        [game](benchmark::State& run) { FieldRepaint(run, *game); }));
  // Last: these change the board the gestures above play on.
  for (int side : {10, 15, 20}) {
    const std::string name = AtRatio("MainForm/NewGame", ratio) + "/side:" + std::to_string(side);
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(
        name.c_str(), [game, side](benchmark::State& run) { NewGame(run, *game, side); });
    Measured(b);
    b->UseManualTime();
  }
}

}  // namespace

int main(int argc, char** argv) { return kalv::bench::RunAtRatios(argc, argv, RegisterAll, {1, 1.5, 2, 3}); }
