// Messages for the player: worded by the language shown, values put in, every message in
// every shipped language.

#include "language/Messages.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include "language/LanguageFile.h"
#include "language/Texts.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

namespace kalv {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

class MessagesSay : public test::EnvironmentTest {
 protected:
  void TearDown() override { texts::ForgetShownLanguage(); }
  static void StoreLanguage(const char* name) {
    SettingsStore store;
    store.OpenKey(InterfaceKey, true);
    store.WriteString("Language", name);
    store.CloseKey();
  }
};

TEST_F(MessagesSay, PutsInEachValueOnceAndWordsInnerTextsInTheSameLanguage) {
  Env.WriteProgramFile(QStringLiteral("languages/t.lng"),
                       "[Messages]\nRecordNotKept=kept %1 not %2 %1\nLanguageFileNotRegular=%1 is %2.\n"
                       "FileKindPipe=a pipe\n");
  const LanguageFile file = LanguageFile::Open(QStringLiteral("t.lng"));
  const struct {
    PlayerMessage Message;
    const char* Expected;
  } cases[] = {
      // A value holding a marker is not searched again; a marker with no value stays.
      {Message(key::messages::RecordNotKept, {Plain("%2")}), "kept %2 not %2 %2"},
      {Message(key::messages::LanguageFileNotRegular, {Plain("/x/p.lng"), Message(key::messages::FileKindPipe)}), "/x/p.lng is a pipe."},
      // Not in the file: the built-in Polish text, its inner text likewise from the file.
      {Message(key::messages::FileKindDevice), "urządzenie"},
      {Plain("as it is %1"), "as it is %1"},
  };
  for (const auto& c : cases) EXPECT_EQ(texts::Say(file, c.Message), Utf8(c.Expected)) << Spelled(c.Message);
}

TEST_F(MessagesSay, FollowTheLanguageShownElseTheStoredOneElseTheDesktops) {
  Env.WriteProgramFile(QStringLiteral("languages/english.lng"), "[Messages]\nFileKindPipe=a named pipe\n");
  Env.WriteProgramFile(QStringLiteral("languages/deutsch.lng"), "[Messages]\nFileKindPipe=eine benannte Pipe\n");
  const PlayerMessage pipe = Message(key::messages::FileKindPipe);
  // No settings yet: the desktop's language (the tests run in C.UTF-8, that is English).
  EXPECT_EQ(texts::Say(pipe), QStringLiteral("a named pipe"));
  WriteDefaults();
  StoreLanguage("deutsch.lng");
  EXPECT_EQ(texts::Say(pipe), QStringLiteral("eine benannte Pipe"));
  texts::SetShownLanguage(QStringLiteral("deutsch.lng"));
  EXPECT_EQ(texts::Say(pipe), QStringLiteral("eine benannte Pipe"));
  // A failure of several parts: one line each.
  EXPECT_EQ(texts::Say(MessageError({pipe, Plain("2")})), QStringLiteral("eine benannte Pipe\n2"));
}

// A settings file the game refuses cannot say which language: the desktop's again.
TEST_F(MessagesSay, TheDesktopsLanguageWhereTheSettingsFileIsRefused) {
  KALV_LINUX_ONLY("a hand-edited settings file; on Windows the registry keeps the settings");
  Env.WriteProgramFile(QStringLiteral("languages/english.lng"), "[Messages]\nFileKindPipe=a named pipe\n");
  Env.WriteProgramFile(QStringLiteral("languages/deutsch.lng"), "[Messages]\nFileKindPipe=eine benannte Pipe\n");
  WriteDefaults();
  StoreLanguage("deutsch.lng");
  Env.WriteSettingsFile(QStringLiteral("[Interface\nLanguage = 'deutsch.lng'\n"));
  EXPECT_EQ(texts::Say(Message(key::messages::FileKindPipe)), QStringLiteral("a named pipe"));
}

// Every message of the game in the three shipped languages: present, its values kept, and
// in Polish and German no text left as the English one.
TEST(ShippedMessages, EveryMessageIsTranslatedWithItsValues) {
  const auto shipped = [](const char* name) {
    return LanguageFile::OpenPath(QStringLiteral(KALV_SHIPPED_LANGUAGES "/") + QString::fromLatin1(name));
  };
  const LanguageFile english = shipped("english.lng");
  const LanguageFile files[] = {english, shipped("polski.lng"), shipped("deutsch.lng")};
  const QRegularExpression marker(QStringLiteral("%[1-9]"));
  for (int i = 0; i < texts::Messages.Count; ++i) {
    const char* key = texts::Messages.Entries[i].Name.Key;
    SCOPED_TRACE(key);
    const QString builtIn = Utf8(texts::Messages.Entries[i].Default);
    QStringList values;
    for (auto it = marker.globalMatch(builtIn); it.hasNext();) values << it.next().captured();
    const QString inEnglish = english.Read(QStringLiteral("Messages"), QString::fromLatin1(key), QString());
    for (const LanguageFile& file : files) {
      const QString text = file.Read(QStringLiteral("Messages"), QString::fromLatin1(key), QString());
      ASSERT_FALSE(text.isEmpty());
      QStringList found;
      for (auto it = marker.globalMatch(text); it.hasNext();) found << it.next().captured();
      found.sort();
      values.sort();
      EXPECT_EQ(found.join(' ').toStdString(), values.join(' ').toStdString()) << text.toStdString();
      // A text of no words ("- %1") is the same in every language.
      const bool hasWords = QString(text).remove(marker).contains(QRegularExpression(QStringLiteral("\\p{L}")));
      if (&file != &files[0] && hasWords) {
        EXPECT_NE(text, inEnglish);
      }
    }
  }
}

}  // namespace
}  // namespace kalv
