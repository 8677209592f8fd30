#pragma once
// What the benchmark programs share: private settings and runtime folders, the offscreen
// platform, the way each benchmark reports its median, and a main that runs the
// benchmarks once at each device pixel ratio.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/windows/StartReport.h"
#include "game/Rules.h"
#include "store/SettingsStore.h"

namespace kalv::bench {

// A settings file of its own for the run, so that no benchmark reads or writes the
// player's. The folder goes when the object does.
class PrivateSettings {
 public:
  PrivateSettings() : old_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
    WriteDefaults();
  }
  ~PrivateSettings() {
    if (old_.isEmpty()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", old_);
    }
  }
  PrivateSettings(const PrivateSettings&) = delete;
  PrivateSettings& operator=(const PrivateSettings&) = delete;

  void Write(std::string_view key, std::string_view name, int value) {
    SettingsStore store;
    store.OpenKey(key, true);
    store.WriteInteger(name, value);
    store.CloseKey();
  }

 private:
  QTemporaryDir dir_;
  QByteArray old_;
};

// The settings of a 20 x 20 Classic board, without a file behind them.
struct FixedGameSettings : GameSettings {
  FixedGameSettings() : GameSettings{ModeClassic, 2, false} {}
};

// The median of the values (the mean of the middle two for an even count).
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Ten repetitions of at least 0.1 s each; only mean, median, spread and variation are shown.
inline void Measured(benchmark::internal::Benchmark* b) {
  b->Repetitions(10)->ReportAggregatesOnly(true)->MinTime(0.1)->Unit(benchmark::kMicrosecond);
}

// "2", "1.25"
inline std::string RatioText(qreal ratio) { return QByteArray::number(ratio).toStdString(); }

// "Name/ratio:2", "Name/ratio:1.25"
inline std::string AtRatio(const char* name, qreal ratio) { return std::string(name) + "/ratio:" + RatioText(ratio); }

using kalv::bench::WaitFor;

// One run of the benchmarks in this process at one ratio.
inline int RunAtRatio(qreal ratio, std::vector<char*> args, const std::function<void(qreal ratio)>& registerAll) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt reads the scale factor when the application object is made.
  qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio));
  QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/kalv-runtime-XXXXXX"));
  if (runtime.isValid()) {
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  }
  // Each ratio writes its own result file.
  std::vector<std::string> owned;
  for (char*& arg : args) {
    if (arg != nullptr && std::strncmp(arg, "--benchmark_out=", 16) == 0) {
      owned.push_back(std::string(arg) + ".ratio" + RatioText(ratio));
      arg = owned.back().data();
    }
  }
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  int appArgc = 1;
  QApplication app(appArgc, args.data());
  registerAll(app.devicePixelRatio());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::ClearRegisteredBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The main of the programs whose figures depend on the device pixel ratio: runs the
// benchmarks at each of the given ratios ("--ratio=R" picks one, and may be repeated;
// fractions such as 1.5 work), each in a process of its own, since Qt fixes the ratio of
// its screens when the application object is made. Google Benchmark's own options apply
// to every ratio; "--benchmark_out=F" writes F.ratio1, F.ratio1.5 and so on.
inline int RunAtRatios(int argc, char** argv, const std::function<void(qreal ratio)>& registerAll,
                       std::vector<qreal> ratios = {1, 2}) {
  std::vector<qreal> asked;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--ratio=", 8) == 0) {
      asked.push_back(std::atof(argv[i] + 8));
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (!asked.empty()) ratios = asked;
  int status = 0;
  for (qreal ratio : ratios) {
    if (!(ratio >= 1)) return 2;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) std::exit(RunAtRatio(ratio, rest, registerAll));
    int childStatus = 0;
    if (waitpid(child, &childStatus, 0) != child || !WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) {
      status = 1;
    }
  }
  return status;
}

}  // namespace kalv::bench
