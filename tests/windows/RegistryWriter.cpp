// A second copy of the game's store, for the registry tests: it sees the test's own registry
// (PrivateRegistry.h) and makes the changes the game makes, many in a row or one that stops
// half-way and waits to be killed.
//   RegistryWriter records <tag> <count> <first time>
//       the records <first>, <first> - 2, ... for Classic 10 x 10, each kept only if better,
//       with the holder <tag><time>
//   RegistryWriter first-record <time> <holder>
//       what a new player's first won game stores: the defaults, then the record of Classic
//       10 x 10 (the real HKEY_CURRENT_USER unless a test hands its own)
//   RegistryWriter stall <defaults|reset|settings|record> <values> <marker file>
//       the change, stopped for good after <values> of its values, once the marker is written
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "tests/support/PrivateRegistry.h"

namespace {

int Records(const std::string& tag, int count, int first) {
  // A pause after each value widens the moment between the check of the stored time and
  // the last value of its change: a store without its lock lets the other copy in there.
  kalv::registry::SetAfterEachWrite([](std::size_t) { Sleep(2); });
  for (int i = 0; i < count; ++i) {
    const int time = first - 2 * i;
    kalv::WriteRecordIfBetter(0, 0, time, tag + std::to_string(time));
  }
  return 0;
}

int Stall(const std::string& change, int values, const std::string& marker) {
  kalv::registry::SetAfterEachWrite([values, marker](std::size_t written) {
    if (written < static_cast<std::size_t>(values)) return;
    if (FILE* file = std::fopen(marker.c_str(), "w")) std::fclose(file);
    Sleep(INFINITE);
  });
  if (change == "defaults") kalv::WriteDefaults();
  if (change == "reset") kalv::ResetRecords();
  if (change == "settings") kalv::WriteSettingsChoices({2, true, true, "polski.lng"});
  if (change == "record") kalv::WriteRecordIfBetter(1, 2, 77, "Zażółć");
  return 3;  // the change ended, which it must not
}

}  // namespace

// The arguments as UTF-8, from the wide command line: char** argv has them in the ANSI code
// page, which loses a Polish holder's name.
std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), size, nullptr, nullptr);
    arguments.push_back(std::move(text));
  }
  LocalFree(wide);
  return arguments;
}

int main() {
  const std::vector<std::string> argv = Arguments();
  const int argc = static_cast<int>(argv.size());
  wchar_t key[512];
  if (GetEnvironmentVariableW(kalv::test::PrivateRegistryVariable, key, 512) > 0) kalv::test::UseRegistryOf(key);
  try {
    const std::string action = argc > 1 ? argv[1] : "";
    if (action == "records" && argc == 5) return Records(argv[2], std::atoi(argv[3].c_str()), std::atoi(argv[4].c_str()));
    if (action == "first-record" && argc == 4) {
      if (!kalv::RootExists()) kalv::WriteDefaults();
      return kalv::WriteRecordIfBetter(0, 0, std::atoi(argv[2].c_str()), argv[3]) ? 0 : 4;
    }
    if (action == "stall" && argc == 5) return Stall(argv[2], std::atoi(argv[3].c_str()), argv[4]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  std::fprintf(stderr, "usage: RegistryWriter records <tag> <count> <first> | stall <change> <values> <marker>\n");
  return 2;
}
