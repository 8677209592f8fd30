#include "store/DefaultSettings.h"

#include "game/Variants.h"
#include "store/Settings.h"

namespace kalv {

namespace {

using Type = DefaultValue::Type;

std::vector<DefaultValue> MakeDefaults() {
  std::vector<DefaultValue> values{
      {"Interface", std::string(value::SplashScreen), Type::Boolean, 0, ""},
      {"Interface", std::string(value::Language), Type::String, 0, "english.lng"},
      {"Game", std::string(value::Mode), Type::Integer, 0, ""},
      {"Game", std::string(value::Size), Type::Integer, 0, ""},
      {"Game", std::string(value::Waves), Type::Boolean, 0, ""},
  };
  for (std::int32_t mode = 0; mode < ModeCount; ++mode) {
    for (std::int32_t size = 0; size < SizeCount; ++size) {
      values.push_back({"Score", RecordTimeName(mode, size), Type::Integer, NoRecordTime, ""});
    }
  }
  for (std::int32_t mode = 0; mode < ModeCount; ++mode) {
    for (std::int32_t size = 0; size < SizeCount; ++size) {
      values.push_back({"Score", RecordHolderName(mode, size), Type::String, 0, NoRecordHolder});
    }
  }
  return values;
}

}  // namespace

const std::vector<DefaultValue>& Defaults() {
  static const std::vector<DefaultValue> values = MakeDefaults();
  return values;
}

}  // namespace kalv
