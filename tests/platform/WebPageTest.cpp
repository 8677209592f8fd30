// The web page through the desktop's launcher, here a stand-in for xdg-open first on PATH:
// a launcher that ends with an error is told with the page's address, a missing one at once.

#include "platform/WebPage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

#include "tests/support/TestEnvironment.h"

namespace kalv {
namespace {

class WebPageLauncherTest : public ::testing::Test {
 protected:
  WebPageLauncherTest() : oldPath_(qgetenv("PATH")) {
    qputenv("PATH", Bin.path().toLocal8Bit());
    SetLateWebPageFailure([this](const PlayerMessage& message) { Told.push_back(Spelled(message)); });
  }
  ~WebPageLauncherTest() override {
    SetLateWebPageFailure(nullptr);
    qputenv("PATH", oldPath_);
  }

  // A launcher that notes the address it was given and ends with the status.
  void Launcher(int status) {
    QFile script(Bin.path() + QStringLiteral("/xdg-open"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n").arg(Asked(), QString::number(status)).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString Asked() const { return Bin.path() + QStringLiteral("/asked"); }

  QTemporaryDir Bin;
  std::vector<std::string> Told;

 private:
  QByteArray oldPath_;
};

TEST_F(WebPageLauncherTest, TheLaunchersFailureIsToldWithThePage) {
  KALV_LINUX_ONLY("the stand-in is a shell script for xdg-open; Windows opens the page with ShellExecute");
  const QUrl page(QStringLiteral("https://www.veltrano.example/kalvorine/?a=1&b=2"));
  const struct {
    int Status;
    bool Told;
  } cases[] = {{0, false}, {3, true}, {4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Status);
    Told.clear();
    QFile::remove(Asked());
    Launcher(c.Status);
    OpenWebPage(page);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Asked()), 5000);
    QFile asked(Asked());
    ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
    EXPECT_EQ(asked.readAll(), page.toEncoded()) << "one argument, as it is";
    if (c.Told) {
      QTRY_COMPARE_WITH_TIMEOUT(Told.size(), 1u, 5000);
      EXPECT_EQ(Told.front(), "PageLauncherFailed (" + page.toString().toStdString() + ", xdg-open, " +
                                  std::to_string(c.Status) + ")");
    } else {
      QTest::qWait(300);
      EXPECT_TRUE(Told.empty());
    }
  }
}

TEST_F(WebPageLauncherTest, NoLauncherIsToldAtOnce) {
  const QUrl page(QStringLiteral("https://www.veltrano.example/kalvorine/"));
  std::optional<std::string> error;
  try {
    OpenWebPage(page);
  } catch (const WebPageError& e) {
    error = Spelled(e.Parts().front());
  }
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "PageNotOpened (" + page.toString().toStdString() + ")");
}

}  // namespace
}  // namespace kalv
