#include "shell/Unit1.h"

#include <QAction>
#include <algorithm>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

#include "common/ApplicationEvents.h"
#include "common/ErrorHandler.h"
#include "common/Hints.h"
#include "common/ShowModal.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/Unit4.h"
#include "dialogs/about.h"
#include "language/LanguageFile.h"
#include "language/Texts.h"
#include "platform/ProgramFolder.h"
#include "platform/WebPage.h"
#include "records/RecordSteps.h"
#include "records/Unit2.h"
#include "records/Unit3.h"
#include "shell/AccessibleField.h"
#include "shell/Forms.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "view/CursorCell.h"
#include "view/Painting.h"

namespace kalv {

namespace {

const QColor Silver(192, 192, 192);
constexpr int StatusBarHeight = 19;
constexpr int CellPixels = 20;
constexpr int LogicGridWidth = 150;  // two columns of 75
constexpr int StartTickInterval = 1;
constexpr int ClockInterval = 1000;
constexpr int ClockLimit = 999;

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

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
  const int widths[2] = {160, 50};
  int left = 0;
  for (int i = 0; i < 2; ++i) {
    panels_[i] = new QLabel(this);
    panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panels_[i]->setGeometry(left, 2, widths[i] - 2, StatusBarHeight - 2);
    panels_[i]->setIndent(2);
    left += widths[i];
  }
}

void TStatusBar::SetPanelText(int panel, const QString& text) { panels_[panel]->setText(text); }

QString TStatusBar::PanelText(int panel) const { return panels_[panel]->text(); }

// --- Creation --------------------------------------------------------------------------

TMainForm::TMainForm(std::unique_ptr<SoundOutput> sound) : sound_(std::move(sound)) {
  MainForm = this;
  setWindowTitle(QStringLiteral("Kalvorine"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  Pictures = RenderPictureSets(qApp->devicePixelRatio());
  setWindowIcon(ProgramIcon());
  InstallFieldAccessibility();
  CreateComponents();
  CreateMenu();
  // Laid out for a 10 x 10 Classic board before anything is read.
  ApplyBoardSize();
  FormCreate();
}

TMainForm::~TMainForm() {
  ApplicationEvents& events = ApplicationEvents::Instance();
  events.OnActivate = nullptr;
  events.OnHint = nullptr;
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
  ButtonPanel->OnMouseDown = [this](QMouseEvent* e) { ButtonPanelMouseDown(e->button()); };
  ButtonPanel->OnMouseUp = [this](QMouseEvent* e) { ButtonPanelMouseUp(e->button()); };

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
    cursorShown_ = false;
    const QPoint p = e->position().toPoint();
    GamePanelMouseDown(e->button(), p.x(), p.y());
  };
  GamePanel->OnMouseMove = [this](QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    GamePanelMouseMove(p.x(), p.y());
  };
  GamePanel->OnMouseUp = [this](QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    GamePanelMouseUp(e->button(), p.x(), p.y());
  };

  StatusBar1 = new TStatusBar(client);

  Timer = new QTimer(this);
  Timer->setInterval(StartTickInterval);
  connect(Timer, &QTimer::timeout, this, [this] { Guarded([this] { TimerTimer(); }); });
  Timer->start();
}

// A Qt table is by far the costliest control of the window, and only Logic shows it: it is
// made the first time a Logic board needs it, so a start in the other modes does without it.
QTableWidget& TMainForm::HintGrid() {
  if (LogicGrid != nullptr) return *LogicGrid;
  LogicGrid = new QTableWidget(20, 2, Panel);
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
  for (int row = 0; row < 20; ++row) {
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
  auto add = [this](QMenu* menu, QKeySequence key, void (TMainForm::*handler)()) {
    QAction* action = menu->addAction(QString());
    if (!key.isEmpty()) action->setShortcut(key);
    connect(action, &QAction::triggered, this, [this, action, handler] {
      // A checkable item flips its own mark before it reports the click; the marks are
      // the game's state (mode, pause), so the flip is undone and the handler sets them.
      if (action->isCheckable()) action->setChecked(!action->isChecked());
      Guarded([this, handler] { (this->*handler)(); });
    });
    return action;
  };
  Game = menuBar()->addMenu(QString());
  NewGame = add(Game, Qt::Key_F3, &TMainForm::NewGameClick);
  Game->addSeparator();
  ClassicGame = add(Game, {}, &TMainForm::ClassicGameClick);
  LogicGame = add(Game, {}, &TMainForm::LogicGameClick);
  CrazyGame = add(Game, {}, &TMainForm::CrazyGameClick);
  for (QAction* mode : {ClassicGame, LogicGame, CrazyGame}) mode->setCheckable(true);
  ClassicGame->setChecked(true);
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
}

void TMainForm::FormCreate() {
  RepairSettings();
  ApplicationEvents& events = ApplicationEvents::Instance();
  events.OnActivate = [this] { FormPaint(); };
  events.OnHint = [this](const QString& hint) { ApplicationHint(hint); };
  events.HelpFile = ProgramPath(QStringLiteral("kalvhlp.hlp"));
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
  ApplyBoardSize();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  QCoreApplication::quit();
}

// --- Board and layout ------------------------------------------------------------------

void TMainForm::StartNewGame() {
  LayNewBoard(State, ReadGameSettings(), Calendar());
  CheckModeItem(State.GameMode);
  StatusBar1->SetPanelText(1, QString::fromLatin1(ModeName(State.GameMode)));
  if (State.GameMode == ModeLogic) {
    QTableWidget& grid = HintGrid();
    for (int row = 0; row < grid.rowCount(); ++row) {
      for (int column = 0; column < grid.columnCount(); ++column) grid.item(row, column)->setText(QString());
    }
    FillLogicHints();
  }
  ShowLogicGrid(State.GameMode == ModeLogic);
  PaintField(std::nullopt);
}

void TMainForm::FillLogicHints() {
  QTableWidget& grid = HintGrid();
  for (int line = 0; line < State.BoardSide; ++line) {
    grid.item(line, 0)->setText(QString::fromStdString(RowHint(State, line)));
    grid.item(line, 1)->setText(QString::fromStdString(ColumnHint(State, line)));
  }
}

void TMainForm::ApplyBoardSize() {
  const int fieldSide = State.BoardSide * CellPixels + 4;
  GamePanel->resize(fieldSide, fieldSide);

  const bool logic = State.GameMode == ModeLogic;
  if (logic) {
    QTableWidget& grid = HintGrid();
    grid.clearSelection();
    grid.setCurrentCell(-1, -1);
    grid.horizontalHeader()->setDefaultSectionSize(75);
    grid.setGeometry(fieldSide + 16, 56, LogicGridWidth, fieldSide);
  }
  ShowLogicGrid(logic && !IsPaused());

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
  if (file.Exists()) ApplyTexts(file);
}

void TMainForm::ApplyTexts(const LanguageFile& file) {
  auto text = [&](const char* key) { return texts::Read(file, texts::Kalvorine, key); };
  Game->setTitle(text("001"));
  Help->setTitle(text("002"));
  struct Item {
    QAction* Action;
    const char* Caption;
    const char* Hint;
  };
  const Item items[] = {{NewGame, "003", "004"},       {ClassicGame, "005", "006"}, {LogicGame, "007", "008"},
                        {CrazyGame, "009", "010"},     {Pause, "011", "012"},       {BestResults, "013", "014"},
                        {Options, "015", "016"},       {Exit, "017", "018"},        {Documentation, "019", "020"},
                        {TechSupport, "021", "022"},   {About, "023", "024"}};
  for (const Item& item : items) {
    item.Action->setText(text(item.Caption));
    ApplyHint(item.Action, text(item.Hint));
  }
}

void TMainForm::ApplicationHint(const QString& hint) { StatusBar1->SetPanelText(0, hint); }

// --- Painting ----------------------------------------------------------------------------

void TMainForm::PaintField(std::optional<Cell> pressed) {
  PaintBoard(*GamePanel, State, Pictures.ImageList1, pressed);
  NotifyFieldChanged(*this);
  if (!cursorShown_) return;
  // A new board may be smaller than the last: the cursor stays where it was, on the board.
  cursor_ = {std::min(cursor_.X, State.BoardSide - 1), std::min(cursor_.Y, State.BoardSide - 1)};
  DrawCursorCell(*GamePanel, cursor_, palette().color(QPalette::Active, QPalette::Highlight));
}

void TMainForm::DrawFace(int face) {
  DrawFaceButton(*ButtonPanel, Pictures.IconImageList, face);
  FaceShown = face;
  NotifyBarChanged(*this);
}

void TMainForm::DrawClock() {
  DrawCounter(*TimePanel, Pictures.NumberImageList, State.ClockValue);
  ClockShown = std::clamp(State.ClockValue, 0, ClockLimit);
  NotifyBarChanged(*this);
}

void TMainForm::DrawMineCounter() {
  DrawCounter(*MinePanel, Pictures.NumberImageList, State.MinesLeft);
  MinesShown = std::clamp(State.MinesLeft, 0, ClockLimit);
  NotifyBarChanged(*this);
}

void TMainForm::FormPaint() {
  ButtonPanel->Refresh();
  DrawFace(FaceNormal);
  TimePanel->Refresh();
  DrawClock();
  MinePanel->Refresh();
  DrawMineCounter();
  if (IsPaused() || State.GameOver) {
    if (State.GameOver) {
      PaintFinalBoard(*GamePanel, State, Pictures.ImageList1, Sound());
      NotifyFieldChanged(*this);
      DrawFace(State.GameWon ? FaceWon : FaceLost);
    } else {
      GamePanel->Refresh();
    }
    return;
  }
  GamePanel->Refresh();
  PaintField(std::nullopt);
}

SoundOutput& TMainForm::Sound() {
  if (!sound_) sound_ = std::make_unique<EffectSoundOutput>();
  return *sound_;
}

bool TMainForm::IsPaused() const { return Pause->isChecked(); }

// --- Menu commands ---------------------------------------------------------------------

void TMainForm::NewGameClick() {
  State.GameOver = false;
  State.GameWon = false;
  if (ClassicGame->isChecked()) {
    ClassicGameClick();
  } else if (LogicGame->isChecked()) {
    LogicGameClick();
  } else {
    CrazyGameClick();
  }
}

void TMainForm::ClassicGameClick() { ModeCommand(ModeClassic); }
void TMainForm::LogicGameClick() { ModeCommand(ModeLogic); }
void TMainForm::CrazyGameClick() { ModeCommand(ModeCrazy); }

void TMainForm::CheckModeItem(std::int32_t mode) {
  ClassicGame->setChecked(mode == ModeClassic);
  LogicGame->setChecked(mode == ModeLogic);
  CrazyGame->setChecked(mode == ModeCrazy);
}

void TMainForm::ModeCommand(std::int32_t mode) {
  CheckModeItem(mode);
  Pause->setChecked(false);
  GamePanel->SetCaption(QString());
  State.GameOver = false;
  State.GameWon = false;
  State.ClockValue = -1;
  Timer->setInterval(StartTickInterval);
  Timer->start();
  WriteMode(mode);
  StartNewGame();
  ApplyBoardSize();
}

void TMainForm::SetModeItemsEnabled(bool enabled) {
  for (QAction* item : {NewGame, ClassicGame, LogicGame, CrazyGame}) item->setEnabled(enabled);
}

void TMainForm::PauseClick() {
  if (State.GameOver) {
    GamePanel->SetCaption(QString());
    Timer->stop();
    FormPaint();
    return;
  }
  if (IsPaused()) {
    Pause->setChecked(false);
    GamePanel->SetCaption(QString());
    if (State.ClockValue < ClockLimit) Timer->start();
    FormPaint();
    SetModeItemsEnabled(true);
    ShowLogicGrid(State.GameMode == ModeLogic);
    return;
  }
  Pause->setChecked(true);
  const LanguageFile file = LanguageFile::Open(StoredLanguage());
  GamePanel->SetCaption(texts::Read(file, texts::Kalvorine, "025"));
  Timer->stop();
  FormPaint();
  SetModeItemsEnabled(false);
  ShowLogicGrid(false);
}

void TMainForm::ShowDialog(QDialog& dialog) {
  FormPaint();
  ShowModal(dialog);
  FormPaint();
}

// The dialogs are made just after the main window first shows; a command that comes
// sooner makes them itself.
void TMainForm::BestResultsClick() {
  CreateForms();
  ShowDialog(*ResultForm);
}

void TMainForm::AboutClick() {
  CreateForms();
  ShowDialog(*AboutForm);
}

void TMainForm::OptionsClick() {
  CreateForms();
  FormPaint();
  ShowModal(*SettingsForm);
  if (SettingsForm->Accepted != 1) {
    FormPaint();
    return;
  }
  LoadLanguage(StoredLanguage());
  SetModeItemsEnabled(true);
  NewGameClick();
}

void TMainForm::ExitClick() { QCoreApplication::quit(); }

void TMainForm::DocumentationClick() { ShowHelp(this); }

void TMainForm::TechSupportClick() { OpenSupportPage(); }

// --- The field ---------------------------------------------------------------------------

bool TMainForm::IsOnField(int x, int y) const { return GamePanel->rect().contains(x, y); }

void TMainForm::GamePanelMouseDown(Qt::MouseButton button, int x, int y) {
  const Cell cell = CellAtPixel(State, x, y);
  if (IsPaused() || State.GameOver) return;
  if (button == Qt::LeftButton) {
    State.LeftPressed = true;
    State.RightPressed = false;
  } else if (button == Qt::RightButton) {
    State.RightPressed = true;
    State.LeftPressed = false;
  }
  DrawFace(FaceTense);
  PaintField(State.LeftPressed ? std::optional<Cell>(cell) : std::nullopt);
}

void TMainForm::GamePanelMouseMove(int x, int y) {
  if (IsPaused() || State.GameOver || !(State.LeftPressed || State.RightPressed)) return;
  DrawFace(FaceTense);
  // Off the field the button is still held, but no cell looks pressed: letting go there
  // does nothing.
  const bool pressed = State.LeftPressed && IsOnField(x, y);
  PaintField(pressed ? std::optional<Cell>(CellAtPixel(State, x, y)) : std::nullopt);
}

void TMainForm::StartClockFromField() {
  if (Timer->isActive() || State.ClockValue >= ClockLimit) return;
  Timer->start();
  TimerTimer();
}

void TMainForm::GamePanelMouseUp(Qt::MouseButton /*button*/, int x, int y) {
  const Cell cell = CellAtPixel(State, x, y);
  if (IsPaused() || State.GameOver) return;
  const bool left = State.LeftPressed;
  const bool right = State.RightPressed;
  if (!IsOnField(x, y) || !(left || right)) {
    // Let go off the field, or nothing pending: only the look is restored.
    State.LeftPressed = false;
    State.RightPressed = false;
    DrawFace(FaceNormal);
    PaintField(std::nullopt);
    return;
  }
  StartClockFromField();
  DrawFace(FaceNormal);
  auto& open = State.CellOpen[cell.X][cell.Y];
  if (left) {
    open = IsMarkedCode(State.CellCode[cell.X][cell.Y], State.GameMode) ? 0 : 1;
    OpenEmptyAreas(State);
  }
  if (right && open == 0 && CycleMark(State, cell.X, cell.Y)) {
    DrawMineCounter();
  }
  PaintField(std::nullopt);
  State.LeftPressed = false;
  State.RightPressed = false;
  if (IsLostAt(State, cell.X, cell.Y)) {
    LostGame();
  } else {
    CheckForWin();
  }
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

bool TMainForm::FieldKeyPress(int key, Qt::KeyboardModifiers modifiers) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (IsPaused() || State.GameOver) return true;
      MoveCursor(key);
      return true;
    case Qt::Key_Space:
      if (IsPaused() || State.GameOver) return true;
      ActOnCursor(modifiers.testFlag(Qt::ControlModifier) ? Qt::RightButton : Qt::LeftButton);
      return true;
    case Qt::Key_F:
      // Ctrl+F and the like belong to the menu's shortcuts, not to the field.
      if (modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
      if (IsPaused() || State.GameOver) return true;
      ActOnCursor(Qt::RightButton);
      return true;
    default:
      return false;
  }
}

void TMainForm::MoveCursor(int key) {
  const int last = State.BoardSide - 1;
  Cell next = {std::min(cursor_.X, last), std::min(cursor_.Y, last)};
  // The first key only brings the cursor out where it is.
  if (cursorShown_) {
    switch (key) {
      case Qt::Key_Left: next.X = std::max(next.X - 1, 0); break;
      case Qt::Key_Right: next.X = std::min(next.X + 1, last); break;
      case Qt::Key_Up: next.Y = std::max(next.Y - 1, 0); break;
      case Qt::Key_Down: next.Y = std::min(next.Y + 1, last); break;
      case Qt::Key_Home: next.X = 0; break;
      case Qt::Key_End: next.X = last; break;
      case Qt::Key_PageUp: next.Y = 0; break;
      case Qt::Key_PageDown: next.Y = last; break;
      default: break;
    }
  }
  cursorShown_ = true;
  cursor_ = next;
  PaintField(std::nullopt);
  NotifyCursorMoved(*this);
}

// A key acts exactly as a press and release of the mouse button on the cursor cell.
void TMainForm::ActOnCursor(Qt::MouseButton button) {
  cursorShown_ = true;
  const int px = 20 * cursor_.X + 12;
  const int py = 20 * cursor_.Y + 12;
  GamePanelMouseDown(button, px, py);
  GamePanelMouseUp(button, px, py);
}

// --- End of a game -----------------------------------------------------------------------

void TMainForm::LostGame() {
  State.GameOver = true;
  PauseClick();
}

void TMainForm::CheckForWin() {
  if (!IsWon(State)) return;
  State.GameOver = true;
  State.GameWon = true;
  PauseClick();
  CreateForms();
  RunRecordSteps(*WinnerForm, State.GameMode, State.BoardSide, State.ClockValue, [this] { FormPaint(); },
                 [this] { BestResultsClick(); });
}

// --- Face button and clock ---------------------------------------------------------------

void TMainForm::ButtonPanelMouseDown(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  ButtonPanel->SetBevels(Bevel::Lowered, Bevel::Lowered);
  ButtonPanel->repaint();
  DrawFace(FacePressed);
}

void TMainForm::ButtonPanelMouseUp(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  ButtonPanel->SetBevels(Bevel::Raised, Bevel::Raised);
  ButtonPanel->repaint();
  DrawFace(FaceNormal);
  StartNewGame();
  ApplyBoardSize();
  State.ClockValue = 0;
  Timer->stop();
  Pause->setChecked(false);
  GamePanel->SetCaption(QString());
  SetModeItemsEnabled(true);
  State.GameOver = false;
  State.GameWon = false;
  DrawClock();
  DrawMineCounter();
}

void TMainForm::TimerTimer() {
  if (Timer->interval() == StartTickInterval) {
    State.ClockValue += 1;
    StartNewGame();
    DrawFace(FaceNormal);
    DrawClock();
    DrawMineCounter();
    Timer->setInterval(ClockInterval);
    Timer->stop();
    return;
  }
  DrawClock();
  DrawMineCounter();
  if (State.ClockValue >= ClockLimit) {
    Timer->stop();
    State.ClockValue = ClockLimit;
  } else {
    State.ClockValue += 1;
  }
  PlayGameSound(Sound(), State.SoundOn, QStringLiteral("tick.wav"));
}

}  // namespace kalv
