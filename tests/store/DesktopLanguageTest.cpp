// The first run's language: the desktop's locale settings, in the C library's order.

#include "store/DesktopLanguage.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/UiLanguages.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

namespace kalv {
namespace {

TEST(DesktopLanguage, LocaleNamesItsShippedFile) {
  const struct {
    const char* Locale;
    const char* File;
  } cases[] = {
      {"de_DE.UTF-8", "deutsch.lng"}, {"de_AT", "deutsch.lng"},   {"de", "deutsch.lng"},
      {"DE_CH.utf8", "deutsch.lng"},  {"de@euro", "deutsch.lng"}, {"pl_PL.UTF-8", "polski.lng"},
      {"pl", "polski.lng"},           {"en_GB.UTF-8", "english.lng"}, {"C", "english.lng"},
      {"C.UTF-8", "english.lng"},     {"POSIX", "english.lng"},   {"fr_FR.UTF-8", ""},
      {"", ""},                       {"dsb_DE", ""},             {"plt", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ShippedLanguageFile(c.Locale), c.File) << c.Locale;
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
      qputenv(name, value);
    } else {
      qunsetenv(name);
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

// Where no variable names a shipped language: the first shipped one of the display languages
// (Windows keeps them in the user's settings), else English.
std::string_view NoVariableShipped() {
  for (const std::string& language : DesktopUiLanguages()) {
    if (!ShippedLanguageFile(language).empty()) return ShippedLanguageFile(language);
  }
  return "english.lng";
}

TEST_F(LocaleVariables, FirstShippedLanguageOfTheListAndTheVariables) {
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
      {nullptr, nullptr, nullptr, nullptr, nullptr},
      // A LANGUAGE list is walked in order, then the other variables.
      {"fr:de", nullptr, nullptr, "pl_PL.UTF-8", "deutsch.lng"},
      {"fr_FR:it::pl_PL:de", nullptr, nullptr, nullptr, "polski.lng"},
      {"en:de", nullptr, nullptr, nullptr, "english.lng"},
      {"fr:it", nullptr, nullptr, "de_DE.UTF-8", "deutsch.lng"},
      {"fr", "it_IT.UTF-8", "de_DE.UTF-8", nullptr, "deutsch.lng"},
      {"fr", nullptr, nullptr, "it_IT.UTF-8", nullptr},
  };
  for (const auto& c : cases) {
    SetAll(c.Language, c.All, c.Messages, c.Lang);
    const std::string_view file = c.File ? std::string_view(c.File) : NoVariableShipped();
    EXPECT_EQ(DesktopLanguageFile(), file) << (c.Language ? c.Language : "-") << " " << file;
  }
}

TEST_F(LocaleVariables, FirstRunStoresTheDesktopsLanguage) {
  SetAll(nullptr, nullptr, nullptr, "de_DE.UTF-8");
  WriteDefaults();
  EXPECT_EQ(ReadLanguage(), "deutsch.lng");
}

}  // namespace
}  // namespace kalv
