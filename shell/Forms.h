#pragma once
// The program's five windows, created once at start in a fixed order and reached
// through one global instance each.

namespace kalv {

class TMainForm;
class TWinnerForm;
class TResultForm;
class TAboutForm;
class TSettingsForm;

extern TMainForm* MainForm;
extern TWinnerForm* WinnerForm;
extern TResultForm* ResultForm;
extern TAboutForm* AboutForm;
extern TSettingsForm* SettingsForm;

// Creates MainForm, WinnerForm, ResultForm, AboutForm and SettingsForm, in this order;
// a window that exists already is kept.
void CreateForms();
// Creates MainForm alone, when it does not exist yet.
void CreateMainForm();
// Each dialog alone, when it does not exist yet: a start without a splash screen makes none
// of them, and a command makes the one it shows the first time it shows it. A dialog once made
// is kept, with what it remembers (its page, the name typed), until the program ends.
void CreateWinnerForm();
void CreateResultForm();
void CreateAboutForm();
void CreateSettingsForm();
// Once the main window has painted itself for the first time, gives it its icon.
void FinishStartAfterFirstPaint();
// Destroys them in the opposite order; safe to call when none exist.
void DestroyForms();

}  // namespace kalv
