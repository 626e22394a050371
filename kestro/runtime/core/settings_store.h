#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kestro/runtime/core/archive.h"
#include "kestro/runtime/core/script_string.h"

namespace kestro {

struct SettingsPair {
  ScriptString key;
  ScriptString value;
  friend bool operator==(const SettingsPair&, const SettingsPair&) = default;
};

struct SettingsSection {
  ScriptString name;
  std::vector<SettingsPair> pairs;
  friend bool operator==(const SettingsSection&, const SettingsSection&) = default;
};

// Settings files hold a few lines; a bigger one is not one of them and is
// read as empty, so that no file can make the store take much memory.
inline constexpr std::size_t kMaxSettingsFileSize = 64 * 1024;

// Sections in file order. Lines end at a line feed (a carriage return
// before it is dropped) and may be of any length. Leading blanks and empty
// lines are skipped, ";" starts a comment, "[name]" starts a section (the
// name ends at a blank or "=", one "]" at its end is dropped, an empty name
// leaves the line ignored) and "key = value" is a pair (blanks around "="
// allowed, trailing control bytes of the value dropped, an empty value
// kept; a key without "=" leaves the line ignored). Pairs before any header
// belong to a section named "". Repeated sections and keys are kept as they
// come; lookups take the first.
std::vector<SettingsSection> parse_settings(std::span<const std::uint8_t> text);

// "[name]" and then "key=value" per pair, every line ended by CR LF; what
// parse_settings reads back as the same sections.
std::string format_settings(const std::vector<SettingsSection>& sections);

// The game's save file in memory: read whole at open, changed by put, and
// written back whole by flush when a put changed it.
class SettingsStore {
 public:
  // Resolves names through `archive`.
  explicit SettingsStore(ArchiveSetting& archive) : archive_(archive) {}

  // Flushes a changed store, then reads `file_name` (resolved through the
  // archive) into an empty, unchanged store. A missing or unreadable file
  // leaves it empty.
  void open(const ScriptString& file_name);

  // Like open, but the store starts empty whatever the file holds, so that
  // the next flush replaces the file whole. Unlike deleting the file first,
  // the old file stays on disk until the new one is complete.
  void open_empty(const ScriptString& file_name);

  // The value of the first `key` in the first `section`, both matched with
  // ASCII letter case ignored; "NO_DATA" when there is none.
  ScriptString get(const ScriptString& section, const ScriptString& key) const;

  // Sets `key` in `section` (made at the end if missing) and marks the
  // store changed. An empty key removes the section instead, moving the last
  // section into its place; that alone does not mark the store changed.
  void put(const ScriptString& section, const ScriptString& key, const ScriptString& value);

  // Writes a changed store to its file, replacing the file whole. False,
  // after printing "can't write to file: <name>", when it cannot; the old
  // file and the store are kept. Only the next open clears the changed mark.
  [[nodiscard]] bool flush() const;

  bool dirty() const { return dirty_; }
  const ScriptString& file_name() const { return file_name_; }
  const std::vector<SettingsSection>& sections() const { return sections_; }

 private:
  ArchiveSetting& archive_;
  ScriptString file_name_;
  std::vector<SettingsSection> sections_;
  bool dirty_ = false;
};

// The program's one store, on the program's archive setting. The first use
// registers a flush at process exit, so that a put is never lost when the
// program ends.
SettingsStore& settings_store();

// The script's operations on it.
void settings_open(const ScriptString& file_name);
ScriptString settings_get(const ScriptString& section, const ScriptString& key);
void settings_put(const ScriptString& section, const ScriptString& key, const ScriptString& value);

}  // namespace kestro
