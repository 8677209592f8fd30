// The about box: its texts from the built-in table or a language file, and the support
// page it asks the desktop for.

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <memory>
#include <vector>

#include "dialogs/about.h"
#include "platform/WebPage.h"
#include "tests/dialogs/DialogFixture.h"

namespace kalv::test {
namespace {

class AboutFormTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    SetWebPageOpener([this](const QUrl& url) {
      Opened.push_back(url);
      return true;
    });
    Form = std::make_unique<TAboutForm>();
  }
  void TearDown() override {
    Form.reset();
    SetWebPageOpener(nullptr);
    DialogFixture::TearDown();
  }

  void Open() {
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }

  std::unique_ptr<TAboutForm> Form;
  std::vector<QUrl> Opened;
};

struct AboutCase {
  const char* Name;
  QByteArray File;  // english.lng; empty for none
  QString Caption;
  QString Version;
  QString Notice;
  QString Support;
};

const QString Copyright = QStringLiteral("Copyright \u00A9 2026 Veltrano.");

class AboutTextsTest : public AboutFormTest, public ::testing::WithParamInterface<AboutCase> {};

TEST_P(AboutTextsTest, LabelsComposeTheFixedPartsWithTheLanguagesWords) {
  if (!GetParam().File.isEmpty()) WriteLanguage(QStringLiteral("english.lng"), GetParam().File);
  Open();
  EXPECT_EQ(Form->windowTitle(), GetParam().Caption);
  EXPECT_EQ(Form->Label1->text(), QStringLiteral("Kalvorine"));
  EXPECT_EQ(Form->Label2->text(), GetParam().Version);
  EXPECT_EQ(Form->Label4->text(), Copyright + GetParam().Notice);
  EXPECT_EQ(Form->Pomoc->text(), GetParam().Support);
  // The rights text never runs into the notice above it or the credits below it.
  EXPECT_GT(Form->Label8->y(), Form->Label4->geometry().bottom());
  EXPECT_LT(Form->Label8->geometry().bottom(), Form->Label5->y());
  EXPECT_TRUE(Errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, AboutTextsTest,
    ::testing::Values(
        AboutCase{"BuiltIn", {}, QStringLiteral("Informacje o programie"), QStringLiteral("(wersja 1.1.09)"),
                  QStringLiteral(" Licencja: GNU GPL w wersji 3 lub późniejszej."), QStringLiteral("Pomoc techniczna")},
        AboutCase{"English",
                  "[About]\n001=About the program\n002=Technical support\n006=version\n"
                  "007=\" All rights reserved.\"\n"
                  "008=This program is protected by copyright law. Copying it without the publisher's "
                  "permission is forbidden, and so is selling it in any form.\n",
                  QStringLiteral("About the program"), QStringLiteral("(version 1.1.09)"),
                  QStringLiteral(" All rights reserved."), QStringLiteral("Technical support")},
        AboutCase{"EmptyWord", "[About]\n006=\n", QStringLiteral("Informacje o programie"),
                  QStringLiteral("( 1.1.09)"), QStringLiteral(" Licencja: GNU GPL w wersji 3 lub późniejszej."),
                  QStringLiteral("Pomoc techniczna")}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AboutFormTest, MissingFileKeepsTheTextsAppliedLast) {
  WriteLanguage(QStringLiteral("english.lng"), "[About]\n006=version\n");
  Open();
  Form->OK->click();
  EXPECT_FALSE(Form->isVisible());
  Env.RemoveProgramFile(QStringLiteral("languages/english.lng"));
  Open();
  EXPECT_EQ(Form->Label2->text(), QStringLiteral("(version 1.1.09)"));
}

TEST_F(AboutFormTest, SupportButtonAsksForTheConfiguredPageOncePerClickAndStaysOpen) {
  Open();
  Form->Pomoc->click();
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_EQ(Opened[0], QUrl(QStringLiteral(KALVORINE_SUPPORT_URL)));
  EXPECT_TRUE(Form->isVisible());
  Form->Pomoc->click();
  EXPECT_EQ(Opened.size(), 2u);
  EXPECT_TRUE(Form->isVisible());
}

// No browser took the page: the player reads which page and what to do, and the box stays.
TEST_F(AboutFormTest, ASupportPageNoBrowserTookIsTold) {
  SetWebPageOpener([](const QUrl&) { return false; });
  Open();
  Form->Pomoc->click();
  ASSERT_EQ(Errors.size(), 1);
  // In the built-in Polish texts: no language file is there.
  EXPECT_TRUE(Errors[0].contains(QString::fromUtf8("Nie udało się otworzyć strony " KALVORINE_SUPPORT_URL ":")))
      << Errors[0].toStdString();
  EXPECT_TRUE(Errors[0].contains(QString::fromUtf8("Otwórz ten adres w przeglądarce samodzielnie")));
  EXPECT_TRUE(Form->isVisible());
}

TEST_F(AboutFormTest, EnterClosesTheBoxThroughOk) {
  Open();
  EXPECT_TRUE(Form->OK->isDefault());
  EXPECT_EQ(Form->focusWidget(), Form->OK);
  QTest::keyClick(Form.get(), Qt::Key_Return);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_TRUE(Opened.empty());
}

// The game is free software: whichever language is shown, the box names the licence and
// says that there is no warranty, never that copying is forbidden.
class ShippedAboutTest : public DialogFixture {
 protected:
  ShippedAboutTest() : DialogFixture(true) {}
};

TEST_F(ShippedAboutTest, EveryLanguageStatesTheLicenceAndNoWarranty) {
  const struct {
    const char* File;  // empty: the built-in texts
    const char* Licence;
    const char* NoWarranty;
  } cases[] = {
      {"", "GNU GPL", "Bez żadnej gwarancji"},
      {"polski.lng", "GNU GPL", "Bez żadnej gwarancji"},
      {"english.lng", "GNU GPL", "no warranty"},
      {"deutsch.lng", "GNU GPL", "Ohne jede Gewährleistung"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    TAboutForm form;
    form.LoadLanguage(QString::fromUtf8(c.File));
    EXPECT_TRUE(form.Label4->text().contains(QString::fromUtf8(c.Licence)));
    EXPECT_TRUE(form.Label8->text().contains(QStringLiteral("GPL-3.0-or-later")));
    EXPECT_TRUE(form.Label8->text().contains(QString::fromUtf8(c.NoWarranty)));
  }
}

TEST(WebPageTest, OnlyWebAddressesReachTheDesktop) {
  struct Case {
    const char* Address;
    bool Opened;
  } cases[] = {
      {"https://www.veltrano.example/kalvorine/", true},
      {"HTTP://www.veltrano.example/", true},
      {"file:///etc/passwd", false},
      {"mailto:scores@veltrano.example", false},
      {"javascript:alert(1)", false},
      {"https:///no-host", false},
      {"", false},
  };
  std::vector<QUrl> opened;
  SetWebPageOpener([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  for (const Case& c : cases) {
    opened.clear();
    OpenWebPage(QUrl(QString::fromLatin1(c.Address)));
    EXPECT_EQ(opened.size(), c.Opened ? 1u : 0u) << c.Address;
  }
  SetWebPageOpener(nullptr);
}

// A screen reader skips labels of fewer than three words: the name is heard with the version.
TEST_F(AboutFormTest, NameAndVersionAreReadTogether) {
  WriteLanguage(QStringLiteral("english.lng"), "[About]\n006=version\n");
  StoreString(InterfaceKey, "Language", "english.lng");
  EXPECT_EQ(Form->Label1->accessibleName(), QStringLiteral("Kalvorine (wersja 1.1.09)"));
  Open();
  EXPECT_EQ(Form->Label1->accessibleName(), QStringLiteral("Kalvorine (version 1.1.09)"));
}

}  // namespace
}  // namespace kalv::test
