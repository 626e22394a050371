/*
 * Converts a character to and from its fixed 524-byte saved-game record, and reads and writes that
 * record through files. Writer and Reader each step one cursor through the bytes, little-endian.
 * encode_character and decode_character must visit the same fields in the same order with the same
 * widths, or every later field shifts. After decoding, keep_known_contents drops unknown ids, and
 * then init_from_class and recompute complete the character. The name is not in the bytes; it is
 * carried in the file name.
 */
#include "orbrand/shell/saved_game.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "orbrand/battle/items.h"
#include "orbrand/battle/spells.h"

namespace orbrand {
namespace {

// The file name around the name: "zq-1-" before it, ".sav" after it.
constexpr std::size_t kPrefixLength = 5;
// name_from_file cuts these fixed lengths, so the prefix is five characters only for a one-digit
// slot, as in "zq-1-".
constexpr std::size_t kSuffixLength = 4;

// The highest temperament there is; a player's is 0.
constexpr std::uint8_t kMostTemperament = 2;

// Writes from offset 0 into the array with no bounds check, so the fields encode_character writes
// must add up to at most 524 bytes.
class Writer {
 public:
  explicit Writer(SavedGame& bytes) : bytes_(bytes) {}
  void u8(std::uint8_t value) { bytes_[at_++] = value; }
  // Low byte first: 0x1234 is written as 34 then 12.
  void u16(std::uint16_t value) {
    u8(static_cast<std::uint8_t>(value));
    u8(static_cast<std::uint8_t>(value >> 8));
  }
  void u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value));
    u16(static_cast<std::uint16_t>(value >> 16));
  }
  void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }

 private:
  SavedGame& bytes_;
  std::size_t at_ = 0;
};

// Reads the 524 bytes it is given, in order; the caller checks the length.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t u8() { return bytes_[at_++]; }
  std::uint16_t u16() {
    const std::uint16_t low = u8();
    // low is read before the second byte, which is shifted up, so the bytes 34 12 give 0x1234.
    return static_cast<std::uint16_t>(low | u8() << 8);
  }
  std::uint32_t u32() {
    const std::uint32_t low = u16();
    return low | std::uint32_t{u16()} << 16;
  }
  // Reinterprets the unsigned value: the bytes FF FF FF FF give -1.
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

void drop(const char* what, std::uint32_t id) {
  std::printf("Saved game: dropped %s %u, which this version does not know.\n", what, id);
}

// Keeps the entries of a list ended by the first 0 id whose ids are known,
// in order, and clears the rest.
template <typename Entries, typename Id, typename Known>
void keep_known(Entries& entries, const char* what, Id id_of, Known known) {
  // Kept entries are packed from the front. For ids 3, 99 (unknown), 4, 0, 7 the list becomes 3, 4
  // and then empty slots; 99 is reported and 7, after the 0, is cleared without a message.
  Entries kept{};
  std::size_t count = 0;
  for (const auto& entry : entries) {
    const std::uint32_t id = id_of(entry);
    if (id == 0) break;
    if (known(id)) {
      kept[count++] = entry;
    } else {
      drop(what, id);
    }
  }
  entries = kept;
}

void keep_known_contents(Character& character) {
  // A class id of 0 is left as it is.
  if (character.class_id != 0 && !class_by_id(character.class_id)) {
    drop("class", character.class_id);
    character.class_id = 0;
  }
  keep_known(
      character.skills, "skill", [](const SkillSlot& slot) { return slot.id; },
      [](std::uint32_t id) { return skill_by_id(id) != nullptr; });
  const auto plain = [](std::uint32_t id) { return id; };
  keep_known(character.spells, "spell", plain,
             [](std::uint32_t id) { return spell_by_id(id) != nullptr; });
  // The backpack is packed, but a damaged one may have holes: close them.
  std::array<std::uint32_t, kBackpackSlots> packed{};
  std::size_t count = 0;
  for (const std::uint32_t id : character.backpack) {
    if (id == 0) continue;
    if (item_by_id(id)) {
      packed[count++] = id;
    } else {
      drop("item", id);
    }
  }
  character.backpack = packed;
  // Equipped slots keep their positions; an unknown item is cleared in place.
  for (std::uint32_t& worn : character.equipped) {
    if (worn != 0 && !item_by_id(worn)) {
      drop("item", worn);
      worn = 0;
    }
  }
  // Any stored temperament above kMostTemperament falls back to the player's 0.
  if (character.temperament > kMostTemperament) character.temperament = 0;
}

}  // namespace

