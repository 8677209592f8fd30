#include "shell/AccessibleField.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <utility>

#include "common/ErrorHandler.h"
#include "game/Variants.h"
#include "language/LanguageFile.h"
#include "language/Texts.h"
#include "shell/SpokenTexts.h"
#include "store/Settings.h"
#include "view/BevelPanel.h"
#include "view/FieldGeometry.h"

namespace kalv {

namespace {

AccessibleEventSink& EventSink() {
  static AccessibleEventSink sink;
  return sink;
}

bool Listening() { return EventSink() || QAccessible::isActive(); }

void Announce(QAccessibleEvent& event) {
  if (EventSink()) {
    EventSink()(event);
  } else {
    QAccessible::updateAccessibility(&event);
  }
}

enum class PanelKind { Other, Field, Mines, Time, Face };

// Each panel of a main window, with the accessible field that answers for it.
QHash<const QObject*, AccessibleField*>& Boards() {
  static QHash<const QObject*, AccessibleField*> boards;
  return boards;
}

PanelKind KindOf(const QObject* object) {
  const AccessibleField* board = AccessibleFieldOf(object);
  if (board == nullptr) return PanelKind::Other;
  const FieldPanels& panels = board->Panels();
  if (object == panels.Field) return PanelKind::Field;
  if (object == panels.Mines) return PanelKind::Mines;
  if (object == panels.Time) return PanelKind::Time;
  if (object == panels.Face) return PanelKind::Face;
  return PanelKind::Other;
}

QString AccessText(const LanguageFile& file, TextKey key) { return texts::Read(file, key); }

int BoardSide(const AccessibleField* board) {
  if (board == nullptr) return 0;
  return board->Shown().Side();
}

// The cursor cell while it shows and the field has the keyboard; else none.
std::optional<Cell> FocusCell(const AccessibleField* board) {
  if (board == nullptr || !board->Panels().Field->hasFocus()) return std::nullopt;
  return board->Shown().Cursor();
}

bool IsCursorPlace(const AccessibleField* board, int x, int y) {
  if (board == nullptr) return false;
  const Cell place = board->Shown().CursorPlace();
  return place.X == x && place.Y == y;
}

bool IsCursorFocus(const AccessibleField* board, int x, int y) {
  const std::optional<Cell> focus = FocusCell(board);
  return focus && focus->X == x && focus->Y == y;
}

void NameFocusAgain(AccessibleField& board);

// Qt tells the screen reader that the field itself got the focus; the cursor cell is
// named right after that, so the reader lands on the cell.
class FocusFollower : public QObject {
 public:
  explicit FocusFollower(QWidget* field) : QObject(field) { field->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && KindOf(watched) == PanelKind::Field) {
      QTimer::singleShot(0, this, [this] {
        if (AccessibleField* board = AccessibleFieldOf(parent())) NameFocusAgain(*board);
      });
    }
    return false;
  }
};

// An action of the player's, with the failures shown as the window's handlers show them.
void Act(AccessibleField* board, const std::function<void(FieldActions&)>& action) {
  if (board == nullptr) return;
  FieldActions& actions = board->Actions();
  Guarded([&] { action(actions); });
}

class FieldCellAccessible : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface {
 public:
  FieldCellAccessible(QWidget* field, int x, int y) : field_(field), x_(x), y_(y) {}

