// "Zgłoś wynik" hands one well-formed message to sendmail, directly and never through a
// shell. A recording sendmail sits first on PATH.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/SimpleMapi.h"
#include "records/ScoreCode.h"
#include "records/Unit2.h"
#include "tests/records/RecordsTestSupport.h"

namespace kalv {
namespace {

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder put first on PATH; "sendmail" there is whatever script the test writes.
class FakeSendmail {
 public:
  FakeSendmail() : oldPath_(qgetenv("PATH")) {
    qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + oldPath_);
  }
  ~FakeSendmail() { qputenv("PATH", oldPath_); }
  FakeSendmail(const FakeSendmail&) = delete;
  FakeSendmail& operator=(const FakeSendmail&) = delete;

  QString Path(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

  void Write(const QByteArray& script) const {
    QFile file(Path(QStringLiteral("sendmail")));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(script);
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  // Keeps its arguments (one a line) and its input, numbered from 0.
  void Record() const {
    Write(
        "#!/bin/sh\n"
        "dir=$(dirname \"$0\")\n"
        "n=$(ls \"$dir\" | grep -c '^input\\.')\n"
        "printf '%s\\n' \"$@\" > \"$dir/args.$n\"\n"
        "cat > \"$dir/input.$n\"\n");
  }

  int Messages() const {
    return static_cast<int>(QDir(dir_.path()).entryList({QStringLiteral("input.*")}, QDir::Files).size());
  }
  QByteArray Arguments(int n) const { return ReadFile(Path(QStringLiteral("args.%1").arg(n))); }
  QByteArray Input(int n) const { return ReadFile(Path(QStringLiteral("input.%1").arg(n))); }

 private:
  QTemporaryDir dir_;
  QByteArray oldPath_;
};

QByteArray ExpectedMail(const QString& name, const QString& details) {
  return "To: Veltrano <" + mapi::ScoreAddress().toUtf8() +
         ">\n"
         "Subject: Rekord w grze Kalvorine\n"
         "MIME-Version: 1.0\n"
         "Content-Type: text/plain; charset=UTF-8\n"
         "Content-Transfer-Encoding: 8bit\n"
         "\n" +
         EncodeScoreText(BuildScoreMessage(name, details)).toLatin1() + "\n";
}

class ScoreMailTest : public test::FreshStoreTest {
 protected:
  FakeSendmail Sendmail;
  TWinnerForm Form;
  test::ErrorRecorder Errors;

  void SetUp() override {
    test::FreshStoreTest::SetUp();
    Form.ScoreDetails = BuildScoreDetails(ModeLogic, 20, 187);
    Form.show();
  }
  void TearDown() override { Form.hide(); }
};

TEST_F(ScoreMailTest, EachClickSendsOneMessageWithTheNameInTheField) {
  Sendmail.Record();
  QTest::mouseClick(Form.Button2, Qt::LeftButton);
  QTest::mouseClick(Form.Button2, Qt::LeftButton);
  Form.Edit1->setText(QStringLiteral("Kret"));
  QTest::mouseClick(Form.Button2, Qt::LeftButton);

  ASSERT_EQ(Sendmail.Messages(), 3);
  const QByteArray arguments = "-i\n--\n" + mapi::ScoreAddress().toUtf8() + "\n";
  for (int n = 0; n < 3; ++n) EXPECT_EQ(Sendmail.Arguments(n), arguments) << n;
  EXPECT_EQ(Sendmail.Input(0), ExpectedMail(QStringLiteral("Anonim"), Form.ScoreDetails));
  EXPECT_EQ(Sendmail.Input(1), Sendmail.Input(0));
  EXPECT_EQ(Sendmail.Input(2), ExpectedMail(QStringLiteral("Kret"), Form.ScoreDetails));
  EXPECT_EQ(Form.ScoreDetails, BuildScoreDetails(ModeLogic, 20, 187));
  EXPECT_TRUE(Form.isVisible());
  EXPECT_TRUE(Errors.Errors.empty());
}

TEST_F(ScoreMailTest, AFailingOrMissingSendmailShowsNothing) {
  if (QFile::exists(QStringLiteral("/usr/sbin/sendmail")) || QFile::exists(QStringLiteral("/usr/lib/sendmail"))) {
    GTEST_SKIP() << "this machine has a real sendmail";
  }
  // One that refuses after reading, and one that quits without reading a long mail.
  Sendmail.Write("#!/bin/sh\ncat > /dev/null\necho refused >&2\nexit 75\n");
  QTest::mouseClick(Form.Button2, Qt::LeftButton);
  Sendmail.Write("#!/bin/sh\nexit 75\n");
  Form.Edit1->setText(QString(200000, QLatin1Char('a')));
  QTest::mouseClick(Form.Button2, Qt::LeftButton);
  QFile::remove(Sendmail.Path(QStringLiteral("sendmail")));
  EXPECT_TRUE(mapi::FindSendmail().isEmpty());
  EXPECT_EQ(mapi::MailLibrary::Load(), nullptr);
  QTest::mouseClick(Form.Button2, Qt::LeftButton);
  EXPECT_TRUE(Form.isVisible());
  EXPECT_TRUE(Errors.Errors.empty());
}

TEST_F(ScoreMailTest, NothingInTheMailReachesAShell) {
  Sendmail.Record();
  const QString marker = Sendmail.Path(QStringLiteral("ran"));
  const QByteArray attack = "$(touch " + QFile::encodeName(marker) + "); `touch " + QFile::encodeName(marker) +
                            "`; rm -rf \"$HOME\"/nothing";
  Form.Edit1->setText(QString::fromUtf8(attack));
  QTest::mouseClick(Form.Button2, Qt::LeftButton);

  // The layer itself passes addresses and text through untouched as well.
  QByteArray address = "SMTP:" + attack, name = "Veltrano", subject = "S " + attack, note = attack;
  mapi::MapiRecipDesc recipient;
  recipient.lpszName = name.data();
  recipient.lpszAddress = address.data();
  mapi::MapiMessage mail;
  mail.lpszSubject = subject.data();
  mail.lpszNoteText = note.data();
  mail.nRecipCount = 1;
  mail.lpRecips = &recipient;
  auto library = mapi::MailLibrary::Load();
  ASSERT_NE(library, nullptr);
  mapi::LHANDLE session = 0;
  library->Logon(0, nullptr, nullptr, 0, 0, &session);
  EXPECT_EQ(library->SendMail(session, 0, &mail, 0, 0), 0u);
  library->Logoff(session, 0, 0, 0);

  ASSERT_EQ(Sendmail.Messages(), 2);
  EXPECT_FALSE(QFile::exists(marker));
  EXPECT_EQ(Sendmail.Input(0), ExpectedMail(Form.Edit1->text(), Form.ScoreDetails));
  EXPECT_EQ(Sendmail.Arguments(1), "-i\n--\n" + attack + "\n");
  EXPECT_TRUE(Sendmail.Input(1).endsWith("\n\n" + attack + "\n"));
}

TEST(ComposeMessageText, KeepsHeadersWholeAndLongLinesWithinMailLimits) {
  QByteArray name = "Veltrano", address = "SMTP:scores@example.org", subject = "Rekord\r\nBcc: x@example.org";
  QByteArray note = QByteArray(2500, '5') + "=7";
  mapi::MapiRecipDesc recipient;
  recipient.lpszName = name.data();
  recipient.lpszAddress = address.data();
  mapi::MapiMessage mail;
  mail.lpszSubject = subject.data();
  mail.lpszNoteText = note.data();
  mail.nRecipCount = 1;
  mail.lpRecips = &recipient;

  const QByteArray text = mapi::ComposeMessageText(mail);
  const qsizetype split = text.indexOf("\n\n");
  ASSERT_GT(split, 0);
  const QByteArray headers = text.left(split + 1);
  EXPECT_TRUE(headers.startsWith("To: Veltrano <scores@example.org>\nSubject: Rekord  Bcc: x@example.org\n"));
  EXPECT_EQ(headers.count("\nBcc"), 0);
  EXPECT_TRUE(headers.contains("Content-Transfer-Encoding: quoted-printable\n"));

  QByteArray body = text.mid(split + 2);
  for (const QByteArray& line : body.split('\n')) EXPECT_LE(line.size(), 76);
  body.replace("=\n", "");
  body.replace("=3D", "=");
  EXPECT_EQ(body, note + "\n");
}

TEST(SendMail, AbandonsASendmailThatNeverEnds) {
  FakeSendmail sendmail;
  sendmail.Write("#!/bin/sh\nexec sleep 60\n");
  mapi::SetSendTimeout(std::chrono::milliseconds(300));
  QByteArray address = "SMTP:scores@example.org", note = "1";
  mapi::MapiRecipDesc recipient;
  recipient.lpszAddress = address.data();
  mapi::MapiMessage mail;
  mail.lpszNoteText = note.data();
  mail.nRecipCount = 1;
  mail.lpRecips = &recipient;
  auto library = mapi::MailLibrary::Load();
  ASSERT_NE(library, nullptr);
  EXPECT_NE(library->SendMail(0, 0, &mail, 0, 0), 0u);
  mapi::SetSendTimeout(std::chrono::milliseconds(30000));
}

}  // namespace
}  // namespace kalv
