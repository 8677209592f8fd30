#pragma once
// What a screen reader hears of the main window: the field as a table of named cells,
// the two counters and the face button.

#include <QString>
#include <functional>

class QAccessibleEvent;

namespace kalv {

class TMainForm;

// Registers the accessible interfaces of the field and the bar; once per program.
void InstallFieldAccessibility();

// The main window reports here after it has painted the field, moved the keyboard
// cursor, or drawn a counter or the face. They cost nothing while no screen reader
// listens.
void NotifyFieldChanged(TMainForm& form);
void NotifyCursorMoved(TMainForm& form);
void NotifyBarChanged(TMainForm& form);

// Where the announcements go: the screen reader's bridge by default. A sink set here takes
// them instead, and they are made even while no screen reader listens; tests record them.
using AccessibleEventSink = std::function<void(QAccessibleEvent&)>;
void SetAccessibleEventSink(AccessibleEventSink sink);

// "A1" for the top-left cell, "T20" for the bottom-right one of the largest board.
QString CellPosition(int x, int y);

}  // namespace kalv
