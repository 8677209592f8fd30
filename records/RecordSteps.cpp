#include "records/RecordSteps.h"

#include <QLineEdit>

#include "common/ErrorHandler.h"
#include "common/ShowModal.h"
#include "records/Unit2.h"
#include "game/Variants.h"
#include "language/Messages.h"
#include "store/Settings.h"

namespace kalv {

void RunRecordSteps(TWinnerForm& winner, int gameMode, int boardSide, int clockValue,
                    const std::function<void()>& repaint, const std::function<void()>& bestResultsClick) {
  const int sizeIndex = SizeIndexOfSide(boardSide);
  // Only a strictly smaller time is a record.
  if (clockValue >= ReadRecordTime(gameMode, sizeIndex)) return;

  winner.ScoreDetails = BuildScoreDetails(gameMode, boardSide, clockValue);
  ShowModal(winner);
  if (repaint) repaint();

  // Another running copy may have stored a better time while the dialog was open; the
  // store checks again under its lock, and the better time stays.
  if (!WriteRecordIfBetter(gameMode, sizeIndex, clockValue, winner.Edit1->text().toStdString())) {
    ShowWarning(texts::Say(Message(key::messages::RecordNotKept, {Plain(clockValue)})));
  }
  if (bestResultsClick) bestResultsClick();
}

}  // namespace kalv
