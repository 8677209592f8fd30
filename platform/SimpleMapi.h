#pragma once
// A small mail layer in the shape of Simple MAPI: the recipient and message structures
// with their fixed fields, and a library that is loaded for one submission, logged on to,
// sent through, logged off from and freed again. On Windows the library is MAPI32.DLL;
// elsewhere it is the system's sendmail program.

#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>

namespace kalv::mapi {

using ULONG = std::uint32_t;
using LHANDLE = std::uintptr_t;

inline constexpr ULONG MAPI_ORIG = 0;
inline constexpr ULONG MAPI_TO = 1;
inline constexpr ULONG MAPI_CC = 2;
inline constexpr ULONG MAPI_BCC = 3;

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

// Where record mails go (the build setting KALVORINE_SCORE_ADDRESS).
QString ScoreAddress();

// How long the sendmail program may take before it is abandoned (30 seconds); tests
// shorten it to see a program that never ends being stopped.
void SetSendTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds SendTimeout();

// The sendmail program that Load would use: the first "sendmail" on PATH, then
// /usr/sbin/sendmail and /usr/lib/sendmail; empty when there is none.
QString FindSendmail();

// The message as sendmail reads it on its standard input: the headers (To, Subject,
// MIME), a blank line and the note text.
QByteArray ComposeMessageText(const MapiMessage& message);

}  // namespace kalv::mapi
