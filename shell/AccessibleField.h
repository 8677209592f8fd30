#pragma once
// What a screen reader hears of the main window: the field as a table of named cells,
// the two counters and the face button.

#include <QString>
#include <functional>
#include <optional>

#include "game/Session.h"
#include "shell/SpokenTexts.h"

class QAccessibleEvent;
class QObject;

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

// What the player hears after a move, said in the cursor's place on the field within a
// moment of the key. The clock is never said by itself. All cost nothing while no screen
// reader listens.
void SpeakOnField(TMainForm& form, const QString& words);
// Call before the record steps: a won game is told as a record while its time still beats
// the stored one.
void SpeakAfterAction(TMainForm& form, CursorAction action, const SessionAnswer& answer);
// The mode, the size and the counter of the game just laid: also how a new mode or size
// is told.
void SpeakNewGame(TMainForm& form);
// The pause as it is now: begun, or ended with the cursor cell. Nothing once the game is over.
void SpeakPause(TMainForm& form);
// What an answer of the session is told by: the report of the key's action, else a new
// game (once its board is the one played) or the pause.
void SpeakAnswer(TMainForm& form, const SessionAnswer& answer, std::optional<CursorAction> key);
// Runs the step at once, or, while a screen reader listens, a moment later: a dialog that
// opens at once takes the screen reader away before it has said what was just told.
void AfterSpeech(QObject* context, std::function<void()> step);
// On demand: the numbers the clock and the mine counter show.
void SpeakTimeAndMines(TMainForm& form);
// On demand in Logic: the hint of the cursor's row, or of its column.
void SpeakLineHint(TMainForm& form, bool row);

}  // namespace kalv
