#include "platform/SystemReason.h"

#include <cerrno>
#include <cstring>

#include "platform/MessageKeys.h"

namespace kalv {

PlayerMessage SystemReason(int code) {
  namespace says = key::messages;
  switch (code) {
    case EACCES:
    case EPERM:
      return Message(says::SystemNoPermission);
    case ENOENT:
      return Message(says::SystemMissing);
    case ENOTDIR:
      return Message(says::SystemFolderExpected);
    case EISDIR:
      return Message(says::SystemIsFolder);
    case ELOOP:
      return Message(says::SystemLinkLoop);
    case ENAMETOOLONG:
      return Message(says::SystemNameTooLong);
    case ENOSPC:
      return Message(says::SystemNoSpace);
    case EDQUOT:
      return Message(says::SystemQuotaUsed);
    case EROFS:
      return Message(says::SystemReadOnly);
    case EIO:
      return Message(says::SystemInputOutput);
    case EMFILE:
    case ENFILE:
      return Message(says::SystemTooManyFiles);
    case ENOMEM:
      return Message(says::SystemNoMemory);
    default:
      break;
  }
  const char* words = std::strerror(code);
  if (words == nullptr || *words == '\0') return Message(says::SystemErrorCode, {Plain(static_cast<long long>(code))});
  return Plain(words);
}

}  // namespace kalv
