#include "shell/Forms.h"

#include "dialogs/Unit4.h"
#include "dialogs/about.h"
#include "records/Unit2.h"
#include "records/Unit3.h"
#include "shell/Unit1.h"

namespace kalv {

TMainForm* MainForm = nullptr;
TWinnerForm* WinnerForm = nullptr;
TResultForm* ResultForm = nullptr;
TAboutForm* AboutForm = nullptr;
TSettingsForm* SettingsForm = nullptr;

void CreateForms() {
  MainForm = new TMainForm;
  WinnerForm = new TWinnerForm;
  ResultForm = new TResultForm;
  AboutForm = new TAboutForm;
  SettingsForm = new TSettingsForm;
}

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
