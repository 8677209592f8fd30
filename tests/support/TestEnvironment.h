#pragma once
// Every test runs with its own settings folder and program folder, never the real ones.

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/PrivateRegistry.h"

// A test of what only Linux has (the settings file, names that differ only in case): on
// Windows it is skipped, with its reason in the test's output.
#ifdef _WIN32
#define KALV_LINUX_ONLY(reason) GTEST_SKIP() << "Skipped on Windows: " << (reason)
#else
#define KALV_LINUX_ONLY(reason) static_cast<void>(0)
#endif

namespace kalv::test {

class TestEnvironment {
 public:
  // Makes a fresh XDG_CONFIG_HOME and a fresh program folder (with an empty
  // "languages" folder); copyData also copies the build tree's languages, sounds and help.
  explicit TestEnvironment(bool copyData = false);
  ~TestEnvironment();

  QString ConfigHome() const { return config_.path(); }
  QString ProgramFolder() const { return program_.path(); }
  QString SettingsFile() const;  // <config>/Veltrano/Kalvorine.toml

  void WriteSettingsFile(const QString& text) const;
  QString ReadSettingsFile() const;
  void WriteProgramFile(const QString& relative, const QByteArray& bytes) const;
  void RemoveProgramFile(const QString& relative) const;

 private:
  PrivateRegistry registry_;
  QTemporaryDir config_;
  QTemporaryDir program_;
  QByteArray oldConfigHome_;
};

// A fixture for tests that only need the environment.
class EnvironmentTest : public ::testing::Test {
 protected:
  TestEnvironment Env;
};

}  // namespace kalv::test
