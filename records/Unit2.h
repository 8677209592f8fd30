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
  void Button2Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// "Tryb gry: Logic; Rozmiar planszy: ekspert; Wynik: 187;" for a Logic game on the
// 20 x 20 board won in 187 seconds.
QString BuildScoreDetails(int mode, int side, int clockValue);
// "Gracz: " + name + "; " + details: the text that is coded into the mail.
QString BuildScoreMessage(const QString& name, const QString& details);

// Sends the code text of a score message through the mail library; nothing is reported.
void SendScoreMail(const QString& message);

}  // namespace kalv
