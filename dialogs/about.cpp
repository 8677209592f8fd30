#include "dialogs/about.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "common/DialogFonts.h"
#include "common/DialogFrame.h"
#include "common/ErrorHandler.h"
#include "common/Hints.h"
#include "language/LanguageFile.h"
#include "language/Texts.h"
#include "platform/WebPage.h"
#include "store/Settings.h"
#include "view/PictureSets.h"

namespace kalv {

namespace {

constexpr int TextLeft = 112;
constexpr int TextWidth = 385;  // as far as the bevel line reaches
constexpr int NoticeTop = 48;
constexpr int RightsTop = 64;

QString Builtin(TextKey key) { return texts::Default(key); }

QString VersionText(const QString& word) {
  return QLatin1Char('(') + word + QLatin1Char(' ') + TAboutForm::VersionNumber() + QLatin1Char(')');
}

QFont LabelFont(bool bold = false) { return DesignFont(QStringLiteral("Tahoma"), 8, bold); }

QFont SmallFont() { return DesignFont(QStringLiteral("Small Fonts"), 7); }

QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);  // language-file texts are never markup
  label->setFont(font);
  label->move(left, top);
  label->adjustSize();
  return label;
}

// A notice that may run over several lines in a longer language.
QLabel* MakeWrappedLabel(QWidget* parent, const QFont& font, int top) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(TextLeft, top, TextWidth, 13);
  return label;
}

void SetWrappedText(QLabel* label, const QString& text) {
  label->setText(text);
  label->resize(TextWidth, label->heightForWidth(TextWidth));
}

// A notice that wraps pushes the rights text down rather than running into it.
void PlaceRights(QLabel* rights, const QLabel* notice) {
  rights->move(TextLeft, std::max(RightsTop, notice->geometry().bottom() + 4));
}

}  // namespace

QString TAboutForm::VersionNumber() { return QStringLiteral(KALVORINE_VERSION_TEXT); }

QString TAboutForm::AuthorNotice() { return QStringLiteral("Copyright \u00A9 2026 Veltrano."); }

// A screen reader reads the texts of a dialog whose focus is elsewhere only when they hold
// three words or more: the name and the version are heard together, as the first line.
void TAboutForm::NameForScreenReaders() {
  Label1->setAccessibleName(Label1->text() + QLatin1Char(' ') + Label2->text());
}

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
  SetUpDialogFrame(*this, 503, 216);
  setFont(DialogFont());
  setWindowTitle(Builtin(key::about::Caption));

  Image1 = new QLabel(this);
  Image1->setGeometry(8, 8, 90, 200);
  // The picture is rendered when the box is first shown: the start does not need it.

  Label1 = MakeLabel(this, QStringLiteral("Kalvorine"), LabelFont(true), TextLeft, 24);
  Label2 = MakeLabel(this, VersionText(Builtin(key::about::VersionWord)), LabelFont(), 224, 24);
  NameForScreenReaders();
  Label4 = MakeWrappedLabel(this, LabelFont(), NoticeTop);
  Label8 = MakeWrappedLabel(this, LabelFont(), RightsTop);

  // The credits are the product's own and stay the same in every language.
  Label5 = MakeLabel(this, QStringLiteral("Game engine: Veltrano, written by the Kalvorine team."), SmallFont(),
                     TextLeft, 104);
  Label6 = MakeLabel(this, QStringLiteral("Graphics: drawn for Kalvorine by the Veltrano studio."), SmallFont(),
                     TextLeft, 116);
  Label7 = MakeLabel(this, QStringLiteral("Based on the classic mine-sweeping game."), SmallFont(), TextLeft, 128);

  Bevel1 = new QFrame(this);
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(TextLeft, 168, TextWidth, 2);

  Pomoc = new QPushButton(Builtin(key::about::Support), this);
  Pomoc->setGeometry(300, 186, 115, 25);
  ApplyHint(Pomoc, Builtin(key::about::SupportHint));
  OK = new QPushButton(Builtin(key::about::Ok), this);
  OK->setGeometry(420, 186, 75, 25);
  OK->setDefault(true);
  ApplyHint(OK, Builtin(key::about::OkHint));
  setTabOrder(OK, Pomoc);
  OK->setFocus();

  connect(OK, &QPushButton::clicked, this, [this] { Guarded([&] { OKClick(); }); });
  connect(Pomoc, &QPushButton::clicked, this, [this] { Guarded([&] { PomocClick(); }); });

  SetWrappedText(Label4, AuthorNotice() + Builtin(key::about::Rights));
  SetWrappedText(Label8, Builtin(key::about::Notice));
  PlaceRights(Label8, Label4);
}

void TAboutForm::ShowPicture() {
  const qreal ratio = Image1->devicePixelRatioF();
  if (ratio == pictureRatio_) return;
  pictureRatio_ = ratio;
  Image1->setPixmap(AboutPicture(ratio));
}

void TAboutForm::LoadLanguage(const QString& fileName) {
  const LanguageFile file = LanguageFile::Open(fileName);
  if (!file.Exists()) return;
  auto text = [&](TextKey key) { return texts::Read(file, key); };
  setWindowTitle(TitleForTitleBar(text(key::about::Caption)));
  Pomoc->setText(text(key::about::Support));
  ApplyHint(Pomoc, text(key::about::SupportHint));
  OK->setText(text(key::about::Ok));
  ApplyHint(OK, text(key::about::OkHint));
  Label2->setText(VersionText(text(key::about::VersionWord)));
  Label2->adjustSize();
  NameForScreenReaders();
  SetWrappedText(Label4, AuthorNotice() + text(key::about::Rights));
  SetWrappedText(Label8, text(key::about::Notice));
  PlaceRights(Label8, Label4);
}

void TAboutForm::FormShow() {
  LoadLanguage(QString::fromStdString(ReadLanguage()));
}

void TAboutForm::OKClick() { accept(); }

void TAboutForm::PomocClick() { OpenSupportPage(); }

void TAboutForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  CentreOnDesktop(*this);
  ShowPicture();  // the screen may have changed since the box was made
  OK->setFocus();
  Guarded([&] { FormShow(); });
}

}  // namespace kalv
