#pragma once
// Why the system refused a call, for the end of a message: the usual reasons in the player's
// language (a text of the language files), any other one in the system's own words, which
// follow the desktop's language rather than the game's.

#include "platform/PlayerMessage.h"

namespace kalv {

// errno on Linux; GetLastError() or a registry call's result on Windows.
PlayerMessage SystemReason(int code);

}  // namespace kalv
