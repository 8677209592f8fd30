#pragma once
// A player may edit the settings file by hand, with comments, blank lines and an order of
// their own. A change therefore rewrites only the text of the values it changes: each new
// value goes where the old one stands, a new value goes below the last line of its table,
// and a new table goes at the end, in the layout the TOML writer uses.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

#include "platform/SettingsFile.h"

namespace kalv {

// The text with tables (each created empty when missing) and then entries applied, given
// the table parsed from that very text (its nodes know where they stand). Nothing when the
// change cannot be made in place (a value inside an inline table or a list of tables, a name
// that would need quotes): the caller then writes the whole file anew.
std::optional<std::string> SpliceSettings(std::string_view text, const toml::table& parsed,
                                          const std::vector<std::string>& tables,
                                          const std::vector<SettingsEntry>& entries);

// A value as the TOML writer spells it: strings in double quotes on one line, with escapes.
std::string SettingsValueText(const SettingsEntry& entry);

}  // namespace kalv
