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
                        {&texts::About, 8},      {&texts::Properties, 23}, {&texts::Access, 35}};

QString Latin(const char* text) { return QString::fromLatin1(text); }

TEST(Texts, SampleDefaultsAreExact) {
  const struct {
    const Section& Table;
    const char* Key;
    const char* Expected;
  } cases[] = {
      {texts::Kalvorine, "001", "&Gra"},
      {texts::Kalvorine, "002", "Pomo&c"},
      {texts::Kalvorine, "004", "|Rozpoczyna nową partię"},
      {texts::Kalvorine, "012", "|Włącza/wyłącza pauzę"},
      {texts::Kalvorine, "013", "N&ajlepsze wyniki..."},
      {texts::Kalvorine, "017", "Za&kończ"},
      {texts::Kalvorine, "020", "|Wyświetla dokumentację gry"},
      {texts::Kalvorine, "024", "|Informacje o programie"},
      {texts::Kalvorine, "025", "Pauza"},
      {texts::Record, "001", "Rekord!"},
      {texts::Record, "002", "Wpisz swoje imię:"},
      {texts::Record, "003", "Zgłoś wynik"},
      {texts::Record, "006", "|Zamyka okno dialogowe"},
      {texts::BestResults, "001", "Najlepsze wyniki"},
      {texts::BestResults, "007", "|Przywraca rekordy domyślne"},
      {texts::BestResults, "009", "|Zamyka okno dialogowe"},
      {texts::About, "001", "Informacje o programie"},
      {texts::About, "006", "wersja"},
      {texts::About, "007", " Licencja: GNU GPL w wersji 3 lub późniejszej."},
      {texts::Properties, "001", "Ustawienia programu"},
      {texts::Properties, "003", "Języki"},
      {texts::Properties, "004", "Poziom trudności"},
      {texts::Properties, "008", "Średniozaawansowany"},
      {texts::Properties, "013", "65 min + 9 min specjalnych w trybie Crazy."},
      {texts::Properties, "015", "Wyświetlaj ekran powitalny przy starcie programu"},
      {texts::Properties, "016", "Efekty dźwiękowe"},
      {texts::Properties, "023", "|Zamyka okno dialogowe"},
      {texts::Info, "Language", "-"},
      {texts::Info, "Version", "-"},
      {texts::Info, "Author", ""},
      {texts::Access, "001", "Pole minowe"},
      {texts::Access, "013", "Buźka:"},
      {texts::Access, "014", "uśmiechnięta"},
      {texts::Access, "019", "błędna podwójna flaga"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Table.Name) + "/" + c.Key);
    EXPECT_EQ(texts::Default(c.Table, c.Key), QString::fromUtf8(c.Expected));
  }
  EXPECT_TRUE(texts::Default(texts::Record, "007").isEmpty());
}

TEST(Texts, TablesHoldEveryKeyInAscendingOrder) {
  for (const auto& numbered : NumberedSections) {
    const Section& table = *numbered.Table;
    SCOPED_TRACE(table.Name);
    ASSERT_EQ(table.Count, numbered.Last);
    for (int i = 0; i < table.Count; ++i) {
      EXPECT_EQ(Latin(table.Entries[i].Key), QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
    }
  }
  for (const Section* table : AllSections) {
    SCOPED_TRACE(table->Name);
    for (int i = 0; i < table->Count; ++i) {
      const QString text = QString::fromUtf8(table->Entries[i].Default);
      EXPECT_FALSE(text.contains(QStringLiteral("&&"))) << table->Entries[i].Key;
      EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << table->Entries[i].Key;
      if (i > 0) {
        EXPECT_LT(std::strcmp(table->Entries[i - 1].Key, table->Entries[i].Key), 0);
      }
    }
  }
}

class TextsRead : public kalv::test::EnvironmentTest {};

TEST_F(TextsRead, TakesTheFileValueOrTheDefault) {
  Env.WriteProgramFile(QStringLiteral("languages/part.lng"), "[kalvorine]\n001=&Game\n004=\n");
  const LanguageFile file = LanguageFile::Open(QStringLiteral("part.lng"));
  EXPECT_EQ(texts::Read(file, texts::Kalvorine, "001"), QStringLiteral("&Game"));
  EXPECT_EQ(texts::Read(file, texts::Kalvorine, "004"), QString());
  EXPECT_EQ(texts::Read(file, texts::Kalvorine, "025"), QStringLiteral("Pauza"));
  EXPECT_EQ(texts::Read(file, texts::Record, "002"), QString::fromUtf8("Wpisz swoje imię:"));
  EXPECT_EQ(texts::Read(LanguageFile::Open(QStringLiteral("gone.lng")), texts::Kalvorine, "001"),
            QStringLiteral("&Gra"));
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
        const char* key = table->Entries[i].Key;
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
      const char* key = table->Entries[i].Key;
      SCOPED_TRACE(std::string(table->Name) + "/" + key);
      EXPECT_EQ(ShippedValue(file, *table, key), QString::fromUtf8(table->Entries[i].Default));
    }
  }
  EXPECT_EQ(ShippedValue(file, texts::Info, "Language"), QStringLiteral("Polski"));
}

TEST(ShippedLanguages, MenuAccessKeysDifferWithinEachMenu) {
  const std::vector<std::vector<const char*>> menus = {
      {"001", "002"},
      {"003", "005", "007", "009", "011", "013", "015", "017"},
      {"019", "021", "023"},
  };
  for (const char* name : ShippedFiles) {
    SCOPED_TRACE(name);
    const LanguageFile file = Shipped(name);
    for (const auto& menu : menus) {
      QSet<QChar> keys;
      for (const char* key : menu) {
        const QString caption = ShippedValue(file, texts::Kalvorine, key);
        const qsizetype amp = caption.indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << key;
        const QChar letter = caption.at(amp + 1).toLower();
        EXPECT_FALSE(keys.contains(letter)) << key << " repeats " << QString(letter).toStdString();
        keys.insert(letter);
      }
    }
  }
}

}  // namespace
}  // namespace kalv
