#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace kalv {

namespace {

bool IsLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

RegularFileText Failed(RegularFileText::Status status, int error = 0) {
  RegularFileText result;
  result.Result = status;
  result.Error = error;
  return result;
}

}  // namespace

RegularFileText ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  using Status = RegularFileText::Status;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    const int error = errno;
    RegularFileText result = Failed(error == ENOENT || error == ENOTDIR ? Status::Missing : Status::Unreadable, error);
    result.DanglingLink = error == ENOENT && IsLink(path);
    result.Link = result.DanglingLink;
    return result;
  }
  const int fd = S_ISREG(info.st_mode) ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY) : -1;
  RegularFileText result;
  result.Link = IsLink(path);
  if (S_ISREG(info.st_mode) && fd < 0) {
    result.Result = errno == ENOENT ? Status::Missing : Status::Unreadable;
    result.Error = errno;
    return result;
  }
  if (fd >= 0 && ::fstat(fd, &info) != 0) info.st_mode = 0;
  result.Mode = info.st_mode;
  result.Size = static_cast<std::uintmax_t>(info.st_size);
  if (!S_ISREG(info.st_mode)) {
    if (fd >= 0) ::close(fd);
    result.Result = Status::NotRegular;
    return result;
  }
  result.Result = Status::TooLarge;
  if (result.Size <= maxBytes) {
    result.Result = Status::Read;
    char buffer[16384];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        result.Result = Status::Unreadable;
        result.Error = errno;
        break;
      }
      result.Text.append(buffer, static_cast<std::size_t>(got));
      if (result.Text.size() > maxBytes) {  // it grew while being read
        result.Result = Status::TooLarge;
        result.Size = result.Text.size();
        break;
      }
    }
  }
  ::close(fd);
  if (result.Result != Status::Read) result.Text.clear();
  return result;
}

PlayerMessage FileKindWords(mode_t mode) {
  if (S_ISDIR(mode)) return Message(key::messages::FileKindFolder);
  if (S_ISFIFO(mode)) return Message(key::messages::FileKindPipe);
  if (S_ISCHR(mode) || S_ISBLK(mode)) return Message(key::messages::FileKindDevice);
  if (S_ISSOCK(mode)) return Message(key::messages::FileKindSocket);
  if (S_ISLNK(mode)) return Message(key::messages::FileKindLink);
  return Message(key::messages::FileKindOther);
}

std::string LinkTargetText(const std::string& path) {
  std::error_code error;
  const auto target = std::filesystem::read_symlink(path, error);
  return error ? std::string("?") : target.string();
}

}  // namespace kalv
