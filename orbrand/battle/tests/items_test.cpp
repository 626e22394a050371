/*
 * Tests the item table and everything built on it. This covers lookup by index, id and rarity, the
 * fixed-size backpack, wearing and removing gear, drinking a potion during battle, and the random
 * gear dealt to the CPU. A backpack is an array of kBackpackSlots item ids packed to the front,
 * with 0 marking an empty slot, and the equipped array holds one id per body slot in the same way.
 * The helpers below build such arrays for the cases. The gear tests reseed the shared generator
 * and replay the draws that deal_cpu_gear makes, so expected and actual belongings come from the
 * same numbers.
 */
#include "orbrand/battle/items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "orbrand/battle/combat.h"
#include "orbrand/battle/tests/battle_fixtures.h"
#include "orbrand/media/random/random.h"

namespace orbrand {
namespace {

using testing::Battle;
using testing::kQuiet;
using testing::seed_where;

using Backpack = std::array<std::uint32_t, kBackpackSlots>;
using Equipped = std::array<std::uint32_t, kBodySlots>;

constexpr std::uint32_t kUnknownItem = 9999;  // as a damaged saved game may hold

// Slots after the given ids stay 0. std::copy does not check the length, so callers pass at most
// kBackpackSlots ids.
Backpack backpack_of(std::initializer_list<std::uint32_t> ids) {
  Backpack backpack{};
  std::copy(ids.begin(), ids.end(), backpack.begin());
  return backpack;
}

// Every slot holds item 30, so this backpack has no free slot at all.
Backpack full_backpack() {
  Backpack backpack;
  backpack.fill(30);
  return backpack;
}

// An equipped array with one item in one slot and every other slot empty.
Equipped wearing(BodySlot slot, std::uint32_t id) {
  Equipped equipped{};
  equipped[slot] = id;
  return equipped;
}

// item_at walks the table by index and must return the same pointer that item_by_id finds for that
// row. One index past the end gives null. Ids missing from the table give null, including 0 and
// 11, which lies between two real ids, so lookup by id is exact. For every row, being usable and
// being usable in battle go together.
TEST(Items, TheTableHoldsTheNineItemsInOrder) {
  struct Row {
    std::uint32_t id;
    const char* name;
    Rarity rarity;
    BodySlot slot;
    std::uint32_t buy, sell;
    bool usable;
  };
  const Row rows[] = {
      {10, "Buckler Shield", kCommon, kOffhand, 15, 3, false},
      {30, "Fishing Knife", kCommon, kMainhand, 10, 3, false},
      {36, "Pigsticker of Bestial Fury", kCommon, kMainhand, 40, 15, false},
      {70, "Harness of the Bear", kCommon, kTorso, 40, 15, false},
      {100, "Gauntlets of Minor Might", kEpic, kHands, 150, 30, false},
      {170, "Ring of Minor Protection", kRare, kRings, 150, 30, false},
      {190, "Potion of Healing 1", kRare, kBackpackOnly, 65, 15, true},
      {210, "Healthstone", kRare, kTrinket, 120, 50, false},
      {211, "Soulstone", kEpic, kTrinket, 400, 150, false},
  };
  ASSERT_EQ(item_count(), std::size(rows));
  for (std::size_t index = 0; index < std::size(rows); ++index) {
    const Row& row = rows[index];
    const Item* item = item_at(index);
    ASSERT_NE(item, nullptr) << index;
    EXPECT_EQ(item_by_id(row.id), item) << row.name;
    EXPECT_EQ(item->name, row.name);
    EXPECT_EQ(item->rarity, row.rarity) << row.name;
    EXPECT_EQ(item->slot, row.slot) << row.name;
    EXPECT_EQ(item->buy_price, row.buy) << row.name;
    EXPECT_EQ(item->sell_price, row.sell) << row.name;
    EXPECT_EQ(item->usable, row.usable) << row.name;
    EXPECT_EQ(item->battle_use, row.usable) << row.name;
  }
  EXPECT_EQ(item_at(item_count()), nullptr);
  for (const std::uint32_t missing : {0u, 11u, kUnknownItem}) {
    EXPECT_EQ(item_by_id(missing), nullptr) << missing;
  }
}

// item_of_rarity counts from 1 within a rarity, in table order. An n of 0 or one past the count
// gives null, and so does any n for a rarity with no items, such as Legendary or the unknown value
// 7.
TEST(Items, RaritiesAreCountedAndDrawnInTableOrder) {
  struct Case {
    std::uint32_t rarity;
    std::size_t count;
    std::vector<std::uint32_t> ids;  // n = 1, 2, ...
  };
  const Case cases[] = {
      {kCommon, 4, {10, 30, 36, 70}},
      {kRare, 3, {170, 190, 210}},
      {kEpic, 2, {100, 211}},
      {kLegendary, 0, {}},
      {7, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rarity_count(c.rarity), c.count) << c.rarity;
    EXPECT_EQ(item_of_rarity(c.rarity, 0), nullptr) << c.rarity;
    for (std::size_t n = 1; n <= c.ids.size(); ++n) {
      ASSERT_NE(item_of_rarity(c.rarity, n), nullptr) << c.rarity << ' ' << n;
      EXPECT_EQ(item_of_rarity(c.rarity, n)->id, c.ids[n - 1]) << c.rarity << ' ' << n;
    }
    EXPECT_EQ(item_of_rarity(c.rarity, c.ids.size() + 1), nullptr) << c.rarity;
  }
}

TEST(Items, RarityAndBodySlotNames) {
  EXPECT_EQ(std::vector<std::string_view>(kRarityNames.begin(), kRarityNames.end()),
            (std::vector<std::string_view>{"Common", "Rare", "Epic", "Legendary"}));
  EXPECT_EQ(std::vector<std::string_view>(kBodySlotNames.begin(), kBodySlotNames.end()),
            (std::vector<std::string_view>{"Mainhand", "Offhand", "Head", "Neck", "Torso", "Legs",
                                           "Hands", "Rings", "Feet", "Trinket", "Nil"}));
  EXPECT_EQ(kBodySlotNames[kTrinket], "Trinket");
}

// backpack_item returns 0 for an empty slot and for any position at or past kBackpackSlots, and
// never reads beyond the array.
TEST(Backpack, CountsAndNamesTheItemsCarried) {
  Character character = character_new("", 1);
  EXPECT_EQ(backpack_count(character), 0u);
  EXPECT_EQ(backpack_item(character, 0), 0u);
  character.backpack = backpack_of({36, 190, 36});
  EXPECT_EQ(backpack_count(character), 3u);
  EXPECT_EQ(backpack_item(character, 0), 36u);
  EXPECT_EQ(backpack_item(character, 1), 190u);
  EXPECT_EQ(backpack_item(character, 2), 36u);
  EXPECT_EQ(backpack_item(character, 3), 0u);
  character.backpack = full_backpack();
  EXPECT_EQ(backpack_count(character), kBackpackSlots);
  EXPECT_EQ(backpack_item(character, kBackpackSlots - 1), 30u);
  EXPECT_EQ(backpack_item(character, kBackpackSlots), 0u);
}

// A full backpack refuses the item and is left exactly as it was.
TEST(Backpack, AddingFillsTheFirstFreeSlotAndAFullBackpackTakesNothing) {
  Character character = character_new("", 1);
  character.backpack = backpack_of({10, 30});
  EXPECT_TRUE(backpack_add(character, 190));
  EXPECT_EQ(character.backpack, backpack_of({10, 30, 190}));
  character.backpack = full_backpack();
  EXPECT_FALSE(backpack_add(character, 190));
  EXPECT_EQ(character.backpack, full_backpack());
}

// Removing shifts every later item up by one and clears the last slot. A position at or past
// kBackpackSlots changes nothing. The numbered backpack holds 1 to 20, so removing the third
// shifts 4 to 20 down one place.
TEST(Backpack, RemovingMovesTheLaterItemsUpAndClearsTheLastSlot) {
  Backpack full_but_first = full_backpack();
  full_but_first.back() = 0;
  Backpack numbered;
  for (std::uint32_t slot = 0; slot < kBackpackSlots; ++slot) numbered[slot] = slot + 1;
  Backpack numbered_without_third = numbered;
  // Copying from index 3 onward to index 2 mimics the expected shift. The last slot is then
  // cleared by hand.
  std::copy(numbered.begin() + 3, numbered.end(), numbered_without_third.begin() + 2);
  numbered_without_third.back() = 0;
  Backpack numbered_without_last = numbered;
  numbered_without_last.back() = 0;

  struct Case {
    const char* what;
    Backpack before;
    std::size_t position;
    Backpack after;
  };
  const Case cases[] = {
      {"the first", backpack_of({10, 30, 190}), 0, backpack_of({30, 190})},
      {"the middle", backpack_of({10, 30, 190}), 1, backpack_of({10, 190})},
      {"the only one", backpack_of({190}), 0, backpack_of({})},
      {"from a full backpack", full_backpack(), 0, full_but_first},
      {"the third of twenty", numbered, 2, numbered_without_third},
      {"the last slot", numbered, kBackpackSlots - 1, numbered_without_last},
      {"a position past the backpack", numbered, kBackpackSlots, numbered},
      {"a position far past it", numbered, 1000, numbered},
  };
  for (const Case& c : cases) {
    Character character = character_new("", 1);
    character.backpack = c.before;
    backpack_remove(character, c.position);
    EXPECT_EQ(character.backpack, c.after) << c.what;
  }
}

// first_battle_usable returns the index of the first item usable in battle, or -1 when there is
// none. It skips gear and ids missing from the table, and it scans all the way to the last slot.
TEST(Backpack, TheFirstBattleUsableItemIsAPotion) {
  struct Case {
    const char* what;
    Backpack backpack;
    int position;
  };
  const Case cases[] = {
      {"empty", {}, -1},
      {"gear only", backpack_of({10, 30, 211}), -1},
      {"behind gear", backpack_of({10, 30, 190, 190}), 2},
      {"behind an unknown item", backpack_of({kUnknownItem, 190}), 1},
      {"in the last slot",
       [] {
         Backpack backpack = full_backpack();
         backpack.back() = 190;
         return backpack;
       }(),
       19},
  };
  for (const Case& c : cases) {
    Character character = character_new("", 1);
    character.backpack = c.backpack;
    EXPECT_EQ(first_battle_usable(character), c.position) << c.what;
  }
}

// equip succeeds only when the item at that backpack position belongs to the given slot and that
// slot is empty. On success the item leaves the backpack, with later items shifting up, and goes
// into the slot. Every failure leaves both arrays untouched: a wrong slot, an occupied slot, an
// empty or out-of-range position, an unknown id, or a slot number past the last body slot.
TEST(Equipment, AnItemIsWornOnlyInItsOwnEmptySlot) {
  struct Case {
    const char* what;
    Backpack backpack;
    Equipped equipped;
    std::uint32_t slot;
    std::size_t position;
    bool done;
    Backpack backpack_after;
    Equipped equipped_after;
  };
  const Case cases[] = {
      {"a knife in the main hand",
       backpack_of({10, 30, 190}),
       {},
       kMainhand,
       1,
       true,
       backpack_of({10, 190}),
       wearing(kMainhand, 30)},
      {"a shield in the main hand",
       backpack_of({10}),
       {},
       kMainhand,
       0,
       false,
       backpack_of({10}),
       {}},
      {"a second soulstone", backpack_of({211}), wearing(kTrinket, 211), kTrinket, 0, false,
       backpack_of({211}), wearing(kTrinket, 211)},
      {"an empty position", backpack_of({30}), {}, kMainhand, 1, false, backpack_of({30}), {}},
      {"a position past the backpack",
       full_backpack(),
       {},
       kMainhand,
       kBackpackSlots,
       false,
       full_backpack(),
       {}},
      {"an unknown item",
       backpack_of({kUnknownItem}),
       {},
       kMainhand,
       0,
       false,
       backpack_of({kUnknownItem}),
       {}},
      {"the name after the slots",
       backpack_of({30}),
       {},
       kBodySlots,
       0,
       false,
       backpack_of({30}),
       {}},
  };
  for (const Case& c : cases) {
    Character character = character_new("", 1);
    character.backpack = c.backpack;
    character.equipped = c.equipped;
    EXPECT_EQ(equip(character, c.slot, c.position), c.done) << c.what;
    EXPECT_EQ(character.backpack, c.backpack_after) << c.what;
    EXPECT_EQ(character.equipped, c.equipped_after) << c.what;
  }
}

TEST(Equipment, APotionGoesIntoNoSlot) {
  // This loop tries every listed slot number and one far out of range. None of them may take the
  // potion.
  for (const std::uint32_t slot : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 99u}) {
    Character character = character_new("", 1);
    character.backpack = backpack_of({190});
    EXPECT_FALSE(equip(character, slot, 0)) << slot;
    EXPECT_EQ(character.backpack, backpack_of({190})) << slot;
    EXPECT_EQ(character.equipped, Equipped{}) << slot;
  }
}

// unequip moves the worn item into the first free backpack slot and clears the body slot. It
// refuses when the backpack is full, when nothing is worn in that slot, and when the slot number
// is kBodySlots or kBackpackOnly.
TEST(Equipment, UnequippingNeedsRoomInTheBackpack) {
  struct Case {
    const char* what;
    Backpack backpack;
    Equipped equipped;
    std::uint32_t slot;
    bool done;
    Backpack backpack_after;
    Equipped equipped_after;
  };
  const Case cases[] = {
      {"into the first free slot",
       backpack_of({190}),
       wearing(kTorso, 70),
       kTorso,
       true,
       backpack_of({190, 70}),
       {}},
      {"with twenty items carried", full_backpack(), wearing(kTorso, 70), kTorso, false,
       full_backpack(), wearing(kTorso, 70)},
      {"nothing worn there", backpack_of({190}), wearing(kTorso, 70), kHead, false,
       backpack_of({190}), wearing(kTorso, 70)},
      {"the name after the slots",
       {},
       wearing(kTrinket, 211),
       kBodySlots,
       false,
       {},
       wearing(kTrinket, 211)},
      {"the backpack's own slot number",
       {},
       wearing(kTrinket, 211),
       kBackpackOnly,
       false,
       {},
       wearing(kTrinket, 211)},
  };
  for (const Case& c : cases) {
    Character character = character_new("", 1);
    character.backpack = c.backpack;
    character.equipped = c.equipped;
    EXPECT_EQ(unequip(character, c.slot), c.done) << c.what;
    EXPECT_EQ(character.backpack, c.backpack_after) << c.what;
    EXPECT_EQ(character.equipped, c.equipped_after) << c.what;
  }
}

// A potion adds 8 hit points to the bundle of the side whose turn it is, and shows a message
// naming that side. The user's hit points change only when the bundles are applied, taking 12 to
// 20, and the other side stays at 30. From 25 the heal would reach 33 but is capped at the maximum
// of 30.
TEST(Consumables, APotionHealsThroughTheUsersBundleWithAMessage) {
  struct Case {
    Side turn;
    const char* message;
  };
  const Case cases[] = {
      {Side::kPlayer, "player: Player consumes Potion of Healing 1!"},
      {Side::kCpu, "cpu: CPU consumes Potion of Healing 1!"},
  };
  for (const Case& c : cases) {
    Battle battle(kQuiet, c.turn);
    Character& user = side_character(battle.state, c.turn);
    Character& other = side_character(battle.state, opponent(c.turn));
    user.hit_points = 12;
    use_consumable(battle.state, 190);
    EXPECT_EQ(battle.side(c.turn).bundle.hit_points, 8) << c.message;
    EXPECT_EQ(battle.side(opponent(c.turn)).bundle.hit_points, 0) << c.message;
    EXPECT_EQ(battle.view.calls, std::vector<std::string>{c.message});
    EXPECT_EQ(user.hit_points, 12) << "the heal waits for the bundles";
    apply_bundles(battle.state);
    EXPECT_EQ(user.hit_points, 20) << c.message;
    EXPECT_EQ(other.hit_points, 30) << c.message;

    user.hit_points = 25;
    use_consumable(battle.state, 190);
    apply_bundles(battle.state);
    EXPECT_EQ(user.hit_points, 30) << "capped at the maximum";
  }
}

// Ids that are empty, wearable gear or missing from the table queue no healing and show no
// message.
TEST(Consumables, GearAndUnknownItemsDoNothing) {
  for (const std::uint32_t id : {0u, 10u, 70u, kUnknownItem}) {
    Battle battle(kQuiet);
    use_consumable(battle.state, id);
    EXPECT_EQ(battle.side(Side::kPlayer).bundle.hit_points, 0) << id;
    EXPECT_TRUE(battle.view.calls.empty()) << id;
  }
}

// gear_deal_for splits the percent draw into five ranges. Below 10 gives an epic item plus a
// potion, 10 to 14 a rare item alone, 15 to 29 a common item plus a potion, 30 to 59 a common item
// alone, and 60 and above nothing. A negative draw falls into the first range as well.
TEST(CpuGear, EachRangeOfTheDrawDealsItsRarityAndPotion) {
  struct Case {
    int draw;
    std::optional<Rarity> rarity;
    bool potion;
  };
  const Case cases[] = {
      {0, kEpic, true},    {9, kEpic, true},    {10, kRare, false},   {14, kRare, false},
      {15, kCommon, true}, {29, kCommon, true}, {30, kCommon, false}, {59, kCommon, false},
      {60, {}, false},     {99, {}, false},     {-1, kEpic, true},
  };
  for (const Case& c : cases) {
    const GearDeal deal = gear_deal_for(c.draw);
    EXPECT_EQ(deal.rarity, c.rarity) << c.draw;
    EXPECT_EQ(deal.potion, c.potion) << c.draw;
  }
}

// Everything a character has: what it wears, then what it carries.
std::vector<std::uint32_t> belongings(const Character& character) {
  std::vector<std::uint32_t> ids;
  for (const auto& list :
       {std::vector<std::uint32_t>(character.equipped.begin(), character.equipped.end()),
        std::vector<std::uint32_t>(character.backpack.begin(), character.backpack.end())}) {
    std::copy_if(list.begin(), list.end(), std::back_inserter(ids),
                 [](std::uint32_t id) { return id != 0; });
  }
  return ids;
}

// The expected belongings are rebuilt from the same draws. First comes the percent draw, then,
// when the deal has a rarity, random(count) + 1 as the 1-based n for item_of_rarity, and finally
// the potion if the deal includes one. Both lists are sorted because worn and carried items are
// listed separately. Every worn item must sit in its own table slot and every carried item must be
// backpack-only. Each of the five ranges must come up at least once in 400 seeds.
TEST(CpuGear, TheDealFollowsTheDrawsAndPutsEachItemInItsPlace) {
  std::array<int, 5> ranges_seen{};  // by the draw's range
  for (unsigned seed = 1; seed <= 400; ++seed) {
    seed_random_numbers(seed);
    const int draw = random_number(100);
    const GearDeal deal = gear_deal_for(draw);
    std::vector<std::uint32_t> expected;
    if (deal.rarity) {
      const int count = static_cast<int>(rarity_count(*deal.rarity));
      expected.push_back(
          item_of_rarity(*deal.rarity, static_cast<std::size_t>(random_number(count)) + 1)->id);
    }
    if (deal.potion) expected.push_back(kPotionOfHealing);
    ++ranges_seen[draw < 10 ? 0 : draw < 15 ? 1 : draw < 30 ? 2 : draw < 60 ? 3 : 4];

    Character cpu = character_new("Kiwi", 9);
    seed_random_numbers(seed);
    deal_cpu_gear(cpu);
    std::vector<std::uint32_t> got = belongings(cpu);
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected) << seed;
    for (std::size_t slot = 0; slot < kBodySlots; ++slot) {
      if (cpu.equipped[slot] != 0) {
        EXPECT_EQ(item_by_id(cpu.equipped[slot])->slot, slot) << seed;
      }
    }
    for (const std::uint32_t carried : cpu.backpack) {
      if (carried != 0) {
        EXPECT_EQ(item_by_id(carried)->slot, kBackpackOnly) << seed;
      }
    }
  }
  for (const int seen : ranges_seen) EXPECT_GT(seen, 0);
}

