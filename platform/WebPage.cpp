#include "platform/WebPage.h"

namespace kalv {

namespace {

WebPageOpener& Opener() {
  static WebPageOpener opener;
  return opener;
}

std::function<void(const PlayerMessage&)>& LateFailure() {
  static std::function<void(const PlayerMessage&)> handler;
  return handler;
}

// A file, mailto or custom-scheme address would start some other program, which the
// support button must never do, whatever the build setting says.
bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

}  // namespace

QString SupportPageUrl() { return QStringLiteral(KALVORINE_SUPPORT_URL); }

void SetWebPageOpener(WebPageOpener opener) { Opener() = std::move(opener); }

void OpenWebPage(const QUrl& url) {
  if (!IsWebAddress(url)) return;
  const bool opened = Opener() ? Opener()(url) : LaunchBrowser(url);
  if (opened) return;
  throw WebPageError(Message(key::messages::PageNotOpened, {Plain(url.toString().toStdString())}));
}

void SetLateWebPageFailure(std::function<void(const PlayerMessage& message)> handler) {
  LateFailure() = std::move(handler);
}

void TellLateWebPageFailure(const PlayerMessage& message) {
  if (LateFailure()) {
    LateFailure()(message);
  } else {
    TellPlayer(message);
  }
}

void OpenSupportPage() { OpenWebPage(QUrl(SupportPageUrl(), QUrl::StrictMode)); }

}  // namespace kalv
