#pragma once
// The frame every record dialog shares: a fixed client size, a title bar without buttons,
// kept above other windows and centred on the desktop whenever it is shown.

class QDialog;

namespace kalv {

void SetUpDialogFrame(QDialog& dialog, int clientWidth, int clientHeight);
void CentreOnDesktop(QDialog& dialog);

}  // namespace kalv
