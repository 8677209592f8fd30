#include "language/LanguageFile.h"

#include <QDir>
#include <gtest/gtest.h>

#include "platform/ProgramFolder.h"
#include "tests/support/PipesAndDevices.h"
#include "tests/support/TestEnvironment.h"

namespace kalv {
namespace {

const QString Missing = QStringLiteral("<fallback>");

struct ReadCase {
  const char* Name;
  QByteArray File;
  const char* Section;
  const char* Key;
  QString Expected;
};

QByteArray Repeat(char c, int count) { return QByteArray(count, c); }

std::vector<ReadCase> ReadCases() {
  return {
      {"section in other case", "[KALVORINE]\n001=A\n", "kalvorine", "001", "A"},
      {"key in other case", "[s]\nKey=A\n", "S", "KEY", "A"},
      {"blanks around value dropped, inner kept", "[s]\nk = \t value  with  inner \t \n", "s", "k",
       "value  with  inner"},
      {"blanks around key and section name", "[ s ]\n\t k \t=v\n", "s", "k", "v"},
      {"double quotes keep blanks", "[s]\nk=\" padded \"\n", "s", "k", " padded "},
      {"single quotes removed", "[s]\nk='x'\n", "s", "k", "x"},
      {"mismatched quotes kept", "[s]\nk=\"x'\n", "s", "k", "\"x'"},
      {"only one pair removed", "[s]\nk=\"\"x\"\"\n", "s", "k", "\"x\""},
      {"a lone quote kept", "[s]\nk=\"\n", "s", "k", "\""},
      {"value holding equals signs", "[s]\nk=a=b\n", "s", "k", "a=b"},
      {"empty value is empty, not the fallback", "[s]\nk=\n", "s", "k", ""},
      {"empty quoted value", "[s]\nk=\"\"\n", "s", "k", ""},
      {"missing key", "[s]\nother=1\n", "s", "k", Missing},
      {"missing section", "[t]\nk=1\n", "s", "k", Missing},
      {"key before any section", "k=1\n[s]\n", "s", "k", Missing},
      {"no newline at the end", "[s]\nk=v", "s", "k", "v"},
      {"value of exactly 2047 bytes", "[s]\nk=" + Repeat('a', 2047), "s", "k", Repeat('a', 2047)},
      {"longer value cut to 2047 bytes", "[s]\nk=" + Repeat('a', 3000), "s", "k", Repeat('a', 2047)},
      {"UTF-8 cut before a split character", "[s]\nk=" + Repeat('a', 2046) + "\xC4\x85" + "b", "s", "k",
       Repeat('a', 2046)},
      {"Windows-1250 cut after byte 2047", "[s]\nk=" + Repeat('a', 2046) + "\xB9\xB9", "s", "k",
       QString::fromLatin1(Repeat('a', 2046)) + QString::fromUtf8("ą")},
      {"duplicate key: first wins", "[s]\nk=1\nk=2\n", "s", "k", "1"},
      {"duplicate section: first wins", "[s]\nk=1\n[t]\n[S]\nk=2\n", "s", "k", "1"},
      {"duplicate section adds no keys", "[s]\nk=1\n[s]\nj=3\n", "s", "j", Missing},
      {"comment line is no key", "[s]\n;k=1\n", "s", "k", Missing},
      {"indented comment line", "[s]\n  ; k=1\nk=2\n", "s", "k", "2"},
      {"line without equals sign ignored", "[s]\njunk\nk=1\n", "s", "junk", Missing},
      {"CRLF line ends", "[s]\r\nk=v\r\nj=w\r\n", "s", "k", "v"},
      {"Windows-1250 value", "[s]\nk=Zg\xB3o\x9C wynik \xA3\xF3" "d\x9F\n", "s", "k",
       QString::fromUtf8("Zgłoś wynik Łódź")},
      {"UTF-8 value", "[s]\nk=Zgłoś wynik Łódź\n", "s", "k", QString::fromUtf8("Zgłoś wynik Łódź")},
      {"overlong UTF-8 form read as Windows-1250", "[s]\nk=\xC0\xAF\n", "s", "k", QString::fromUtf8("ŔŻ")},
      {"byte undefined in Windows-1250", "[s]\nk=a\x81z\n", "s", "k", QString::fromUtf8("a\uFFFDz")},
      {"byte-order mark skipped", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", "v"},
  };
}

class LanguageFileRead : public kalv::test::EnvironmentTest {};

TEST_F(LanguageFileRead, FollowsTheProfileRules) {
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.Name);
    Env.WriteProgramFile(QStringLiteral("languages/case.lng"), c.File);
    const LanguageFile file = LanguageFile::Open(QStringLiteral("case.lng"));
    ASSERT_TRUE(file.Exists());
    EXPECT_EQ(file.Read(QString::fromLatin1(c.Section), QString::fromLatin1(c.Key), Missing), c.Expected);
  }
}

TEST_F(LanguageFileRead, DecidesTheCodePageForEachValue) {
  Env.WriteProgramFile(QStringLiteral("languages/mixed.lng"), "[s]\na=\xB9\nb=\xC4\x85\n");
  const LanguageFile file = LanguageFile::Open(QStringLiteral("mixed.lng"));
  EXPECT_EQ(file.Read(QStringLiteral("s"), QStringLiteral("a"), Missing), QString::fromUtf8("ą"));
  EXPECT_EQ(file.Read(QStringLiteral("s"), QStringLiteral("b"), Missing), QString::fromUtf8("ą"));
}

TEST_F(LanguageFileRead, OnlyABareNameOfARegularFileIsOpened) {
  Env.WriteProgramFile(QStringLiteral("languages/real.lng"), "[s]\nk=v\n");
  Env.WriteProgramFile(QStringLiteral("languages/empty.lng"), "");
  Env.WriteProgramFile(QStringLiteral("outside.lng"), "[s]\nk=v\n");
  Env.WriteProgramFile(QStringLiteral("languages/sub/inner.lng"), "[s]\nk=v\n");
  ASSERT_TRUE(QDir(Env.ProgramFolder()).mkpath(QStringLiteral("languages/folder.lng")));

  EXPECT_EQ(LanguagePath(QStringLiteral("real.lng")), ProgramFolder() + QStringLiteral("/languages/real.lng"));

  const struct {
    const char* Name;
    bool Exists;
  } cases[] = {
      {"real.lng", true},      {"empty.lng", true},       {"absent.lng", false},
      {"folder.lng", false},   {"../outside.lng", false}, {"sub/inner.lng", false},
      {"sub\\inner.lng", false}, {".", false},            {"..", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString name = QString::fromLatin1(c.Name);
    const LanguageFile file = LanguageFile::Open(name);
    EXPECT_EQ(file.Exists(), c.Exists);
    EXPECT_EQ(file.Read(QStringLiteral("s"), QStringLiteral("k"), Missing),
              QString::fromLatin1(c.Name) == QLatin1String("real.lng") ? QStringLiteral("v") : Missing);
    if (!c.Exists && name != QLatin1String("absent.lng") && name != QLatin1String("folder.lng")) {
      EXPECT_TRUE(LanguagePath(name).isEmpty());
    }
  }
  EXPECT_FALSE(LanguageFile().Exists());
  EXPECT_EQ(LanguageFile().Read(QStringLiteral("s"), QStringLiteral("k"), Missing), Missing);
}

// A pipe would block the window, a link to /dev/zero or a huge file would cost its memory:
// none is read, and the player is told once why the texts did not change.
TEST_F(LanguageFileRead, AFileThatCannotBeUsedIsToldOnceAndChangesNothing) {
  QStringList told;
  SetLanguageProblemReporter([&](const PlayerMessage& message) { told << QString::fromStdString(Spelled(message)); });
  const QString folder = Env.ProgramFolder() + QStringLiteral("/languages/");
  if (test::HasPipesAndDevices) {
    ASSERT_TRUE(test::MakeNamedPipe(folder + QStringLiteral("pipe.lng")));
    ASSERT_TRUE(test::MakeLinkToDevZero(folder + QStringLiteral("zero.lng")));
  }
  const QByteArray atLimit = "[s]\nk=v\n;" + QByteArray(MaxLanguageFileBytes - 9, 'x');
  Env.WriteProgramFile(QStringLiteral("languages/limit.lng"), atLimit);
  Env.WriteProgramFile(QStringLiteral("languages/huge.lng"), atLimit + "x");
  const struct {
    const char* Name;
    const char* Told;
    const char* Kind;  // what the message names beside the file
    bool Special;
  } cases[] = {
      {"pipe.lng", "LanguageFileNotRegular (", "FileKindPipe", true},
      {"zero.lng", "LanguageFileNotRegular (", "FileKindDevice", true},
      {"huge.lng", "LanguageFileTooLarge (", "1048577, 1048576", false},
  };
  for (const auto& c : cases) {
    if (c.Special && !test::HasPipesAndDevices) continue;
    SCOPED_TRACE(c.Name);
    told.clear();
    for (int time = 0; time < 2; ++time) {
      const LanguageFile file = LanguageFile::Open(QString::fromLatin1(c.Name));
      EXPECT_FALSE(file.Exists());
      EXPECT_EQ(Spelled(file.Problem()).rfind(c.Told, 0), 0u) << Spelled(file.Problem());
    }
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QString::fromLatin1(c.Name)));
    EXPECT_TRUE(told[0].contains(QString::fromLatin1(c.Kind))) << told[0].toStdString();
  }
  const LanguageFile limit = LanguageFile::Open(QStringLiteral("limit.lng"));
  EXPECT_TRUE(limit.Exists());
  EXPECT_EQ(limit.Problem().Key.Key, nullptr);
  EXPECT_EQ(limit.Read(QStringLiteral("s"), QStringLiteral("k"), Missing), QStringLiteral("v"));
  SetLanguageProblemReporter(nullptr);
}

TEST(SplitHint, SplitsAtTheFirstBar) {
  const struct {
    const char* Hint;
    const char* ToolTip;
    const char* Long;
  } cases[] = {
      {"|Only the status bar", "", "Only the status bar"},
      {"Tip|Status", "Tip", "Status"},
      {"Both places", "Both places", "Both places"},
      {"a|b|c", "a", "b|c"},
      {"Tip only|", "Tip only", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Hint);
    const HintParts parts = SplitHint(QString::fromUtf8(c.Hint));
    EXPECT_EQ(parts.ToolTip, QString::fromUtf8(c.ToolTip));
    EXPECT_EQ(parts.Long, QString::fromUtf8(c.Long));
  }
}

}  // namespace
}  // namespace kalv
