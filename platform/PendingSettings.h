#pragma once
// Settings values written soon rather than now: a new game must not wait on the disk before
// its board is painted. Until they are in the file, every look at that file through
// SettingsFile sees them as if they were; every change of it writes them first, in order.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SettingsFile.h"

namespace kalv {

// Keeps the entries for the file at path and has them written once the event loop has
// handled what already waits (the painting), or at exit. Without an event loop on this
// thread they are written at once. A file that is gone by then is written as SettingsFile
// does with firstRun.
void AddPendingSettings(const std::string& path, const std::vector<SettingsEntry>& entries,
                        const FirstRunValues& firstRun = {});
// The last value pending for that table and name of the file, if any.
std::optional<SettingsEntry> PendingSetting(const std::string& path, std::string_view table, std::string_view name);
bool HasPendingSettings(const std::string& path);
bool HasPendingTable(const std::string& path, std::string_view table);
// Writes what is pending, now, in one replacement; throws as SettingsFile::Write does, and
// the values are dropped either way.
void WritePendingSettings();

// After a command that has already told the player what is wrong with the file: what it
// left waiting is written now, as it asked, and a failure of that write is not told a second
// time (a write that fails leaves the file as it was).
void WritePendingSettingsUntold();

// Where the failure of a late write goes (it happens outside any command), as the messages
// that tell it; by default to standard error. An empty handler restores that.
using LateSettingsFailure = std::function<void(const std::vector<PlayerMessage>& message)>;
void SetLateSettingsWriteFailure(LateSettingsFailure handler);

}  // namespace kalv
