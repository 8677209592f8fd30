#include "store/Settings.h"

#include "store/SettingsStore.h"

namespace kalv {

namespace {

constexpr std::int32_t ModeCount = 3;
constexpr std::int32_t SizeCount = 3;

}  // namespace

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

void WriteMode(std::int32_t mode) {
  SettingsStore store;
  store.OpenKey(GameKey, true);
  store.WriteInteger(value::Mode, mode);
  store.CloseKey();
}

std::int32_t ReadRecordTime(std::int32_t mode, std::int32_t sizeIndex) {
  return ReadStoredInteger(ScoreKey, RecordTimeName(mode, sizeIndex));
}

std::string ReadRecordHolder(std::int32_t mode, std::int32_t sizeIndex) {
  return ReadStoredString(ScoreKey, RecordHolderName(mode, sizeIndex));
}

void WriteRecord(std::int32_t mode, std::int32_t sizeIndex, std::int32_t time, std::string_view holder) {
  SettingsStore store;
  store.OpenKey(ScoreKey, true);
  store.WriteInteger(RecordTimeName(mode, sizeIndex), time);
  store.WriteString(RecordHolderName(mode, sizeIndex), holder);
  store.CloseKey();
}

void ResetRecords() {
  SettingsStore store;
  store.OpenKey(ScoreKey, true);
  for (std::int32_t mode = 0; mode < ModeCount; ++mode) {
    for (std::int32_t size = 0; size < SizeCount; ++size) store.WriteInteger(RecordTimeName(mode, size), NoRecordTime);
  }
  for (std::int32_t mode = 0; mode < ModeCount; ++mode) {
    for (std::int32_t size = 0; size < SizeCount; ++size) store.WriteString(RecordHolderName(mode, size), NoRecordHolder);
  }
  store.CloseKey();
}

void WriteSettingsChoices(const SettingsChoices& choices) {
  SettingsStore store;
  store.OpenKey(GameKey, true);
  store.WriteInteger(value::Size, choices.SizeIndex);
  store.WriteBool(value::Waves, choices.Waves);
  store.CloseKey();
  store.OpenKey(InterfaceKey, true);
  store.WriteBool(value::SplashScreen, choices.SplashScreen);
  store.WriteString(value::Language, choices.Language);
  store.CloseKey();
}

}  // namespace kalv
