#pragma once
// Small helpers for the record dialogs' tests: answer modal dialogs at once, record the
// errors a handler shows, and read all eighteen record values.

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/ErrorHandler.h"
#include "common/ShowModal.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

namespace kalv::test {

// Every modal dialog is shown (so its show event runs as under exec), handed to answer,
// and hidden again; the dialogs that came up are listed in Shown.
class ModalAnswers {
 public:
  explicit ModalAnswers(std::function<void(QDialog&)> answer = {}) : answer_(std::move(answer)) {
    SetModalRunner([this](QDialog& dialog) {
      Shown.push_back(&dialog);
      dialog.show();
      if (answer_) answer_(dialog);
      dialog.hide();
      return dialog.result();
    });
  }
  ~ModalAnswers() { SetModalRunner({}); }
  ModalAnswers(const ModalAnswers&) = delete;
  ModalAnswers& operator=(const ModalAnswers&) = delete;

  std::vector<QDialog*> Shown;

 private:
  std::function<void(QDialog&)> answer_;
};

class ErrorRecorder {
 public:
  ErrorRecorder() {
    SetErrorPresenter([this](const QString& message) { Errors.push_back(message); });
  }
  ~ErrorRecorder() { SetErrorPresenter({}); }
  ErrorRecorder(const ErrorRecorder&) = delete;
  ErrorRecorder& operator=(const ErrorRecorder&) = delete;

  std::vector<QString> Errors;
};

// Value name -> stored text ("57", "Kret") for the nine times and nine names.
inline std::map<std::string, std::string> RecordValues() {
  std::map<std::string, std::string> values;
  SettingsStore store;
  store.OpenKey(ScoreKey, true);
  for (int mode = 0; mode < 3; ++mode) {
    for (int size = 0; size < 3; ++size) {
      values[RecordTimeName(mode, size)] = std::to_string(store.ReadInteger(RecordTimeName(mode, size)));
      values[RecordHolderName(mode, size)] = store.ReadString(RecordHolderName(mode, size));
    }
  }
  store.CloseKey();
  return values;
}

inline std::map<std::string, std::string> DefaultRecordValues() {
  std::map<std::string, std::string> values;
  for (int mode = 0; mode < 3; ++mode) {
    for (int size = 0; size < 3; ++size) {
      values[RecordTimeName(mode, size)] = "999";
      values[RecordHolderName(mode, size)] = "Anonim";
    }
  }
  return values;
}

// A store as the first start leaves it.
class FreshStoreTest : public EnvironmentTest {
 protected:
  void SetUp() override { WriteDefaults(); }
};

}  // namespace kalv::test
