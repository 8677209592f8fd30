#include "tests/support/PrivateRegistry.h"

#include <windows.h>

#include <atomic>
#include <string>

namespace kalv::test {

namespace {

constexpr wchar_t TestsKey[] = L"Software\\Kalvorine tests";

HKEY OpenReal(const std::wstring& key) {
  HKEY opened = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &opened,
                  nullptr);
  return opened;
}

}  // namespace

// The store creates its keys below this one, so it is an ordinary (non-volatile) key; the
// destructor removes it.
PrivateRegistry::PrivateRegistry() {
  static std::atomic<int> count{0};
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  HKEY parent = OpenReal(TestsKey);
  if (parent != nullptr) RegCloseKey(parent);
  key_ = std::wstring(TestsKey) + L"\\" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count);
  HKEY own = OpenReal(key_);
  handle_ = own;
  RegOverridePredefKey(HKEY_CURRENT_USER, own);
  SetEnvironmentVariableW(PrivateRegistryVariable, key_.c_str());
}

PrivateRegistry::~PrivateRegistry() {
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  if (handle_ != nullptr) RegCloseKey(static_cast<HKEY>(handle_));
  RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, key_.c_str());
  SetEnvironmentVariableW(PrivateRegistryVariable, nullptr);
}

void UseRegistryOf(const std::wstring& key) {
  HKEY own = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &own) == ERROR_SUCCESS) {
    RegOverridePredefKey(HKEY_CURRENT_USER, own);
  }
}

}  // namespace kalv::test
