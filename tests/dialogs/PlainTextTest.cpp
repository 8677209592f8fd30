// Texts from language files are plain text wherever they show: markup in them is shown as
// written, and an image tag loads nothing.

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "dialogs/Unit4.h"
#include "dialogs/about.h"
#include "tests/dialogs/DialogFixture.h"

namespace kalv::test {
namespace {

const QString Markup = QStringLiteral("<img src=\"/etc/passwd\"><b>bold</b>");

// Every label of the window that shows text (not a picture) is plain text.
void ExpectPlainLabels(QWidget& window, const char* name) {
  int texts = 0;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->pixmap().isNull() && !label->text().isEmpty()) {
      EXPECT_EQ(label->textFormat(), Qt::PlainText) << name << ": " << label->text().toStdString();
      ++texts;
    }
  }
  EXPECT_GT(texts, 0) << name;
}

TEST_F(DialogFixture, LanguageTextsShowAsPlainTextInEveryLabel) {
  QByteArray file = "[About]\n003=" + Markup.toUtf8() + "\n006=" +
                    Markup.toUtf8() + "\n[Properties]\n006=" + Markup.toUtf8() + "\n";
  WriteLanguage(QStringLiteral("markup.lng"), file);

  TAboutForm about;
  about.LoadLanguage(QStringLiteral("markup.lng"));
  EXPECT_TRUE(about.Label2->text().contains(Markup));
  // A tool tip that looks like markup is escaped, so that it too shows as written.
  EXPECT_FALSE(about.Pomoc->toolTip().contains(Markup)) << about.Pomoc->toolTip().toStdString();
  EXPECT_TRUE(about.Pomoc->toolTip().contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt;")));
  ExpectPlainLabels(about, "about box");

  TSettingsForm settings;
  settings.PendingLanguage = QStringLiteral("markup.lng");
  settings.LoadLanguage();
  EXPECT_EQ(settings.SizeChoices[0].FieldText->text(), Markup);
  ExpectPlainLabels(settings, "settings dialog");
}

}  // namespace
}  // namespace kalv::test
