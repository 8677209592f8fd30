#include "language/Texts.h"

#include <QSet>
#include <cstring>
#include <gtest/gtest.h>

#include "language/LanguageFile.h"
#include "tests/support/TestEnvironment.h"

namespace kalv {
namespace {

using texts::Section;

const Section* const AllSections[] = {&texts::Kalvorine,  &texts::Record, &texts::BestResults, &texts::About,
                                      &texts::Properties, &texts::Info,   &texts::Access, &texts::Messages};
// The sections of the windows: numbered keys "001" to the last one, no gaps.
const struct {
  const Section* Table;
  int Last;
} NumberedSections[] = {{&texts::Kalvorine, 25}, {&texts::Record, 6},      {&texts::BestResults, 9},
                        {&texts::About, 8},      {&texts::Properties, 23}, {&texts::Access, 39}};

QString Latin(const char* text) { return QString::fromLatin1(text); }

TEST(Texts, TablesHoldEveryKeyInAscendingOrder) {
  for (const auto& numbered : NumberedSections) {
    const Section& table = *numbered.Table;
    SCOPED_TRACE(table.Name);
    ASSERT_EQ(table.Count, numbered.Last);
    for (int i = 0; i < table.Count; ++i) {
      EXPECT_EQ(Latin(table.Entries[i].Name.Key), QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
    }
  }
  for (const Section* table : AllSections) {
    SCOPED_TRACE(table->Name);
    for (int i = 0; i < table->Count; ++i) {
      const QString text = QString::fromUtf8(table->Entries[i].Default);
      EXPECT_FALSE(text.contains(QStringLiteral("&&"))) << table->Entries[i].Name.Key;
      EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << table->Entries[i].Name.Key;
      // Each text is filed under a name of its own section.
      EXPECT_STREQ(table->Entries[i].Name.Section, table->Name) << table->Entries[i].Name.Key;
      if (i > 0) {
        EXPECT_LT(std::strcmp(table->Entries[i - 1].Name.Key, table->Entries[i].Name.Key), 0);
      }
    }
  }
}

class TextsRead : public kalv::test::EnvironmentTest {};

TEST_F(TextsRead, TakesTheFileValueOrTheDefault) {
  Env.WriteProgramFile(QStringLiteral("languages/part.lng"), "[kalvorine]\n001=&Game\n004=\n");
  const LanguageFile file = LanguageFile::Open(QStringLiteral("part.lng"));
  EXPECT_EQ(texts::Read(file, key::mainform::GameMenu), QStringLiteral("&Game"));
  EXPECT_EQ(texts::Read(file, key::mainform::NewGameHint), QString());
  EXPECT_EQ(texts::Read(file, key::mainform::PauseText), QStringLiteral("Pauza"));
  EXPECT_EQ(texts::Read(file, key::record::NamePrompt), QString::fromUtf8("Wpisz swoje imię:"));
  EXPECT_EQ(texts::Read(LanguageFile::Open(QStringLiteral("gone.lng")), key::mainform::GameMenu),
            QStringLiteral("&Gra"));
  // A key the program has no text for reads as empty, in a known section or not.
  EXPECT_TRUE(texts::Read(file, TextKey{section::RecordDialog, "007"}).isEmpty());
  EXPECT_TRUE(texts::Default(TextKey{"Nowhere", "001"}).isEmpty());
}

// --- The files we ship -------------------------------------------------------------------

LanguageFile Shipped(const char* name) {
  return LanguageFile::OpenPath(QStringLiteral(KALV_SHIPPED_LANGUAGES "/") + Latin(name));
}

const char* const ShippedFiles[] = {"english.lng", "polski.lng", "deutsch.lng"};
const QString Absent = QStringLiteral("<absent>");

QString ShippedValue(const LanguageFile& file, const Section& table, const char* key) {
  return file.Read(Latin(table.Name), Latin(key), Absent);
}

TEST(ShippedLanguages, GiveEveryKeyWithTheConventionsOfItsDefault) {
  for (const char* name : ShippedFiles) {
    SCOPED_TRACE(name);
    const LanguageFile file = Shipped(name);
    ASSERT_TRUE(file.Exists());
    for (const Section* table : AllSections) {
      for (int i = 0; i < table->Count; ++i) {
        const char* key = table->Entries[i].Name.Key;
        SCOPED_TRACE(std::string(table->Name) + "/" + key);
        const QString value = ShippedValue(file, *table, key);
        const QString builtIn = QString::fromUtf8(table->Entries[i].Default);
        ASSERT_NE(value, Absent);
        EXPECT_FALSE(value.trimmed().isEmpty());
        EXPECT_FALSE(value.contains(QChar::ReplacementCharacter));
        EXPECT_EQ(value.startsWith(QLatin1Char('|')), builtIn.startsWith(QLatin1Char('|')));
        EXPECT_EQ(value.count(QLatin1Char('&')), builtIn.count(QLatin1Char('&')));
        EXPECT_EQ(value.startsWith(QLatin1Char(' ')), builtIn.startsWith(QLatin1Char(' ')));
        for (const char* parameter : {"%1", "%2", "%3"}) {
          EXPECT_EQ(value.contains(Latin(parameter)), builtIn.contains(Latin(parameter))) << parameter;
        }
      }
    }
    EXPECT_EQ(ShippedValue(file, texts::Info, "Version"), QStringLiteral("1.1.09"));
  }
}

TEST(ShippedLanguages, PolishFileIsTheBuiltInTexts) {
  const LanguageFile file = Shipped("polski.lng");
  for (const Section* table : AllSections) {
    if (table == &texts::Info) continue;
    for (int i = 0; i < table->Count; ++i) {
      const char* key = table->Entries[i].Name.Key;
      SCOPED_TRACE(std::string(table->Name) + "/" + key);
      EXPECT_EQ(ShippedValue(file, *table, key), QString::fromUtf8(table->Entries[i].Default));
    }
  }
  EXPECT_EQ(ShippedValue(file, texts::Info, "Language"), QStringLiteral("Polski"));
}

TEST(ShippedLanguages, MenuAccessKeysDifferWithinEachMenu) {
  namespace k = key::mainform;
  std::vector<TextKey> game = {k::NewGame};
  for (const ModeVariant& mode : Modes) game.push_back(mode.MenuCaption);
  for (const TextKey item : {k::Pause, k::BestResults, k::Options, k::Exit}) game.push_back(item);
  const std::vector<std::vector<TextKey>> menus = {
      {k::GameMenu, k::HelpMenu},
      game,
      {k::Documentation, k::TechSupport, k::About},
  };
  for (const char* name : ShippedFiles) {
    SCOPED_TRACE(name);
    const LanguageFile file = Shipped(name);
    for (const auto& menu : menus) {
      QSet<QChar> keys;
      for (const TextKey key : menu) {
        const QString caption = ShippedValue(file, texts::Kalvorine, key.Key);
        const qsizetype amp = caption.indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << key.Key;
        const QChar letter = caption.at(amp + 1).toLower();
        EXPECT_FALSE(keys.contains(letter)) << key.Key << " repeats " << QString(letter).toStdString();
        keys.insert(letter);
      }
    }
  }
}

}  // namespace
}  // namespace kalv
