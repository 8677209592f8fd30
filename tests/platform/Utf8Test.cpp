#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"

namespace kalv {
namespace {

// The one rule for the settings file, the values written to it and the language files.
TEST(Utf8, AcceptsWellFormedTextOnly) {
  const struct {
    const char* Name;
    std::string Text;
    bool Valid;
  } cases[] = {
      {"empty", "", true},
      {"plain", "Anonim", true},
      {"two bytes", "\xC4\x85", true},               // ą
      {"three bytes", "\xE2\x82\xAC", true},         // €
      {"four bytes", "\xF0\x9F\x92\xA3", true},      // U+1F4A3
      {"largest point", "\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"stray continuation", "a\x80", false},
      {"overlong two", "\xC0\xAF", false},
      {"overlong three", "\xE0\x80\xAF", false},
      {"overlong four", "\xF0\x80\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"cut short", "Pi\xC4", false},
      {"Windows-1250", "Pocz\xB9tkuj\xB9""cy", false},
      {"lead without follower", "\xE2\x82" "a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUtf8(c.Text), c.Valid) << c.Name;
}

TEST(Utf8, DecodesOneCharacterAtATime) {
  const std::string text = "a\xC4\x85\xE2\x82\xAC";
  EXPECT_EQ(Utf8CharacterAt(text, 0).Point, U'a');
  EXPECT_EQ(Utf8CharacterAt(text, 1).Point, U'ą');
  EXPECT_EQ(Utf8CharacterAt(text, 1).Length, 2u);
  EXPECT_EQ(Utf8CharacterAt(text, 3).Point, U'€');
  EXPECT_EQ(Utf8CharacterAt(text, 2).Length, 0u) << "inside a character";
  EXPECT_EQ(Utf8CharacterAt(text, text.size()).Length, 0u) << "at the end";
}

}  // namespace
}  // namespace kalv
