// The help window on guides of every shape up to the 4 MiB limit: how long until its first
// screen is painted, the longest the window goes without answering while the rest comes
// in and is laid out, and how long until the whole guide is in.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextBrowser>
#include <algorithm>
#include <functional>

#include "bench/BenchSupport.h"
#include "dialogs/HelpWindow.h"

namespace {

using kalv::bench::AtRatio;

// Just under the largest guide the window opens.
constexpr qsizetype GuideBytes = kalv::MaxHelpFileBytes - 1024;

QString Repeated(const QString& head, const std::function<QString(int)>& part) {
  QString text = head;
  for (int i = 0; text.size() < GuideBytes; ++i) text += part(i);
  text.truncate(GuideBytes);
  return text;
}

QString ShippedGuide() {
  QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/kalvhlp.hlp"));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

// Every shape a guide within the limits can take, each filling the limit.
const struct Shape {
  const char* Name;
  QString (*Make)();
} Shapes[] = {
    {"Shipped", ShippedGuide},
    {"Table",
     [] {
       return Repeated(QStringLiteral("# Keys\n\n| Key | What it does | Notes |\n|---|---|---|\n"), [](int i) {
         return QStringLiteral("| key %1 | what the key %1 does in the game | a note on it |\n").arg(i);
       });
     }},
    {"Chapters",
     [] {
       return Repeated(QStringLiteral("# Guide\n\n"), [](int i) {
         return QStringLiteral("## Chapter %1\n\nA paragraph of the chapter that tells the player something. "
                               "It goes on for a while.\n\n| a | b |\n|---|---|\n| %1 | x |\n\n- one\n- two\n\n")
             .arg(i);
       });
     }},
    {"LongParagraph",
     [] {
       return Repeated(QStringLiteral("# Text\n\n"),
                       [](int i) { return QStringLiteral("words of one long paragraph, line %1, no blank\n").arg(i); });
     }},
    {"OneLine",
     [] { return Repeated(QStringLiteral("# Text\n\n"), [](int i) { return QStringLiteral("word%1 ").arg(i % 10); }); }},
    {"CodeBlock",
     [] {
       return Repeated(QStringLiteral("# Code\n\n```\n"),
                       [](int i) { return QStringLiteral("line %1 of a code block that never ends\n").arg(i); });
     }},
    {"List",
     [] {
       return Repeated(QStringLiteral("# List\n\n"),
                       [](int i) { return QStringLiteral("- item %1 of a list without blank lines\n").arg(i); });
     }},
};

void TimeToFirstScreen(benchmark::State& state, const Shape& shape) {
  const QString guide = shape.Make();
  if (guide.isEmpty()) {
    state.SkipWithError("no guide");
    return;
  }
  double longestStep = 0;
  double allIn = 0;
  for (auto _ : state) {
    kalv::HelpWindow window;
    window.show();
    kalv::bench::WaitFor([&] { return window.isVisible(); });
    QElapsedTimer clock;
    clock.start();
    window.ShowGuide(guide);
    window.Text->viewport()->repaint();  // the first screen, laid out and painted
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    // The event loop's turns until the guide is in and laid out: the longest is the
    // longest the window does not answer. Laid out means 300 ms without a busy turn.
    longestStep = 0;
    allIn = 0;
    QElapsedTimer idle;
    idle.start();
    while (window.Loading() || idle.elapsed() < 300) {
      QElapsedTimer step;
      step.start();
      QCoreApplication::processEvents();
      const double milliseconds = static_cast<double>(step.nsecsElapsed()) / 1e6;
      longestStep = std::max(longestStep, milliseconds);
      if (milliseconds > 1) idle.restart();
      if (allIn == 0 && !window.Loading()) allIn = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
  }
  state.counters["longest_step_ms"] = longestStep;
  state.counters["all_in_ms"] = allIn;
  state.counters["KiB"] = static_cast<double>(guide.toUtf8().size()) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  return kalv::bench::RunAtRatios(
      argc, argv,
      [](qreal ratio) {
        for (const Shape& shape : Shapes) {
          benchmark::RegisterBenchmark(AtRatio((std::string("Guide/FirstScreen/") + shape.Name).c_str(), ratio).c_str(),
                                       TimeToFirstScreen, shape)
              ->UseManualTime()
              ->Iterations(1)
              ->Repetitions(3)
              ->Unit(benchmark::kMillisecond);
        }
      },
      {1});
}
