#include "shell/ShowModal.h"

namespace kalv {

namespace {
ModalRunner& Runner() {
  static ModalRunner runner;
  return runner;
}
}  // namespace

void SetModalRunner(ModalRunner runner) { Runner() = std::move(runner); }

int ShowModal(QDialog& dialog) {
  if (Runner()) return Runner()(dialog);
  return dialog.exec();
}

}  // namespace kalv
