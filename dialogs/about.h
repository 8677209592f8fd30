#pragma once
// The about box: the product's name and version, the notices and credits beside the
// sapper picture, and the way to the technical support page.

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace kalv {

class TAboutForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutForm(QWidget* parent = nullptr);

  // --- Components --------------------------------------------------------------------
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QFrame* Bevel1 = nullptr;
  QPushButton* Pomoc = nullptr;
  QPushButton* OK = nullptr;

  // The version number that no language changes, and the notice Label4 starts with.
  static QString VersionNumber();
  static QString AuthorNotice();

  // --- Operations and handlers ---------------------------------------------------------
  void LoadLanguage(const QString& fileName);
  void FormShow();
  void OKClick();
  void PomocClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void NameForScreenReaders();
  void ShowPicture();
  qreal pictureRatio_ = 0;
};

}  // namespace kalv
