/*
 * Reads INI-style text into sections of key/value pairs, writes them back as text, and keeps one
 * process-wide store that loads a save file, answers lookups, records changes and writes the file
 * back whole. parse_settings walks the bytes line by line, passing header lines to section_name
 * and every other line to parse_pair; format_settings produces text that it reads back as the same
 * sections. SettingsStore::open goes through open_empty, which flushes pending changes before
 * clearing, and then parses the file. put sets the changed mark that flush checks. settings_store
 * builds the single store on first use and registers a flush at exit, and the settings_* functions
 * forward the script's calls to it.
 */
#include "kestro/runtime/core/settings_store.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "kestro/runtime/core/ascii_case.h"
#include "kestro/runtime/core/byte_cursor.h"
#include "kestro/runtime/core/file_open.h"

namespace kestro {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kBlanksAndLineEnds = " \t\r\n";

std::string_view as_text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What is left stays a view into the text even when empty: a script
// string must never be made from a null pointer.
std::string_view skip(std::string_view text, std::string_view characters) {
  // find_first_not_of gives npos when every character is in the set, and substr(npos) would throw;
  // clamping to size yields the empty view at the end instead ("  \t" gives an empty view past the
  // tab).
  return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

// When no stop byte occurs, find_first_of gives npos and substr keeps the whole text.
std::string_view up_to(std::string_view text, std::string_view stops) {
  return text.substr(0, text.find_first_of(stops));
}

// `header` starts with "[".
std::string_view section_name(std::string_view header) {
  // "[ main ]" becomes " main ]", then "main ]", then stops at the blank: "main". "[main]" gives
  // "main]", and the check below drops the "]". "[a]b" keeps "a]b".
  std::string_view name = up_to(skip(header.substr(1), kBlanks), " \t\r\n=");
  if (name.ends_with(']')) name.remove_suffix(1);
  return name;
}

std::optional<SettingsPair> parse_pair(std::string_view line) {
  // The key ends at the first blank, tab, "=" or line end, so "volume = 7" gives "volume" and a
  // line that starts with "=" gives an empty key.
  const std::string_view key = up_to(line, " \t=\r\n");
  const std::string_view rest = skip(line.substr(key.size()), kBlanks);
  if (!rest.starts_with('=')) return std::nullopt;
  // Blanks and line ends after "=" are skipped, so "volume =  7" gives "7", and "volume =" gives
  // an empty value, which is kept.
  std::string_view value = skip(rest.substr(1), kBlanksAndLineEnds);
  while (!value.empty() && static_cast<unsigned char>(value.back()) < 32) value.remove_suffix(1);
  return SettingsPair{ScriptString(key), ScriptString(value)};
}

// The first item whose `field` matches `wanted`, ASCII letter case ignored.
template <typename Items, typename Item>
auto find_by(Items& items, ScriptString Item::*field, const ScriptString& wanted) {
  // Returns end() when nothing matches; duplicates after the first match stay unreachable.
  return std::ranges::find_if(items, [&](const Item& item) {
    return equals_ignoring_case((item.*field).view(), wanted.view());
  });
}

}  // namespace

std::vector<SettingsSection> parse_settings(std::span<const std::uint8_t> text) {
  std::vector<SettingsSection> sections;
  ByteCursor cursor(text);
  while (!cursor.at_end()) {
    std::string_view line = as_text(cursor.take_until('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = skip(line, kBlanksAndLineEnds);
    if (line.empty() || line.starts_with(';')) continue;
    if (line.starts_with('[')) {
      const std::string_view name = section_name(line);
      // A header with an empty name is ignored, so the pairs after it join the section before it,
      // or the "" section if none.
      if (!name.empty()) sections.push_back({ScriptString(name), {}});
      continue;
    }
    auto pair = parse_pair(line);
    if (!pair) continue;
    // A default SettingsSection has an empty name, which makes the "" section for pairs that come
    // before any header.
    if (sections.empty()) sections.emplace_back();
    sections.back().pairs.push_back(std::move(*pair));
  }
  return sections;
}

std::string format_settings(const std::vector<SettingsSection>& sections) {
  std::string text;
  for (const SettingsSection& section : sections) {
    text.append("[").append(section.name.view()).append("]\r\n");
    for (const SettingsPair& pair : section.pairs) {
      text.append(pair.key.view()).append("=").append(pair.value.view()).append("\r\n");
    }
  }
  return text;
}

void SettingsStore::open_empty(const ScriptString& file_name) {
  // A failed write has been reported; the store moves on to the new file.
  static_cast<void>(flush());
  sections_.clear();
  dirty_ = false;
  // When the archive setting resolves the name, its native path is stored; otherwise the name as
  // given.
  const auto resolved = archive_.resolve(file_name.view());
  file_name_ = resolved ? ScriptString(resolved->native()) : file_name;
}

void SettingsStore::open(const ScriptString& file_name) {
  open_empty(file_name);
  const FileHandle file = open_case_tolerant(file_name_.view(), "rb");
  if (!file) return;
  // A file that read_file rejects, including one beyond kMaxSettingsFileSize, leaves the store
  // empty.
  const auto text = read_file(file.get(), kMaxSettingsFileSize);
  if (text) sections_ = parse_settings(*text);
}

ScriptString SettingsStore::get(const ScriptString& section, const ScriptString& key) const {
  const auto found_section = find_by(sections_, &SettingsSection::name, section);
  if (found_section == sections_.end()) return "NO_DATA";
  const auto found_pair = find_by(found_section->pairs, &SettingsPair::key, key);
  if (found_pair == found_section->pairs.end()) return "NO_DATA";
  return found_pair->value;
}

void SettingsStore::put(const ScriptString& section, const ScriptString& key,
                        const ScriptString& value) {
  auto found_section = find_by(sections_, &SettingsSection::name, section);
  // Removal swaps the last section into the gap, so A, B, C without A becomes C, B; a second
  // section of the same name can then become the first match.
  if (key.length() == 0) {
    if (found_section == sections_.end()) return;
    // Skipped when the match is already last, which keeps a section from being moved onto itself.
    if (found_section != sections_.end() - 1) *found_section = std::move(sections_.back());
    sections_.pop_back();
    return;
  }
  if (found_section == sections_.end()) {
    sections_.push_back({section, {}});
    found_section = sections_.end() - 1;
  }
  auto& pairs = found_section->pairs;
  const auto found_pair = find_by(pairs, &SettingsPair::key, key);
  if (found_pair == pairs.end()) {
    pairs.push_back({key, value});
  } else {
    // Only the first matching key is updated; later duplicates keep their values.
    found_pair->value = value;
  }
  dirty_ = true;
}

bool SettingsStore::flush() const {
  // A store that was never opened has an empty name and never writes.
  if (!dirty_ || file_name_.length() == 0) return true;
  if (replace_file(std::filesystem::path(file_name_.view()),
                   as_bytes(format_settings(sections_)))) {
    return true;
  }
  std::printf("can't write to file: %s\n", file_name_.c_str());
  return false;
}

SettingsStore& settings_store() {
  static SettingsStore store(archive_setting());
  // Registered after the store exists, so it runs before the store goes.
  static const int registered = std::atexit([] { static_cast<void>(settings_store().flush()); });
  // The cast only keeps the otherwise unused guard variable from drawing a warning.
  static_cast<void>(registered);
  return store;
}

void settings_open(const ScriptString& file_name) {
  settings_store().open(file_name);
}

ScriptString settings_get(const ScriptString& section, const ScriptString& key) {
  return settings_store().get(section, key);
}

void settings_put(const ScriptString& section, const ScriptString& key, const ScriptString& value) {
  settings_store().put(section, key, value);
}

}  // namespace kestro
