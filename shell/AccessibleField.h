#pragma once
// What a screen reader hears of the main window: the field as a table of named cells,
// the two counters and the face button.

namespace kalv {

class TMainForm;

// Registers the accessible interfaces of the field and the bar; once per program.
void InstallFieldAccessibility();

// The main window reports here after it has painted the field, moved the keyboard
// cursor, or drawn a counter or the face.
void NotifyFieldChanged(TMainForm& form);
void NotifyCursorMoved(TMainForm& form);
void NotifyBarChanged(TMainForm& form);

}  // namespace kalv
