#pragma once
// What the main window does after a won game: a time below the stored best for the mode
// and size opens the record dialog, stores time and name, and shows the best results.

#include <functional>

namespace kalv {

class TWinnerForm;

// boardSide is the side of one of the sizes (game/Variants.h). repaint redraws the main window once the record dialog has
// closed; bestResultsClick is the main window's best-results command. Store failures
// propagate as StoreError, and nothing is written after a failed read. The time is
// written only if it still beats the stored one at that moment (another running copy may
// have stored a better one meanwhile); otherwise the player is told, and the best results
// show the time that stayed.
void RunRecordSteps(TWinnerForm& winner, int gameMode, int boardSide, int clockValue,
                    const std::function<void()>& repaint, const std::function<void()>& bestResultsClick);

}  // namespace kalv
