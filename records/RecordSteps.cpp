#include "records/RecordSteps.h"

#include <QLineEdit>

#include "records/Unit2.h"
#include "shell/SettingsStore.h"
#include "shell/ShowModal.h"

namespace kalv {

namespace {

int SizeIndexOfSide(int boardSide) {
  switch (boardSide) {
    case 15:
      return 1;
    case 20:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

void RunRecordSteps(TWinnerForm& winner, int gameMode, int boardSide, int clockValue,
                    const std::function<void()>& repaint, const std::function<void()>& bestResultsClick) {
  const int sizeIndex = SizeIndexOfSide(boardSide);
  const std::string timeName = RecordTimeName(gameMode, sizeIndex);
  const std::string holderName = RecordHolderName(gameMode, sizeIndex);

  std::int32_t best = 0;
  {
    SettingsStore store;
    store.OpenKey(ScoreKey, true);
    best = store.ReadInteger(timeName);
    store.CloseKey();
  }
  // Only a strictly smaller time is a record.
  if (clockValue >= best) return;

  winner.ScoreDetails = BuildScoreDetails(gameMode, boardSide, clockValue);
  ShowModal(winner);
  if (repaint) repaint();

  {
    SettingsStore store;
    store.OpenKey(ScoreKey, true);
    store.WriteInteger(timeName, clockValue);
    store.WriteString(holderName, winner.Edit1->text().toStdString());
    store.CloseKey();
  }
  if (bestResultsClick) bestResultsClick();
}

}  // namespace kalv
