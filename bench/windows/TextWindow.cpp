// The floor of a window like the game's: a QMainWindow with a menu and a line of text,
// which also loads the fonts.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "bench/windows/StartReport.h"

int main(int argc, char** argv) {
  const int fd = kalv::bench::ReportDescriptor(argc, argv);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QMainWindow window;
  window.resize(220, 300);
  window.menuBar()->addMenu(QStringLiteral("&Game"))->addAction(QStringLiteral("&New"));
  window.setCentralWidget(new QLabel(QStringLiteral("Classic")));
  kalv::bench::StartReport report;
  if (kalv::bench::ShowAndWait(window)) report.Shown = kalv::bench::SteadyNow();
  report.PeakKiB = kalv::bench::PeakMemoryKiB();
  return kalv::bench::SendReport(fd, report);
}
