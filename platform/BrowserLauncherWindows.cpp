// On Windows the shell opens the page in the default browser and answers at once.
#include <QDesktopServices>

#include "platform/WebPage.h"

namespace kalv {

bool LaunchBrowser(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace kalv
