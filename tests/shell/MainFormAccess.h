#pragma once
// The main window's components by their designer names, which the window keeps to itself:
// tests look at them and click them through this.

#include "shell/Unit1.h"

namespace kalv::test {

class MainFormAccess {
 public:
  explicit MainFormAccess(const TMainForm& form) : form_(form) {}

  BevelPanel* Panel() const { return form_.Panel; }
  BevelPanel* StatsPanel() const { return form_.StatsPanel; }
  BevelPanel* MinePanel() const { return form_.MinePanel; }
  BevelPanel* TimePanel() const { return form_.TimePanel; }
  BevelPanel* ButtonPanel() const { return form_.ButtonPanel; }
  BevelPanel* GamePanel() const { return form_.GamePanel; }
  QTableWidget* LogicGrid() const { return form_.LogicGrid; }  // none before the first Logic board
  TStatusBar* StatusBar1() const { return form_.StatusBar1; }
  QTimer* Timer() const { return form_.Timer; }

  QMenu* Game() const { return form_.Game; }
  QAction* NewGame() const { return form_.NewGame; }
  QAction* ClassicGame() const { return form_.ClassicGame; }
  QAction* LogicGame() const { return form_.LogicGame; }
  QAction* CrazyGame() const { return form_.CrazyGame; }
  QAction* Pause() const { return form_.Pause; }
  QAction* BestResults() const { return form_.BestResults; }
  QAction* Options() const { return form_.Options; }
  QAction* Exit() const { return form_.Exit; }
  QMenu* Help() const { return form_.Help; }
  QAction* Documentation() const { return form_.Documentation; }
  QAction* TechSupport() const { return form_.TechSupport; }
  QAction* About() const { return form_.About; }

 private:
  const TMainForm& form_;
};

inline MainFormAccess Widgets(const TMainForm& form) { return MainFormAccess(form); }

}  // namespace kalv::test
