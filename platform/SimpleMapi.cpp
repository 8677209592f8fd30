#include "platform/SimpleMapi.h"

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#ifdef Q_OS_WIN
#include <QLibrary>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace kalv::mapi {

namespace {

constexpr ULONG SuccessCode = 0;
constexpr ULONG FailureCode = 2;

std::chrono::milliseconds& Timeout() {
  static std::chrono::milliseconds timeout{30000};
  return timeout;
}

// A header value never carries a line break: it would start a header of its own.
QByteArray HeaderValue(const char* text) {
  QByteArray value(text ? text : "");
  value.replace('\r', ' ').replace('\n', ' ');
  return value;
}

QByteArray BareAddress(const char* address) {
  QByteArray value = HeaderValue(address).trimmed();
  if (value.left(5).toUpper() == "SMTP:") value = value.mid(5);
  return value;
}

// Mail lines must stay below 998 bytes. A short body goes as it is; a longer one is sent
// quoted-printable, whose soft line breaks vanish again at the receiver, so the text
// arrives unchanged (the score code is one long line of digits).
constexpr int LongestPlainLine = 998;
constexpr int LongestEncodedLine = 76;

bool NeedsEncoding(const QByteArray& body) {
  for (const QByteArray& line : body.split('\n')) {
    if (line.size() > LongestPlainLine) return true;
  }
  return false;
}

QByteArray QuotedPrintable(const QByteArray& body) {
  QByteArray out;
  const QList<QByteArray> lines = body.split('\n');
  for (qsizetype l = 0; l < lines.size(); ++l) {
    const QByteArray& line = lines[l];
    int column = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      const bool last = i + 1 == line.size();
      QByteArray piece;
      if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last)) {
        piece = QByteArray(1, static_cast<char>(c));
      } else {
        piece = '=' + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
      }
      if (column + piece.size() > LongestEncodedLine - 1) {
        out += "=\n";
        column = 0;
      }
      out += piece;
      column += static_cast<int>(piece.size());
    }
    if (l + 1 < lines.size()) out += '\n';
  }
  return out;
}

#ifdef Q_OS_WIN

using LogonCall = ULONG(__stdcall*)(std::uintptr_t, char*, char*, ULONG, ULONG, LHANDLE*);
using SendMailCall = ULONG(__stdcall*)(LHANDLE, std::uintptr_t, MapiMessage*, ULONG, ULONG);
using LogoffCall = ULONG(__stdcall*)(LHANDLE, std::uintptr_t, ULONG, ULONG);

class Mapi32Library : public MailLibrary {
 public:
  bool Open() {
    library_.setFileName(QStringLiteral("MAPI32.DLL"));
    if (!library_.load()) return false;
    logon_ = reinterpret_cast<LogonCall>(library_.resolve("MAPILogon"));
    sendMail_ = reinterpret_cast<SendMailCall>(library_.resolve("MAPISendMail"));
    logoff_ = reinterpret_cast<LogoffCall>(library_.resolve("MAPILogoff"));
    return logon_ && sendMail_ && logoff_;
  }
  ~Mapi32Library() override { library_.unload(); }

  ULONG Logon(std::uintptr_t uiParam, const char* profileName, const char* password, ULONG flags,
              ULONG reserved, LHANDLE* session) override {
    return logon_(uiParam, const_cast<char*>(profileName), const_cast<char*>(password), flags,
                  reserved, session);
  }
  ULONG SendMail(LHANDLE session, std::uintptr_t uiParam, MapiMessage* message, ULONG flags,
                 ULONG reserved) override {
    return sendMail_(session, uiParam, message, flags, reserved);
  }
  ULONG Logoff(LHANDLE session, std::uintptr_t uiParam, ULONG flags, ULONG reserved) override {
    return logoff_(session, uiParam, flags, reserved);
  }

 private:
  QLibrary library_;
  LogonCall logon_ = nullptr;
  SendMailCall sendMail_ = nullptr;
  LogoffCall logoff_ = nullptr;
};

#else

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
    return SuccessCode;
  }

  ULONG SendMail(LHANDLE, std::uintptr_t, MapiMessage* message, ULONG, ULONG) override {
    if (!message) return FailureCode;
    const QStringList arguments = SendmailArguments(*message);
    if (arguments.isEmpty()) return FailureCode;
    QProcess process;
    PrepareSendmail(process);
    process.start(program_, arguments);
    if (!process.waitForStarted(static_cast<int>(Timeout().count()))) return FailureCode;
    process.write(ComposeMessageText(*message));
    process.closeWriteChannel();
    if (!process.waitForFinished(static_cast<int>(Timeout().count()))) {
      EndGroupOf(process);
      process.waitForFinished(1000);
      return FailureCode;
    }
    const bool delivered = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return delivered ? SuccessCode : FailureCode;
  }

  ULONG Logoff(LHANDLE, std::uintptr_t, ULONG, ULONG) override { return SuccessCode; }

 private:
  QString program_;
};

