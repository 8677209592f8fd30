// A record mailed through the system's MAPI32.DLL. Wine's hands the message on as a mailto:
// address to the mail program named in HKCU\Software\Wine\WineBrowser\Mailers, here a script
// that writes down what it is given. Wine answers success even with no mail program at all,
// so the test reads what arrived.
#include <windows.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <optional>

#include "platform/SimpleMapi.h"
#include "records/ScoreCode.h"
#include "records/Unit2.h"

namespace kalv::test {
namespace {

// Both made by the build: the script, and the file it appends every address to.
const QString Captured = QStringLiteral(KALV_MAIL_CAPTURE_FILE);

void UseCapturingMailer() {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\WineBrowser", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  const std::wstring script = QStringLiteral(KALV_MAIL_CAPTURE_SCRIPT).toStdWString();
  RegSetValueExW(key, L"Mailers", 0, REG_SZ, reinterpret_cast<const BYTE*>(script.c_str()),
                 static_cast<DWORD>((script.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

// The address the mail program was handed, once it has arrived.
QUrl MailedAddress() {
  QFile file(Captured);
  for (int i = 0; i < 300; ++i) {
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray text = file.readAll().trimmed();
      file.close();
      if (!text.isEmpty()) return QUrl(QString::fromUtf8(text), QUrl::StrictMode);
    }
    QTest::qWait(50);
  }
  return QUrl();
}

struct Case {
  const char* Name;
  QString Player;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }

class MapiMail : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    QFile::remove(Captured);
    UseCapturingMailer();
  }
};

TEST_P(MapiMail, ReachesTheMailProgramWithRecipientSubjectAndCode) {
  const QString message = BuildScoreMessage(GetParam().Player, BuildScoreDetails(0, 10, 42));
  mapi::PendingMail* mail = SendScoreMail(message, nullptr);
  std::optional<mapi::MailOutcome> outcome;
  QObject::connect(mail, &mapi::PendingMail::Finished, [&](const mapi::MailOutcome& given) { outcome = given; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
  EXPECT_EQ(outcome->Kind, mapi::MailOutcome::Result::Sent);
  delete mail;

  const QUrl address = MailedAddress();
  ASSERT_TRUE(address.isValid()) << "nothing reached the mail program";
  EXPECT_EQ(address.scheme(), "mailto");
  EXPECT_EQ(address.path(), mapi::ScoreAddress()) << "without the SMTP: prefix";
  const QUrlQuery query(address);
  EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Rekord w grze Kalvorine");
  const QString body = query.queryItemValue("body", QUrl::FullyDecoded);
  EXPECT_EQ(body, EncodeScoreText(message));
  EXPECT_FALSE(body.isEmpty());
  EXPECT_EQ(body.count(QRegularExpression(QStringLiteral("[^0-9]"))), 0) << body.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Names, MapiMail,
    ::testing::Values(Case{"TheDefaultName", QStringLiteral("Anonim")}, Case{"AnEmptyName", QString()},
                      Case{"APolishName", QStringLiteral("Łucja Ćma-Żak")},
                      Case{"CharactersThatMeanSomethingInAnAddress", QStringLiteral("a&body=x?subject=y%20#z")}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kalv::test
