#include "records/Unit2.h"

#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <limits>

#include "common/DialogFrame.h"
#include "common/ErrorHandler.h"
#include "common/Hints.h"
#include "game/GameState.h"
#include "language/LanguageFile.h"
#include "language/Messages.h"
#include "language/Texts.h"
#include "platform/SimpleMapi.h"
#include "records/ScoreCode.h"
#include "store/Settings.h"

namespace kalv {

namespace {

// The name field selects its whole text whenever the focus arrives other than by a click
// into it, so that typing replaces the previous name.
class NameEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason) selectAll();
  }
};

QString ModePiece(int mode) { return QStringLiteral("Tryb gry: %1;").arg(QLatin1String(ModeName(mode))); }

QString SizePiece(int side) {
  return QStringLiteral(" Rozmiar planszy: %1;").arg(QLatin1String(Sizes[SizeIndexOfSide(side)].MailLevel));
}

}  // namespace

QString BuildScoreDetails(int mode, int side, int clockValue) {
  return ModePiece(mode) + SizePiece(side) + QStringLiteral(" Wynik: ") + QString::number(clockValue) +
         QLatin1Char(';');
}

QString BuildScoreMessage(const QString& name, const QString& details) {
  return QStringLiteral("Gracz: ") + name + QStringLiteral("; ") + details;
}

mapi::PendingMail* SendScoreMail(const QString& message, QObject* parent) {
  // Filled anew for every mail and gone with it.
  QByteArray name("Veltrano");
  QByteArray address = "SMTP:" + mapi::ScoreAddress().toUtf8();
  QByteArray subject("Rekord w grze Kalvorine");
  QByteArray note = EncodeScoreText(message).toLatin1();

  mapi::MapiRecipDesc recipient;
  recipient.ulRecipClass = mapi::MAPI_TO;
  recipient.lpszName = name.data();
  recipient.lpszAddress = address.data();

  mapi::MapiMessage mail;
  mail.lpszSubject = subject.data();
  mail.lpszNoteText = note.data();
  mail.nRecipCount = 1;
  mail.lpRecips = &recipient;
  return mapi::SendMailWithoutWaiting(mail, parent);
}

QString MailFailureText(const mapi::MailOutcome& outcome) {
  using Result = mapi::MailOutcome::Result;
  const PlayerMessage program = Plain(QDir::toNativeSeparators(outcome.Program).toStdString());
  switch (outcome.Kind) {
    case Result::Sent:
      return QString();
    case Result::NoMailProgram:
      return texts::Say(Message(key::messages::MailNoProgram));
    case Result::NotStarted:
      return texts::Say(Message(key::messages::MailNotStarted, {program}));
    case Result::Refused:
      return texts::Say(outcome.ExitCode >= 0 ? Message(key::messages::MailRefused, {program, Plain(outcome.ExitCode)})
                                              : Message(key::messages::MailStopped, {program}));
    case Result::TimedOut:
      break;
  }
  const double seconds = mapi::SendTimeout().count() / 1000.0;
  return texts::Say(Message(key::messages::MailTimedOut, {program, Plain(QString::number(seconds).toStdString())}));
}

TWinnerForm::TWinnerForm(QWidget* parent) : QDialog(parent) {
  SetUpDialogFrame(*this, 297, 94);
  setWindowTitle(texts::Default(key::record::Caption));

  Label3 = new QLabel(texts::Default(key::record::NamePrompt), this);
  Label3->setTextFormat(Qt::PlainText);  // a language file's text, never markup
  Label3->move(8, 16);
  Label3->adjustSize();

  Edit1 = new NameEdit(QStringLiteral("Anonim"), this);
  Edit1->setGeometry(8, 32, 281, 21);
  Edit1->setMaxLength(std::numeric_limits<int>::max());  // any name, however long
  Label3->setBuddy(Edit1);  // the prompt also names the field for screen readers

  Button1 = new QPushButton(texts::Default(key::record::Ok), this);
  Button1->setGeometry(212, 64, 75, 25);
  Button1->setDefault(true);
  ApplyHint(Button1, texts::Default(key::record::OkHint));

  Button2 = new QPushButton(texts::Default(key::record::Submit), this);
  Button2->setGeometry(112, 64, 95, 25);
  ApplyHint(Button2, texts::Default(key::record::SubmitHint));

  setTabOrder(Edit1, Button1);
  setTabOrder(Button1, Button2);
  Edit1->setFocus();

  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([&] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Guarded([&] { Button2Click(); }); });
}

void TWinnerForm::LoadLanguage(const QString& fileName) {
  const LanguageFile file = LanguageFile::Open(fileName);
  if (!file.Exists()) return;
  auto text = [&](TextKey key) { return texts::Read(file, key); };
  setWindowTitle(TitleForTitleBar(text(key::record::Caption)));
  Label3->setText(text(key::record::NamePrompt));
  Label3->adjustSize();
  Button2->setText(text(key::record::Submit));
  ApplyHint(Button2, text(key::record::SubmitHint));
  Button1->setText(text(key::record::Ok));
  ApplyHint(Button1, text(key::record::OkHint));
}

void TWinnerForm::FormShow() {
  LoadLanguage(QString::fromStdString(ReadLanguage()));
}

void TWinnerForm::Button1Click() { accept(); }

void TWinnerForm::Button2Click() {
  if (mail_ != nullptr) return;
  mail_ = SendScoreMail(BuildScoreMessage(Edit1->text(), ScoreDetails), this);
  Button2->setEnabled(false);
  connect(mail_, &mapi::PendingMail::Finished, this, [this](const mapi::MailOutcome& outcome) {
    mail_->deleteLater();
    mail_ = nullptr;
    Button2->setEnabled(true);
    const QString failure = MailFailureText(outcome);
    if (!failure.isEmpty()) ShowWarning(failure);
  });
}

void TWinnerForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  CentreOnDesktop(*this);
  Guarded([&] { FormShow(); });
}

// There is no cancel: Esc leaves the dialog open.
void TWinnerForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace kalv
