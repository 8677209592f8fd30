#include "shell/AccessibleField.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <utility>

#include "common/ErrorHandler.h"
#include "language/LanguageFile.h"
#include "language/Texts.h"
#include "shell/Forms.h"
#include "shell/SpokenTexts.h"
#include "shell/Unit1.h"
#include "store/Settings.h"
#include "view/FieldGeometry.h"
#include "view/Painting.h"
#include "view/PictureSets.h"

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

// The main window a panel belongs to, found through the panel itself: none while the panel
// is not (yet, or any more) inside one.
TMainForm* FormOf(const QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  return qobject_cast<TMainForm*>(static_cast<const QWidget*>(object)->window());
}

PanelKind KindOf(const QObject* object) {
  const TMainForm* form = FormOf(object);
  if (form == nullptr) return PanelKind::Other;
  if (object == form->GamePanel) return PanelKind::Field;
  if (object == form->MinePanel) return PanelKind::Mines;
  if (object == form->TimePanel) return PanelKind::Time;
  if (object == form->ButtonPanel) return PanelKind::Face;
  return PanelKind::Other;
}

// The texts are read when a screen reader asks, which is seldom. A settings file that
// cannot be read is the main window's to report; here the built-in texts answer.
LanguageFile StoredLanguageFile() {
  try {
    return LanguageFile::Open(QString::fromStdString(ReadLanguage()));
  } catch (const std::exception&) {
    return LanguageFile();
  }
}

QString AccessText(const LanguageFile& file, TextKey key) { return texts::Read(file, key); }

int BoardSide(const TMainForm* form) {
  if (form == nullptr) return 0;
  return form->Shown().Side();
}

// The cursor cell while it shows and the field has the keyboard; else none.
std::optional<Cell> FocusCell(const TMainForm* form) {
  if (form == nullptr || !form->CursorShown() || !form->GamePanel->hasFocus()) return std::nullopt;
  const int last = BoardSide(form) - 1;
  const Cell cursor = form->CursorCell();
  return Cell{std::min(cursor.X, last), std::min(cursor.Y, last)};
}

// Where the cursor stands, also while it is not drawn.
Cell CursorPlace(const TMainForm& form) {
  const int last = std::max(BoardSide(&form) - 1, 0);
  const Cell cursor = form.CursorCell();
  return Cell{std::clamp(cursor.X, 0, last), std::clamp(cursor.Y, 0, last)};
}

bool IsCursorPlace(const TMainForm* form, int x, int y) {
  if (form == nullptr) return false;
  const Cell place = CursorPlace(*form);
  return place.X == x && place.Y == y;
}

bool IsCursorFocus(const TMainForm* form, int x, int y) {
  const std::optional<Cell> focus = FocusCell(form);
  return focus && focus->X == x && focus->Y == y;
}

void NameFocusAgain(TMainForm& form);

// Qt tells the screen reader that the field itself got the focus; the cursor cell is
// named right after that, so the reader lands on the cell.
class FocusFollower : public QObject {
 public:
  explicit FocusFollower(QWidget* field) : QObject(field) { field->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && KindOf(watched) == PanelKind::Field) {
      QTimer::singleShot(0, this, [this] {
        if (TMainForm* form = FormOf(parent())) NameFocusAgain(*form);
      });
    }
    return false;
  }
};

// A press and release of the button on the cell, exactly as the mouse gives them.
void ClickCell(TMainForm* form, Qt::MouseButton button, int x, int y) {
  if (form == nullptr) return;
  const int px = CellPixels * x + FramePixels + CellPixels / 2;
  const int py = CellPixels * y + FramePixels + CellPixels / 2;
  Guarded([&] {
    form->GamePanelMouseDown(button, px, py);
    form->GamePanelMouseUp(button, px, py);
  });
}

class FieldCellAccessible : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface {
 public:
  FieldCellAccessible(QWidget* field, int x, int y) : field_(field), x_(x), y_(y) {}

