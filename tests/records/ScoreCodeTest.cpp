// The score code must read back in exactly one way, or the receiver cannot decode records.

#include <QLocale>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>
#include <algorithm>
#include <clocale>
#include <optional>
#include <vector>

#include "records/ScoreCode.h"
#include "records/Unit2.h"

namespace kalv {
namespace {

// Reads a code text back the way the receiver does. At every position exactly one reading
// must fit (a blank, a full stop, a long code, or a short code of the current group);
// none or several means the text cannot be decoded unambiguously.
std::optional<QString> DecodeScoreText(const QString& digits) {
  QString out;
  int group = 0;
  qsizetype pos = 0;
  while (pos < digits.size()) {
    struct Reading {
      QChar Character;
      int Length;
      int Group;
    };
    std::vector<Reading> readings;
    if (digits.mid(pos, 2) == QLatin1String(BlankCode)) readings.push_back({QLatin1Char(' '), 2, group});
    if (digits.mid(pos, 2) == QLatin1String(FullStopCode)) readings.push_back({QLatin1Char('.'), 2, group});
    for (const ScoreCodeEntry& entry : ScoreCodeTable()) {
      if (digits.mid(pos, 3) == QLatin1String(entry.Long)) readings.push_back({QChar(entry.Character), 3, entry.Group});
      if (entry.Group == group && digits[pos] == QLatin1Char(entry.Short))
        readings.push_back({QChar(entry.Character), 1, group});
    }
    if (readings.size() != 1) return std::nullopt;
    out += readings[0].Character;
    group = readings[0].Group;
    pos += readings[0].Length;
  }
  return out;
}

QString LongCode(QChar c) {
  for (const ScoreCodeEntry& entry : ScoreCodeTable()) {
    if (entry.Character == c.unicode()) return QLatin1String(entry.Long);
  }
  return QString();
}

const QString AllCharacters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

TEST(ScoreCodeTable, HasTheShapeThatMakesItDecodable) {
  const auto table = ScoreCodeTable();
  QString characters;
  QSet<QString> longCodes;
  QSet<QChar> leadingDigits{QLatin1Char(BlankCode[0]), QLatin1Char(FullStopCode[0])};
  for (const ScoreCodeEntry& entry : table) {
    characters += QChar(entry.Character);
    EXPECT_GE(entry.Group, 1);
    EXPECT_LE(entry.Group, 4);
    const QString code = QLatin1String(entry.Long);
    EXPECT_EQ(code.size(), 3) << code.toStdString();
    for (const QChar digit : code) EXPECT_TRUE(digit.isDigit()) << code.toStdString();
    EXPECT_FALSE(code.startsWith(QLatin1String(BlankCode)) || code.startsWith(QLatin1String(FullStopCode)))
        << code.toStdString();
    EXPECT_FALSE(longCodes.contains(code)) << code.toStdString();
    longCodes.insert(code);
    leadingDigits.insert(code[0]);
    EXPECT_TRUE(QChar(QLatin1Char(entry.Short)).isDigit());
  }
  std::sort(characters.begin(), characters.end());
  QString expected = AllCharacters;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(characters, expected);
  EXPECT_EQ(QString::fromLatin1(BlankCode).size(), 2);
  EXPECT_EQ(QString::fromLatin1(FullStopCode).size(), 2);
  EXPECT_NE(QString::fromLatin1(BlankCode), QString::fromLatin1(FullStopCode));

  for (const ScoreCodeEntry& a : table) {
    EXPECT_FALSE(leadingDigits.contains(QLatin1Char(a.Short))) << char(a.Character);
    for (const ScoreCodeEntry& b : table) {
      if (&a != &b && a.Group == b.Group) {
        EXPECT_NE(a.Short, b.Short) << char(a.Character) << char(b.Character);
      }
    }
  }
}

TEST(ScoreCodeTable, EveryCharacterAndRandomTextsReadBack) {
  for (const QChar c : AllCharacters + QStringLiteral(" .")) {
    const QString single(c);
    EXPECT_EQ(DecodeScoreText(EncodeScoreText(single)), single) << c.toLatin1();
    // After a character of each group, so that short codes are read back as well.
    for (const QChar first : AllCharacters) {
      const QString pair = QString(first) + c + c;
      EXPECT_EQ(DecodeScoreText(EncodeScoreText(pair)), pair) << pair.toStdString();
    }
  }
  const QString alphabet = AllCharacters + QStringLiteral(" .");
  QRandomGenerator random(1234);
  for (int round = 0; round < 500; ++round) {
    QString text;
    const int length = random.bounded(1, 40);
    for (int i = 0; i < length; ++i) text += alphabet[random.bounded(static_cast<int>(alphabet.size()))];
    EXPECT_EQ(DecodeScoreText(EncodeScoreText(text)), text) << text.toStdString();
  }
}

TEST(EncodeScoreText, FollowsTheCodingRules) {
  const QString details = BuildScoreDetails(0, 10, 42);
  auto message = [&](const QString& name) { return EncodeScoreText(BuildScoreMessage(name, details)); };
  const QString blank = QLatin1String(BlankCode);

  // An empty name leaves the two blanks of "Gracz: ; " in a row; colon and semicolon go.
  EXPECT_TRUE(message(QString()).startsWith(EncodeScoreText(QStringLiteral("Gracz")) + blank + blank));
  EXPECT_EQ(DecodeScoreText(message(QString())),
            QStringLiteral("GRACZ  TRYB GRY CLASSIC ROZMIAR PLANSZY PODSTAWOWY WYNIK 42"));

  struct Alike {
    const char16_t* Name;
    const char16_t* SameAs;
  };
  const Alike alike[] = {
      {u"anonim", u"ANONIM"},
      {u"AnOnIm", u"Anonim"},
      {u"Ćma", u"Ma"},           // letters beyond A to Z are left out
      {u"ŻĄĘ", u""},
      {u"a:b;c,d!e", u"abcde"},  // punctuation but the full stop goes
      {u"x\ty\n", u"xy"},
  };
  for (const Alike& c : alike) {
    EXPECT_EQ(message(QString::fromUtf16(c.Name)), message(QString::fromUtf16(c.SameAs)))
        << QString::fromUtf16(c.Name).toStdString();
  }

  EXPECT_EQ(DecodeScoreText(EncodeScoreText(QStringLiteral("Kret 2024 v1.5"))), QStringLiteral("KRET 2024 V1.5"));
  EXPECT_EQ(EncodeScoreText(QString()), QString());
  EXPECT_EQ(EncodeScoreText(QStringLiteral(":;!")), QString());

  // The current group starts empty, so the first table character takes its long code,
  // also after blanks, full stops and dropped characters.
  for (const QChar c : AllCharacters) {
    EXPECT_EQ(EncodeScoreText(QString(c)), LongCode(c));
    EXPECT_EQ(EncodeScoreText(QStringLiteral("ż. ") + c),
              QLatin1String(FullStopCode) + blank + LongCode(c));
  }
}

// Turkish rules make "i" a dotted capital that the table does not hold; the code must not
// depend on the player's locale.
TEST(EncodeScoreText, IsTheSameUnderATurkishLocale) {
  const QString english = EncodeScoreText(QStringLiteral("Kim Li i"));
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const QLocale oldDefault;
  if (std::setlocale(LC_ALL, "tr_TR.UTF-8") == nullptr) {
    GTEST_SKIP() << "the tr_TR.UTF-8 locale is not installed (localedef -i tr_TR -f UTF-8 tr_TR.UTF-8)";
  }
  QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
  const QString turkish = EncodeScoreText(QStringLiteral("Kim Li i"));
  QLocale::setDefault(oldDefault);
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(turkish, english);
  EXPECT_EQ(DecodeScoreText(turkish), QStringLiteral("KIM LI I"));
}

// The receiver holds the same table: a change to it breaks every decoder out there.
TEST(EncodeScoreText, KeepsTheTableTheReceiverHolds) {
  EXPECT_EQ(EncodeScoreText(BuildScoreMessage(QStringLiteral("Anonim"), BuildScoreDetails(0, 10, 42))),
            QStringLiteral("599582156957850579989454550958225745085822505699579334569505828578758817505415615799"
                           "3578585505415385925145405795325385325855053258594547505646"));
}

}  // namespace
}  // namespace kalv
