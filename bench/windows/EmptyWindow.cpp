// The floor of any Qt window: an empty QMainWindow, shown.
#include <QApplication>
#include <QMainWindow>

#include "bench/windows/StartReport.h"

int main(int argc, char** argv) {
  const int fd = kalv::bench::ReportDescriptor(argc, argv);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QMainWindow window;
  window.resize(220, 300);
  kalv::bench::StartReport report;
  if (kalv::bench::ShowAndWait(window)) report.Shown = kalv::bench::SteadyNow();
  report.PeakKiB = kalv::bench::PeakMemoryKiB();
  return kalv::bench::SendReport(fd, report);
}
