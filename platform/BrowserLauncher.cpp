// The desktop's launcher on Linux and the other free desktops: xdg-open, which hands the
// page to the browser the player chose. It is run directly, never through a shell, and
// watched: it ends with an error status when no browser is set or none starts.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "platform/WebPage.h"

extern char** environ;

namespace kalv {

namespace {

constexpr char Launcher[] = "xdg-open";
// A launcher still running after this long has become the browser it started (some run it
// in their place); how it ends later says nothing about the page.
constexpr qint64 WatchMilliseconds = 30000;

// Waits for the launcher without blocking the game: looks every tenth of a second, and once
// the watch is over, now and then only to clear its entry when it ends.
void Watch(pid_t pid, const QUrl& url) {
  auto* timer = new QTimer(QCoreApplication::instance());
  auto* since = new QElapsedTimer;
  since->start();
  timer->setInterval(100);
  QObject::connect(timer, &QTimer::timeout, timer, [=] {
    int status = 0;
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    const bool watching = since->elapsed() < WatchMilliseconds;
    if (ended == 0) {
      if (!watching) timer->setInterval(5000);
      return;
    }
    timer->stop();
    timer->deleteLater();
    delete since;
    if (ended != pid || !watching) return;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (code == 0) return;
    TellLateWebPageFailure(Message(key::messages::PageLauncherFailed,
                                   {Plain(url.toString().toStdString()), Plain(Launcher), Plain(code)}));
  });
  timer->start();
}

}  // namespace

bool LaunchBrowser(const QUrl& url) {
  QByteArray address = url.toEncoded();
  QByteArray program(Launcher);
  char* arguments[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, Launcher, nullptr, nullptr, arguments, environ) != 0) return false;
  if (QCoreApplication::instance() != nullptr) Watch(pid, url);
  return true;
}

}  // namespace kalv
