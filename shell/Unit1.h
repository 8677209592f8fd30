#pragma once
// The main window: menu, the bar with mine counter, face button and clock, the field, the
// hint grid of Logic and the status bar. It owns the game state and wires events to the
// rules of game/ and the painting of view/.

#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>

#include "game/GameState.h"
#include "game/Rules.h"
#include "language/LanguageFile.h"
#include "platform/SoundOutput.h"
#include "view/BevelPanel.h"
#include "view/PictureSets.h"

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QMouseEvent;
class QTableWidget;
class QTimer;

namespace kalv {

// The status bar: two sunken panels of fixed width.
class TStatusBar : public QWidget {
  Q_OBJECT
 public:
  explicit TStatusBar(QWidget* parent);
  void SetPanelText(int panel, const QString& text);
  QString PanelText(int panel) const;

 private:
  QLabel* panels_[2];
};

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  // sound: where the game's sounds go; by default the real output, made at the first sound.
  explicit TMainForm(std::unique_ptr<SoundOutput> sound = nullptr);
  ~TMainForm() override;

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

  PictureSets Pictures;
  // What the bar shows now: the face index and the two counters' numbers.
  int FaceShown = 0;
  int ClockShown = 0;
  int MinesShown = 0;
  GameState State;
  // The calendar second that seeds each new board; tests set it.
  CalendarClock Calendar = CalendarSecond;

  // --- Operations ----------------------------------------------------------------------
  void StartNewGame();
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

  // --- Mouse and timer ---------------------------------------------------------------
  void GamePanelMouseDown(Qt::MouseButton button, int x, int y);
  void GamePanelMouseMove(int x, int y);
  void GamePanelMouseUp(Qt::MouseButton button, int x, int y);
  void ButtonPanelMouseDown(Qt::MouseButton button);
  void ButtonPanelMouseUp(Qt::MouseButton button);
  void TimerTimer();

  // Keyboard play: the cursor cell shows from the first arrow key until the next mouse
  // action on the field.
  bool CursorShown() const { return cursorShown_; }
  Cell CursorCell() const { return cursor_; }
  bool FieldKeyPress(int key, Qt::KeyboardModifiers modifiers);

  bool IsPaused() const;
  SoundOutput& Sound();
  void SetSoundOutput(std::unique_ptr<SoundOutput> sound) { sound_ = std::move(sound); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateComponents();
  QTableWidget& HintGrid();
  void ShowLogicGrid(bool visible);
  void CreateMenu();
  void ApplyTexts(const LanguageFile& file);
  void FormCreate();
  void FormShow();
  void ModeCommand(std::int32_t mode);
  void SetModeItemsEnabled(bool enabled);
  void CheckModeItem(std::int32_t mode);
  void StartClockFromField();
  void LostGame();
  void CheckForWin();
  void ShowDialog(QDialog& dialog);
  void PaintField(std::optional<Cell> pressed);
  void DrawFace(int face);
  void DrawClock();
  void DrawMineCounter();
  bool IsOnField(int x, int y) const;
  void MoveCursor(int key);
  void ActOnCursor(Qt::MouseButton button);

  std::unique_ptr<SoundOutput> sound_;
  bool shown_ = false;
  bool cursorShown_ = false;
  Cell cursor_{0, 0};
};


}  // namespace kalv
