// "Zgłoś wynik" hands one well-formed message to sendmail, directly and never through a
// shell. A recording sendmail sits first on PATH.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <cstdio>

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

  // Clicks "Zgłoś wynik" and lets the event loop run until the mail program is done.
  void SendAndWait() {
    QTest::mouseClick(Form.Button2, Qt::LeftButton);
    for (int i = 0; i < 1000 && Form.Mail() != nullptr; ++i) QTest::qWait(5);
    ASSERT_EQ(Form.Mail(), nullptr);
    EXPECT_TRUE(Form.Button2->isEnabled());
  }
};

TEST_F(ScoreMailTest, EachClickSendsOneMessageWithTheNameInTheField) {
  Sendmail.Record();
  SendAndWait();
  SendAndWait();
  Form.Edit1->setText(QStringLiteral("Kret"));
  SendAndWait();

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

TEST_F(ScoreMailTest, AMailThatCouldNotBeHandedOverIsTold) {
  if (QFile::exists(QStringLiteral("/usr/sbin/sendmail")) || QFile::exists(QStringLiteral("/usr/lib/sendmail"))) {
    GTEST_SKIP() << "this machine has a real sendmail";
  }
  struct Case {
    const char* Name;
    QByteArray Script;  // empty: no sendmail at all
    const char* Told;
  };
  const Case cases[] = {
      // Told in the built-in Polish texts: no language file is there.
      {"refuses after reading", "#!/bin/sh\ncat > /dev/null\necho refused >&2\nexit 75\n", "odrzucił (kod wyjścia 75)"},
      {"quits without reading a long mail", "#!/bin/sh\nexit 75\n", "odrzucił (kod wyjścia 75)"},
      {"killed", "#!/bin/sh\nkill -9 $$\n", "zakończył działanie, zanim go przyjął"},
      {"missing", "", "na tym komputerze nie ma programu pocztowego."},
  };
  Form.Edit1->setText(QString(200000, QLatin1Char('a')));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Errors.Errors.clear();
    if (c.Script.isEmpty()) {
      QFile::remove(Sendmail.Path(QStringLiteral("sendmail")));
      EXPECT_TRUE(mapi::FindSendmail().isEmpty());
    } else {
      Sendmail.Write(c.Script);
    }
    SendAndWait();
    ASSERT_EQ(Errors.Errors.size(), 1u);
    EXPECT_TRUE(Errors.Errors[0].contains(QString::fromUtf8(c.Told))) << Errors.Errors[0].toStdString();
    EXPECT_TRUE(Form.isVisible());
  }
}

// A sendmail that hangs, behind a wrapper script that leaves a child of its own: the
// click returns at once, the window goes on repainting and answering its menu while the
// button waits, and after the time limit the player is told, with both processes ended.
TEST_F(ScoreMailTest, AHangingSendmailLeavesTheWindowAnswering) {
  const QString childPid = Sendmail.Path(QStringLiteral("child.pid"));
  Sendmail.Write("#!/bin/sh\nsleep 300 &\necho $! > \"" + QFile::encodeName(childPid) + "\"\nsleep 300\n");
  mapi::SetSendTimeout(std::chrono::milliseconds(1500));

  QMainWindow window;
  QAction* newGame = window.menuBar()->addMenu(QStringLiteral("&Game"))->addAction(QStringLiteral("&New game"));
  int menuAnswers = 0;
  QObject::connect(newGame, &QAction::triggered, [&] { ++menuAnswers; });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  struct PaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++Paints;
      return false;
    }
  } counter;
  Form.installEventFilter(&counter);

  QTest::mouseClick(Form.Button2, Qt::LeftButton);
  ASSERT_NE(Form.Mail(), nullptr) << "the click waited for the mail program";
  EXPECT_FALSE(Form.Button2->isEnabled());
  for (int i = 0; i < 200 && !QFile::exists(childPid); ++i) QTest::qWait(5);

  // Meanwhile the event loop runs: the dialog repaints, a menu command queued to the main
  // window is carried out, typing reaches the name field, and a second click sends nothing.
  int rounds = 0;
  while (Form.Mail() != nullptr && rounds < 10) {
    Form.update();
    QMetaObject::invokeMethod(newGame, &QAction::trigger, Qt::QueuedConnection);  // as a click in the menu does
    QTest::qWait(50);
    ++rounds;
  }
  QTest::keyClicks(Form.Edit1, QStringLiteral("x"));
  EXPECT_TRUE(Form.Edit1->text().endsWith(QLatin1Char('x')));
  QTest::mouseClick(Form.Button2, Qt::LeftButton);
  EXPECT_EQ(rounds, 10) << "the mail ended too soon";
  EXPECT_GE(counter.Paints, 5);
  EXPECT_GE(menuAnswers, 5);
  EXPECT_TRUE(Errors.Errors.empty());
  std::printf("while sendmail hung: %d paints of the dialog, %d menu answers\n", counter.Paints, menuAnswers);

  for (int i = 0; i < 1000 && Form.Mail() != nullptr; ++i) QTest::qWait(5);
  ASSERT_EQ(Form.Mail(), nullptr);
  EXPECT_TRUE(Form.Button2->isEnabled());
  ASSERT_EQ(Errors.Errors.size(), 1u);
  EXPECT_TRUE(Errors.Errors[0].contains(QString::fromUtf8("nie skończył pracy w ciągu 1.5 s i został zatrzymany")))
      << Errors.Errors[0].toStdString();
  std::printf("told: %s\n", Errors.Errors[0].toUtf8().constData());

  // The wrapper's own child went with it (gone, or only waiting to be reaped).
  const QByteArray pid = ReadFile(childPid).trimmed();
  ASSERT_FALSE(pid.isEmpty());
  bool ended = false;
  for (int i = 0; i < 200 && !ended; ++i) {
    const QByteArray status = ReadFile(QStringLiteral("/proc/%1/status").arg(QString::fromLatin1(pid)));
    ended = status.isEmpty() || status.contains("State:\tZ");
    if (!ended) QTest::qWait(5);
  }
  EXPECT_TRUE(ended) << "process " << pid.toStdString() << " left running";
  mapi::SetSendTimeout(std::chrono::milliseconds(30000));
}

TEST_F(ScoreMailTest, NothingInTheMailReachesAShell) {
  Sendmail.Record();
  const QString marker = Sendmail.Path(QStringLiteral("ran"));
  const QByteArray attack = "$(touch " + QFile::encodeName(marker) + "); `touch " + QFile::encodeName(marker) +
                            "`; rm -rf \"$HOME\"/nothing";
  Form.Edit1->setText(QString::fromUtf8(attack));
  SendAndWait();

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