  bool isValid() const override {
    return field_ && KindOf(field_) == PanelKind::Field && x_ < BoardSide(Board()) && y_ < BoardSide(Board());
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return field_ ? field_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(field_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return QString();
    const AccessibleField& board = *Board();
    return CellName({x_, y_}, TileWords(board.Language(), board.Shown().Tile({x_, y_})));
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!field_) return QRect();
    const QPoint topLeft(CellPixels * x_ + FramePixels, CellPixels * y_ + FramePixels);
    return QRect(field_->mapToGlobal(topLeft), QSize(CellPixels, CellPixels));
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invisible = true;
      return s;
    }
    s.focusable = true;
    s.focused = IsCursorFocus(Board(), x_, y_);
    // Orca reads the whole row when the cursor enters a new one, made of the row's cells
    // that show on screen. The cells beside the cursor's say they do not, so that moving
    // down speaks the one cell.
    s.offscreen = !IsCursorPlace(Board(), x_, y_);
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // Table cell.
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return x_; }
  int rowIndex() const override { return y_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  // Actions: uncover as the left button does, mark as the right one does; a screen reader
  // that moves the focus to a cell takes the keyboard cursor there.
  QStringList actionNames() const override { return {pressAction(), toggleAction(), setFocusAction()}; }
  void doAction(const QString& name) override {
    if (!isValid()) return;
    const Cell cell{x_, y_};
    if (name == pressAction()) Act(Board(), [cell](FieldActions& actions) { actions.Uncover(cell); });
    if (name == toggleAction()) Act(Board(), [cell](FieldActions& actions) { actions.Mark(cell); });
    if (name == setFocusAction()) Act(Board(), [cell](FieldActions& actions) { actions.MoveCursorTo(cell); });
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == pressAction()) return {QStringLiteral("Space")};
    if (name == toggleAction()) return {QStringLiteral("F")};
    return {};
  }

 protected:
  AccessibleField* Board() const { return AccessibleFieldOf(field_); }
  QWidget* Field() const { return field_; }

 private:
  QPointer<QWidget> field_;
  int x_;
  int y_;
};

// The cursor cell once more, carrying one report as its name. Orca drops the name changes
// of table cells but presents an object that newly takes the focus, at once: so each report
// is a new object in the cursor's place that takes the focus, and the next move of the
// cursor gives the focus back to the cell itself.
class SpokenCellAccessible : public FieldCellAccessible {
 public:
  SpokenCellAccessible(QWidget* field, Cell at, QString words)
      : FieldCellAccessible(field, at.X, at.Y), words_(std::move(words)) {}

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && isValid() ? words_ : QString();
  }
  QAccessible::State state() const override {
    QAccessible::State s = FieldCellAccessible::state();
    s.focused = isValid() && Field()->hasFocus();
    s.offscreen = false;
    return s;
  }
  // Orca takes an object with the same role, name and place as the one it has just read
  // for that one again and stays silent: a report that reads like the cell ("B1, 2"), or
  // like the report before it, has no place of its own, so it is always read.
  QRect rect() const override { return QRect(); }
  // Not a table cell: for a cell in another row than the one it read last, Orca reads that
  // row's cells instead of the report. A plain part is read by its name alone.
  QAccessible::Role role() const override { return QAccessible::Client; }

 private:
  QString words_;
};