// The replay finds a seed whose draw falls in the rare-only range and picks n = 2. Of the rare
// items 170, 190 and 210, that is the potion. It cannot be worn, so it is carried, and nothing is
// equipped.
TEST(CpuGear, ARareDrawCanBeThePotionWhichIsCarried) {
  // The potion is the second of the three rare items.
  seed_random_numbers(seed_where([] {
    const int percent = random_number(100);
    return percent >= 10 && percent < 15 && random_number(3) == 1;
  }));
  Character cpu = character_new("Kiwi", 9);
  deal_cpu_gear(cpu);
  EXPECT_EQ(cpu.backpack, backpack_of({kPotionOfHealing}));
  EXPECT_EQ(cpu.equipped, Equipped{});
}

// A draw below 10 deals an epic item and a potion. The backpack is full, so the potion is dropped
// without changing anything. Nine empty body slots are expected, so the epic item is still worn.
TEST(CpuGear, APotionIsLostToAFullBackpack) {
  seed_random_numbers(seed_where([] { return random_number(100) < 10; }));
  Character cpu = character_new("Kiwi", 9);
  cpu.backpack = full_backpack();
  deal_cpu_gear(cpu);
  EXPECT_EQ(cpu.backpack, full_backpack());
  EXPECT_EQ(std::count(cpu.equipped.begin(), cpu.equipped.end(), 0u), 9);
}

}  // namespace
}  // namespace orbrand
