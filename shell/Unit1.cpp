#include "shell/Unit1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <tuple>
#include <exception>
#include <functional>

#include "common/ApplicationEvents.h"
#include "common/DialogFonts.h"
#include "common/ErrorHandler.h"
#include "common/Hints.h"
#include "common/ShowModal.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/Unit4.h"
#include "dialogs/about.h"
#include "language/LanguageFile.h"
#include "language/Messages.h"
#include "language/Texts.h"
#include "platform/PendingSettings.h"
#include "platform/ProgramFolder.h"
#include "platform/WebPage.h"
#include "records/RecordSteps.h"
#include "records/Unit2.h"
#include "records/Unit3.h"
#include "shell/AccessibleField.h"
#include "shell/Forms.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "view/FieldGeometry.h"
#include "view/HintFit.h"
#include "view/Painting.h"
#include "view/ServerWait.h"
#include "view/SunkenFrame.h"

namespace kalv {

namespace {

const QColor Silver(192, 192, 192);
constexpr int StatusBarHeight = 19;
constexpr int LogicGridWidth = 150;  // two columns of 75
constexpr int StartTickInterval = 1;
constexpr int ClockInterval = 1000;

QString StoredLanguage() {
  return QString::fromStdString(ReadLanguage());
}

BevelPanel* MakePanel(QWidget* parent, Bevel bevel, const QColor& color) {
  auto* panel = new BevelPanel(parent);
  panel->SetBevels(bevel, bevel);
  panel->SetColor(color);
  return panel;
}

}  // namespace

// --- Status bar ------------------------------------------------------------------------

// The window's design type, which the hints were written for. The mode names and the hints
// of the shipped languages are all in the face itself, so it is loaded without fallbacks; a
// text from a language file with a character it lacks gets the fallbacks in its panel.
namespace {

// A screen reader looks for the window's status bar by its role and reads its panels.
QAccessibleInterface* StatusBarFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(TStatusBar::staticMetaObject.className()) || !object->isWidgetType()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
}

// A panel of the status bar: a label inside a sunken frame, the frame painted with filled
// rectangles before the label paints its text. The label keeps the frame's room as its
// margins, so the text lies where a framed label puts it.
class StatusPanel final : public QLabel {
 public:
  explicit StatusPanel(QWidget* parent) : QLabel(parent) { setContentsMargins(1, 1, 1, 1); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      QPainter painter(this);
      PaintSunkenFrame(painter, rect(), palette());
    }
    QLabel::paintEvent(event);
  }
};

}  // namespace

TStatusBar::TStatusBar(QWidget* parent)
    : QWidget(parent), face_(DialogFont()), faceAlone_(WithoutFallbacks(face_)) {
  static const bool factory = (QAccessible::installFactory(StatusBarFactory), true);
  (void)factory;
  setFont(face_);
  const int widths[2] = {160, 50};
  int left = 0;
  for (int i = 0; i < 2; ++i) {
    panels_[i] = new StatusPanel(this);
    panels_[i]->setGeometry(left, 2, widths[i] - 2, StatusBarHeight - 2);
    panels_[i]->setIndent(2);
    panels_[i]->setTextFormat(Qt::PlainText);  // hints from language files, never markup
    panels_[i]->setFont(faceAlone_);
    left += widths[i];
  }
}

void TStatusBar::SetPanelText(int panel, const QString& text) {
  panels_[panel]->setFont(ShowsAll(faceAlone_, text) ? faceAlone_ : face_);
  panels_[panel]->setText(text);
}

QString TStatusBar::PanelText(int panel) const { return panels_[panel]->text(); }

// --- Creation --------------------------------------------------------------------------

class TMainForm::ScreenReaderActions final : public FieldActions {
 public:
  explicit ScreenReaderActions(TMainForm& form) : form_(form) {}

