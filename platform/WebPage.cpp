#include "platform/WebPage.h"

#include <QDesktopServices>

namespace kalv {

namespace {

WebPageOpener& Opener() {
  static WebPageOpener opener;
  return opener;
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
  const bool opened = Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
  if (opened) return;
  throw WebPageError(Message(key::messages::PageNotOpened, {Plain(url.toString().toStdString())}));
}

void OpenSupportPage() { OpenWebPage(QUrl(SupportPageUrl(), QUrl::StrictMode)); }

}  // namespace kalv
