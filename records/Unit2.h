#pragma once
// The record dialog: asks for the name of a player who has beaten the best time, and can
// send the record to the publisher by e-mail. It writes nothing to the store; the main
// window reads the name from Edit1 once the dialog has closed.

#include <QDialog>
#include <QString>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace kalv {

namespace mapi {
class PendingMail;
struct MailOutcome;
}  // namespace mapi

class TWinnerForm : public QDialog {
  Q_OBJECT
 public:
  explicit TWinnerForm(QWidget* parent = nullptr);

  QLabel* Label3 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

  // The record in words, set by the main window before each showing.
  QString ScoreDetails;

  void LoadLanguage(const QString& fileName);
  void FormShow();
  void Button1Click();
  // Sends the record by e-mail. The button stays disabled while the mail program runs, and
  // a mail that could not be handed over is told.
  void Button2Click();
  // The mail on its way, while there is one.
  mapi::PendingMail* Mail() const { return mail_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  mapi::PendingMail* mail_ = nullptr;
};

// "Tryb gry: Logic; Rozmiar planszy: ekspert; Wynik: 187;" for a Logic game on the
// 20 x 20 board won in 187 seconds.
QString BuildScoreDetails(int mode, int side, int clockValue);
// "Gracz: " + name + "; " + details: the text that is coded into the mail.
QString BuildScoreMessage(const QString& name, const QString& details);

// Hands the code text of a score message to the mail library without waiting; the
// result, which tells what became of the mail, belongs to parent.
mapi::PendingMail* SendScoreMail(const QString& message, QObject* parent);

// What the player reads when a record mail could not be handed over; empty when it was.
QString MailFailureText(const mapi::MailOutcome& outcome);

}  // namespace kalv