  bool isValid() const override {
    return field_ && KindOf(field_) == PanelKind::Field && x_ < BoardSide(Form()) && y_ < BoardSide(Form());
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
    return CellName({x_, y_}, TileWords(StoredLanguageFile(), Form()->Shown().Tile({x_, y_})));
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
    s.focused = IsCursorFocus(Form(), x_, y_);
    // Orca reads the whole row when the cursor enters a new one, made of the row's cells
    // that show on screen. The cells beside the cursor's say they do not, so that moving
    // down speaks the one cell.
    s.offscreen = !IsCursorPlace(Form(), x_, y_);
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

  // Actions: uncover as the left button does, mark as the right one does.
  QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
  void doAction(const QString& name) override {
    if (!isValid()) return;
    if (name == pressAction()) ClickCell(Form(), Qt::LeftButton, x_, y_);
    if (name == toggleAction()) ClickCell(Form(), Qt::RightButton, x_, y_);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == pressAction()) return {QStringLiteral("Space")};
    if (name == toggleAction()) return {QStringLiteral("F")};
    return {};
  }

 protected:
  TMainForm* Form() const { return FormOf(field_); }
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
  // Asked only once Kind() has found the panel inside its window.
  TMainForm& Form() const { return *FormOf(object()); }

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
    const LanguageFile file = StoredLanguageFile();
    const bool name = t == QAccessible::Name;
    switch (kind) {
      case PanelKind::Field:
        // While paused the field shows only the pause text.
        return name ? AccessText(file, key::access::Field) : Form().GamePanel->Caption();
      case PanelKind::Mines:
        return name ? AccessText(file, key::access::MinesCounter) + ' ' + QString::number(Form().Shown().MinesLeft())
                    : QString();
      case PanelKind::Time:
        return name ? AccessText(file, key::access::Time) + ' ' + QString::number(Form().Shown().Clock()) : QString();
      case PanelKind::Face:
        return name ? AccessText(file, key::access::FaceButton)
                    : AccessText(file, key::access::Face) + ' ' + FaceWords(file, Form().Shown().Face());
      case PanelKind::Other: break;
    }
    return QString();
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (Kind() == PanelKind::Face && Form().ButtonPanel->InnerBevel() == Bevel::Lowered) s.pressed = true;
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
    if (Form().CursorShown() && widget()->hasFocus()) return CursorInterface();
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
    TMainForm* form = &Form();
    Guarded([form] {
      form->ButtonPanelMouseDown(Qt::LeftButton);
      form->ButtonPanelMouseUp(Qt::LeftButton);
    });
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
    const int last = Side() - 1;
    const Cell cursor = Form().CursorCell();
    return CellInterface(std::min(cursor.X, last), std::min(cursor.Y, last));
  }

  // Names the cursor cell as the focus when it became one (the first Space or F also
  // brings the cursor out), or every time when asked to.
  void SyncFocus(bool always) {
    SyncPlace();
    const std::optional<Cell> focus = FocusCell(FormOf(object()));
    const int index = focus ? focus->Y * LargestSide + focus->X : -1;
    const bool changed = index != focusIndex_;
    focusIndex_ = index;
    focusJustNamed_ = false;
    if (!focus || !(changed || always)) return;
    QAccessibleEvent event(CellInterface(focus->X, focus->Y), QAccessible::Focus);
    Announce(event);
    ForgetSpoken();
    focusJustNamed_ = !always;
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
        new SpokenCellAccessible(widget(), CursorPlace(Form()), std::move(words)));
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
  void CursorMoved() {
    if (focusJustNamed_) {
      focusJustNamed_ = false;
      return;
    }
    SyncFocus(true);
  }

  // Tells the screen reader of every cell whose tile changed since the last call; what
  // the field showed when the screen reader first listened is told by nothing.
  void SyncField(const FieldModel& shown) {
    const std::optional<ChangeNumber> seen = fieldSeen_;
    fieldSeen_ = shown.Latest();
    if (!seen) return;
    if (shown.LayoutChanged() > *seen) {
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
  int Side() const { return BoardSide(FormOf(object())); }

  // Screen readers keep what they have learnt of a cell's state, so the cells the cursor
  // leaves and enters tell that they stopped or started showing.
  void SyncPlace() {
    const Cell place = CursorPlace(Form());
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

void NameFocusAgain(TMainForm& form) {
  if (!Listening()) return;
  if (PanelAccessible* field = PanelInterface(form.GamePanel)) field->FocusCameBack();
}

}  // namespace

void SetAccessibleEventSink(AccessibleEventSink sink) { EventSink() = std::move(sink); }

void InstallFieldAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(PanelFactory);
}

void NotifyFieldChanged(TMainForm& form) {
  if (!Listening()) return;
  if (PanelAccessible* field = PanelInterface(form.GamePanel)) field->SyncField(form.Shown());
}

void NotifyCursorMoved(TMainForm& form) {
  if (!Listening()) return;
  if (PanelAccessible* field = PanelInterface(form.GamePanel)) field->CursorMoved();
}

namespace {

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

void SpeakOnField(TMainForm& form, const QString& words) {
  if (!Listening() || words.isEmpty()) return;
  if (PanelAccessible* field = PanelInterface(form.GamePanel)) field->Speak(words);
}

void SpeakAfterAction(TMainForm& form, CursorAction action, const SessionAnswer& answer) {
  if (!Listening()) return;
  const LanguageFile file = StoredLanguageFile();
  const bool record = answer.Record && BeatsRecord(*answer.Record);
  if (const std::optional<ActionReport> report = ReportAction(file, action, answer, form.Shown(), record)) {
    SpeakOnField(form, AfterAction(file, *report));
  }
}

void SpeakNewGame(TMainForm& form) {
  if (!Listening()) return;
  const GameState& state = form.State();
  SpeakOnField(form, NewGameWords(StoredLanguageFile(), state.GameMode, state.BoardSide, state.MinesLeft));
}

void SpeakPause(TMainForm& form) {
  if (!Listening() || form.State().GameOver) return;
  const LanguageFile file = StoredLanguageFile();
  if (form.IsPaused()) {
    SpeakOnField(form, PausedWords(file));
    return;
  }
  const Cell at = CursorPlace(form);
  SpeakOnField(form, PauseEndedWords(file, CellName(at, TileWords(file, form.Shown().Tile(at)))));
}

void SpeakAnswer(TMainForm& form, const SessionAnswer& answer, std::optional<CursorAction> key) {
  if (!Listening()) return;
  if (key) {
    SpeakAfterAction(form, *key, answer);
  } else if (answer.NewBoard && answer.Timer != TimerState::StartTick) {
    // A mode command's board is laid again by the start tick, which is told instead.
    SpeakNewGame(form);
  } else if (answer.PauseChanged) {
    SpeakPause(form);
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

void SpeakTimeAndMines(TMainForm& form) {
  if (!Listening()) return;
  SpeakOnField(form, TimeAndMinesWords(StoredLanguageFile(), form.Shown().Clock(), form.Shown().MinesLeft()));
}

void SpeakLineHint(TMainForm& form, bool row) {
  if (!Listening()) return;
  const LanguageFile file = StoredLanguageFile();
  const GameState& state = form.State();
  if (!ModeOf(state.GameMode).HintGrid) {
    SpeakOnField(form, NoHintsWords(file));
  } else if (form.IsPaused()) {
    // The hint grid is hidden while paused.
    SpeakOnField(form, PausedWords(file));
  } else {
    const Cell at = CursorPlace(form);
    const std::int32_t line = row ? at.Y : at.X;
    SpeakOnField(form, LineHintWords(file, row, line, LineMineRuns(state, row, line)));
  }
}

void NotifyBarChanged(TMainForm& form) {
  if (!Listening()) return;
  if (PanelAccessible* mines = PanelInterface(form.MinePanel)) mines->SyncBar(form.Shown().MinesChanged());
  if (PanelAccessible* time = PanelInterface(form.TimePanel)) time->SyncBar(form.Shown().ClockChanged());
  if (PanelAccessible* face = PanelInterface(form.ButtonPanel)) face->SyncBar(form.Shown().FaceChanged());
  // A pause blanks the field without painting it; the face is drawn at every pause.
  NotifyFieldChanged(form);
}

}  // namespace kalv
