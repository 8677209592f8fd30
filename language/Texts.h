#pragma once
// The keys of every section of a language file with their built-in Polish texts.

#include <QString>

#include "game/TextKey.h"
#include "game/Variants.h"
#include "language/TextKeys.h"

namespace kalv {
class LanguageFile;
}

namespace kalv::texts {

struct Entry {
  TextKey Name;
  const char* Default;  // UTF-8
};

// Entries are in ascending key order: windows apply their texts in that order.
struct Section {
  const char* Name;
  const Entry* Entries;
  int Count;
};

extern const Section Kalvorine;    // main window
extern const Section Record;       // record dialog
extern const Section BestResults;  // best-results dialog
extern const Section About;        // about box
extern const Section Properties;   // settings dialog
extern const Section Info;         // the file's own description
extern const Section Access;       // names for screen readers
extern const Section Messages;     // the command line's answers

// The built-in text of the key; empty for a key the program has no text for.
QString Default(TextKey key);

// The file's value, or the built-in text when the file, its section or the key is missing.
QString Read(const LanguageFile& file, TextKey key);

}  // namespace kalv::texts
