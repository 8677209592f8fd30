#pragma once
// The publisher's web page, shown in the player's default browser.

#include <QString>
#include <QUrl>
#include <functional>

namespace kalv {

// The technical support page, a build setting.
QString SupportPageUrl();

// Hands an address to the desktop. Replaceable so that tests can record the request
// instead of starting a browser.
using WebPageOpener = std::function<void(const QUrl& url)>;
void SetWebPageOpener(WebPageOpener opener);  // empty restores the desktop's browser

// Opens http and https addresses only; anything else is dropped. Whether a browser
// actually showed the page is not examined: the game goes on either way.
void OpenWebPage(const QUrl& url);
void OpenSupportPage();

}  // namespace kalv
