#pragma once
// Every stored value by its name and type. The value names are written here and nowhere
// else; the windows read and write through the functions below. Each call goes to the file
// anew (only an unchanged file's parsed text is reused), and a read never creates the file
// or a key.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/Rules.h"

namespace kalv {

namespace value {
inline constexpr std::string_view SplashScreen = "SplashScreen";  // [Interface], 1 or 0
inline constexpr std::string_view Language = "Language";          // [Interface], a file name
inline constexpr std::string_view Mode = "Mode";                  // [Game], 0 to 2
inline constexpr std::string_view Size = "Size";                  // [Game], 0 to 2
inline constexpr std::string_view Waves = "Waves";                // [Game], 1 or 0
}  // namespace value

// The record values of a mode and size index: "Classic0" holds the time, "NameClassic0"
// its holder.
std::string RecordTimeName(std::int32_t mode, std::int32_t sizeIndex);
std::string RecordHolderName(std::int32_t mode, std::int32_t sizeIndex);

inline constexpr std::int32_t NoRecordTime = 999;
inline constexpr std::string_view NoRecordHolder = "Anonim";

bool ReadSplashScreen();
std::string ReadLanguage();  // a missing value reads as ""
std::int32_t ReadSizeIndex();
bool ReadWaves();
// "Mode", "Size" and "Waves", all read before anything is returned.
GameSettings ReadGameSettings();
// Every read sees the new mode at once; the file gets it just after (WriteStoredValuesSoon).
void WriteMode(std::int32_t mode);

std::int32_t ReadRecordTime(std::int32_t mode, std::int32_t sizeIndex);
std::string ReadRecordHolder(std::int32_t mode, std::int32_t sizeIndex);
// Time and holder go into the file in one replacement: both or neither.
void WriteRecord(std::int32_t mode, std::int32_t sizeIndex, std::int32_t time, std::string_view holder);
// The same, provided the time still beats the one stored at the moment of writing (checked
// under the file's lock): another running copy may have stored a better time while the
// record dialog was open. Returns whether the record was written.
bool WriteRecordIfBetter(std::int32_t mode, std::int32_t sizeIndex, std::int32_t time, std::string_view holder);
// Every record back to 999 and "Anonim", in one replacement.
void ResetRecords();

// What OK in the settings dialog keeps.
struct SettingsChoices {
  std::int32_t SizeIndex = 0;
  bool Waves = false;
  bool SplashScreen = false;
  std::string Language;
};
// The four values in one replacement.
void WriteSettingsChoices(const SettingsChoices& choices);

}  // namespace kalv
