// The game's start as the program makes it (splash screen off), with the game's libraries
// and nothing more. With "game" as the second argument it then plays a whole game on the
// board the settings give and reports the peak memory after it.
#include <cstdio>
#include <cstring>
#include <memory>

#include "bench/windows/StartReport.h"
#include "common/ErrorHandler.h"
#include "common/ShowModal.h"
#include "game/Rules.h"
#include "platform/SoundOutput.h"
#include "shell/Forms.h"
#include "shell/ProgramStart.h"
#include "shell/TApplication.h"
#include "shell/Unit1.h"

namespace {

// Every covered safe cell uncovered, then every mine flagged, which wins the game (the
// record dialog and the best results are shown and answered at once).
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

}  // namespace

int main(int argc, char** argv) {
  const int fd = kalv::bench::ReportDescriptor(argc, argv);
  const bool wholeGame = argc > 2 && std::strcmp(argv[2], "game") == 0;
  int qtArgc = 1;
  kalv::TApplication app(qtArgc, argv);
  kalv::SetModalRunner([](QDialog&) { return 0; });
  kalv::SetErrorPresenter([](const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); });
  kalv::bench::StartReport report;
  try {
    kalv::StartProgram();
    if (kalv::bench::ShowAndWait(*kalv::MainForm)) report.Shown = kalv::bench::SteadyNow();
    report.PeakKiB = kalv::bench::PeakMemoryKiB();
    if (wholeGame) {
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
    report.Shown = 0;
  }
  kalv::DestroyForms();
  return kalv::bench::SendReport(fd, report);
}