std::string saved_game_file(unsigned slot, std::string_view name) {
  // Slot 1 and "Player 1" give "zq-1-Player 1.sav".
  return "zq-" + std::to_string(slot) + "-" + std::string(name) + ".sav";
}

std::string name_from_file(std::string_view file_name) {
  // "zq-1-Hero.sav" has 13 characters and gives "Hero"; a file name under 9 characters gives an
  // empty name.
  if (file_name.size() < kPrefixLength + kSuffixLength) return {};
  return std::string(
      file_name.substr(kPrefixLength, file_name.size() - kPrefixLength - kSuffixLength));
}

SavedGame encode_character(const Character& character) {
  // The field order below is the file format; decode_character reads it back in the same order.
  SavedGame bytes{};
  Writer out(bytes);
  out.u32(character.reserved);
  out.u32(character.class_id);
  out.u8(character.level);
  out.u8(character.temperament);
  out.u16(character.reserved_after_temperament);
  for (const SkillSlot& skill : character.skills) {
    out.u32(skill.id);
    out.u8(skill.base);
    out.u8(skill.effective);
    out.u16(skill.reserved);
  }
  for (const std::uint32_t spell : character.spells) out.u32(spell);
  out.i32(character.hit_points);
  for (const std::int32_t mana : character.mana) out.i32(mana);
  out.u32(character.gold);
  for (const std::uint32_t item : character.backpack) out.u32(item);
  for (const std::uint32_t item : character.equipped) out.u32(item);
  for (const StatusSlot& status : character.statuses) {
    out.u32(status.type);
    out.u8(status.parameter);
    out.u8(status.amount);
    out.u16(status.reserved);
  }
  out.u32(character.wins);
  out.u32(character.losses);
  out.u32(character.ties);
  return bytes;
}

std::optional<Character> decode_character(std::span<const std::uint8_t> bytes,
                                          std::string_view name) {
  // Longer input is accepted, but only its first 524 bytes are read.
  if (bytes.size() < kSavedGameBytes) return std::nullopt;
  Reader in(bytes.first(kSavedGameBytes));
  Character character;
  character.name = name;
  character.reserved = in.u32();
  character.class_id = in.u32();
  character.level = in.u8();
  character.temperament = in.u8();
  character.reserved_after_temperament = in.u16();
  for (SkillSlot& skill : character.skills) {
    skill.id = in.u32();
    skill.base = in.u8();
    skill.effective = in.u8();
    skill.reserved = in.u16();
  }
  for (std::uint32_t& spell : character.spells) spell = in.u32();
  character.hit_points = in.i32();
  for (std::int32_t& mana : character.mana) mana = in.i32();
  character.gold = in.u32();
  for (std::uint32_t& item : character.backpack) item = in.u32();
  for (std::uint32_t& item : character.equipped) item = in.u32();
  for (StatusSlot& status : character.statuses) {
    status.type = in.u32();
    status.parameter = in.u8();
    status.amount = in.u8();
    status.reserved = in.u16();
  }
  character.wins = in.u32();
  character.losses = in.u32();
  character.ties = in.u32();
  // Unknown ids are dropped first, so init_from_class and recompute never see an id that matches
  // nothing.
  keep_known_contents(character);
  init_from_class(character);
  recompute(character);
  return character;
}

bool save_character(const Character& character, std::string_view file_name,
                    const FileReplacer& replace_file) {
  std::printf("Request save to %.*s\n", static_cast<int>(file_name.size()), file_name.data());
  const SavedGame bytes = encode_character(character);
  return replace_file(file_name, bytes);
}

std::optional<Character> load_character(std::string_view file_name) {
  std::ifstream file{std::filesystem::path(file_name), std::ios::binary};
  if (!file) return std::nullopt;
  // Up to 524 bytes are read; the resize to gcount keeps a short file short, so decode_character
  // rejects it instead of reading zero padding.
  std::vector<std::uint8_t> bytes(kSavedGameBytes);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  // Only the last part of the path is passed, so the folders do not end up in the name.
  return decode_character(bytes,
                          name_from_file(std::filesystem::path(file_name).filename().string()));
}

}  // namespace orbrand
