#pragma once
// Reading a file a player or a hostile folder may have put anything in place of: only a
// regular file of bounded size is read. It is looked at before it is opened (opening a
// device may already do something), opened without blocking (a named pipe would wait
// for a writer forever) and looked at again once open, in case it was swapped meanwhile.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/PlayerMessage.h"

namespace kalv {

struct RegularFileText {
  enum class Status {
    Read,        // Text holds the whole file
    Missing,     // nothing there (a link to nothing counts as missing; see DanglingLink)
    NotRegular,  // a folder, pipe, device or socket (Mode tells which)
    TooLarge,    // beyond the limit (Size tells how large)
    Unreadable,  // could not be opened or read (Error holds errno)
  };
  Status Result = Status::Missing;
  std::string Text;
  mode_t Mode = 0;
  std::uintmax_t Size = 0;
  int Error = 0;               // errno on Linux, GetLastError() on Windows
  bool DanglingLink = false;  // Missing because the path is a link to nothing
  bool Link = false;          // the path itself is a symbolic link
};

// The path is UTF-8 (QString::toStdString), so that a folder with a Polish name is found on
// Windows too, whatever its code page.
RegularFileText ReadRegularFile(const std::string& path, std::size_t maxBytes);

// What stands at a path that is not a regular file (a folder, a named pipe, a device, a
// socket) as a text of the language files, to be put into a message.
PlayerMessage FileKindWords(mode_t mode);

// The target a symbolic link names, as written in the link ("?" when it cannot be read).
std::string LinkTargetText(const std::string& path);

}  // namespace kalv
