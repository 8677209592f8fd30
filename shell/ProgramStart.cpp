#include "shell/ProgramStart.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "common/ErrorHandler.h"
#include "language/LanguageFile.h"
#include "language/Messages.h"
#include "shell/Forms.h"
#include "shell/Unit1.h"
#include "shell/Unit5.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"

namespace kalv {

namespace {

// The window system maps a new window asynchronously; the splash is painted as soon as
// it is on screen, before the windows are made.
void ShowAtOnce(TSplashScreen& splash) {
  splash.show();
  QElapsedTimer waited;
  waited.start();
  while (splash.windowHandle() != nullptr && !splash.windowHandle()->isExposed() && waited.elapsed() < 1000) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
  }
  splash.repaint();
}

}  // namespace

void StartProgram(const StartOptions& options) {
  if (!RootExists()) WriteDefaults();
  // Every value a window will read, read now: a value that cannot be read stops the start
  // with one message naming each, before any window could show it again and again.
  CheckStoredValues();
  if (!ReadSplashScreen()) {
    CreateMainForm();
    FinishStartAfterFirstPaint();
    return;
  }
  TSplashScreen splash;
  ShowAtOnce(splash);
  CreateForms();
  FinishStartAfterFirstPaint();
  // The wait blocks on purpose: nothing is handled until the splash screen goes.
  QThread::msleep(static_cast<unsigned long>(options.SplashWait.count()));
}

int RunProgram(const StartOptions& options) {
  // A language file that is there but cannot be used (too large, a pipe) is told once,
  // after the handler that opened it is done.
  SetLanguageProblemReporter([](const PlayerMessage& message) {
    QTimer::singleShot(0, [message] { ShowWarning(texts::Say(message)); });
  });
  texts::TellMessagesInShownLanguage();
  int status = 1;
  try {
    StartProgram(options);
    MainForm->show();
    status = QCoreApplication::exec();
  } catch (...) {
    // A start that fails must not look like success to whoever started the game.
    ShowCurrentException();
    status = 1;
  }
  DestroyForms();
  return status;
}

}  // namespace kalv
