#pragma once
// What a screen reader hears of the main window: the field as a table of named cells,
// the two counters and the face button. It reads the field model, speaks the texts of the
// language it was given, and acts through the actions it was given; it knows no window.

#include <QString>
#include <functional>
#include <optional>

#include "game/FieldModel.h"
#include "game/Session.h"
#include "language/LanguageFile.h"

class QAccessibleEvent;
class QObject;
class QWidget;

namespace kalv {

// What a screen reader may do to the game: what the mouse and the keys do.
class FieldActions {
 public:
  virtual void Uncover(Cell cell) = 0;       // as the left button does on the cell
  virtual void Mark(Cell cell) = 0;          // as the right button does
  virtual void PressFace() = 0;              // a click on the face button
  virtual void MoveCursorTo(Cell cell) = 0;  // the keyboard cursor goes to the cell

 protected:
  ~FieldActions() = default;
};

// The panels of one main window that a screen reader reads.
struct FieldPanels {
  QWidget* Field = nullptr;
  QWidget* Mines = nullptr;
  QWidget* Time = nullptr;
  QWidget* Face = nullptr;
};

// Registers the accessible interfaces of the field and the bar; once per program.
void InstallFieldAccessibility();

// Where the announcements go: the screen reader's bridge by default. A sink set here takes
// them instead, and they are made even while no screen reader listens; tests record them.
using AccessibleEventSink = std::function<void(QAccessibleEvent&)>;
void SetAccessibleEventSink(AccessibleEventSink sink);

// The screen reader's side of one main window. Every accessible interface of its panels
// answers from here; all of it costs nothing while no screen reader listens.
class AccessibleField {
 public:
  AccessibleField(const FieldPanels& panels, const FieldModel& shown, FieldActions& actions);
  ~AccessibleField();
  AccessibleField(const AccessibleField&) = delete;
  AccessibleField& operator=(const AccessibleField&) = delete;

  const FieldPanels& Panels() const { return panels_; }
  const FieldModel& Shown() const { return shown_; }
  FieldActions& Actions() const { return actions_; }
  // The texts are those of the language last given, until the next one: a settings file
  // that breaks meanwhile changes nothing that is said.
  const LanguageFile& Language() const { return language_; }
  void SetLanguage(LanguageFile file) { language_ = std::move(file); }

  // After the window has painted the field, moved the keyboard cursor, or drawn a counter
  // or the face.
  void FieldChanged();
  void CursorMoved();
  void BarChanged();

  // What the player hears after a move, said in the cursor's place on the field within a
  // moment of the key. The clock is never said by itself.
  void Speak(const QString& words);
  // Call before the record steps: a won game is told as a record while its time still
  // beats the stored one.
  void SpeakAfterAction(CursorAction action, const SessionAnswer& answer);
  // The mode, the size and the counter of the game just laid: also how a new mode or size
  // is told.
  void SpeakNewGame();
  // The pause as it is now: begun, or ended with the cursor cell. Nothing once the game is over.
  void SpeakPause();
  // What an answer of the session is told by: the report of the key's action, else a new
  // game (once its board is the one played) or the pause.
  void SpeakAnswer(const SessionAnswer& answer, std::optional<CursorAction> key);
  // On demand: the numbers the clock and the mine counter show.
  void SpeakTimeAndMines();
  // On demand in a mode with the hint grid: the hint of the cursor's row, or of its column.
  void SpeakLineHint(const GameState& state, bool row);

 private:
  FieldPanels panels_;
  const FieldModel& shown_;
  FieldActions& actions_;
  LanguageFile language_;
};

// The accessible field a panel belongs to; none for any other widget.
AccessibleField* AccessibleFieldOf(const QObject* panel);

// Runs the step at once, or, while a screen reader listens, a moment later: a dialog that
// opens at once takes the screen reader away before it has said what was just told.
void AfterSpeech(QObject* context, std::function<void()> step);

}  // namespace kalv