// One class for every bevelled panel: which of the main window's panels it stands for is
// decided at each question, so an interface made before the window knew its panels is
// still right once it does.
class PanelAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit PanelAccessible(QWidget* panel) : QAccessibleWidget(panel, QAccessible::Client) {
    new FocusFollower(panel);
  }
  ~PanelAccessible() override {
    for (const auto& column : cellIds_) {
      for (const QAccessible::Id id : column) {
        if (id != 0) QAccessible::deleteAccessibleInterface(id);
      }
    }
    ForgetSpoken();
  }

  PanelKind Kind() const { return KindOf(object()); }
  // Asked only once Kind() has found the panel's accessible field.
  AccessibleField& Board() const { return *AccessibleFieldOf(object()); }

  QAccessible::Role role() const override {
    switch (Kind()) {
      case PanelKind::Field: return QAccessible::Table;
      case PanelKind::Mines:
      case PanelKind::Time: return QAccessible::StaticText;
      case PanelKind::Face: return QAccessible::Button;
      case PanelKind::Other: break;
    }
    return QAccessibleWidget::role();
  }

  QString text(QAccessible::Text t) const override {
    const PanelKind kind = Kind();
    if (kind == PanelKind::Other || (t != QAccessible::Name && t != QAccessible::Description)) {
      return QAccessibleWidget::text(t);
    }
    const LanguageFile& file = Board().Language();
    const FieldModel& shown = Board().Shown();
    const bool name = t == QAccessible::Name;
    switch (kind) {
      case PanelKind::Field:
        // While paused the field shows only the pause text.
        return name ? AccessText(file, key::access::Field) : QString::fromStdString(shown.PauseText());
      case PanelKind::Mines:
        return name ? AccessText(file, key::access::MinesCounter) + ' ' + QString::number(shown.MinesLeft())
                    : QString();
      case PanelKind::Time:
        return name ? AccessText(file, key::access::Time) + ' ' + QString::number(shown.Clock()) : QString();
      case PanelKind::Face:
        return name ? AccessText(file, key::access::FaceButton)
                    : AccessText(file, key::access::Face) + ' ' + FaceWords(file, shown.Face());
      case PanelKind::Other: break;
    }
    return QString();
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (Kind() == PanelKind::Face && Board().Shown().FaceButtonDown()) s.pressed = true;
    return s;
  }

  int childCount() const override {
    if (Kind() != PanelKind::Field) return QAccessibleWidget::childCount();
    return Side() * Side();
  }
  QAccessibleInterface* child(int index) const override {
    if (Kind() != PanelKind::Field) return QAccessibleWidget::child(index);
    const int side = Side();
    if (index < 0 || index >= side * side) return nullptr;
    return CellInterface(index % side, index / side);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (Kind() != PanelKind::Field) return QAccessibleWidget::indexOfChild(child);
    if (child == nullptr) return -1;
    auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    if (cell == nullptr || cell->table() != this || !child->isValid()) return -1;
    return cell->rowIndex() * Side() + cell->columnIndex();
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (Kind() != PanelKind::Field) return QAccessibleWidget::childAt(x, y);
    const QPoint p = widget()->mapFromGlobal(QPoint(x, y)) - QPoint(FramePixels, FramePixels);
    const int side = Side();
    if (p.x() < 0 || p.y() < 0 || p.x() >= side * CellPixels || p.y() >= side * CellPixels) return nullptr;
    return CellInterface(p.x() / CellPixels, p.y() / CellPixels);
  }
  QAccessibleInterface* focusChild() const override {
    if (Kind() != PanelKind::Field) return QAccessibleWidget::focusChild();
    if (Board().Shown().Cursor() && widget()->hasFocus()) return CursorInterface();
    return nullptr;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) {
      return Kind() == PanelKind::Field ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }
    return QAccessibleWidget::interface_cast(type);
  }

  // The face is pressed as the mouse presses it.
  QStringList actionNames() const override {
    if (Kind() == PanelKind::Face) return {pressAction()};
    return QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (Kind() != PanelKind::Face) {
      QAccessibleWidget::doAction(name);
      return;
    }
    if (name != pressAction()) return;
    Act(&Board(), [](FieldActions& actions) { actions.PressFace(); });
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (Kind() == PanelKind::Face) return {};
    return QAccessibleWidget::keyBindingsForAction(name);
  }

  // Table.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    const int side = Side();
    if (row < 0 || column < 0 || row >= side || column >= side) return nullptr;
    return CellInterface(column, row);
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override { return ColumnLetter(column); }
  QString rowDescription(int row) const override { return QString::number(row + 1); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return Side(); }
  int rowCount() const override { return Side(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Cells are kept by their place, so a new board only changes how many are counted.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  QAccessibleInterface* CellInterface(int x, int y) const {
    QAccessible::Id& id = cellIds_[x][y];
    if (id == 0) id = QAccessible::registerAccessibleInterface(new FieldCellAccessible(widget(), x, y));
    return QAccessible::accessibleInterface(id);
  }
  QAccessibleInterface* CursorInterface() const {
    const Cell cursor = Board().Shown().CursorPlace();
    return CellInterface(cursor.X, cursor.Y);
  }

  // Names the cursor cell as the focus when it became one (the first Space or F also
  // brings the cursor out), or every time when asked to.
  // Whether the focus went to another cell.
  bool SyncFocus(bool always) {
    SyncPlace();
    const std::optional<Cell> focus = FocusCell(AccessibleFieldOf(object()));
    const int index = focus ? focus->Y * LargestSide + focus->X : -1;
    const bool changed = index != focusIndex_;
    focusIndex_ = index;
    focusJustNamed_ = false;
    if (!focus || !(changed || always)) return changed;
    QAccessibleEvent event(CellInterface(focus->X, focus->Y), QAccessible::Focus);
    Announce(event);
    ForgetSpoken();
    focusJustNamed_ = !always;
    return changed;
  }

  // Says the words at once: the field must have the keyboard, or the report would take the
  // screen reader away from where the player is. Words said elsewhere are kept for the
  // field's next focus, if that comes soon.
  void Speak(QString words) {
    if (!widget()->hasFocus()) {
      pending_ = words;
      pendingSince_.start();
      return;
    }
    pending_.clear();
    SyncPlace();
    const QAccessible::Id previous = spokenId_;
    spokenId_ = QAccessible::registerAccessibleInterface(
        new SpokenCellAccessible(widget(), Board().Shown().CursorPlace(), std::move(words)));
    QAccessibleEvent event(QAccessible::accessibleInterface(spokenId_), QAccessible::Focus);
    Announce(event);
    if (previous != 0) QAccessible::deleteAccessibleInterface(previous);
  }

  // The field got the keyboard back: what was to be said a moment ago is said now, else
  // the cursor cell is named.
  void FocusCameBack() {
    constexpr qint64 StaleAfterMs = 2000;
    if (!pending_.isEmpty() && pendingSince_.isValid() && pendingSince_.elapsed() < StaleAfterMs) {
      Speak(pending_);
      return;
    }
    pending_.clear();
    SyncFocus(true);
  }

  // After a key that moves the cursor: the cell is named once, also when the cursor stood
  // at the edge and did not move.
  // False when the cursor stayed on its cell (an arrow at the edge): the screen reader
  // hears nothing of a focus that did not change.
  bool CursorMoved() {
    if (focusJustNamed_) {
      focusJustNamed_ = false;
      return true;
    }
    return SyncFocus(true);
  }

  // Tells the screen reader of every cell whose tile changed since the last call; what
  // the field showed when the screen reader first listened is told by nothing.
  void SyncField(const FieldModel& shown) {
    const std::optional<ChangeNumber> seen = fieldSeen_;
    fieldSeen_ = shown.Latest();
    // A pause blanks every cell and its end shows them all again: one event for the whole
    // field, not one per cell, which kept the screen reader busy for as long as the field
    // was large before it said the pause.
    const bool pauseFlipped = fieldShown_ && (*fieldShown_ == FieldShows::Paused) != (shown.Shows() == FieldShows::Paused);
    fieldShown_ = shown.Shows();
    if (!seen) return;
    if (shown.LayoutChanged() > *seen || pauseFlipped) {
      QAccessibleTableModelChangeEvent reset(widget(), QAccessibleTableModelChangeEvent::ModelReset);
      Announce(reset);
      return;
    }
    for (const Cell cell : shown.CellsChangedSince(*seen)) {
      QAccessibleEvent changed(CellInterface(cell.X, cell.Y), QAccessible::NameChanged);
      Announce(changed);
    }
    SyncFocus(false);
  }

  // Tells the screen reader when the panel's number or face changed.
  void SyncBar(ChangeNumber changed) {
    const std::optional<ChangeNumber> seen = barSeen_;
    barSeen_ = changed;
    if (!seen || changed == *seen) return;
    QAccessibleEvent event(object(),
                           Kind() == PanelKind::Face ? QAccessible::DescriptionChanged : QAccessible::NameChanged);
    Announce(event);
  }

 private:
  int Side() const { return BoardSide(AccessibleFieldOf(object())); }

  // Screen readers keep what they have learnt of a cell's state, so the cells the cursor
  // leaves and enters tell that they stopped or started showing.
  void SyncPlace() {
    const Cell place = Board().Shown().CursorPlace();
    const int index = place.Y * LargestSide + place.X;
    if (index == placeIndex_) return;
    if (placeIndex_ >= 0 && placeIndex_ % LargestSide < Side() && placeIndex_ / LargestSide < Side()) {
      QAccessibleEvent hidden(CellInterface(placeIndex_ % LargestSide, placeIndex_ / LargestSide),
                              QAccessible::ObjectHide);
      Announce(hidden);
    }
    placeIndex_ = index;
    QAccessibleEvent shown(CellInterface(place.X, place.Y), QAccessible::ObjectShow);
    Announce(shown);
  }

  void ForgetSpoken() {
    if (spokenId_ != 0) QAccessible::deleteAccessibleInterface(spokenId_);
    spokenId_ = 0;
  }

  static QString FaceWords(const LanguageFile& file, int face) {
    // In the order of the face indices.
    static constexpr TextKey keys[] = {key::access::FaceSmiling, key::access::FacePressed, key::access::FaceTense,
                                       key::access::FaceWon, key::access::FaceLost};
    if (face < 0 || face >= static_cast<int>(std::size(keys))) return QString();
    return AccessText(file, keys[face]);
  }

  mutable std::array<std::array<QAccessible::Id, LargestSide>, LargestSide> cellIds_{};
  std::optional<ChangeNumber> fieldSeen_;  // the field model's changes told so far
  std::optional<FieldShows> fieldShown_;   // what the field showed when they were told
  int focusIndex_ = -1;
  bool focusJustNamed_ = false;
  std::optional<ChangeNumber> barSeen_;
  QAccessible::Id spokenId_ = 0;
  int placeIndex_ = -1;  // the cursor's place as the screen reader was last told
  QString pending_;
  QElapsedTimer pendingSince_;
};

QAccessibleInterface* PanelFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(BevelPanel::staticMetaObject.className()) || !object->isWidgetType()) {
    return nullptr;
  }
  return new PanelAccessible(static_cast<QWidget*>(object));
}

