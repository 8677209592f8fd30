// A message in the box the player sees and on standard error, in each shipped language:
// the language file's text with its values, never the English one in Polish or German.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "dialogs/about.h"
#include "language/LanguageFile.h"
#include "language/Messages.h"
#include "language/Texts.h"
#include "platform/WebPage.h"
#include "tests/dialogs/DialogFixture.h"

namespace kalv::test {
namespace {

class MessageLanguage : public DialogFixture {
 protected:
  MessageLanguage() : DialogFixture(true) {}
  void SetUp() override {
    DialogFixture::SetUp();
    SetErrorPresenter(nullptr);  // the real box
    SetWebPageOpener([](const QUrl&) { return false; });
  }
  void TearDown() override {
    SetWebPageOpener(nullptr);
    texts::ForgetShownLanguage();
    DialogFixture::TearDown();
  }

  // Runs the step and reads the message box it opens, then closes it.
  QString ShownBoxText(const std::function<void()>& step) {
    QString text;
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        text = box->text();
        box->accept();
      }
    });
    reader.start();
    step();
    return text;
  }

  // The box that the failure of the step shows, as the game's guard shows it.
  QString ShownFailure(const std::function<void()>& step) {
    return ShownBoxText([&] {
      try {
        step();
      } catch (...) {
        ShowCurrentException();
      }
    });
  }

  static QString Expected(const QString& language, TextKey key, const QString& value) {
    const LanguageFile file = LanguageFile::Open(language);
    return texts::Read(file, key).replace(QStringLiteral("%1"), value);
  }
};

TEST_F(MessageLanguage, TheBoxAndStandardErrorSayItInTheLanguageShown) {
  const QString page = SupportPageUrl();
  const struct {
    const char* Language;
    const char* Opening;  // the text's first words, so that a wrong file is seen at once
  } cases[] = {
      {"english.lng", "The page "},
      {"deutsch.lng", "Die Seite "},
      {"polski.lng", "Nie udało się otworzyć strony "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    const QString language = QString::fromLatin1(c.Language);
    StoreString(InterfaceKey, "Language", c.Language);
    texts::SetShownLanguage(language);
    TAboutForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ::testing::internal::CaptureStderr();
    const QString shown = ShownBoxText([&] { form.Pomoc->click(); });
    const std::string told = ::testing::internal::GetCapturedStderr();
    const QString expected = Expected(language, key::messages::PageNotOpened, page);
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.Opening))) << shown.toStdString();
    // Standard error goes to a file here: it gets the letters in UTF-8 on Windows too, where
    // the ANSI code page would lose some of them.
    const QString line = QStringLiteral("Kalvorine: ") + expected + QLatin1Char('\n');
    EXPECT_EQ(QString::fromUtf8(told).count(line), 1) << told;
  }
}

// A settings file the store refuses, told as the start tells it: every part of the message in
// the language shown, the file's line and value kept.
TEST_F(MessageLanguage, ASettingsValueTheStoreRefusesIsToldInTheLanguageShown) {
  KALV_LINUX_ONLY("a hand-edited settings file; on Windows the registry keeps the settings");
  const struct {
    const char* Language;
    const char* Line;  // the part that names the value
  } cases[] = {
      {"english.lng", "- Size in the section [Game] (line "},
      {"deutsch.lng", "- Size im Abschnitt [Game] (Zeile "},
      {"polski.lng", "- Size w sekcji [Game] (wiersz "},
  };
  Store(GameKey, "Size", 0);
  QString text = Env.ReadSettingsFile();
  text.replace(QStringLiteral("Size = 0"), QStringLiteral("Size = 'big'"));
  Env.WriteSettingsFile(text);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    texts::SetShownLanguage(QString::fromLatin1(c.Language));
    const QString shown = ShownFailure(CheckStoredValues);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << shown.toStdString();
    EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8(c.Line))) << shown.toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("`Size = 0`"))) << shown.toStdString();
    EXPECT_TRUE(lines[0].contains(Env.SettingsFile())) << shown.toStdString();
  }
}

