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
// Once the main window has painted itself for the first time, gives it its icon and creates
// the other four windows (those that do not exist yet): a start without a splash screen has
// nothing else to hide that work behind.
void FinishStartAfterFirstPaint();
// Destroys them in the opposite order; safe to call when none exist.
void DestroyForms();

}  // namespace kalv
