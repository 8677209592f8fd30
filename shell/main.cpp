#include "shell/TApplication.h"

int main(int argc, char** argv) {
  kalv::TApplication app(argc, argv);
  return 0;
}
