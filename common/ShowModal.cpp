#include "common/ShowModal.h"

#include "common/ApplicationEvents.h"

namespace kalv {

namespace {
ModalRunner& Runner() {
  static ModalRunner runner;
  return runner;
}
}  // namespace

void SetModalRunner(ModalRunner runner) { Runner() = std::move(runner); }

int ShowModal(QDialog& dialog) {
  const int result = Runner() ? Runner()(dialog) : dialog.exec();
  // The pointer left the dialog's controls without a leave event once the dialog went,
  // so the last control's long hint would stay in the status bar.
  ApplicationEvents::Instance().SetHint(QString());
  return result;
}

}  // namespace kalv
