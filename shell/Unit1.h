#pragma once
// The main window: menu, the bar with mine counter, face button and clock, the field, the
// hint grid of Logic and the status bar. Its handlers turn events into commands of the game
// session, let the field model follow each answer, and show the model through the painting
// of view/ and the accessible field.

#include <QFont>
#include <QMainWindow>
#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "game/FieldModel.h"
#include "game/GameState.h"
#include "game/Rules.h"
#include "game/Session.h"
#include "language/LanguageFile.h"
#include "platform/SoundOutput.h"
#include "view/BevelPanel.h"
#include "view/Painting.h"
#include "view/PictureSets.h"

class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QMenu;
class QMouseEvent;
class QTableWidget;
class QTimer;

namespace kalv {

class AccessibleField;
namespace test {
class MainFormAccess;
}

// The status bar: two sunken panels of fixed width.
class TStatusBar : public QWidget {
  Q_OBJECT
 public:
  explicit TStatusBar(QWidget* parent);
  void SetPanelText(int panel, const QString& text);
  QString PanelText(int panel) const;

 private:
  QFont face_;
  QFont faceAlone_;  // face_ without fallbacks
  QLabel* panels_[2];
};

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  // sound: where the game's sounds go; by default the real output, made at the first sound.
  explicit TMainForm(std::unique_ptr<SoundOutput> sound = nullptr);
  ~TMainForm() override;

  PictureSets Pictures;
  // The calendar second that seeds each new board; tests set it.
  CalendarClock Calendar = CalendarSecond;

  // The game as the session holds it; the window only shows it.
  const GameState& State() const { return Session.State(); }
  // What the window shows of it: the field's cells, the face, the counters, the cursor.
  const FieldModel& Shown() const { return model_; }
  bool IsPaused() const { return Session.Paused(); }
  // Keyboard play: the cursor cell shows from the first arrow key until the next mouse
  // action on the field.
  bool CursorShown() const { return Session.CursorShown(); }
  Cell CursorCell() const { return Session.CursorCell(); }

  // --- Operations ----------------------------------------------------------------------
  // Reads mode, size and sound from the store and has the session lay a board with them
  // through one of its new-board commands (by default the plain one of the first showing).
  using NewBoardCommand = SessionAnswer (GameSession::*)(const GameSettings&, std::uint32_t);
  void StartNewGame(NewBoardCommand command = &GameSession::LayBoard);
  void FillLogicHints();
  void ApplyBoardSize();
  void LoadLanguage(const QString& fileName);
  void RepairSettings();
  void FormPaint();
  void ApplicationHint(const QString& hint);

  // --- Menu commands -----------------------------------------------------------------
  void NewGameClick();
  void ClassicGameClick();
  void LogicGameClick();
  void CrazyGameClick();
  void PauseClick();
  void BestResultsClick();
  void OptionsClick();
  void ExitClick();
  void DocumentationClick();
  void TechSupportClick();
  void AboutClick();

  // --- Mouse, keys and timer ---------------------------------------------------------
  void GamePanelMouseDown(Qt::MouseButton button, int x, int y);
  void GamePanelMouseMove(int x, int y);
  void GamePanelMouseUp(Qt::MouseButton button, int x, int y);
  void ButtonPanelMouseDown(Qt::MouseButton button);
  void ButtonPanelMouseUp(Qt::MouseButton button);
  void TimerTimer();
  bool FieldKeyPress(int key, Qt::KeyboardModifiers modifiers);

  SoundOutput& Sound();
  void SetSoundOutput(std::unique_ptr<SoundOutput> sound) { sound_ = std::move(sound); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Tests reach the components through it; nothing else outside the window does.
  friend class test::MainFormAccess;

  // --- Components --------------------------------------------------------------------
  BevelPanel* Panel = nullptr;
  BevelPanel* StatsPanel = nullptr;
  BevelPanel* MinePanel = nullptr;
  BevelPanel* TimePanel = nullptr;
  BevelPanel* ButtonPanel = nullptr;
  BevelPanel* GamePanel = nullptr;
  QTableWidget* LogicGrid = nullptr;  // made for the first Logic board, see HintGrid()
  TStatusBar* StatusBar1 = nullptr;
  QTimer* Timer = nullptr;

  QMenu* Game = nullptr;
  QAction* NewGame = nullptr;
  QAction* ClassicGame = nullptr;
  QAction* LogicGame = nullptr;
  QAction* CrazyGame = nullptr;
  QAction* Pause = nullptr;
  QAction* BestResults = nullptr;
  QAction* Options = nullptr;
  QAction* Exit = nullptr;
  QMenu* Help = nullptr;
  QAction* Documentation = nullptr;
  QAction* TechSupport = nullptr;
  QAction* About = nullptr;

  void CreateComponents();
  QTableWidget& HintGrid();
  void ShowLogicGrid(bool visible);
  void CreateMenu();
  void ApplyTexts(const LanguageFile& file);
  void FormCreate();
  void FormShow();
  void ModeCommand(std::int32_t mode);
  [[noreturn]] void FailNewGame(std::exception_ptr failure);
  void ShowDialog(QDialog& dialog);

  // Shows what the session answered: the bar, the field, the menu's marks, the timer, the
  // sounds, the notices for a screen reader and, after a win, the record steps. key: the
  // key's action the answer is for, which a screen reader is told of.
  void Apply(const SessionAnswer& answer, std::optional<CursorAction> key = std::nullopt);
  // Its stages, in the order Apply runs them.
  void ShowWindowState(const SessionAnswer& answer);
  // barAsShown: the face and counters on screen are those of the answer already.
  void PaintAnswer(const SessionAnswer& answer, bool barAsShown);
  void PlaySounds(const SessionAnswer& answer);
  void ShowPauseText(const SessionAnswer& answer);
  void TellAnswer(const SessionAnswer& answer, std::optional<CursorAction> key);
  void ShowNewBoard();
  void ShowMenuState();
  void SetTimer(TimerState state);
  void PaintWindow();
  // Each shows what the field model holds now.
  void PaintField();
  void DrawFace();
  void DrawClock();
  void DrawMineCounter();
  void PlaySound(GameSound sound);
  std::optional<Cell> FieldCellAt(int x, int y) const;

  // What a screen reader does on the field, carried out by the window's handlers.
  class ScreenReaderActions;

  GameSession Session;
  FieldModel model_;
  bool barDrawn_ = false;  // the face and both counters have been drawn at least once
  std::unique_ptr<FieldView> field_;
  std::unique_ptr<PanelPictures> mineCounter_;
  std::unique_ptr<PanelPictures> clock_;
  std::unique_ptr<PanelPictures> face_;
  std::unique_ptr<ScreenReaderActions> screenReaderActions_;
  std::unique_ptr<AccessibleField> accessible_;  // reads model_, so it goes first
  QActionGroup* modes_ = nullptr;
  std::vector<QAction*> modeItems_;  // the game menu's mode items, in the order of the mode table
  std::unique_ptr<SoundOutput> sound_;
  bool shown_ = false;
};


}  // namespace kalv
