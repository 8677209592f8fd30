#include "store/Settings.h"

#include "store/SettingsStore.h"

namespace kalv {

std::string RecordTimeName(std::int32_t mode, std::int32_t sizeIndex) {
  return std::string(ModeName(mode)) + std::to_string(sizeIndex);
}

std::string RecordHolderName(std::int32_t mode, std::int32_t sizeIndex) {
  return "Name" + RecordTimeName(mode, sizeIndex);
}

bool ReadSplashScreen() { return ReadStoredBool(InterfaceKey, value::SplashScreen); }

std::string ReadLanguage() { return ReadStoredString(InterfaceKey, value::Language); }

std::int32_t ReadSizeIndex() { return ReadStoredInteger(GameKey, value::Size); }

bool ReadWaves() { return ReadStoredBool(GameKey, value::Waves); }

GameSettings ReadGameSettings() {
  GameSettings settings;
  settings.Mode = ReadStoredInteger(GameKey, value::Mode);
  settings.Size = ReadStoredInteger(GameKey, value::Size);
  settings.Waves = ReadStoredBool(GameKey, value::Waves);
  return settings;
}

// A mode command lays and paints its board right after: the disk is not waited for.
void WriteMode(std::int32_t mode) { WriteStoredValuesSoon({{GameKey, std::string(value::Mode), mode}}); }

std::int32_t ReadRecordTime(std::int32_t mode, std::int32_t sizeIndex) {
  return ReadStoredInteger(ScoreKey, RecordTimeName(mode, sizeIndex));
}

std::string ReadRecordHolder(std::int32_t mode, std::int32_t sizeIndex) {
  return ReadStoredString(ScoreKey, RecordHolderName(mode, sizeIndex));
}

void WriteRecord(std::int32_t mode, std::int32_t sizeIndex, std::int32_t time, std::string_view holder) {
  WriteStoredValues({{ScoreKey, RecordTimeName(mode, sizeIndex), time},
                     {ScoreKey, RecordHolderName(mode, sizeIndex), std::string(holder)}});
}

bool WriteRecordIfBetter(std::int32_t mode, std::int32_t sizeIndex, std::int32_t time, std::string_view holder) {
  return WriteStoredValuesIf(
      ScoreKey, RecordTimeName(mode, sizeIndex), [time](std::int32_t stored) { return time < stored; },
      {{ScoreKey, RecordTimeName(mode, sizeIndex), time}, {ScoreKey, RecordHolderName(mode, sizeIndex), std::string(holder)}});
}

void ResetRecords() {
  std::vector<StoredValue> values;
  for (std::int32_t mode = 0; mode < ModeCount; ++mode) {
    for (std::int32_t size = 0; size < SizeCount; ++size) values.push_back({ScoreKey, RecordTimeName(mode, size), NoRecordTime});
  }
  for (std::int32_t mode = 0; mode < ModeCount; ++mode) {
    for (std::int32_t size = 0; size < SizeCount; ++size) {
      values.push_back({ScoreKey, RecordHolderName(mode, size), std::string(NoRecordHolder)});
    }
  }
  WriteStoredValues(values);
}

void WriteSettingsChoices(const SettingsChoices& choices) {
  WriteStoredValues({{GameKey, std::string(value::Size), choices.SizeIndex},
                     {GameKey, std::string(value::Waves), choices.Waves},
                     {InterfaceKey, std::string(value::SplashScreen), choices.SplashScreen},
                     {InterfaceKey, std::string(value::Language), choices.Language}});
}

}  // namespace kalv