// A settings file that does not parse, told as the start tells it: where it is damaged and
// what to look for there, in the language shown, with none of the file reader's own English
// words; standard error carries the same text.
TEST_F(MessageLanguage, ADamagedSettingsFileIsToldInTheLanguageShown) {
  KALV_LINUX_ONLY("a hand-edited settings file; on Windows the registry keeps the settings");
  const struct {
    const char* Text;
    const char* Language;
    const char* Place;
    const char* What;
  } cases[] = {
      {"[Game]\nMode = 0\nSize = = 1\n", "english.lng", "at line 3, column 8, in the section [Game]: ",
       "the text here is not in the form of a settings file"},
      {"[Game]\nMode = 0\nSize = = 1\n", "deutsch.lng", "in Zeile 3, Spalte 8 beschädigt, im Abschnitt [Game]: ",
       "der Text hat hier nicht die Form einer Einstellungsdatei"},
      {"[Game]\nMode = 0\nSize = = 1\n", "polski.lng", "w wierszu 3, kolumnie 8, w sekcji [Game]: ",
       "tekst nie ma tu postaci pliku ustawień"},
      // A section given twice: the reader stops at the second one.
      {"[Game]\nMode = 0\n[Game]\n", "deutsch.lng", "in Zeile 3, Spalte 1 beschädigt, im Abschnitt [Game]: ",
       "der Text hat hier nicht die Form einer Einstellungsdatei"},
      {"[Game]\nMode = 0\n[Game]\n", "polski.lng", "w wierszu 3, kolumnie 1, w sekcji [Game]: ",
       "tekst nie ma tu postaci pliku ustawień"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Language) + " " + c.Text);
    Env.WriteSettingsFile(QString::fromUtf8(c.Text));
    texts::SetShownLanguage(QString::fromLatin1(c.Language));
    ::testing::internal::CaptureStderr();
    const QString shown = ShownFailure(CheckStoredValues);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(shown.contains(Env.SettingsFile())) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8(c.Place))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8(c.What))) << shown.toStdString();
    for (const char* word : {"expected", "saw", "encountered", "redefine", "parsing", "error"}) {
      EXPECT_FALSE(shown.contains(QString::fromLatin1(word), Qt::CaseInsensitive)) << word << ": " << shown.toStdString();
    }
    EXPECT_EQ(Env.ReadSettingsFile(), QString::fromUtf8(c.Text)) << "left as it is";
    EXPECT_EQ(QString::fromUtf8(told).count(QStringLiteral("Kalvorine: ") + shown + QLatin1Char('\n')), 1) << told;
  }
}

// The system's reason for a refused write is worded by the game too: a folder where the lock
// file belongs, a file where the settings folder belongs.
TEST_F(MessageLanguage, TheSystemsReasonIsToldInTheLanguageShown) {
  KALV_LINUX_ONLY("a settings file; on Windows the registry keeps the settings");
  const QString folder = Env.ConfigHome() + QStringLiteral("/Veltrano");
  const auto lockFolder = [&] {
    QFile::remove(Env.SettingsFile() + QStringLiteral(".lock"));
    return QDir().mkpath(Env.SettingsFile() + QStringLiteral(".lock"));
  };
  const auto fileForFolder = [&] {
    QFile file(folder);
    return QDir(folder).removeRecursively() && file.open(QIODevice::WriteOnly);
  };
  const struct {
    std::function<bool()> Arrange;
    const char* Language;
    const char* Reason;
  } cases[] = {
      {lockFolder, "english.lng", ".lock cannot be opened: it is a folder. "},
      {lockFolder, "deutsch.lng", ".lock kann nicht geöffnet werden: das ist ein Ordner. "},
      {lockFolder, "polski.lng", ".lock: to jest folder. "},
      {fileForFolder, "english.lng", "/Veltrano cannot be created: a part of the path is not a folder."},
      {fileForFolder, "deutsch.lng", "/Veltrano kann nicht angelegt werden: ein Teil des Pfads ist kein Ordner."},
      {fileForFolder, "polski.lng", "/Veltrano: część ścieżki nie jest folderem."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Language) + " " + c.Reason);
    ASSERT_TRUE(c.Arrange());
    texts::SetShownLanguage(QString::fromLatin1(c.Language));
    const QString shown = ShownFailure(WriteDefaults);
    EXPECT_TRUE(shown.contains(QString::fromUtf8(c.Reason))) << shown.toStdString();
  }
}

}  // namespace
}  // namespace kalv::test
