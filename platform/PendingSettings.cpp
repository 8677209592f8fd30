#include "platform/PendingSettings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <mutex>
#include <utility>

namespace kalv {

namespace {

struct Pending {
  std::string Path;
  std::vector<SettingsEntry> Entries;
  FirstRunValues FirstRun;
};

std::mutex& PendingMutex() {
  static std::mutex mutex;
  return mutex;
}

Pending& ThePending() {
  static Pending pending;
  return pending;
}

LateSettingsFailure& LateFailure() {
  static LateSettingsFailure handler;
  return handler;
}

void ReportLateFailure(const MessageError& error) {
  if (LateFailure()) {
    LateFailure()(error.Parts());
  } else {
    for (const PlayerMessage& part : error.Parts()) TellPlayer(part);
  }
}

// From the event loop or at exit: nobody waits for the result, so a failure is reported.
void WritePendingLate() {
  try {
    WritePendingSettings();
  } catch (const SettingsFileError& error) {
    ReportLateFailure(error);
  }
}

void WritePendingAtExit() {
  try {
    WritePendingSettings();
  } catch (const SettingsFileError& error) {
    for (const PlayerMessage& part : error.Parts()) TellPlayer(part);
  }
}

// A timer of zero milliseconds fires once the events already posted, the painting of a new
// board among them, have been handled. (QTimer::singleShot with 0 posts an event instead,
// which would come before a painting posted after it.) It lives as long as the application.
QTimer& LateWriteTimer() {
  static QPointer<QTimer> timer;
  if (timer.isNull()) {
    timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, &WritePendingLate);
    qAddPostRoutine(WritePendingAtExit);
  }
  return *timer;
}

bool HasEventLoopHere() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace

void AddPendingSettings(const std::string& path, const std::vector<SettingsEntry>& entries,
                        const FirstRunValues& firstRun) {
  bool otherFile = false;
  {
    const std::lock_guard<std::mutex> hold(PendingMutex());
    otherFile = !ThePending().Entries.empty() && ThePending().Path != path;
  }
  if (otherFile) WritePendingSettings();  // what came first is written first
  if (!HasEventLoopHere()) {
    SettingsFile(path, firstRun).Write(entries);  // nothing would come back to write them
    return;
  }
  bool first = false;
  {
    const std::lock_guard<std::mutex> hold(PendingMutex());
    Pending& pending = ThePending();
    first = pending.Entries.empty();
    pending.Path = path;
    if (firstRun) pending.FirstRun = firstRun;
    pending.Entries.insert(pending.Entries.end(), entries.begin(), entries.end());
  }
  if (!first) return;  // the timer set for the first ones writes these too
  LateWriteTimer().start();
}

std::optional<SettingsEntry> PendingSetting(const std::string& path, std::string_view table, std::string_view name) {
  const std::lock_guard<std::mutex> hold(PendingMutex());
  const Pending& pending = ThePending();
  if (pending.Path != path) return std::nullopt;
  for (auto entry = pending.Entries.rbegin(); entry != pending.Entries.rend(); ++entry) {
    if (entry->Table == table && entry->Name == name) return *entry;
  }
  return std::nullopt;
}

bool HasPendingSettings(const std::string& path) {
  const std::lock_guard<std::mutex> hold(PendingMutex());
  return !ThePending().Entries.empty() && ThePending().Path == path;
}

bool HasPendingTable(const std::string& path, std::string_view table) {
  const std::lock_guard<std::mutex> hold(PendingMutex());
  const Pending& pending = ThePending();
  if (pending.Path != path) return false;
  for (const SettingsEntry& entry : pending.Entries) {
    if (entry.Table == table) return true;
  }
  return false;
}

void WritePendingSettings() {
  Pending taken;
  {
    const std::lock_guard<std::mutex> hold(PendingMutex());
    taken = std::exchange(ThePending(), Pending{});
  }
  if (!taken.Entries.empty()) SettingsFile(taken.Path, taken.FirstRun).Write(taken.Entries);
}

void WritePendingSettingsUntold() {
  try {
    WritePendingSettings();
  } catch (const SettingsFileError&) {
    // Told already: the command that failed named the fault of this same file.
  }
}

void SetLateSettingsWriteFailure(LateSettingsFailure handler) {
  LateFailure() = std::move(handler);
}

}  // namespace kalv
