#pragma once
// A text of the language files, named by its section and key. Plain names, so that the
// tables of the game can say which texts belong to a mode or a size without knowing how
// a language file is read.

namespace kalv {

struct TextKey {
  const char* Section;
  const char* Key;
};

}  // namespace kalv
