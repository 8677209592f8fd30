// The start of the program up to the main window on screen, against an empty Qt main
// window, and the picture rendering that the start contains. The whole start is timed in
// a fresh process of this program: from fork to the window exposed and painted.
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
#include <string>
#include <memory>

#include "bench/BenchSupport.h"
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

// The child: makes the application object and the window, and once the window is shown
// writes the moment to the pipe. The steady clock is the system's monotonic clock, the
// same in both processes.
int RunChild(const char* what, int argc, char** argv) {
  const std::string kind(what, std::strcspn(what, ":"));
  const int fd = std::atoi(std::strchr(what, ':') + 1);
  std::int64_t shown = 0;
  if (kind == "empty" || kind == "text") {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(220, 300);
    // With a menu and a line of text the window also loads the fonts, as the game's does.
    if (kind == "text") {
      window.menuBar()->addMenu(QStringLiteral("&Game"))->addAction(QStringLiteral("&New"));
      window.setCentralWidget(new QLabel(QStringLiteral("Classic")));
    }
    if (ShowAndWait(window)) shown = Now();
  } else {
    kalv::TApplication app(argc, argv);
    kalv::SetModalRunner([](QDialog&) { return 0; });
    kalv::SetErrorPresenter([](const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); });
    try {
      kalv::StartProgram();
      if (ShowAndWait(*kalv::MainForm)) shown = Now();
    } catch (...) {
      kalv::ShowCurrentException();
    }
    kalv::DestroyForms();
  }
  return write(fd, &shown, sizeof shown) == sizeof shown && shown != 0 ? 0 : 1;
}

// Starts this program as a child of that kind and times it until its window is shown.
void StartInProcess(benchmark::State& run, const char* kind) {
  kalv::bench::PrivateSettings settings;
  settings.Write(kalv::InterfaceKey, "SplashScreen", 0);
  const std::string self = QCoreApplication::applicationFilePath().toStdString();
  for (auto _ : run) {
    int fds[2];
    if (pipe(fds) != 0) {
      run.SkipWithError("no pipe");
      return;
    }
    const std::string option = std::string(ChildOption) + kind + ":" + std::to_string(fds[1]);
    const std::int64_t start = Now();
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      execl(self.c_str(), self.c_str(), option.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::int64_t shown = 0;
    const bool gotTime = read(fds[0], &shown, sizeof shown) == sizeof shown;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!gotTime || shown == 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      run.SkipWithError("the child did not show its window");
      return;
    }
    run.SetIterationTime(static_cast<double>(shown - start) * 1e-9);
  }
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
