#pragma once
// What the start benchmark's windows share: each is a program of its own, started fresh
// by bench_startup, that shows its window and reports through a pipe the moment its first
// painting was done and its peak memory then. Only Qt here, so that the plain windows load
// what any Qt window loads and nothing of the game's.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include <QWindow>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace kalv::bench {

struct StartReport {
  std::int64_t Shown = 0;  // steady clock, nanoseconds; 0: never shown
  std::int64_t PeakKiB = 0;
};

// The steady clock is the system's monotonic clock, the same in every process.
inline std::int64_t SteadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The peak resident memory of this process so far (VmHWM), in KiB; 0 when unknown.
inline std::int64_t PeakMemoryKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  }
  return 0;
}

// Shows the window and returns once the window system has exposed it and its first
// painting is done. Timers wait: what a window starts by timer once it is painted comes
// after the moment the player sees it.
inline bool ShowAndWait(QWidget& window) {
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

// Spins the event loop until ready() holds or a second has gone.
template <class Ready>
bool WaitFor(const Ready& ready) {
  QElapsedTimer waited;
  waited.start();
  while (!ready()) {
    if (waited.elapsed() > 1000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// The pipe's descriptor is the program's first argument.
inline int ReportDescriptor(int argc, char** argv) { return argc > 1 ? std::atoi(argv[1]) : -1; }

inline int SendReport(int fd, const StartReport& report) {
  const bool sent = fd >= 0 && write(fd, &report, sizeof report) == static_cast<ssize_t>(sizeof report);
  return sent && report.Shown != 0 ? 0 : 1;
}

}  // namespace kalv::bench
