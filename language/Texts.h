#pragma once
// The keys of every section of a language file with their built-in Polish texts.

#include <QString>

#include "game/TextKey.h"

namespace kalv {
class LanguageFile;
}

namespace kalv::texts {

struct Entry {
  const char* Key;
  const char* Default;  // UTF-8
};

// Entries are in ascending key order: windows apply their texts in that order.
struct Section {
  const char* Name;
  const Entry* Entries;
  int Count;
};

extern const Section Kalvorine;    // main window; "025" is the pause text
extern const Section Record;       // record dialog
extern const Section BestResults;  // best-results dialog
extern const Section About;        // about box
extern const Section Properties;   // settings dialog; "005", "008", "011" also name the levels
extern const Section Info;         // the file's own description: "Author", "Help", "Language", "Version"
extern const Section Access;       // names for screen readers
extern const Section Messages;     // messages for the player, named keys in ascending order

// The built-in text of the key; empty for a key the section does not have.
QString Default(const Section& section, const char* key);

// The file's value, or the built-in text when the file, its section or the key is missing.
QString Read(const LanguageFile& file, const Section& section, const char* key);

// The same for a text named by its section's name and its key.
QString Default(TextKey key);
QString Read(const LanguageFile& file, TextKey key);

}  // namespace kalv::texts
