#pragma once
// Messages for the player in the language the windows show: the texts of the language
// file's Messages section, with the built-in Polish ones where the file lacks them.

#include <QString>

#include "platform/PlayerMessage.h"

namespace kalv {

class LanguageFile;

namespace texts {

// The message worded by the file, each value put in for its %1, %2, ... at once (a value
// that holds "%2" stays as it is).
QString Say(const LanguageFile& file, const PlayerMessage& message);
// The same in the language shown.
QString Say(const PlayerMessage& message);
// Every part of the failure, one per line, in the language shown.
QString Say(const MessageError& error);

// The language the windows show: the main window sets it each time it applies a file that
// is there. Until then it is the stored language, or the desktop's where the settings
// cannot tell (a first run, or a file the start refuses).
void SetShownLanguage(const QString& storedName);
QString ShownLanguage();
// Back to the stored or the desktop's language, as before any window applied one.
void ForgetShownLanguage();

// Lets the layers below tell messages that stop nothing (TellPlayer): a line on standard
// error in the language shown.
void TellMessagesInShownLanguage();

}  // namespace texts
}  // namespace kalv
