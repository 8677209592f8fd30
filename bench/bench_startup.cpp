// The start of the program up to the main window on screen, against an empty Qt main
// window and one with a menu and a label, and the picture rendering that the start
// contains. The whole start is timed in a fresh process of one of the programs in
// bench/windows: from fork to the window exposed and painted. Run under a real X server by
// bench/start-under-xvfb.sh.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/windows/StartReport.h"
#include "common/ErrorHandler.h"
#include "common/ShowModal.h"
#include "shell/Forms.h"
#include "shell/ProgramStart.h"
#include "shell/TApplication.h"
#include "shell/Unit1.h"
#include "store/SettingsStore.h"
#include "view/PictureSets.h"

namespace {

using kalv::bench::AtRatio;
using kalv::bench::Measured;
using kalv::bench::ShowAndWait;
using Clock = std::chrono::steady_clock;

// --- A start in a fresh process ------------------------------------------------------

// The windows are programs of their own beside this one: "plain" (an empty window, or with
// the argument "text" one with a menu and a label) and "game"; "game" with the argument
// "game" plays a whole game after its first paint.
// Starts the window of that kind ("empty", "text", "game") and waits for its report; false
// when it did not show its window. The time runs from before the fork to the first paint.
bool StartChild(const char* kind, kalv::bench::StartReport& report, double& seconds, const char* mode = nullptr) {
  const bool game = std::strcmp(kind, "game") == 0;
  const std::string program =
      (QCoreApplication::applicationDirPath() + (game ? QStringLiteral("/bench_window_game") : QStringLiteral("/bench_window_plain"))).toStdString();
  if (!game) mode = std::strcmp(kind, "text") == 0 ? "text" : nullptr;
  int fds[2];
  if (pipe(fds) != 0) return false;
  const std::string fd = std::to_string(fds[1]);
  const std::int64_t start = kalv::bench::SteadyNow();
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    execl(program.c_str(), program.c_str(), fd.c_str(), mode, static_cast<char*>(nullptr));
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
void StartInProcess(benchmark::State& run, const char* kind, int size = 0, const char* mode = nullptr) {
  kalv::bench::PrivateSettings settings;
  settings.Write(kalv::InterfaceKey, "SplashScreen", 0);
  settings.Write(kalv::GameKey, "Size", size);
  std::vector<double> peaks;
  for (auto _ : run) {
    kalv::bench::StartReport report;
    double seconds = 0;
    if (!StartChild(kind, report, seconds, mode)) {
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
  const char* kinds[] = {"game", "text", "empty"};
  std::vector<double> times[3], peaks[3], perText, perEmpty;
  // One untimed round first: the programs' files come into the page cache, as they are for
  // a player who has started the game before.
  for (const char* kind : kinds) {
    kalv::bench::StartReport report;
    double ignored = 0;
    if (!StartChild(kind, report, ignored)) {
      run.SkipWithError("a child did not show its window");
      return;
    }
  }
  int round = 0;
  for (auto _ : run) {
    double taken[3] = {};
    for (int i = 0; i < 3; ++i) {
      const int k = (round + i) % 3;
      kalv::bench::StartReport report;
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
  // 31 rounds of three fresh processes: the figures to compare are in its counters.
  benchmark::internal::Benchmark* paired =
      benchmark::RegisterBenchmark(AtRatio("Start/Paired", ratio).c_str(), StartPaired);
  paired->Iterations(31)->UseManualTime()->Unit(benchmark::kMillisecond);
  // The peak memory once a whole 20 x 20 game is played from the start.
  benchmark::internal::Benchmark* game =
      benchmark::RegisterBenchmark(AtRatio("Start/GamePeakMemory", ratio).c_str(),
                                   [](benchmark::State& run) { StartInProcess(run, "game", 2, "game"); });
  game->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
  timed("Start/EmptyWindowProcess", [](benchmark::State& run) { StartInProcess(run, "empty"); });
  timed("Start/TextWindowProcess", [](benchmark::State& run) { StartInProcess(run, "text"); });
  timed("Start/MainWindowProcess", [](benchmark::State& run) { StartInProcess(run, "game"); });
  timed("Start/Windows", Windows);
  timed("Start/Dialogs", Dialogs);
  measured("Start/RenderPictureSets", [ratio](benchmark::State& run) { PictureSets(run, ratio); });
  measured("Start/AboutPicture", [ratio](benchmark::State& run) { About(run, ratio); });
  measured("Start/SplashPicture", [ratio](benchmark::State& run) { Splash(run, ratio); });
  measured("Start/ProgramIcon", Icon);
}

}  // namespace

int main(int argc, char** argv) { return kalv::bench::RunAtRatios(argc, argv, RegisterAll); }
