#pragma once
// A private folder for the files a fuzz target writes, removed when the run ends.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kalv::fuzz {

// Made on first use and kept to the very end: the clean-up at exit still needs the name.
inline const std::string& WorkFolder() {
  static const std::string* const folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kalv-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(WorkFolder(), ignored);
    });
    return new std::string(pattern);
  }();
  return *folder;
}

inline void WriteFile(const std::string& path, const unsigned char* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
}

// A failed check is a crash, so that the fuzzer keeps the input that caused it.
inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

}  // namespace kalv::fuzz