#endif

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
#ifdef Q_OS_WIN
  auto library = std::make_unique<Mapi32Library>();
  if (!library->Open()) return nullptr;
  return library;
#else
  const QString program = FindSendmail();
  if (program.isEmpty()) return nullptr;
  return std::make_unique<SendmailLibrary>(program);
#endif
}

void Free(std::unique_ptr<MailLibrary>& library) { library.reset(); }

PendingMail::PendingMail(QObject* parent) : QObject(parent) {}

PendingMail::~PendingMail() {
  if (IsRunning()) {
#ifndef Q_OS_WIN
    EndGroupOf(*process_);
#endif
    process_->waitForFinished(1000);
  }
}

bool PendingMail::IsRunning() const { return process_ != nullptr && process_->state() != QProcess::NotRunning; }

void PendingMail::Finish(const MailOutcome& outcome) {
  if (finished_) return;
  finished_ = true;
  if (limit_) limit_->stop();
  emit Finished(outcome);
}

void PendingMail::EndProcessGroup() {
#ifndef Q_OS_WIN
  if (IsRunning()) EndGroupOf(*process_);
#endif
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
#ifndef Q_OS_WIN
  PrepareSendmail(*process_);
#endif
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
  limit_->start(Timeout());
  process_->start(program, arguments);
}

PendingMail* SendMailWithoutWaiting(const MapiMessage& message, QObject* parent) {
  auto* mail = new PendingMail(parent);
#ifdef Q_OS_WIN
  // MAPI32.DLL has no call that returns before the mail is handed over.
  std::unique_ptr<MailLibrary> library = MailLibrary::Load();
  MailOutcome outcome;
  if (!library) {
    outcome.Kind = MailOutcome::Result::NoMailProgram;
  } else {
    LHANDLE session = 0;
    library->Logon(0, nullptr, nullptr, 0, 0, &session);
    MapiMessage copy = message;
    if (library->SendMail(session, 0, &copy, 0, 0) != SuccessCode) outcome.Kind = MailOutcome::Result::Refused;
    library->Logoff(session, 0, 0, 0);
  }
  QTimer::singleShot(0, mail, [mail, outcome] { mail->Finish(outcome); });
#else
  const QString program = FindSendmail();
  if (program.isEmpty()) {
    MailOutcome outcome;
    outcome.Kind = MailOutcome::Result::NoMailProgram;
    QTimer::singleShot(0, mail, [mail, outcome] { mail->Finish(outcome); });
  } else {
    mail->Start(program, message);
  }
#endif
  return mail;
}

QString ScoreAddress() { return QStringLiteral(KALVORINE_SCORE_ADDRESS); }

void SetSendTimeout(std::chrono::milliseconds timeout) { Timeout() = timeout; }
std::chrono::milliseconds SendTimeout() { return Timeout(); }

QByteArray ComposeMessageText(const MapiMessage& message) {
  QByteArray text;
  for (ULONG i = 0; i < message.nRecipCount && message.lpRecips; ++i) {
    const MapiRecipDesc& recipient = message.lpRecips[i];
    if (recipient.ulRecipClass == MAPI_BCC) continue;  // blind copies stay out of the headers
    const QByteArray header = recipient.ulRecipClass == MAPI_CC ? "Cc: " : "To: ";
    const QByteArray name = HeaderValue(recipient.lpszName).trimmed();
    const QByteArray address = BareAddress(recipient.lpszAddress);
    text += header + (name.isEmpty() ? address : name + " <" + address + ">") + '\n';
  }
  text += "Subject: " + HeaderValue(message.lpszSubject) + '\n';
  text += "MIME-Version: 1.0\n";
  text += "Content-Type: text/plain; charset=UTF-8\n";
  QByteArray body(message.lpszNoteText ? message.lpszNoteText : "");
  body.replace("\r\n", "\n");
  if (NeedsEncoding(body)) {
    text += "Content-Transfer-Encoding: quoted-printable\n\n";
    body = QuotedPrintable(body);
  } else {
    text += "Content-Transfer-Encoding: 8bit\n\n";
  }
  text += body;
  if (!body.endsWith('\n')) text += '\n';
  return text;
}

}  // namespace kalv::mapi