  // A press and release of the button on the cell, exactly as the mouse gives them.
  void Uncover(Cell cell) override { Click(Qt::LeftButton, cell); }
  void Mark(Cell cell) override { Click(Qt::RightButton, cell); }
  void PressFace() override {
    form_.ButtonPanelMouseDown(Qt::LeftButton);
    form_.ButtonPanelMouseUp(Qt::LeftButton);
  }
  void MoveCursorTo(Cell cell) override { form_.Apply(form_.Session.MoveCursorTo(cell)); }

 private:
  void Click(Qt::MouseButton button, Cell cell) {
    const QPoint centre = CellCentre(cell);
    form_.GamePanelMouseDown(button, centre.x(), centre.y());
    form_.GamePanelMouseUp(button, centre.x(), centre.y());
  }

  TMainForm& form_;
};

TMainForm::TMainForm(std::unique_ptr<SoundOutput> sound) : sound_(std::move(sound)) {
  MainForm = this;
  setWindowTitle(QStringLiteral("Kalvorine"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  Pictures = RenderPictureSets(qApp->devicePixelRatio());
  // The field a screen reader finds before the first board: the session's covered one.
  model_.Refresh(Session);
  InstallFieldAccessibility();
  CreateComponents();
  CreateMenu();
  // Laid out for a 10 x 10 Classic board before anything is read.
  ApplyBoardSize();
  FormCreate();
  new ServerWaitAfterPaint(*this);
}

TMainForm::~TMainForm() {
  ApplicationEvents& events = ApplicationEvents::Instance();
  events.OnActivate = nullptr;
  events.OnHint = nullptr;
  SetLateSettingsWriteFailure(nullptr);
  SetLateWebPageFailure(nullptr);
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::CreateComponents() {
  auto* client = new QWidget(this);
  setCentralWidget(client);

  Panel = MakePanel(client, Bevel::Raised, Silver);
  Panel->move(0, 0);
  StatsPanel = MakePanel(Panel, Bevel::Lowered, Silver);
  StatsPanel->setGeometry(8, 8, 505, 41);
  MinePanel = MakePanel(StatsPanel, Bevel::Lowered, Qt::black);
  MinePanel->setGeometry(8, 7, 43, 27);
  TimePanel = MakePanel(StatsPanel, Bevel::Lowered, Qt::black);
  TimePanel->setGeometry(0, 7, 43, 27);
  ButtonPanel = MakePanel(StatsPanel, Bevel::Raised, Silver);
  ButtonPanel->setGeometry(0, 8, 27, 27);
  ButtonPanel->OnMouseDown = [this](QMouseEvent* e) { Guarded([&] { ButtonPanelMouseDown(e->button()); }); };
  ButtonPanel->OnMouseUp = [this](QMouseEvent* e) { Guarded([&] { ButtonPanelMouseUp(e->button()); }); };

  GamePanel = MakePanel(Panel, Bevel::Lowered, Silver);
  GamePanel->setGeometry(8, 56, 204, 204);
  QFont pauseFont(QStringLiteral("Tahoma"));
  pauseFont.setPixelSize(13);
  pauseFont.setBold(true);
  GamePanel->setFont(pauseFont);
  QPalette pausePalette = GamePanel->palette();
  pausePalette.setColor(QPalette::WindowText, Qt::red);
  GamePanel->setPalette(pausePalette);
  GamePanel->setFocusPolicy(Qt::StrongFocus);
  GamePanel->installEventFilter(this);
  GamePanel->OnMouseDown = [this](QMouseEvent* e) {
    Session.HideCursor();  // the mouse takes over from the keyboard
    const QPoint p = e->position().toPoint();
    Guarded([&] { GamePanelMouseDown(e->button(), p.x(), p.y()); });
  };
  GamePanel->OnMouseMove = [this](QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    Guarded([&] { GamePanelMouseMove(p.x(), p.y()); });
  };
  GamePanel->OnMouseUp = [this](QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    Guarded([&] { GamePanelMouseUp(e->button(), p.x(), p.y()); });
  };
  field_ = std::make_unique<FieldView>(*GamePanel);
  mineCounter_ = std::make_unique<PanelPictures>(*MinePanel, 3);
  clock_ = std::make_unique<PanelPictures>(*TimePanel, 3);
  face_ = std::make_unique<PanelPictures>(*ButtonPanel, 1);
  screenReaderActions_ = std::make_unique<ScreenReaderActions>(*this);
  accessible_ = std::make_unique<AccessibleField>(FieldPanels{GamePanel, MinePanel, TimePanel, ButtonPanel}, model_,
                                                  *screenReaderActions_);

  StatusBar1 = new TStatusBar(client);

  Timer = new QTimer(this);
  connect(Timer, &QTimer::timeout, this, [this] { Guarded([this] { TimerTimer(); }); });
  // The start tick waits from the first moment.
  SetTimer(Session.Timer());
}

// A Qt table is by far the costliest control of the window, and only Logic shows it: it is
// made the first time a Logic board needs it, so a start in the other modes does without it.
QTableWidget& TMainForm::HintGrid() {
  if (LogicGrid != nullptr) return *LogicGrid;
  LogicGrid = new QTableWidget(LargestSide, 2, Panel);
  LogicGrid->setGeometry(220, 56, LogicGridWidth, 204);
  LogicGrid->setFrameShape(QFrame::NoFrame);
  LogicGrid->setShowGrid(false);
  LogicGrid->horizontalHeader()->hide();
  LogicGrid->verticalHeader()->hide();
  LogicGrid->horizontalHeader()->setMinimumSectionSize(1);
  LogicGrid->verticalHeader()->setMinimumSectionSize(1);
  LogicGrid->horizontalHeader()->setDefaultSectionSize(75);
  LogicGrid->verticalHeader()->setDefaultSectionSize(20);
  LogicGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LogicGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LogicGrid->setSelectionMode(QAbstractItemView::NoSelection);
  LogicGrid->setFocusPolicy(Qt::NoFocus);
  LogicGrid->setEnabled(false);
  QFont gridFont(QStringLiteral("Tahoma"));
  gridFont.setPixelSize(13);
  gridFont.setBold(true);
  LogicGrid->setFont(gridFont);
  QPalette gridPalette = LogicGrid->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    gridPalette.setColor(group, QPalette::Base, Silver);
    gridPalette.setColor(group, QPalette::Window, Silver);
    gridPalette.setColor(group, QPalette::Text, QColor(0, 128, 0));
  }
  LogicGrid->setPalette(gridPalette);
  for (int row = 0; row < LargestSide; ++row) {
    for (int column = 0; column < 2; ++column) LogicGrid->setItem(row, column, new QTableWidgetItem);
  }
  LogicGrid->hide();
  return *LogicGrid;
}

// Showing makes the grid; hiding one that was never made has nothing to do.
void TMainForm::ShowLogicGrid(bool visible) {
  if (visible) {
    HintGrid().show();
  } else if (LogicGrid != nullptr) {
    LogicGrid->hide();
  }
}

void TMainForm::CreateMenu() {
  auto item = [this](QMenu* menu, QKeySequence key, std::function<void()> handler) {
    QAction* action = menu->addAction(QString());
    if (!key.isEmpty()) action->setShortcut(key);
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
      Guarded(handler);
      // A checkable item flips its own mark before it reports the click; the marks show
      // the session's mode and pause, whatever the handler did or failed to do.
      ShowMenuState();
    });
    return action;
  };
  auto add = [this, item](QMenu* menu, QKeySequence key, void (TMainForm::*handler)()) {
    return item(menu, key, [this, handler] { (this->*handler)(); });
  };
  Game = menuBar()->addMenu(QString());
  NewGame = add(Game, Qt::Key_F3, &TMainForm::NewGameClick);
  Game->addSeparator();
  // One item per mode, in the order of the mode table.
  modes_ = new QActionGroup(this);
  modes_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  for (std::int32_t mode = 0; mode < ModeCount; ++mode) {
    QAction* action = item(Game, {}, [this, mode] { ModeCommand(mode); });
    action->setCheckable(true);
    modes_->addAction(action);
    modeItems_.push_back(action);
  }
  ClassicGame = modeItems_[ModeClassic];
  LogicGame = modeItems_[ModeLogic];
  CrazyGame = modeItems_[ModeCrazy];
  Game->addSeparator();
  Pause = add(Game, Qt::Key_F10, &TMainForm::PauseClick);
  Pause->setCheckable(true);
  BestResults = add(Game, Qt::Key_F11, &TMainForm::BestResultsClick);
  Options = add(Game, Qt::Key_F12, &TMainForm::OptionsClick);
  Game->addSeparator();
  Exit = add(Game, {}, &TMainForm::ExitClick);

  Help = menuBar()->addMenu(QString());
  Documentation = add(Help, Qt::Key_F1, &TMainForm::DocumentationClick);
  TechSupport = add(Help, {}, &TMainForm::TechSupportClick);
  Help->addSeparator();
  About = add(Help, Qt::Key_F2, &TMainForm::AboutClick);
  // The built-in texts, so that a window that never applies a file shows them.
  ApplyTexts(LanguageFile());
  ShowMenuState();
}

