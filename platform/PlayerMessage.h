#pragma once
// A message for the player, kept as the key of its text in the language files' Messages
// section and the values it names (a file, a line, a number, or another text of that
// section), so that the layers below the language files can tell what went wrong while the
// window that shows it words it in the player's language.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/TextKey.h"
#include "platform/MessageKeys.h"

namespace kalv {

struct PlayerMessage {
  TextKey Key{};                      // no key: Text stands as it is
  std::string Text;                   // a value put in (UTF-8): a file name, a number
  std::vector<PlayerMessage> Values;  // for %1, %2, ... of the key's text
};

PlayerMessage Message(TextKey key, std::vector<PlayerMessage> values = {});
PlayerMessage Plain(std::string text);
PlayerMessage Plain(long long number);

// The message with its values, worded by no language: the key and the values in brackets.
// For failures that no window words, and for tests.
std::string Spelled(const PlayerMessage& message);

// A failure told by one message or more, shown one after another.
class MessageError : public std::runtime_error {
 public:
  explicit MessageError(PlayerMessage message);
  explicit MessageError(std::vector<PlayerMessage> parts);
  // A text that stands as it is, in no language file.
  explicit MessageError(const std::string& text);
  const std::vector<PlayerMessage>& Parts() const { return parts_; }

 private:
  std::vector<PlayerMessage> parts_;
};

// Where a message that stops nothing goes (a sound module that will not load): a line on
// standard error in the player's language, once the language layer has set the teller;
// until then the spelled form.
using MessageTeller = std::function<void(const PlayerMessage& message)>;
void SetMessageTeller(MessageTeller teller);
void TellPlayer(const PlayerMessage& message);

}  // namespace kalv
