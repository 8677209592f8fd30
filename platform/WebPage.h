#pragma once
// The publisher's web page, shown in the player's default browser.

#include <QString>
#include <QUrl>
#include <functional>
#include <stdexcept>

#include "platform/PlayerMessage.h"

namespace kalv {

// The technical support page, a build setting.
QString SupportPageUrl();

// Hands an address to the desktop; false when nothing took it. Replaceable so that tests
// can record the request instead of starting a browser.
using WebPageOpener = std::function<bool(const QUrl& url)>;
void SetWebPageOpener(WebPageOpener opener);  // empty restores the desktop's browser

// A page that no browser took; the message says which and what the player can do.
class WebPageError : public MessageError {
 public:
  using MessageError::MessageError;
};

// Opens http and https addresses only; anything else is dropped. Throws WebPageError when
// the desktop could not hand the page to a browser, so that the handler's guard tells the
// player. A launcher that took the page and then fails tells it through the late failure.
void OpenWebPage(const QUrl& url);
void OpenSupportPage();

// The desktop's own way to open a page (each system's file): false when nothing took it.
bool LaunchBrowser(const QUrl& url);

// Where a failure that shows after the page was handed on goes (the launcher ended with an
// error, outside any command); by default to standard error.
void SetLateWebPageFailure(std::function<void(const PlayerMessage& message)> handler);
void TellLateWebPageFailure(const PlayerMessage& message);

}  // namespace kalv
