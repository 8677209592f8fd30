// Kalvorine: the program start.
#include "shell/Forms.h"
#include "shell/ProgramStart.h"
#include "shell/TApplication.h"
#include "shell/Unit1.h"

int main(int argc, char** argv) {
  kalv::TApplication app(argc, argv);
  int status = 1;
  try {
    kalv::StartProgram();
    kalv::MainForm->show();
    status = app.exec();
  } catch (...) {
    // A start that fails must not look like success to whoever started the game.
    kalv::ShowCurrentException();
    status = 1;
  }
  kalv::DestroyForms();
  return status;
}
