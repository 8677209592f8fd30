#include "platform/SettingsSplice.h"

#include <algorithm>
#include <sstream>

namespace kalv {

namespace {

// One piece of the old text, [From, To), replaced by Text; From == To inserts.
struct Edit {
  std::size_t From = 0;
  std::size_t To = 0;
  std::string Text;
};

// The parser counts lines from 1 and columns in characters from 1; an end column lies one
// past the value's last character.
class TextPlaces {
 public:
  explicit TextPlaces(std::string_view text) : text_(text) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') starts_.push_back(i + 1);
    }
  }

  std::optional<std::size_t> Offset(const toml::source_position& place) const {
    if (place.line == 0 || place.line > starts_.size() || place.column == 0) return std::nullopt;
    std::size_t at = starts_[place.line - 1];
    for (std::size_t column = 1; column < place.column; ++column) {
      if (at >= text_.size() || text_[at] == '\n') return std::nullopt;
      at += CharacterLength(static_cast<unsigned char>(text_[at]));
    }
    return std::min(at, text_.size());
  }

  // Just after the line break that ends the line (the end of the text on the last line).
  std::size_t AfterLine(std::size_t line) const { return line < starts_.size() ? starts_[line] : text_.size(); }

 private:
  static std::size_t CharacterLength(unsigned char lead) {
    return lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
  }

  std::string_view text_;
  std::vector<std::size_t> starts_;
};

bool IsBareName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::string LineOf(const SettingsEntry& entry) { return entry.Name + " = " + SettingsValueText(entry) + "\n"; }

// The last line of the table's own text: its header and the values written under it (a
// nested table has a header of its own elsewhere).
std::size_t LastLineOf(const toml::table& table) {
  std::size_t line = table.source().begin.line;
  for (const auto& [name, node] : table) {
    if (node.is_array_of_tables() || (node.is_table() && !node.as_table()->is_inline())) continue;
    line = std::max(line, static_cast<std::size_t>(node.source().end.line));
  }
  return line;
}

// The entries with a name given twice reduced to the last value asked for, at its first place.
std::vector<SettingsEntry> LastOfEach(const std::vector<SettingsEntry>& entries) {
  std::vector<SettingsEntry> last;
  for (const SettingsEntry& entry : entries) {
    const auto same = std::find_if(last.begin(), last.end(), [&](const SettingsEntry& kept) {
      return kept.Table == entry.Table && kept.Name == entry.Name;
    });
    if (same == last.end()) {
      last.push_back(entry);
    } else {
      same->Value = entry.Value;
    }
  }
  return last;
}

std::optional<std::string> Applied(std::string_view text, std::vector<Edit> edits) {
  std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.From < b.From; });
  std::string result;
  std::size_t at = 0;
  for (const Edit& edit : edits) {
    if (edit.From < at || edit.To < edit.From) return std::nullopt;  // overlapping places
    result.append(text.substr(at, edit.From - at));
    result += edit.Text;
    at = edit.To;
  }
  result.append(text.substr(at));
  return result;
}

}  // namespace

std::string SettingsValueText(const SettingsEntry& entry) {
  if (const auto* integer = std::get_if<std::int64_t>(&entry.Value)) return std::to_string(*integer);
  constexpr auto flags = toml::toml_formatter::default_flags & ~toml::format_flags::allow_multi_line_strings &
                         ~toml::format_flags::allow_literal_strings;
  std::ostringstream text;
  text << toml::toml_formatter(toml::value<std::string>(std::get<std::string>(entry.Value)), flags);
  return text.str();
}

std::optional<std::string> SpliceSettings(std::string_view text, const toml::table& parsed,
                                          const std::vector<std::string>& tables,
                                          const std::vector<SettingsEntry>& entries) {
  const TextPlaces places(text);
  std::vector<Edit> edits;
  std::vector<std::pair<std::string, std::string>> newTables;  // name, lines under its header
  const auto newTable = [&](const std::string& name) -> std::string* {
    if (!IsBareName(name)) return nullptr;
    for (auto& [table, lines] : newTables) {
      if (table == name) return &lines;
    }
    return &newTables.emplace_back(name, std::string()).second;
  };
  for (const std::string& table : tables) {
    if (!table.empty() && parsed.get(table) == nullptr && newTable(table) == nullptr) return std::nullopt;
  }
  for (const SettingsEntry& entry : LastOfEach(entries)) {
    if (!IsBareName(entry.Name)) return std::nullopt;
    const toml::table* table = &parsed;
    if (!entry.Table.empty()) {
      const toml::node* node = parsed.get(entry.Table);
      if (node == nullptr) {
        std::string* lines = newTable(entry.Table);
        if (lines == nullptr) return std::nullopt;
        *lines += LineOf(entry);
        continue;
      }
      table = node->as_table();
      if (table == nullptr || table->is_inline()) return std::nullopt;
    }
    if (const toml::node* old = table->get(entry.Name)) {
      if (old->is_table() || old->is_array_of_tables()) return std::nullopt;
      const auto from = places.Offset(old->source().begin);
      const auto to = places.Offset(old->source().end);
      if (!from || !to) return std::nullopt;
      edits.push_back({*from, *to, SettingsValueText(entry)});
    } else {
      if (entry.Table.empty()) return std::nullopt;  // it would have to go above the first table
      const std::size_t line = LastLineOf(*table);
      if (line == 0) return std::nullopt;
      const std::size_t at = places.AfterLine(line);
      const bool needsBreak = at == text.size() && !text.empty() && text.back() != '\n';
      edits.push_back({at, at, (needsBreak ? "\n" : "") + LineOf(entry)});
    }
  }
  std::optional<std::string> result = Applied(text, std::move(edits));
  if (!result || newTables.empty()) return result;
  if (!result->empty() && result->back() != '\n') *result += '\n';
  for (const auto& [table, lines] : newTables) {
    if (!result->empty()) *result += '\n';
    *result += "[" + table + "]\n" + lines;
  }
  return result;
}

}  // namespace kalv
