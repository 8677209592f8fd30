// The floors of the game's start: an empty QMainWindow, or with "text" as the second
// argument one with a menu and a line of text, which also loads the fonts as the game's
// window does. Qt Widgets alone.
//
// With "-" in place of the report's descriptor the window runs as a program does, until it
// is closed, so that the whole run can be counted against the game's.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <cstring>

#include "bench/windows/StartReport.h"

int main(int argc, char** argv) {
  const bool untilClosed = argc > 1 && std::strcmp(argv[1], "-") == 0;
  const int fd = untilClosed ? -1 : kalv::bench::ReportDescriptor(argc, argv);
  const bool text = argc > 2 && std::strcmp(argv[2], "text") == 0;
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QMainWindow window;
  window.resize(220, 300);
  if (text) {
    window.menuBar()->addMenu(QStringLiteral("&Game"))->addAction(QStringLiteral("&New"));
    window.setCentralWidget(new QLabel(QStringLiteral("Classic")));
  }
  if (untilClosed) {
    window.show();
    return QApplication::exec();
  }
  kalv::bench::StartReport report;
  if (kalv::bench::ShowAndWait(window)) report.Shown = kalv::bench::SteadyNow();
  report.PeakKiB = kalv::bench::PeakMemoryKiB();
  return kalv::bench::SendReport(fd, report);
}
