/*
 * Tests creating characters, filling them from their class, recomputing gear, and the lookups for
 * statuses, table rows, backpack slots and spell casting. Each test builds a character with
 * character_new, changes a few fields, and checks the results against hand-worked values. The
 * spell and skill lists are read up to the first zero id by the two helpers, so an id written
 * after a zero is never seen.
 */
#include "orbrand/battle/character.h"

#include <gtest/gtest.h>

#include <vector>

#include "orbrand/battle/items.h"
#include "orbrand/battle/spells.h"

namespace orbrand {
namespace {

// Stops at the first zero id, so the result is the known spells in slot order.
std::vector<std::uint32_t> known_spells(const Character& character) {
  std::vector<std::uint32_t> spells;
  for (const std::uint32_t spell : character.spells) {
    if (spell == 0) break;
    spells.push_back(spell);
  }
  return spells;
}

// Stops at the first slot whose id is zero; the figures in that slot are ignored.
std::vector<std::uint32_t> skill_ids(const Character& character) {
  std::vector<std::uint32_t> ids;
  for (const SkillSlot& slot : character.skills) {
    if (slot.id == 0) break;
    ids.push_back(slot.id);
  }
  return ids;
}

// The skill ids 1 to 10 that every created character with a nonzero class is expected to get,
// whether or not the class is in the table.
const std::vector<std::uint32_t> kAllSkills = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Each class in the table starts at level 1 with 30 hit points and its own spell list. Class 0
// gets level 0, no skills and 0 hit points, yet max_hp still reports 30.
TEST(Characters, StartWithTheirClassesSpellsAllSkillsAndFullHealth) {
  struct Case {
    std::uint32_t class_id;
    std::vector<std::uint32_t> spells;
  };
  const Case cases[] = {
      {1, {1, 2}}, {2, {3, 4}}, {5, {6, 7, 8}}, {7, {5}}, {8, {9, 11}}, {9, {10}},
  };
  for (const Case& c : cases) {
    const Character character = character_new("Kiwi", c.class_id);
    EXPECT_EQ(character.name, "Kiwi");
    EXPECT_EQ(character.class_id, c.class_id);
    EXPECT_EQ(character.level, 1);
    EXPECT_EQ(known_spells(character), c.spells) << c.class_id;
    EXPECT_EQ(skill_ids(character), kAllSkills);
    EXPECT_EQ(character.hit_points, 30);
    EXPECT_EQ(max_hp(character), 30);
  }
  const Character bare = character_new("", 0);
  EXPECT_EQ(bare.level, 0);
  EXPECT_TRUE(skill_ids(bare).empty());
  EXPECT_EQ(bare.hit_points, 0);
  EXPECT_EQ(max_hp(bare), 30);
}

// init_from_class runs twice on the knave. Spell 2 is added only once and the edited base of 7
// survives, so existing entries are neither duplicated nor reset. The dragon's spells 9 and 11 are
// appended again even though they are already there, giving four entries after a single call.
TEST(Characters, InitFromClassAddsOnlyWhatIsMissingExceptForTheDragon) {
  Character knave = character_new("", 1);
  knave.spells = {1};  // a saved game from before Backstab
  knave.skills[0].base = 7;
  init_from_class(knave);
  init_from_class(knave);
  EXPECT_EQ(known_spells(knave), (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(skill_ids(knave), kAllSkills);
  EXPECT_EQ(knave.skills[0].base, 7);

  Character dragon = character_new("", 8);
  init_from_class(dragon);
  EXPECT_EQ(known_spells(dragon), (std::vector<std::uint32_t>{9, 11, 9, 11}));

  // A full list takes nothing more and stays whole.
  std::array<std::uint32_t, kSpellSlots> nines;
  // Every spell slot is filled with 9 and every skill slot with id 99, so there is no free slot
  // anywhere.
  nines.fill(9);
  Character full = character_new("", 8);
  full.spells = nines;
  full.skills.fill({99, 0, 0, 0});
  init_from_class(full);
  EXPECT_EQ(full.spells, nines);
  EXPECT_EQ(full.skills.back().id, 99u);
}

// The slots whose id is zero are treated as free even though their figures are not zero. Each of
// the ten new skills is written whole, with base, effective and reserved all set to 0. Slot 10,
// beyond the ten skills, keeps its 77.
TEST(Characters, InitFromClassWritesWholeNewSkillEntries) {
  Character damaged = character_new("", 1);
  for (SkillSlot& slot : damaged.skills) slot = {0, 77, 99, 5};  // ids gone, figures left
  init_from_class(damaged);
  EXPECT_EQ(skill_ids(damaged), kAllSkills);
  for (std::size_t i = 0; i < kAllSkills.size(); ++i) {
    EXPECT_EQ(damaged.skills[i].base, 0) << i;
    EXPECT_EQ(damaged.skills[i].effective, 0) << i;
    EXPECT_EQ(damaged.skills[i].reserved, 0) << i;
  }
  EXPECT_EQ(damaged.skills[kAllSkills.size()].base, 77) << "free slots are left alone";
}

// Class 42 is not in the table, yet it still gets level 1, all ten skills and full hit points, but
// no spells, so nothing can be cast.
TEST(Characters, AClassOutsideTheTableStillPlays) {
  Character stranger = character_new("Stranger", 42);
  EXPECT_EQ(stranger.class_id, 42u);
  EXPECT_EQ(stranger.level, 1);
  EXPECT_EQ(skill_ids(stranger), kAllSkills);
  EXPECT_EQ(known_spells(stranger), std::vector<std::uint32_t>{});
  EXPECT_EQ(stranger.hit_points, max_hp(stranger));
  EXPECT_FALSE(can_cast_any(stranger));
}

// The character is class 2 with its hit points and mana changed, so the test can see recompute
// refill them. In the cases, item 211 adds 20 Endurance and items 70 and 211 together give 25
// Endurance and 10 Toughness. The maximum each time is 30 plus the effective Endurance: 30 + 25 =
// 55. A base of 250 plus 20 wraps to 14, giving 44.
TEST(Characters, RecomputeAddsTheWornGearAndRefillsTheFigures) {
  struct Case {
    const char* what;
    std::uint8_t endurance_base;
    std::array<std::uint32_t, kBodySlots> equipped;
    std::uint8_t endurance, toughness;
    std::int32_t max;
  };
  const Case cases[] = {
      {"nothing worn", 0, {}, 0, 0, 30},
      {"harness and soulstone", 0, {0, 0, 0, 0, 70, 0, 0, 0, 0, 211}, 25, 10, 55},
      {"a skill wraps at 256", 250, {0, 0, 0, 0, 0, 0, 0, 0, 0, 211}, 14, 0, 44},
      {"an unknown item adds nothing", 0, {9999, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 30},
  };
  for (const Case& c : cases) {
    Character character = character_new("", 2);
    character.skills[0].base = c.endurance_base;
    character.equipped = c.equipped;
    character.hit_points = 3;
    character.mana = {1, 2, 3, 4, 5};
    recompute(character);
    // Skill ids start at 1, so a skill's slot is its id minus one.
    EXPECT_EQ(character.skills[kEndurance - 1].effective, c.endurance) << c.what;
    EXPECT_EQ(character.skills[kToughness - 1].effective, c.toughness) << c.what;
    EXPECT_EQ(max_hp(character), c.max) << c.what;
    EXPECT_EQ(character.hit_points, c.max) << c.what;
    EXPECT_EQ(character.mana, (std::array<std::int32_t, kManaBanks>{})) << c.what;
  }
}

// A nonzero mask finds the first slot whose type shares a bit with it: 8 | 1 matches slot 0. A
// mask of 0 finds the first slot whose type is 0, which is slot 1 here, and nothing once every
// slot holds type 1.
TEST(Characters, FindStatusByMaskAndLowHealth) {
  Character character = character_new("", 1);
  character.statuses[0] = {8, 0, 0, 0};
  character.statuses[2] = {kStatusStealth | 1, 3, 0, 0};
  EXPECT_EQ(find_status(character, 0), 1u);
  EXPECT_EQ(find_status(character, kStatusStealth), 2u);
  EXPECT_EQ(find_status(character, 8 | 1), 0u);
  EXPECT_EQ(find_status(character, 2), std::nullopt);
  character.statuses.fill({1, 0, 0, 0});
  EXPECT_EQ(find_status(character, 0), std::nullopt);

  // With the 30-point maximum, 6 hit points is not low health and 5 is.
  character.hit_points = 6;
  EXPECT_FALSE(low_health(character));
  character.hit_points = 5;
  EXPECT_TRUE(low_health(character));
}

// Each lookup answers nullptr for an id that is not in its table: there is no class 3 and no class
// 0, no skill 11 and no spell 12, since the spells run from 1 to 11. item_at answers nullptr one
// past the last row.
TEST(Characters, LookupsFindTableRowsAndNothingElse) {
  ASSERT_NE(class_by_id(8), nullptr);
  EXPECT_EQ(class_by_id(8)->name, "Dragon");
  EXPECT_EQ(class_by_id(3), nullptr);
  EXPECT_EQ(class_by_id(0), nullptr);
  ASSERT_NE(skill_by_id(6), nullptr);
  EXPECT_EQ(skill_by_id(6)->name, "Elemental Mastery");
  EXPECT_EQ(skill_by_id(11), nullptr);
  EXPECT_EQ(item_by_id(0), nullptr);
  ASSERT_NE(item_by_id(190), nullptr);
  EXPECT_EQ(item_by_id(190)->name, "Potion of Healing 1");
  EXPECT_EQ(item_at(item_count()), nullptr);
  EXPECT_EQ(spell_by_id(12), nullptr);
}

// Hit points are set to 0 in every case, so any castable result shows that the hit-point cost is
// not checked. Lunge 1 costs 3 hit points and is still castable. A surplus in other banks never
// makes up for a short one.
TEST(Characters, CanCastWithTheManaAndTheStatusASpellNeeds) {
  struct Case {
    const char* what;
    std::uint32_t spell;
    std::array<std::int32_t, kManaBanks> mana;
    bool stealthed;
    bool castable;
  };
  const Case cases[] = {
      {"exactly the cost", 1, {0, 5, 0, 0, 0}, false, true},
      {"one short", 1, {9, 4, 9, 9, 9}, false, false},
      {"no stealth for a finishing move", 2, {0, 10, 0, 6, 0}, false, false},
      {"stealthed", 2, {0, 10, 0, 6, 0}, true, true},
      {"hit points are no condition", 4, {6, 0, 0, 6, 0}, false, true},
      {"one of two banks short", 4, {6, 0, 0, 5, 0}, false, false},
      {"stealthed but short", 2, {0, 9, 0, 6, 0}, true, false},
  };
  for (const Case& c : cases) {
    Character character = character_new("", 1);
    character.hit_points = 0;
    character.mana = c.mana;
    // Only the type is set; a stealth status in slot 0 is enough for Backstab 1.
    if (c.stealthed) character.statuses[0].type = kStatusStealth;
    EXPECT_EQ(can_cast(character, *spell_by_id(c.spell)), c.castable) << c.what;
  }

  // The knave knows Stealth and Backstab 1 but starts with no mana. Five black mana pays for
  // Stealth.
  Character knave = character_new("", 1);
  EXPECT_FALSE(can_cast_any(knave));
  knave.mana[kManaBlack] = 5;
  EXPECT_TRUE(can_cast_any(knave));
  // Spell 99 is followed by a zero, so the list holds only an id no spell has, and nothing can be
  // cast.
  knave.spells = {99, 0};  // an id no spell has, from a damaged record
  EXPECT_FALSE(can_cast_any(knave));
}

// The answer is the index of the first zero slot, or nullopt when all are taken.
TEST(Characters, BackpackFreeSlotIsTheFirstEmptyOne) {
  Character character = character_new("", 1);
  EXPECT_EQ(backpack_free_slot(character), 0u);
  character.backpack[0] = 190;
  character.backpack[1] = 10;
  EXPECT_EQ(backpack_free_slot(character), 2u);
  character.backpack.fill(30);
  EXPECT_EQ(backpack_free_slot(character), std::nullopt);
}

}  // namespace
}  // namespace orbrand
