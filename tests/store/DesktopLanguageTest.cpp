// The first run's language: the desktop's locale settings, in the C library's order.

#include "store/DesktopLanguage.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

namespace kalv {
namespace {

TEST(DesktopLanguage, LocaleNamesItsLanguageFile) {
  const struct {
    const char* Locale;
    const char* File;
  } cases[] = {
      {"de_DE.UTF-8", "deutsch.lng"}, {"de_AT", "deutsch.lng"},   {"de", "deutsch.lng"},
      {"DE_CH.utf8", "deutsch.lng"},  {"de@euro", "deutsch.lng"}, {"de:en", "deutsch.lng"},
      {"pl_PL.UTF-8", "polski.lng"},  {"pl", "polski.lng"},       {"pl:de", "polski.lng"},
      {"en_GB.UTF-8", "english.lng"}, {"fr:de", "english.lng"},   {"C", "english.lng"},
      {"C.UTF-8", "english.lng"},     {"POSIX", "english.lng"},   {"", "english.lng"},
      {"dsb_DE", "english.lng"},      {"plt", "english.lng"},     {":de", "english.lng"},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageFileForLocale(c.Locale), c.File) << c.Locale;
}

// Sets the four locale variables for one test and puts the old values back.
class LocaleVariables : public test::EnvironmentTest {
 protected:
  static constexpr const char* Names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

  void SetUp() override {
    for (const char* name : Names) {
      const char* value = std::getenv(name);
      Saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < Saved.size(); ++i) Set(Names[i], Saved[i] ? Saved[i]->c_str() : nullptr);
  }
  // nullptr unsets the variable.
  static void Set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  static void SetAll(const char* language, const char* all, const char* messages, const char* lang) {
    Set("LANGUAGE", language);
    Set("LC_ALL", all);
    Set("LC_MESSAGES", messages);
    Set("LANG", lang);
  }

  std::vector<std::optional<std::string>> Saved;
};

TEST_F(LocaleVariables, FirstSetVariableDecidesInTheCLibrarysOrder) {
  const struct {
    const char* Language;
    const char* All;
    const char* Messages;
    const char* Lang;
    const char* File;
  } cases[] = {
      {"pl", "de_DE.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", "polski.lng"},
      {nullptr, "de_DE.UTF-8", "pl_PL.UTF-8", "pl_PL.UTF-8", "deutsch.lng"},
      {nullptr, nullptr, "pl_PL.UTF-8", "de_DE.UTF-8", "polski.lng"},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", "deutsch.lng"},
      {"", "", "", "pl_PL.UTF-8", "polski.lng"},  // empty ones are passed over
      {nullptr, "C", nullptr, "de_DE.UTF-8", "english.lng"},
      {nullptr, nullptr, nullptr, nullptr, "english.lng"},
  };
  for (const auto& c : cases) {
    SetAll(c.Language, c.All, c.Messages, c.Lang);
    EXPECT_EQ(DesktopLanguageFile(), c.File) << c.File;
  }
}

TEST_F(LocaleVariables, FirstRunStoresTheDesktopsLanguage) {
  SetAll(nullptr, nullptr, nullptr, "de_DE.UTF-8");
  WriteDefaults();
  EXPECT_EQ(ReadLanguage(), "deutsch.lng");
}

}  // namespace
}  // namespace kalv
