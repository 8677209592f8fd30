#pragma once
// On Windows the settings are the registry of the current user: a test gets a key of its own
// that stands in for HKEY_CURRENT_USER in this process (and in the helpers it starts), so
// that tests running side by side, and the player's own settings, never meet. Elsewhere the
// settings are a file in the test's own folder, and this does nothing.

#include <string>

namespace kalv::test {

#ifdef _WIN32
class PrivateRegistry {
 public:
  PrivateRegistry();
  ~PrivateRegistry();
  PrivateRegistry(const PrivateRegistry&) = delete;
  PrivateRegistry& operator=(const PrivateRegistry&) = delete;

  // The key below the real HKEY_CURRENT_USER that this process sees as HKEY_CURRENT_USER.
  const std::wstring& Key() const { return key_; }

 private:
  std::wstring key_;
  void* handle_ = nullptr;
};

// The environment variable that hands the key to a helper program, and what the helper
// calls first to see the same registry.
inline constexpr wchar_t PrivateRegistryVariable[] = L"KALVORINE_TEST_REGISTRY";
void UseRegistryOf(const std::wstring& key);
#else
class PrivateRegistry {};
#endif

}  // namespace kalv::test
