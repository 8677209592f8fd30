// Kalvorine: the program start.
#include "shell/ProgramStart.h"
#include "shell/TApplication.h"

int main(int argc, char** argv) {
  kalv::TApplication app(argc, argv);
  return kalv::RunProgram();
}
