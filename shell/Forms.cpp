#include "shell/Forms.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "common/ErrorHandler.h"
#include "dialogs/Unit4.h"
#include "dialogs/about.h"
#include "records/Unit2.h"
#include "records/Unit3.h"
#include "shell/Unit1.h"
#include "view/PictureSets.h"

namespace kalv {

TMainForm* MainForm = nullptr;
TWinnerForm* WinnerForm = nullptr;
TResultForm* ResultForm = nullptr;
TAboutForm* AboutForm = nullptr;
TSettingsForm* SettingsForm = nullptr;

void CreateMainForm() {
  if (MainForm == nullptr) MainForm = new TMainForm;
}

// The dialogs belong to the main window: the window system keeps them above it and ties
// them to its task bar entry, and they go when it goes.
template <class Form>
static void CreateDialog(Form*& form) {
  if (form == nullptr) form = new Form(MainForm);
}

void CreateWinnerForm() { CreateDialog(WinnerForm); }
void CreateResultForm() { CreateDialog(ResultForm); }
void CreateAboutForm() { CreateDialog(AboutForm); }
void CreateSettingsForm() { CreateDialog(SettingsForm); }

void CreateForms() {
  CreateMainForm();
  CreateWinnerForm();
  CreateResultForm();
  CreateAboutForm();
  CreateSettingsForm();
}

namespace {

// The icon's pictures are drawn as the window system takes them, all sizes at once: that
// waits until the window is on screen.
void FinishStart() { MainForm->setWindowIcon(ProgramIcon()); }

// Waits for the main window's first paint event, then lets the event loop hand that paint
// to the screen before the icon is set. Owned by the main window, so
// it never outlives it.
class FirstPaintWatch : public QObject {
 public:
  explicit FirstPaintWatch(QWidget* window) : QObject(window) { window->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // A zero timer fires when the event loop next goes round, after the events already
      // waiting, so what is left of the first painting goes to the screen first.
      timer_.setSingleShot(true);
      connect(&timer_, &QTimer::timeout, this, [this] {
        Guarded([] { FinishStart(); });
        deleteLater();
      });
      timer_.start(0);
    }
    return false;
  }

 private:
  QTimer timer_;
};

}  // namespace

void FinishStartAfterFirstPaint() { new FirstPaintWatch(MainForm); }

template <class Form>
static void DestroyForm(Form*& form) {
  delete form;
  form = nullptr;
}

void DestroyForms() {
  DestroyForm(SettingsForm);
  DestroyForm(AboutForm);
  DestroyForm(ResultForm);
  DestroyForm(WinnerForm);
  DestroyForm(MainForm);
}

}  // namespace kalv
