// Any bytes as the settings file: every read either gives a value of the type asked for
// or throws the store's error; a file that does not parse is never written; a write to
// a file that parses leaves a file that parses and holds the value written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <toml++/toml.h>

#include "platform/SettingsFile.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using kalv::fuzz::Check;

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Parses(const std::string& text, const std::string& path) {
  try {
    kalv::ParseSettingsText(text, path);
    return true;
  } catch (const kalv::SettingsFileError&) {
    return false;
  }
}

// The typed reads the windows make, each of which may only throw StoreError.
void TypedReads() {
  struct Read {
    std::string_view Key;
    std::string_view Name;
  };
  constexpr Read reads[] = {{kalv::InterfaceKey, "SplashScreen"}, {kalv::InterfaceKey, "Language"},
                            {kalv::GameKey, "Mode"},              {kalv::GameKey, "Size"},
                            {kalv::GameKey, "Waves"},             {kalv::ScoreKey, "Classic0"},
                            {kalv::ScoreKey, "NameCrazy2"}};
  for (const Read& read : reads) {
    try {
      (void)kalv::ReadStoredInteger(read.Key, read.Name);
    } catch (const kalv::StoreError&) {
    }
    try {
      (void)kalv::ReadStoredBool(read.Key, read.Name);
    } catch (const kalv::StoreError&) {
    }
    try {
      (void)kalv::ReadStoredString(read.Key, read.Name);
    } catch (const kalv::StoreError&) {
    }
  }
  try {
    (void)kalv::RootExists();
    (void)kalv::ReadGameSettings();
  } catch (const kalv::StoreError&) {
  }
}

// The settings file's own reads over a table and a name taken from the input.
void FileReads(const kalv::SettingsFile& file, std::string_view text) {
  const std::string_view first = text.substr(0, text.find_first_of("=\n"));
  for (std::string_view table : {std::string_view(), std::string_view("Game"), first}) {
    try {
      (void)file.HasTable(table);
      const kalv::SettingsValue value = file.Read(table, "Mode");
      Check(value.Kind != kalv::SettingsValue::Type::Other || value.What.Key.Key != nullptr,
            "a value of another type is not described");
    } catch (const kalv::SettingsFileError&) {
    }
  }
}

void WriteAndCheck(kalv::SettingsFile& file, const std::string& before, bool parsedBefore) {
  bool written = false;
  try {
    file.WriteInteger("Game", "Mode", 7);
    written = true;
  } catch (const kalv::SettingsFileError&) {
  }
  const std::string after = FileText(file.Path());
  if (!parsedBefore) {
    Check(!written && after == before, "a file that does not parse was written");
    return;
  }
  Check(Parses(after, file.Path()), "a write left a file that does not parse");
  if (!written) {
    Check(after == before, "a write that failed changed the file");
    return;
  }
  const kalv::SettingsValue value = file.Read("Game", "Mode");
  Check(value.Kind == kalv::SettingsValue::Type::Integer && value.Integer == 7, "the value written is not read back");
  // Everything else reads as before: the change touched only its own value.
  toml::table wanted = toml::parse(before);
  if (toml::table* game = wanted["Game"].as_table()) {
    game->insert_or_assign("Mode", std::int64_t{7});
  } else {
    wanted.insert_or_assign("Game", toml::table{{"Mode", std::int64_t{7}}});
  }
  Check(toml::parse(after) == wanted, "a write changed another value");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The store finds its file through XDG_CONFIG_HOME, here the private folder.
  setenv("XDG_CONFIG_HOME", kalv::fuzz::WorkFolder().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kalv::SettingsFile file(kalv::SettingsFilePath());
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::filesystem::create_directories(std::filesystem::path(file.Path()).parent_path());
  kalv::fuzz::WriteFile(file.Path(), data, size);

  const bool parses = Parses(text, file.Path());
  FileReads(file, text);
  TypedReads();
  WriteAndCheck(file, text, parses);
  return 0;
}
