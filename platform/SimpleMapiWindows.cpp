#include "platform/SimpleMapi.h"

#include <windows.h>

#include <QProcess>
#include <QTimer>

namespace kalv::mapi {

namespace {

// The entry points of MAPI32.DLL take the structures of SimpleMapi.h as they stand.
using LogonCall = ULONG(__stdcall*)(std::uintptr_t, char*, char*, ULONG, ULONG, LHANDLE*);
using SendMailCall = ULONG(__stdcall*)(LHANDLE, std::uintptr_t, MapiMessage*, ULONG, ULONG);
using LogoffCall = ULONG(__stdcall*)(LHANDLE, std::uintptr_t, ULONG, ULONG);

class Mapi32Library : public MailLibrary {
 public:
  // Only the system's own MAPI32.DLL, which hands the mail to the client the player chose:
  // a file of that name beside the game or in the working folder is never loaded.
  bool Open() {
    library_ = LoadLibraryExW(L"MAPI32.DLL", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library_ == nullptr) return false;
    logon_ = reinterpret_cast<LogonCall>(reinterpret_cast<void*>(GetProcAddress(library_, "MAPILogon")));
    sendMail_ = reinterpret_cast<SendMailCall>(reinterpret_cast<void*>(GetProcAddress(library_, "MAPISendMail")));
    logoff_ = reinterpret_cast<LogoffCall>(reinterpret_cast<void*>(GetProcAddress(library_, "MAPILogoff")));
    return logon_ && sendMail_ && logoff_;
  }
  ~Mapi32Library() override {
    if (library_ != nullptr) FreeLibrary(library_);
  }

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
  HMODULE library_ = nullptr;
  LogonCall logon_ = nullptr;
  SendMailCall sendMail_ = nullptr;
  LogoffCall logoff_ = nullptr;
};

}  // namespace

std::unique_ptr<MailLibrary> MailLibrary::Load() {
  auto library = std::make_unique<Mapi32Library>();
  if (!library->Open()) return nullptr;
  return library;
}

// Windows has no sendmail: mail goes through MAPI32.DLL, whichever client the player set up.
QString FindSendmail() { return QString(); }

PendingMail::~PendingMail() = default;

void PendingMail::EndProcessGroup() {}

PendingMail* SendMailWithoutWaiting(const MapiMessage& message, QObject* parent) {
  auto* mail = new PendingMail(parent);
  // MAPI32.DLL has no call that returns before the mail is handed over: the client takes
  // it while the game waits, and may show windows of its own meanwhile.
  MailOutcome outcome;
  outcome.Program = QStringLiteral("MAPI32.DLL");
  std::unique_ptr<MailLibrary> library = MailLibrary::Load();
  if (!library) {
    outcome.Kind = MailOutcome::Result::NoMailProgram;
  } else {
    LHANDLE session = 0;
    library->Logon(0, nullptr, nullptr, 0, 0, &session);
    MapiMessage copy = message;
    const ULONG result = library->SendMail(session, 0, &copy, 0, 0);
    if (result != SUCCESS_SUCCESS) {
      outcome.Kind = MailOutcome::Result::Refused;
      outcome.ExitCode = static_cast<int>(result);
    }
    library->Logoff(session, 0, 0, 0);
    Free(library);
  }
  QTimer::singleShot(0, mail, [mail, outcome] { mail->Finish(outcome); });
  return mail;
}

}  // namespace kalv::mapi
