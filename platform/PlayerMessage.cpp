#include "platform/PlayerMessage.h"

#include "platform/StandardStreams.h"

namespace kalv {

namespace {

std::string SpelledAll(const std::vector<PlayerMessage>& parts) {
  std::string text;
  for (const PlayerMessage& part : parts) {
    if (!text.empty()) text += '\n';
    text += Spelled(part);
  }
  return text;
}

MessageTeller& Teller() {
  static MessageTeller teller;
  return teller;
}

}  // namespace

PlayerMessage Message(TextKey key, std::vector<PlayerMessage> values) {
  return PlayerMessage{key, {}, std::move(values)};
}

PlayerMessage Plain(std::string text) { return PlayerMessage{{}, std::move(text), {}}; }

PlayerMessage Plain(long long number) { return Plain(std::to_string(number)); }

std::string Spelled(const PlayerMessage& message) {
  if (message.Key.Key == nullptr) return message.Text;
  std::string text = message.Key.Key;
  if (message.Values.empty()) return text;
  text += " (";
  for (std::size_t i = 0; i < message.Values.size(); ++i) {
    if (i > 0) text += ", ";
    text += Spelled(message.Values[i]);
  }
  return text + ")";
}

MessageError::MessageError(PlayerMessage message) : MessageError(std::vector<PlayerMessage>{std::move(message)}) {}

MessageError::MessageError(const std::string& text) : MessageError(Plain(text)) {}

MessageError::MessageError(std::vector<PlayerMessage> parts)
    : std::runtime_error(SpelledAll(parts)), parts_(std::move(parts)) {}

void SetMessageTeller(MessageTeller teller) { Teller() = std::move(teller); }

void TellPlayer(const PlayerMessage& message) {
  if (Teller()) {
    Teller()(message);
  } else {
    WriteToStream(StandardStream::Error, "Kalvorine: " + Spelled(message) + "\n");
  }
}

}  // namespace kalv
