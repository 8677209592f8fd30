#pragma once
// The settings file is read by nearly every command, often several times in a row; parsing
// it is most of the cost. The last text parsed is kept with its table, and a read that finds
// the same file unchanged takes the table from there. Never stale: a file whose identity
// (device, inode, size, modification and change times) is the one noted, and whose last
// change lay well before it was read, is taken as read without reading it again; any other
// file is read, and its text compared with the one kept.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <toml++/toml.h>

namespace kalv {

// The table of the file at path, shared and never changed, with the places of its values in
// the file (a copy of a table would lose them). read gives the text (nothing for no file);
// parse makes the table of a text, or throws, in which case nothing is kept.
std::shared_ptr<const toml::table> ReadParsedSettings(const std::string& path,
                                                      const std::function<std::optional<std::string>()>& read,
                                                      const std::function<toml::table(std::string_view)>& parse);

// What was just written to the file at path, and its table as parsed from that text: the
// next read finds it there.
void RememberWrittenSettings(const std::string& path, std::string text, toml::table table);

}  // namespace kalv