void TMainForm::FormCreate() {
  RepairSettings();
  ApplicationEvents& events = ApplicationEvents::Instance();
  events.OnActivate = [this] { FormPaint(); };
  events.OnHint = [this](const QString& hint) { ApplicationHint(hint); };
  events.HelpFile = ProgramPath(QStringLiteral("kalvhlp.hlp"));
  // A mode written just after its board fails outside any handler: the store's message
  // shows the same way.
  SetLateSettingsWriteFailure(
      [](const std::vector<PlayerMessage>& message) { Guarded([&] { throw StoreError(message); }); });
  // The browser's launcher ends after the command that started it; its failure is told then.
  SetLateWebPageFailure([](const PlayerMessage& message) { Guarded([&] { ShowWarning(texts::Say(message)); }); });
}

void TMainForm::RepairSettings() {
  if (!RootExists()) WriteDefaults();
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  Guarded([this] { FormShow(); });
  const QRect screen = this->screen()->availableGeometry();
  move(screen.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

void TMainForm::FormShow() {
  GamePanel->setFocus();
  LoadLanguage(StoredLanguage());
  StartNewGame();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  QCoreApplication::quit();
}

// --- Board and layout ------------------------------------------------------------------

void TMainForm::StartNewGame(NewBoardCommand command) {
  GameSettings settings;
  try {
    settings = ReadGameSettings();
  } catch (...) {
    FailNewGame(std::current_exception());
  }
  Apply((Session.*command)(settings, Calendar()));
}

// The values for a new game cannot be read: the old board stays and the clock stops, so no
// start tick comes to try again; the handler ends with the store's one message. The mode
// the command wrote is kept as it asked, now, so that no write left waiting tells the
// same fault of the file again later.
void TMainForm::FailNewGame(std::exception_ptr failure) {
  Apply(Session.NewGameFailed());
  WritePendingSettingsUntold();
  std::rethrow_exception(failure);
}

void TMainForm::FillLogicHints() {
  QTableWidget& grid = HintGrid();
  for (int line = 0; line < State().BoardSide; ++line) {
    SetHintText(grid, line, 0, QString::fromStdString(RowHint(State(), line)));
    SetHintText(grid, line, 1, QString::fromStdString(ColumnHint(State(), line)));
  }
}

void TMainForm::ApplyBoardSize() {
  const int fieldSide = FieldExtent(State().BoardSide);
  GamePanel->resize(fieldSide, fieldSide);

  const bool logic = ModeOf(State().GameMode).HintGrid;
  if (logic) {
    QTableWidget& grid = HintGrid();
    grid.clearSelection();
    grid.setCurrentCell(-1, -1);
    grid.horizontalHeader()->setDefaultSectionSize(75);
    grid.setGeometry(fieldSide + 16, 56, LogicGridWidth, fieldSide);
  }
  ShowLogicGrid(Session.HintGridShown());

  const int statsWidth = logic ? fieldSide + LogicGridWidth + 8 : fieldSide;
  StatsPanel->resize(statsWidth, StatsPanel->height());
  TimePanel->move(statsWidth - TimePanel->width() - 8, TimePanel->y());
  ButtonPanel->move((statsWidth - ButtonPanel->width()) / 2, ButtonPanel->y());

  const int panelHeight = StatsPanel->height() + fieldSide + 24;
  const int panelWidth = logic ? fieldSide + LogicGridWidth + 24 : fieldSide + 16;
  Panel->resize(panelWidth, panelHeight);
  StatusBar1->setGeometry(0, panelHeight, panelWidth, StatusBarHeight);

  centralWidget()->setFixedSize(panelWidth, panelHeight + StatusBarHeight);
  // The frame keeps its top-left corner: Qt resizes a window towards the right and bottom.
  setFixedSize(panelWidth, panelHeight + StatusBarHeight + menuBar()->heightForWidth(panelWidth));
}

// --- Language ----------------------------------------------------------------------------

void TMainForm::LoadLanguage(const QString& fileName) {
  const LanguageFile file = LanguageFile::Open(fileName);
  // The screen reader keeps the texts of the file named last, the built-in ones for a name
  // that names no file, until the next language.
  accessible_->SetLanguage(file);
  if (!file.Exists()) return;
  ApplyTexts(file);
  // Messages follow the language the windows now show.
  texts::SetShownLanguage(fileName);
}

void TMainForm::ApplyTexts(const LanguageFile& file) {
  auto text = [&](TextKey key) { return texts::Read(file, key); };
  Game->setTitle(text(key::mainform::GameMenu));
  Help->setTitle(text(key::mainform::HelpMenu));
  struct Item {
    QAction* Action;
    TextKey Caption;
    TextKey Hint;
  };
  auto apply = [&](const Item& item) {
    item.Action->setText(text(item.Caption));
    ApplyHint(item.Action, text(item.Hint));
  };
  // In the order of the keys: the new game, the modes, then the rest.
  apply({NewGame, key::mainform::NewGame, key::mainform::NewGameHint});
  for (std::int32_t mode = 0; mode < ModeCount; ++mode) {
    apply({modeItems_[static_cast<std::size_t>(mode)], Modes[mode].MenuCaption, Modes[mode].MenuHint});
  }
  namespace k = key::mainform;
  const Item items[] = {{Pause, k::Pause, k::PauseHint},
                        {BestResults, k::BestResults, k::BestResultsHint},
                        {Options, k::Options, k::OptionsHint},
                        {Exit, k::Exit, k::ExitHint},
                        {Documentation, k::Documentation, k::DocumentationHint},
                        {TechSupport, k::TechSupport, k::TechSupportHint},
                        {About, k::About, k::AboutHint}};
  for (const Item& item : items) apply(item);
}

void TMainForm::ApplicationHint(const QString& hint) { StatusBar1->SetPanelText(0, hint); }

// --- Applying the session's answers -------------------------------------------------------

// An answer is shown in stages, in this order: each may rely on the stages before it and
// on none after it.
void TMainForm::Apply(const SessionAnswer& answer, std::optional<CursorAction> key) {
  // The start tick after a new game mostly brings the board and the numbers already on screen;
  // what is there is not drawn again, since each drawing is a repaint that the player waits for.
  const auto barBefore = std::tuple(model_.FaceChanged(), model_.ClockChanged(), model_.MinesChanged());
  model_.Follow(Session, answer);  // what the player sees, which every stage reads
  const bool barAsShown = answer.SameBoardAgain && barDrawn_ &&
                          barBefore == std::tuple(model_.FaceChanged(), model_.ClockChanged(), model_.MinesChanged());
  ShowWindowState(answer);
  PaintAnswer(answer, barAsShown);
  PlaySounds(answer);
  ShowPauseText(answer);
  TellAnswer(answer, key);
}

// What the window holds besides pictures: the face button's look, a new board's layout
// and hint grid, the menu's marks and the timer. Comes first, since the pictures are
// drawn onto the panels as this stage sizes them.
void TMainForm::ShowWindowState(const SessionAnswer& answer) {
  if (answer.FaceButtonDown) {
    const Bevel bevel = *answer.FaceButtonDown ? Bevel::Lowered : Bevel::Raised;
    ButtonPanel->SetBevels(bevel, bevel);
  }
  if (answer.NewBoard && !answer.SameBoardAgain) ShowNewBoard();
  if (answer.NewBoard || answer.PauseChanged) ShowLogicGrid(answer.HintGridShown);
  ShowMenuState();
  SetTimer(answer.Timer);
}

// The whole window, or only the parts the answer changed.
void TMainForm::PaintAnswer(const SessionAnswer& answer, bool barAsShown) {
  if (answer.Paint == Repaint::Window) {
    PaintWindow();
  } else {
    if (!barAsShown) {
      if (answer.Face) DrawFace();
      if (answer.Clock) DrawClock();
      if (answer.MinesLeft) DrawMineCounter();
      barDrawn_ = barDrawn_ || (answer.Face && answer.Clock && answer.MinesLeft);
    }
    if (answer.Paint == Repaint::Field) PaintField();
  }
  if (answer.CursorMoved) accessible_->CursorMoved();
}

// After the pictures they go with.
void TMainForm::PlaySounds(const SessionAnswer& answer) {
  for (const GameSound sound : answer.Sounds) PlaySound(sound);
}

// Reads the store, so it comes after everything that is only shown: a failure here leaves
// the answer's pictures, sounds and menu as they should be.
void TMainForm::ShowPauseText(const SessionAnswer& answer) {
  if (!answer.PauseChanged) return;
  const QString caption =
      answer.Paused ? texts::Read(LanguageFile::Open(StoredLanguage()), key::mainform::PauseText) : QString();
  model_.SetPauseText(caption.toStdString());
  GamePanel->SetCaption(caption);
}

// The screen reader is told before the record steps, which store the time that a record
// is told against; the record dialog then waits a moment while the screen reader speaks.
void TMainForm::TellAnswer(const SessionAnswer& answer, std::optional<CursorAction> key) {
  accessible_->SpeakAnswer(answer, key);
  if (!answer.Record) return;
  const RecordCheck won = *answer.Record;
  AfterSpeech(this, [this, won] {
    CreateWinnerForm();
    RunRecordSteps(*WinnerForm, won.Mode, won.BoardSide, won.Time, [this] { FormPaint(); },
                   [this] { BestResultsClick(); });
  });
}

// The status bar names the mode; the hint grid of a Logic board is emptied and filled anew.
void TMainForm::ShowNewBoard() {
  StatusBar1->SetPanelText(1, QString::fromLatin1(ModeName(State().GameMode)));
  if (ModeOf(State().GameMode).HintGrid) {
    QTableWidget& grid = HintGrid();
    for (int row = 0; row < grid.rowCount(); ++row) {
      for (int column = 0; column < grid.columnCount(); ++column) grid.item(row, column)->setText(QString());
    }
    FillLogicHints();
  }
  ApplyBoardSize();
}

// The marks and the items that a pause disables follow the session.
void TMainForm::ShowMenuState() {
  modeItems_[static_cast<std::size_t>(ModeForValue(State().GameMode))]->setChecked(true);
  Pause->setChecked(Session.Paused());
  NewGame->setEnabled(!Session.Paused());
  for (QAction* item : modeItems_) item->setEnabled(!Session.Paused());
}

void TMainForm::SetTimer(TimerState state) {
  if (state == TimerState::Stopped) {
    Timer->stop();
    return;
  }
  const int interval = state == TimerState::StartTick ? StartTickInterval : ClockInterval;
  // A timer that already runs this way keeps its second.
  if (Timer->isActive() && Timer->interval() == interval) return;
  Timer->setInterval(interval);
  Timer->start();
}

void TMainForm::PlaySound(GameSound sound) {
  const QString name = sound == GameSound::Tick  ? QStringLiteral("tick.wav")
                       : sound == GameSound::Win ? QStringLiteral("win.wav")
                                                 : QStringLiteral("explo.wav");
  // An end sound whose file is missing is looked for again at the next painting.
  if (PlayGameSound(Sound(), true, name) && sound != GameSound::Tick) Session.EndSoundStarted();
}

SoundOutput& TMainForm::Sound() {
  if (!sound_) sound_ = std::make_unique<EffectSoundOutput>();
  return *sound_;
}

// --- Painting ----------------------------------------------------------------------------

void TMainForm::PaintField() {
  field_->PaintBoard(model_, Pictures.ImageList1, palette().color(QPalette::Active, QPalette::Highlight));
  accessible_->FieldChanged();
}

void TMainForm::DrawFace() {
  ShowFace(*face_, Pictures.IconImageList, model_.Face());
  accessible_->BarChanged();
}

void TMainForm::DrawClock() {
  ShowCounter(*clock_, Pictures.NumberImageList, model_.Clock());
  accessible_->BarChanged();
}

void TMainForm::DrawMineCounter() {
  ShowCounter(*mineCounter_, Pictures.NumberImageList, model_.MinesLeft());
  accessible_->BarChanged();
}

// Face, counters and field as the session stands: the final board of an ended game, only
// the pause text while paused.
void TMainForm::PaintWindow() {
  model_.Refresh(Session);
  ButtonPanel->Refresh();
  DrawFace();
  TimePanel->Refresh();
  DrawClock();
  MinePanel->Refresh();
  DrawMineCounter();
  barDrawn_ = true;
  if (model_.Shows() == FieldShows::Final) {
    field_->PaintFinalBoard(model_, Pictures.ImageList1);
    accessible_->FieldChanged();
    return;
  }
  GamePanel->Refresh();
  if (model_.Shows() == FieldShows::Play) PaintField();
}

void TMainForm::FormPaint() {
  PaintWindow();
  if (const std::optional<GameSound> sound = Session.PendingEndSound()) PlaySound(*sound);
}

// --- Menu commands ---------------------------------------------------------------------

void TMainForm::NewGameClick() { ModeCommand(State().GameMode); }

void TMainForm::ClassicGameClick() { ModeCommand(ModeClassic); }
void TMainForm::LogicGameClick() { ModeCommand(ModeLogic); }
void TMainForm::CrazyGameClick() { ModeCommand(ModeCrazy); }

// The board laid now is replaced by the start tick's, which reads the mode just written.
void TMainForm::ModeCommand(std::int32_t mode) {
  try {
    WriteMode(mode);
  } catch (...) {
    FailNewGame(std::current_exception());
  }
  StartNewGame(&GameSession::NewGame);
}

void TMainForm::PauseClick() { Apply(Session.Pause()); }

void TMainForm::ShowDialog(QDialog& dialog) {
  FormPaint();
  ShowModal(dialog);
  FormPaint();
}

// Each dialog is made the first time its command shows it.
void TMainForm::BestResultsClick() {
  CreateResultForm();
  ShowDialog(*ResultForm);
}

void TMainForm::AboutClick() {
  CreateAboutForm();
  ShowDialog(*AboutForm);
}

// OK starts a new game in the checked mode with the values just kept, which also ends a pause.
void TMainForm::OptionsClick() {
  CreateSettingsForm();
  FormPaint();
  ShowModal(*SettingsForm);
  if (SettingsForm->Accepted != 1) {
    FormPaint();
    return;
  }
  LoadLanguage(StoredLanguage());
  NewGameClick();
}

void TMainForm::ExitClick() { QCoreApplication::quit(); }

void TMainForm::DocumentationClick() { ShowHelp(this); }

void TMainForm::TechSupportClick() { OpenSupportPage(); }

// --- The field ---------------------------------------------------------------------------

namespace {

MouseButton ButtonOf(Qt::MouseButton button) {
  if (button == Qt::LeftButton) return MouseButton::Left;
  if (button == Qt::RightButton) return MouseButton::Right;
  return MouseButton::Other;
}

}  // namespace

// The panel keeps the mouse while a button is held, so a position may lie off the field.
std::optional<Cell> TMainForm::FieldCellAt(int x, int y) const {
  const std::int32_t side = State().BoardSide;
  if (!IsOnField(side, x, y)) return std::nullopt;
  return CellAtPixel(side, x, y);
}

void TMainForm::GamePanelMouseDown(Qt::MouseButton button, int x, int y) {
  Apply(Session.Press(ButtonOf(button), CellAtPixel(State().BoardSide, x, y)));
}

void TMainForm::GamePanelMouseMove(int x, int y) { Apply(Session.Move(FieldCellAt(x, y))); }

void TMainForm::GamePanelMouseUp(Qt::MouseButton /*button*/, int x, int y) {
  Apply(Session.Release(FieldCellAt(x, y)));
}

// --- Keyboard play ---------------------------------------------------------------------

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GamePanel && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    bool handled = false;
    // A held action key would keep cycling marks; only moving the cursor repeats.
    const bool repeatedAction = key->isAutoRepeat() && (key->key() == Qt::Key_Space || key->key() == Qt::Key_F);
    if (repeatedAction) return true;
    Guarded([&] { handled = FieldKeyPress(key->key(), key->modifiers()); });
    if (handled) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

namespace {

std::optional<CursorMove> CursorMoveOf(int key) {
  switch (key) {
    case Qt::Key_Left: return CursorMove::Left;
    case Qt::Key_Right: return CursorMove::Right;
    case Qt::Key_Up: return CursorMove::Up;
    case Qt::Key_Down: return CursorMove::Down;
    case Qt::Key_Home: return CursorMove::RowStart;
    case Qt::Key_End: return CursorMove::RowEnd;
    case Qt::Key_PageUp: return CursorMove::Top;
    case Qt::Key_PageDown: return CursorMove::Bottom;
    default: return std::nullopt;
  }
}

}  // namespace

// Space uncovers (with Ctrl it marks) and F marks, as the left and the right button do.
bool TMainForm::FieldKeyPress(int key, Qt::KeyboardModifiers modifiers) {
  if (const std::optional<CursorMove> move = CursorMoveOf(key)) {
    // The field shows nothing while paused: an arrow is answered with the pause.
    if (Session.Paused()) {
      accessible_->SpeakPause();
      return true;
    }
    Apply(Session.MoveCursor(*move));
    return true;
  }
  if (key == Qt::Key_Space) {
    const CursorAction action = modifiers.testFlag(Qt::ControlModifier) ? CursorAction::Mark : CursorAction::Uncover;
    Apply(Session.ActOnCursor(action), action);
    return true;
  }
  // Ctrl+F and the like belong to the menu's shortcuts, not to the field.
  if (modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
  switch (key) {
    case Qt::Key_F: Apply(Session.ActOnCursor(CursorAction::Mark), CursorAction::Mark); return true;
    // For a screen reader: the clock and the counter, the row's and the column's hints.
    case Qt::Key_T: accessible_->SpeakTimeAndMines(); return true;
    case Qt::Key_H:
    case Qt::Key_V: accessible_->SpeakLineHint(State(), key == Qt::Key_H); return true;
    default: return false;
  }
}

// --- Face button and clock ---------------------------------------------------------------

// The face button takes the left button only; it answers while paused and after the end.
void TMainForm::ButtonPanelMouseDown(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  Apply(Session.FacePress());
}

void TMainForm::ButtonPanelMouseUp(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  StartNewGame(&GameSession::FaceRelease);
}

void TMainForm::TimerTimer() {
  if (Session.Clock() == ClockPhase::WaitingForStartTick) {
    StartNewGame(&GameSession::StartTick);
    return;
  }
  Apply(Session.ClockTick());
}

}  // namespace kalv
