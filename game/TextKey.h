#pragma once
// A text of the language files, named by its section and key. Plain names, so that the
// tables of the game can say which texts belong to a mode or a size without knowing how
// a language file is read. The keys of every other text are in language/TextKeys.h.

namespace kalv {

struct TextKey {
  const char* Section;
  const char* Key;
};

// The sections of a language file: one per window, the file's own description, the
// names for a screen reader and the messages for the player.
namespace section {
inline constexpr const char* MainWindow = "Kalvorine";
inline constexpr const char* RecordDialog = "Record";
inline constexpr const char* BestResults = "BestResults";
inline constexpr const char* About = "About";
inline constexpr const char* Settings = "Properties";
inline constexpr const char* Info = "Info";
inline constexpr const char* Access = "Access";
inline constexpr const char* Messages = "Messages";
}  // namespace section

}  // namespace kalv
