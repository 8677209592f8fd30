#pragma once
// Every value of the store with its key, type and default, in the order a first run
// writes them. Both backends, the settings file and the registry, take them from here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalv {

struct DefaultValue {
  enum class Type { Boolean, Integer, String };
  std::string_view Key;
  std::string Name;
  Type Kind;
  std::int32_t Integer;
  std::string_view Text;
};

// The whole default set, in the order it is written on a first run: the interface, the
// game, then a time for every mode and size followed by a holder for every mode and size.
const std::vector<DefaultValue>& Defaults();

}  // namespace kalv
