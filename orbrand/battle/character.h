#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbrand {

// Mana banks, in the order characters and result bundles keep them.
enum ManaBank : std::size_t { kManaRed, kManaBlack, kManaBlue, kManaWhite, kManaGreen, kManaBanks };

enum SkillId : std::uint32_t {
  kEndurance = 1,
  kDodge,
  kToughness,
  kAlertness,
  kSpeed,
  kElementalMastery,
  kDarkMastery,
  kChanglingMastery,
  kArmoryMastery,
  kEarthenMastery,
};

struct Skill {
  SkillId id;
  std::string_view name;
  std::string_view description;
};

// Every character carries all of them; only Endurance counts in battle, the
// others are raised by gear and shown.
inline constexpr std::array<Skill, 10> kSkills = {{
    {.id = kEndurance, .name = "Endurance", .description = "Added to hitpoint total"},
    {.id = kDodge, .name = "Dodge", .description = "%age ability to dodge direct damage"},
    {.id = kToughness, .name = "Toughness", .description = "%age damage reduction on impacts"},
    {.id = kAlertness, .name = "Alertness", .description = "%age bonus chance to get first turn"},
    {.id = kSpeed, .name = "Speed", .description = "%age chance to get extra move after clears"},
    {.id = kElementalMastery,
     .name = "Elemental Mastery",
     .description = "Reduce red damage; Increase red dealt; bonus red mana"},
    {.id = kDarkMastery,
     .name = "Dark Mastery",
     .description = "Reduce black damage; Increase black dealt; bonus black mana"},
    {.id = kChanglingMastery,
     .name = "Changling Mastery",
     .description = "Reduce blue damage; Increase blue dealt; bonus blue mana"},
    {.id = kArmoryMastery,
     .name = "Armory Mastery",
     .description = "Reduce white damage; Increase white dealt; bonus white mana"},
    {.id = kEarthenMastery,
     .name = "Earthen Mastery",
     .description = "Reduce green damage; Increase green dealt; bonus green mana"},
}};

// How the CPU rates the pieces it could move with a class.
enum class MoveScoring { kStandard, kDragon };

constexpr std::uint8_t colour_bit(ManaBank bank) {
  return static_cast<std::uint8_t>(1u << bank);
}

struct CharacterClass {
  std::uint32_t id;
  std::string_view name;
  std::string_view description;
  std::uint8_t colour_preference;       // colour_bit of the colour the class favours
  std::array<std::uint32_t, 3> spells;  // granted spell ids, ended by 0
  bool spells_appended_unchecked;       // granted again even when already known
  MoveScoring scoring;
};

inline constexpr std::array<CharacterClass, 6> kClasses = {{
    {.id = 1,
     .name = "Knave",
     .description = "Low defence, but occasionally hits very hard; sneaky.",
     .colour_preference = colour_bit(kManaBlack),
     .spells = {1, 2, 0},
     .spells_appended_unchecked = false,
     .scoring = MoveScoring::kStandard},
    {.id = 2,
     .name = "Gladiator",
     .description = "Consistent damage and defences.",
     .colour_preference = colour_bit(kManaWhite),
     .spells = {3, 4, 0},
     .spells_appended_unchecked = false,
     .scoring = MoveScoring::kStandard},
    {.id = 5,
     .name = "Druid",
     .description = "Strong defence and healing, hard to kill",
     .colour_preference = colour_bit(kManaGreen),
     .spells = {6, 7, 8},
     .spells_appended_unchecked = false,
     .scoring = MoveScoring::kStandard},
    {.id = 7,
     .name = "Knobgoblin",
     .description = "A very stupid opponent.",
     .colour_preference = colour_bit(kManaWhite),
     .spells = {5, 0, 0},
     .spells_appended_unchecked = false,
     .scoring = MoveScoring::kStandard},
    {.id = 8,
     .name = "Dragon",
     .description = "An intelligent flyign lizard.",
     .colour_preference = colour_bit(kManaRed),
     .spells = {9, 11, 0},
     .spells_appended_unchecked = true,
     .scoring = MoveScoring::kDragon},
    {.id = 9,
     .name = "Skelly",
     .description = "A newbie undead.",
     .colour_preference = colour_bit(kManaBlack),
     .spells = {10, 0, 0},
     .spells_appended_unchecked = false,
     .scoring = MoveScoring::kStandard},
}};

inline constexpr std::size_t kSkillSlots = 22;
inline constexpr std::size_t kSpellSlots = 24;
inline constexpr std::size_t kBackpackSlots = 20;
inline constexpr std::size_t kBodySlots = 10;
inline constexpr std::size_t kStatusSlots = 10;

inline constexpr std::uint32_t kStatusStealth = 64;

struct SkillSlot {
  std::uint32_t id = 0;  // 0 ends the list
  std::uint8_t base = 0;
  std::uint8_t effective = 0;  // base plus what the worn gear adds
  std::uint16_t reserved = 0;
};

struct StatusSlot {
  std::uint32_t type = 0;  // a mask of effect types; 0 = free
  std::uint8_t parameter = 0;
  std::uint8_t amount = 0;
  std::uint16_t reserved = 0;
};

// A combatant. Everything after the name is what a saved game holds; the
// saved-game code reads and writes it field by field.
struct Character {
  std::string name;
  std::uint32_t reserved = 0;
  std::uint32_t class_id = 0;
  std::uint8_t level = 0;
  std::uint8_t temperament = 0;  // the CPU's: 0 Pushover, 1 Mean, 2 Maniac
  std::uint16_t reserved_after_temperament = 0;
  std::array<SkillSlot, kSkillSlots> skills{};
  std::array<std::uint32_t, kSpellSlots> spells{};  // known spell ids, ended by 0
  std::int32_t hit_points = 0;
  std::array<std::int32_t, kManaBanks> mana{};
  std::uint32_t gold = 0;                                // in the bank, spendable
  std::array<std::uint32_t, kBackpackSlots> backpack{};  // item ids, packed, 0 = free
  std::array<std::uint32_t, kBodySlots> equipped{};      // item id per body slot, 0 = nothing
  std::array<StatusSlot, kStatusSlots> statuses{};
  std::uint32_t wins = 0;
  std::uint32_t losses = 0;
  std::uint32_t ties = 0;
};

// A new character; with a class it is level 1 with its class's skills and
// spells, full hit points and empty mana banks.
Character character_new(std::string_view name, std::uint32_t class_id);

// Adds the skills and class spells the character lacks.
void init_from_class(Character& character);

// Derives the effective skills from the worn gear, then fills the hit points
// and empties the mana banks.
void recompute(Character& character);

std::int32_t max_hp(const Character& character);

// With mask 0 the first free status slot, else the first whose type shares a
// bit with the mask.
std::optional<std::size_t> find_status(const Character& character, std::uint32_t mask);

bool low_health(const Character& character);

const CharacterClass* class_by_id(std::uint32_t id);
const Skill* skill_by_id(std::uint32_t id);

}  // namespace orbrand
