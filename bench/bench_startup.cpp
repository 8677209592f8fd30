// The start of the program up to the main window on screen, against an empty Qt main
// window and one with a menu and a label, and the picture rendering that the start
// contains. The whole start is timed in a fresh process of this program: from fork to the
// window exposed and painted. Run under a real X server by bench/start-under-xvfb.sh.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QElapsedTimer>
#include <QWindow>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "common/ErrorHandler.h"
#include "common/ShowModal.h"
#include "game/Rules.h"
#include "platform/SoundOutput.h"
#include "shell/Forms.h"
#include "shell/ProgramStart.h"
#include "shell/TApplication.h"
#include "shell/Unit1.h"
#include "store/SettingsStore.h"
#include "view/PictureSets.h"

namespace {

using kalv::bench::AtRatio;
using kalv::bench::Measured;
using Clock = std::chrono::steady_clock;

// Shows the window and returns once the window system has exposed it and its first
// painting is done. Timers wait: what a window starts by timer once it is painted comes
// after the moment the player sees it.
bool ShowAndWait(QWidget& window) {
  window.show();
  QElapsedTimer waited;
  waited.start();
  while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
    if (waited.elapsed() > 1000) return false;
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers, 5);
  }
  QCoreApplication::sendPostedEvents();
  return true;
}

// --- A start in a fresh process ------------------------------------------------------

constexpr char ChildOption[] = "--start-child=";

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// What a child reports through its pipe: the moment its window was painted on screen, and
// the peak of its resident memory then (for "game": once a whole 20 x 20 game is played).
struct ChildReport {
  std::int64_t Shown = 0;
  std::int64_t PeakKiB = 0;
};

// A whole game on the board of the main window: every covered safe cell uncovered, then
// every mine flagged, which wins it (the record dialog and the best results are shown and
// answered at once).
void PlayWholeGame(kalv::TMainForm& form) {
  const int side = form.State().BoardSide;
  const auto at = [](int cell) { return 20 * cell + 12; };
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) {
      if (form.State().GameOver || form.State().CellOpen[x][y] != 0) continue;
      if (!kalv::IsSafeUnmarkedCode(form.State().CellCode[x][y])) continue;
      form.GamePanelMouseDown(Qt::LeftButton, at(x), at(y));
      form.GamePanelMouseUp(Qt::LeftButton, at(x), at(y));
      QCoreApplication::sendPostedEvents();
    }
  }
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) {
      if (form.State().GameOver || form.State().CellCode[x][y] != kalv::CodeMine) continue;
      form.GamePanelMouseDown(Qt::RightButton, at(x), at(y));
      form.GamePanelMouseUp(Qt::RightButton, at(x), at(y));
      QCoreApplication::sendPostedEvents();
    }
  }
}

// The child: makes the application object and the window, and once the window is shown
// writes the moment to the pipe. The steady clock is the system's monotonic clock, the
// same in both processes.
int RunChild(const char* what, int argc, char** argv) {
  const std::string kind(what, std::strcspn(what, ":"));
  const int fd = std::atoi(std::strchr(what, ':') + 1);
  ChildReport report;
  if (kind == "empty" || kind == "text") {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(220, 300);
    // With a menu and a line of text the window also loads the fonts, as the game's does.
    if (kind == "text") {
      window.menuBar()->addMenu(QStringLiteral("&Game"))->addAction(QStringLiteral("&New"));
      window.setCentralWidget(new QLabel(QStringLiteral("Classic")));
    }
    if (ShowAndWait(window)) report.Shown = Now();
    report.PeakKiB = kalv::bench::PeakMemoryKiB();
  } else {
    kalv::TApplication app(argc, argv);
    kalv::SetModalRunner([](QDialog&) { return 0; });
    kalv::SetErrorPresenter([](const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); });
    try {
      kalv::StartProgram();
      if (ShowAndWait(*kalv::MainForm)) report.Shown = Now();
      report.PeakKiB = kalv::bench::PeakMemoryKiB();
      if (kind == "game") {
        kalv::MainForm->SetSoundOutput(std::make_unique<kalv::RecordingSoundOutput>());
        // What the start leaves to its timers (the start tick, the dialogs) comes first.
        kalv::bench::WaitFor([] { return kalv::MainForm->State().ClockValue >= 0; });
        QCoreApplication::processEvents();
        PlayWholeGame(*kalv::MainForm);
        if (!kalv::MainForm->State().GameWon) report.Shown = 0;
        QCoreApplication::processEvents();
        report.PeakKiB = kalv::bench::PeakMemoryKiB();
      }
    } catch (...) {
      kalv::ShowCurrentException();
    }
    kalv::DestroyForms();
  }
  return write(fd, &report, sizeof report) == sizeof report && report.Shown != 0 ? 0 : 1;
}