PanelAccessible* PanelInterface(QWidget* panel) {
  if (panel == nullptr) return nullptr;
  return dynamic_cast<PanelAccessible*>(QAccessible::queryAccessibleInterface(panel));
}

void NameFocusAgain(AccessibleField& board) {
  if (!Listening()) return;
  if (PanelAccessible* field = PanelInterface(board.Panels().Field)) field->FocusCameBack();
}

// A won game beats the stored best by a strictly smaller time; an unreadable store
// answers no here, the record steps report it.
bool BeatsRecord(const RecordCheck& won) {
  try {
    return won.Time < ReadRecordTime(ModeForValue(won.Mode), SizeIndexOfSide(won.BoardSide));
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void SetAccessibleEventSink(AccessibleEventSink sink) { EventSink() = std::move(sink); }

void InstallFieldAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(PanelFactory);
}

AccessibleField* AccessibleFieldOf(const QObject* panel) { return Boards().value(panel, nullptr); }

AccessibleField::AccessibleField(const FieldPanels& panels, const FieldModel& shown, FieldActions& actions)
    : panels_(panels), shown_(shown), actions_(actions) {
  for (const QWidget* panel : {panels_.Field, panels_.Mines, panels_.Time, panels_.Face}) Boards().insert(panel, this);
}

AccessibleField::~AccessibleField() {
  for (const QWidget* panel : {panels_.Field, panels_.Mines, panels_.Time, panels_.Face}) {
    if (Boards().value(panel) == this) Boards().remove(panel);
  }
}

void AccessibleField::FieldChanged() {
  if (!Listening()) return;
  if (PanelAccessible* field = PanelInterface(panels_.Field)) field->SyncField(shown_);
}

void AccessibleField::CursorMoved() {
  if (!Listening()) return;
  PanelAccessible* field = PanelInterface(panels_.Field);
  if (field == nullptr || field->CursorMoved()) return;
  // The same cell again, at the field's edge: said again, so that no key goes unanswered.
  const Cell at = shown_.CursorPlace();
  Speak(CellName(at, TileWords(language_, shown_.Tile(at))));
}

void AccessibleField::BarChanged() {
  if (!Listening()) return;
  if (PanelAccessible* mines = PanelInterface(panels_.Mines)) mines->SyncBar(shown_.MinesChanged());
  if (PanelAccessible* time = PanelInterface(panels_.Time)) time->SyncBar(shown_.ClockChanged());
  if (PanelAccessible* face = PanelInterface(panels_.Face)) face->SyncBar(shown_.FaceChanged());
  // A pause blanks the field without painting it; the face is drawn at every pause.
  FieldChanged();
}

void AccessibleField::Speak(const QString& words) {
  if (!Listening() || words.isEmpty()) return;
  if (PanelAccessible* field = PanelInterface(panels_.Field)) field->Speak(words);
}

void AccessibleField::SpeakAfterAction(CursorAction action, const SessionAnswer& answer) {
  if (!Listening()) return;
  const bool record = answer.Record && BeatsRecord(*answer.Record);
  if (const std::optional<ActionReport> report = ReportAction(language_, action, answer, shown_, record)) {
    Speak(AfterAction(language_, *report));
  }
}

void AccessibleField::SpeakNewGame() {
  if (!Listening()) return;
  Speak(NewGameWords(language_, shown_.Mode(), shown_.Side(), shown_.MinesLeft()));
}

void AccessibleField::SpeakPause() {
  if (!Listening() || shown_.Shows() == FieldShows::Final) return;
  if (shown_.Shows() == FieldShows::Paused) {
    Speak(PausedWords(language_));
    return;
  }
  const Cell at = shown_.CursorPlace();
  Speak(PauseEndedWords(language_, CellName(at, TileWords(language_, shown_.Tile(at)))));
}

void AccessibleField::SpeakAnswer(const SessionAnswer& answer, std::optional<CursorAction> key) {
  if (!Listening()) return;
  if (key) {
    SpeakAfterAction(*key, answer);
  } else if (answer.NewBoard && answer.Timer != TimerState::StartTick) {
    // A mode command's board is laid again by the start tick, which is told instead.
    SpeakNewGame();
  } else if (answer.PauseChanged) {
    SpeakPause();
  }
}

void AccessibleField::SpeakTimeAndMines() {
  if (!Listening()) return;
  Speak(TimeAndMinesWords(language_, shown_.Clock(), shown_.MinesLeft()) + QStringLiteral(". ") +
        ModeAndSizeWords(language_, shown_.Mode(), shown_.Side()));
}

void AccessibleField::SpeakLineHint(const GameState& state, bool row) {
  if (!Listening()) return;
  if (!ModeOf(shown_.Mode()).HintGrid) {
    Speak(NoHintsWords(language_));
  } else if (shown_.Shows() == FieldShows::Paused) {
    // The hint grid is hidden while paused.
    Speak(PausedWords(language_));
  } else {
    const Cell at = shown_.CursorPlace();
    const std::int32_t line = row ? at.Y : at.X;
    Speak(LineHintWords(language_, row, line, LineMineRuns(state, row, line)));
  }
}

void AfterSpeech(QObject* context, std::function<void()> step) {
  constexpr int SpeechHeadStartMs = 500;
  if (!QAccessible::isActive()) {
    step();
    return;
  }
  QTimer::singleShot(SpeechHeadStartMs, context, [step = std::move(step)] { Guarded(step); });
}

}  // namespace kalv
