#pragma once
// Every modal dialog is shown through here, so that a test can answer it at once.

#include <QDialog>
#include <functional>

namespace kalv {

using ModalRunner = std::function<int(QDialog&)>;
void SetModalRunner(ModalRunner runner);  // empty restores QDialog::exec
int ShowModal(QDialog& dialog);

}  // namespace kalv