// Starts this program as a child of that kind and waits for its report; false when the
// child did not show its window.
bool StartChild(const char* kind, ChildReport& report, double& seconds) {
  const std::string self = QCoreApplication::applicationFilePath().toStdString();
  int fds[2];
  if (pipe(fds) != 0) return false;
  const std::string option = std::string(ChildOption) + kind + ":" + std::to_string(fds[1]);
  const std::int64_t start = Now();
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    execl(self.c_str(), self.c_str(), option.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  const bool reported = read(fds[0], &report, sizeof report) == sizeof report;
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!reported || report.Shown == 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  seconds = static_cast<double>(report.Shown - start) * 1e-9;
  return true;
}

// Starts a child of that kind and times it until its window is shown, on the board of that
// size index. "peak_MiB" is the median of its peak memory.
void StartInProcess(benchmark::State& run, const char* kind, int size = 0) {
  kalv::bench::PrivateSettings settings;
  settings.Write(kalv::InterfaceKey, "SplashScreen", 0);
  settings.Write(kalv::GameKey, "Size", size);
  std::vector<double> peaks;
  for (auto _ : run) {
    ChildReport report;
    double seconds = 0;
    if (!StartChild(kind, report, seconds)) {
      run.SkipWithError("the child did not show its window");
      return;
    }
    run.SetIterationTime(seconds);
    peaks.push_back(static_cast<double>(report.PeakKiB) / 1024.0);
  }
  run.counters["peak_MiB"] = kalv::bench::Median(peaks);
}

// The game's start against the two plain windows, in rounds: each round starts the three
// one after the other, in an order that turns with every round, so that all three see the
// same load on the machine. The counters hold the medians over all rounds (milliseconds,
// and the peak memory at the first paint in MiB) and the game's time as a multiple of
// each plain window's, from those medians and as the median of the rounds' own ratios.
void StartPaired(benchmark::State& run) {
  kalv::bench::PrivateSettings settings;
  settings.Write(kalv::InterfaceKey, "SplashScreen", 0);
  const char* kinds[] = {"main", "text", "empty"};
  std::vector<double> times[3], peaks[3], perText, perEmpty;
  int round = 0;
  for (auto _ : run) {
    double taken[3] = {};
    for (int i = 0; i < 3; ++i) {
      const int k = (round + i) % 3;
      ChildReport report;
      if (!StartChild(kinds[k], report, taken[k])) {
        run.SkipWithError("a child did not show its window");
        return;
      }
      times[k].push_back(taken[k] * 1e3);
      peaks[k].push_back(static_cast<double>(report.PeakKiB) / 1024.0);
    }
    run.SetIterationTime(taken[0]);
    perText.push_back(taken[0] / taken[1]);
    perEmpty.push_back(taken[0] / taken[2]);
    ++round;
  }
  using kalv::bench::Median;
  const char* names[] = {"game", "text", "empty"};
  for (int k = 0; k < 3; ++k) {
    run.counters[std::string(names[k]) + "_ms"] = Median(times[k]);
    run.counters[std::string(names[k]) + "_peak_MiB"] = Median(peaks[k]);
  }
  run.counters["game_per_text"] = Median(times[0]) / Median(times[1]);
  run.counters["game_per_empty"] = Median(times[0]) / Median(times[2]);
  run.counters["paired_per_text"] = Median(perText);
  run.counters["paired_per_empty"] = Median(perEmpty);
}

// --- The windows in this process ------------------------------------------------------

// What RunProgram does before its message loop, with the splash screen turned off: the
// defaults check, the main window made and shown.
void Windows(benchmark::State& run) {
  kalv::bench::PrivateSettings settings;
  settings.Write(kalv::InterfaceKey, "SplashScreen", 0);
  QStringList errors;
  kalv::SetErrorPresenter([&](const QString& message) { errors.append(message); });
  kalv::SetModalRunner([](QDialog&) { return 0; });
  for (auto _ : run) {
    const auto start = Clock::now();
    kalv::StartProgram();
    if (!ShowAndWait(*kalv::MainForm)) run.SkipWithError("the main window was never exposed");
    run.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    kalv::DestroyForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  kalv::SetModalRunner(nullptr);
  kalv::SetErrorPresenter(nullptr);
  if (!errors.isEmpty()) run.SkipWithError(errors.join(QLatin1Char('\n')).toStdString().c_str());
}

// The four dialogs, made once the main window is on screen.
void Dialogs(benchmark::State& run) {
  kalv::bench::PrivateSettings settings;
  kalv::SetModalRunner([](QDialog&) { return 0; });
  for (auto _ : run) {
    kalv::CreateMainForm();
    const auto start = Clock::now();
    kalv::CreateForms();
    run.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    kalv::DestroyForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  kalv::SetModalRunner(nullptr);
}

// The pictures, each alone: every picture of the three sets, which a game renders one by
// one as it first shows them, and the four sizes of the icon.
void PictureSets(benchmark::State& run, qreal ratio) {
  for (auto _ : run) {
    const kalv::PictureSets sets = kalv::RenderPictureSets(ratio);
    for (const kalv::ImageList* list : {&sets.NumberImageList, &sets.IconImageList, &sets.ImageList1})
      for (int i = 0; i < list->Count(); ++i) benchmark::DoNotOptimize(list->At(i));
  }
}
void About(benchmark::State& run, qreal ratio) {
  for (auto _ : run) benchmark::DoNotOptimize(kalv::AboutPicture(ratio));
}
void Splash(benchmark::State& run, qreal ratio) {
  for (auto _ : run) benchmark::DoNotOptimize(kalv::SplashPicture(ratio));
}
void Icon(benchmark::State& run) {
  for (auto _ : run) {
    const QIcon icon = kalv::ProgramIcon();
    for (int side : {16, 32, 48, 64}) benchmark::DoNotOptimize(icon.pixmap(QSize(side, side)));
  }
}

void RegisterAll(qreal ratio) {
  const auto timed = [&](const char* name, std::function<void(benchmark::State&)> body) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(AtRatio(name, ratio).c_str(), body);
    Measured(b);
    b->UseManualTime();
  };
  const auto measured = [&](const char* name, std::function<void(benchmark::State&)> body) {
    Measured(benchmark::RegisterBenchmark(AtRatio(name, ratio).c_str(), body));
  };
  // 21 rounds of three fresh processes: the figures to compare are in its counters.
  benchmark::internal::Benchmark* paired =
      benchmark::RegisterBenchmark(AtRatio("Start/Paired", ratio).c_str(), StartPaired);
  paired->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);
  // The peak memory once a whole 20 x 20 game is played from the start.
  benchmark::internal::Benchmark* game =
      benchmark::RegisterBenchmark(AtRatio("Start/GamePeakMemory", ratio).c_str(),
                                   [](benchmark::State& run) { StartInProcess(run, "game", 2); });
  game->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
  timed("Start/EmptyWindowProcess", [](benchmark::State& run) { StartInProcess(run, "empty"); });
  timed("Start/TextWindowProcess", [](benchmark::State& run) { StartInProcess(run, "text"); });
  timed("Start/MainWindowProcess", [](benchmark::State& run) { StartInProcess(run, "main"); });
  timed("Start/Windows", Windows);
  timed("Start/Dialogs", Dialogs);
  measured("Start/RenderPictureSets", [ratio](benchmark::State& run) { PictureSets(run, ratio); });
  measured("Start/AboutPicture", [ratio](benchmark::State& run) { About(run, ratio); });
  measured("Start/SplashPicture", [ratio](benchmark::State& run) { Splash(run, ratio); });
  measured("Start/ProgramIcon", Icon);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], ChildOption, sizeof ChildOption - 1) == 0) {
    return RunChild(argv[1] + sizeof ChildOption - 1, argc, argv);
  }
  return kalv::bench::RunAtRatios(argc, argv, RegisterAll);
}
