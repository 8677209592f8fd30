#pragma once
// A small mail layer in the shape of Simple MAPI: the recipient and message structures
// with their fixed fields, and a library that is loaded for one submission, logged on to,
// sent through, logged off from and freed again. On Windows the library is MAPI32.DLL;
// elsewhere it is the system's sendmail program.

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QProcess;
class QTimer;

namespace kalv::mapi {

using ULONG = std::uint32_t;
using LHANDLE = std::uintptr_t;

inline constexpr ULONG MAPI_ORIG = 0;
inline constexpr ULONG MAPI_TO = 1;
inline constexpr ULONG MAPI_CC = 2;
inline constexpr ULONG MAPI_BCC = 3;

// The result codes the layer gives: taken, or not.
inline constexpr ULONG SUCCESS_SUCCESS = 0;
inline constexpr ULONG MAPI_E_FAILURE = 2;

// The fields keep the order and types of the Windows structures, so that the same values
// can be handed to MAPI32.DLL as they stand.
struct MapiRecipDesc {
  ULONG ulReserved = 0;
  ULONG ulRecipClass = MAPI_TO;
  char* lpszName = nullptr;
  char* lpszAddress = nullptr;  // "SMTP:" followed by the address
  ULONG ulEIDSize = 0;
  void* lpEntryID = nullptr;
};

struct MapiMessage {
  ULONG ulReserved = 0;
  char* lpszSubject = nullptr;
  char* lpszNoteText = nullptr;
  char* lpszMessageType = nullptr;
  char* lpszDateReceived = nullptr;
  char* lpszConversationID = nullptr;
  ULONG flFlags = 0;
  MapiRecipDesc* lpOriginator = nullptr;
  ULONG nRecipCount = 0;
  MapiRecipDesc* lpRecips = nullptr;
  ULONG nFileCount = 0;
  void* lpFiles = nullptr;
};

// The loaded mail library. Load gives nothing when the library or one of its entry points
// is missing; Free (or the destructor) releases it. The calls return the library's result
// code, which the game does not look at.
class MailLibrary {
 public:
  static std::unique_ptr<MailLibrary> Load();
  virtual ~MailLibrary() = default;

  virtual ULONG Logon(std::uintptr_t uiParam, const char* profileName, const char* password,
                      ULONG flags, ULONG reserved, LHANDLE* session) = 0;
  virtual ULONG SendMail(LHANDLE session, std::uintptr_t uiParam, MapiMessage* message,
                         ULONG flags, ULONG reserved) = 0;
  virtual ULONG Logoff(LHANDLE session, std::uintptr_t uiParam, ULONG flags, ULONG reserved) = 0;
};

void Free(std::unique_ptr<MailLibrary>& library);

// What became of a mail handed over without waiting.
struct MailOutcome {
  enum class Result {
    Sent,           // the mail program took the message
    NoMailProgram,  // no mail library or program on this computer
    NotStarted,     // the program is there but could not be started
    Refused,        // it ended with an exit status other than 0 (ExitCode), or was killed
    TimedOut,       // it ran past SendTimeout and was ended with every process it started
  };
  Result Kind = Result::Sent;
  QString Program;   // the mail program, when there is one
  int ExitCode = 0;  // Refused: its exit status, -1 when a signal ended it
};

// One mail on its way. The mail program runs while the game goes on answering the
// player; Finished comes once, on the thread that sent, when the program has taken or
// refused the message or has run out of time. A program that overruns the limit, or is
// still running when this object goes, is ended together with every process it started
// (a wrapper script's children included).
class PendingMail : public QObject {
  Q_OBJECT
 public:
  ~PendingMail() override;
  bool IsRunning() const;

 signals:
  void Finished(const kalv::mapi::MailOutcome& outcome);

 private:
  friend PendingMail* SendMailWithoutWaiting(const MapiMessage& message, QObject* parent);
  explicit PendingMail(QObject* parent);
  void Start(const QString& program, const MapiMessage& message);
  void Finish(const MailOutcome& outcome);
  void EndProcessGroup();

  QProcess* process_ = nullptr;
  QTimer* limit_ = nullptr;
  bool finished_ = false;
};

// Hands the message to the mail library without waiting (see PendingMail); the result
// belongs to parent. The message is composed at once, so it need not outlive the call.
PendingMail* SendMailWithoutWaiting(const MapiMessage& message, QObject* parent);

// Where record mails go (the build setting KALVORINE_SCORE_ADDRESS).
QString ScoreAddress();

// How long the sendmail program may take before it is abandoned (30 seconds); tests
// shorten it to see a program that never ends being stopped.
void SetSendTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds SendTimeout();

// The sendmail program that Load would use: the first "sendmail" on PATH, then
// /usr/sbin/sendmail and /usr/lib/sendmail; empty when there is none (always on Windows).
QString FindSendmail();

// The address of a recipient without its "SMTP:" prefix, on one line.
QByteArray BareAddress(const char* address);

// The message as sendmail reads it on its standard input: the headers (To, Subject,
// MIME), a blank line and the note text.
QByteArray ComposeMessageText(const MapiMessage& message);

}  // namespace kalv::mapi
