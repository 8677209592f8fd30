// The check for ELF shared objects, the modules of Linux and the other ELF systems.
#include "platform/ModuleCheck.h"

#include <elf.h>

#include <cstring>
#include <string>

#include "platform/RegularFile.h"
#include "platform/SystemReason.h"

namespace kalv {

namespace {

// Far above the sound module's size; a larger file is no module of ours.
constexpr std::size_t MaxModuleBytes = 64 * 1024 * 1024;

#if defined(__x86_64__)
constexpr Elf64_Half OwnMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr Elf64_Half OwnMachine = EM_AARCH64;
#else
#error "the ELF machine of this processor is not named here"
#endif

namespace says = key::messages;

PlayerMessage ReadProblem(const RegularFileText& file) {
  switch (file.Result) {
    case RegularFileText::Status::Read:
      return {};
    case RegularFileText::Status::Missing:
      return Message(file.DanglingLink ? says::ModuleLinkToNothing : says::ModuleMissing);
    case RegularFileText::Status::NotRegular:
      return Message(says::ModuleNotLibrary, {FileKindWords(file.Mode)});
    case RegularFileText::Status::TooLarge:
      return Message(says::ModuleTooLarge, {Plain(static_cast<long long>(file.Size))});
    case RegularFileText::Status::Unreadable:
      return Message(says::ModuleUnreadable, {SystemReason(file.Error)});
  }
  return Message(says::ModuleUnreadable, {Plain("?")});
}

// True when [offset, offset + length) lies within a file of size bytes, without overflow.
bool Inside(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  return offset <= size && length <= size - offset;
}

PlayerMessage LayoutProblem(const std::string& bytes) {
  const std::uint64_t size = bytes.size();
  Elf64_Ehdr header;
  if (size < sizeof header || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0) return Message(says::ModuleNoElf);
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
      header.e_machine != OwnMachine)
    return Message(says::ModuleOtherProcessor);
  if (header.e_type != ET_DYN) return Message(says::ModuleNotShared);
  if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0 ||
      !Inside(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr), size))
    return Message(says::ModulePartsOutside);
  for (Elf64_Half i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr part;
    std::memcpy(&part, bytes.data() + header.e_phoff + i * sizeof part, sizeof part);
    // The loader maps these parts and reads the dynamic one: each must lie in the file.
    if (part.p_type != PT_LOAD && part.p_type != PT_DYNAMIC) continue;
    if (!Inside(part.p_offset, part.p_filesz, size))
      return Message(says::ModuleCutShort, {Plain(static_cast<long long>(part.p_offset + part.p_filesz)),
                                            Plain(static_cast<long long>(size))});
    if (part.p_type == PT_LOAD && part.p_filesz > part.p_memsz) return Message(says::ModulePartTooLarge);
  }
  return {};
}

}  // namespace

PlayerMessage ModuleFileProblem(const std::string& path) {
  const RegularFileText file = ReadRegularFile(path, MaxModuleBytes);
  const PlayerMessage problem = ReadProblem(file);
  return problem.Key.Key == nullptr ? LayoutProblem(file.Text) : problem;
}

}  // namespace kalv
