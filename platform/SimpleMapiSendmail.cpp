#include "platform/SimpleMapi.h"

#include <signal.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

namespace kalv::mapi {

namespace {

// The arguments of a sendmail run: the recipients follow "--", so that no address is ever
// read as an option; the program is started directly, so nothing in the message reaches
// a shell. Empty when the message has no usable recipient.
QStringList SendmailArguments(const MapiMessage& message) {
  if (message.nRecipCount == 0 || !message.lpRecips) return {};
  QStringList arguments{QStringLiteral("-i"), QStringLiteral("--")};
  for (ULONG i = 0; i < message.nRecipCount; ++i) {
    const QByteArray address = BareAddress(message.lpRecips[i].lpszAddress);
    if (address.isEmpty()) return {};
    arguments << QString::fromUtf8(address);
  }
  return arguments;
}

// The program leads a process group of its own, so that everything it starts can be
// ended with it.
void PrepareSendmail(QProcess& process) {
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

void EndGroupOf(QProcess& process) {
  const qint64 leader = process.processId();
  if (leader > 0) ::kill(-static_cast<pid_t>(leader), SIGKILL);
}

// sendmail has no sessions; a logon only hands out a handle that the other calls accept.
class SendmailLibrary : public MailLibrary {
 public:
  explicit SendmailLibrary(QString program) : program_(std::move(program)) {}

  ULONG Logon(std::uintptr_t, const char*, const char*, ULONG, ULONG, LHANDLE* session) override {
    if (session) *session = 1;
    return SUCCESS_SUCCESS;
  }

  ULONG SendMail(LHANDLE, std::uintptr_t, MapiMessage* message, ULONG, ULONG) override {
    if (!message) return MAPI_E_FAILURE;
    const QStringList arguments = SendmailArguments(*message);
    if (arguments.isEmpty()) return MAPI_E_FAILURE;
    QProcess process;
    PrepareSendmail(process);
    process.start(program_, arguments);
    if (!process.waitForStarted(static_cast<int>(SendTimeout().count()))) return MAPI_E_FAILURE;
    process.write(ComposeMessageText(*message));
    process.closeWriteChannel();
    if (!process.waitForFinished(static_cast<int>(SendTimeout().count()))) {
      EndGroupOf(process);
      process.waitForFinished(1000);
      return MAPI_E_FAILURE;
    }
    const bool delivered = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return delivered ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
  }

  ULONG Logoff(LHANDLE, std::uintptr_t, ULONG, ULONG) override { return SUCCESS_SUCCESS; }

 private:
  QString program_;
};

bool IsProgram(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.isExecutable();
}

}  // namespace

QString FindSendmail() {
  const QString onPath = QStandardPaths::findExecutable(QStringLiteral("sendmail"));
  if (!onPath.isEmpty()) return onPath;
  for (const QString& path : {QStringLiteral("/usr/sbin/sendmail"), QStringLiteral("/usr/lib/sendmail")}) {
    if (IsProgram(path)) return path;
  }
  return QString();
}

std::unique_ptr<MailLibrary> MailLibrary::Load() {
  const QString program = FindSendmail();
  if (program.isEmpty()) return nullptr;
  return std::make_unique<SendmailLibrary>(program);
}

PendingMail::~PendingMail() {
  if (IsRunning()) {
    EndGroupOf(*process_);
    process_->waitForFinished(1000);
  }
}

void PendingMail::EndProcessGroup() {
  if (IsRunning()) EndGroupOf(*process_);
}

void PendingMail::Start(const QString& program, const MapiMessage& message) {
  MailOutcome outcome;
  outcome.Program = program;
  const QStringList arguments = SendmailArguments(message);
  if (arguments.isEmpty()) {
    outcome.Kind = MailOutcome::Result::Refused;
    outcome.ExitCode = -1;
    QTimer::singleShot(0, this, [this, outcome] { Finish(outcome); });
    return;
  }
  process_ = new QProcess(this);
  PrepareSendmail(*process_);
  limit_ = new QTimer(this);
  limit_->setSingleShot(true);
  connect(limit_, &QTimer::timeout, this, [this, outcome]() mutable {
    EndProcessGroup();
    outcome.Kind = MailOutcome::Result::TimedOut;
    Finish(outcome);
  });
  connect(process_, &QProcess::errorOccurred, this, [this, outcome](QProcess::ProcessError error) mutable {
    if (error != QProcess::FailedToStart) return;
    outcome.Kind = MailOutcome::Result::NotStarted;
    Finish(outcome);
  });
  connect(process_, &QProcess::finished, this, [this, outcome](int exitCode, QProcess::ExitStatus status) mutable {
    const bool delivered = status == QProcess::NormalExit && exitCode == 0;
    outcome.Kind = delivered ? MailOutcome::Result::Sent : MailOutcome::Result::Refused;
    outcome.ExitCode = status == QProcess::NormalExit ? exitCode : -1;
    Finish(outcome);
  });
  const QByteArray text = ComposeMessageText(message);
  connect(process_, &QProcess::started, this, [this, text] {
    process_->write(text);
    process_->closeWriteChannel();
  });
  limit_->start(SendTimeout());
  process_->start(program, arguments);
}

PendingMail* SendMailWithoutWaiting(const MapiMessage& message, QObject* parent) {
  auto* mail = new PendingMail(parent);
  const QString program = FindSendmail();
  if (program.isEmpty()) {
    MailOutcome outcome;
    outcome.Kind = MailOutcome::Result::NoMailProgram;
    QTimer::singleShot(0, mail, [mail, outcome] { mail->Finish(outcome); });
  } else {
    mail->Start(program, message);
  }
  return mail;
}

}  // namespace kalv::mapi
