#pragma once
// Temporary settings and program folders with the first-run values, language files made
// on the spot, and modal boxes that are recorded and answered at once.

#include <QByteArray>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "common/ErrorHandler.h"
#include "common/ShowModal.h"
#include "store/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

// Readable failures for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kalv::test {

class DialogFixture : public ::testing::Test {
 protected:
  explicit DialogFixture(bool copyData = false) : Env(copyData) {}

  void SetUp() override {
    WriteDefaults();
    SetErrorPresenter([this](const QString& message) { Errors.append(message); });
    SetModalRunner([this](QDialog& dialog) {
      Titles.append(dialog.windowTitle());
      const auto* box = qobject_cast<QMessageBox*>(&dialog);
      BoxTexts.append(box ? box->text() : QString());
      return 0;
    });
  }

  void TearDown() override {
    SetModalRunner(nullptr);
    SetErrorPresenter(nullptr);
  }

  void WriteLanguage(const QString& fileName, const QByteArray& text) const {
    Env.WriteProgramFile(QStringLiteral("languages/") + fileName, text);
  }

  static void Store(std::string_view key, std::string_view name, int value) {
    SettingsStore store;
    store.OpenKey(key, true);
    store.WriteInteger(name, value);
    store.CloseKey();
  }
  static void StoreBool(std::string_view key, std::string_view name, bool value) {
    SettingsStore store;
    store.OpenKey(key, true);
    store.WriteBool(name, value);
    store.CloseKey();
  }
  static void StoreString(std::string_view key, std::string_view name, const std::string& value) {
    SettingsStore store;
    store.OpenKey(key, true);
    store.WriteString(name, value);
    store.CloseKey();
  }

  TestEnvironment Env;
  QStringList Errors;
  QStringList Titles;    // of every modal box shown
  QStringList BoxTexts;  // a message box's text, empty for other dialogs
};

}  // namespace kalv::test
