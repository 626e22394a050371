/*
 * Tests the spell menu's list and its button handling, with a Druid player holding 20 in each mana
 * bank and a CPU to aim at. Inputs are scripted on the fake handheld, and spell_menu's return
 * value and the frames shown tell whether a spell was cast and which screens appeared.
 */
#include "orbrand/battle/screens/spell_screens.h"

#include <gtest/gtest.h>

#include <vector>

#include "orbrand/media/screen/input.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"
#include "orbrand/media/text/tests/text_fixtures.h"

namespace orbrand {
namespace {

using platform::kB;
using platform::kDown;
using platform::kX;
using platform::kY;
using testing::FakeHandheld;

class SpellScreens : public testing::OnScreen {
 protected:
  void SetUp() override {
    OnScreen::SetUp();
    state_.player = &player_;
    state_.cpu = character_new("Kiwi", 9);
    state_.running = 1;
    state_.cursor_x = 3;
    state_.cursor_y = 4;
    player_.mana = {20, 20, 20, 20, 20};
  }

  Character player_ = character_new("Player 1", 5);  // a Druid: Earthwarden, Gaea's Heal, Brambles
  BattleState state_;
};

TEST_F(SpellScreens, TheListHoldsTheKnownSpellsWithTheFirstSelected) {
  const SpellList list = spell_list(player_, artwork());
  EXPECT_EQ(list.window.items,
            (std::vector<std::string>{"Earthwarden", "Gaea's Heal 1", "Brambles 1"}));
  // Each row keeps its spell id, so the row index maps straight to the id to cast.
  EXPECT_EQ(list.ids, (std::vector<std::uint32_t>{6, 7, 8}));
  EXPECT_EQ(list.window.item_count, 3);
  EXPECT_EQ(list.window.selected, 0);
  // The menu's corner: the 171 × 189 picture at (149, 51).
  EXPECT_EQ(list.window.x, 149 + 20);
  EXPECT_EQ(list.window.y, 51 + 86);

  Character damaged = player_;
  // The unknown id 99 is left out of the list.
  damaged.spells = {99, 7, 0};
  EXPECT_EQ(spell_list(damaged, artwork()).ids, std::vector<std::uint32_t>{7});
  damaged.spells = {};
  // An empty list selects -1, not row 0.
  EXPECT_EQ(spell_list(damaged, artwork()).window.selected, -1);
}

TEST_F(SpellScreens, XCastsTheHighlightedSpellOnTheCpu) {
  player_.hit_points = 10;
  // Down moves to the second row, Gaea's Heal 1. X then casts it: 10 hit points become 15, and
  // green mana drops from 20 to 14.
  handheld_.script({{10, 20, kDown}, {40, 50, kX}});
  EXPECT_TRUE(spell_menu(state_, surfaces_, artwork()));
  EXPECT_EQ(player_.hit_points, 15) << "Gaea's Heal 1";
  EXPECT_EQ(player_.mana[kManaGreen], 14);
}

TEST_F(SpellScreens, BBacksOutAndYShowsTheInformationFirst) {
  handheld_.script({{10, 20, kY}, {40, 50, kX}, {70, 80, kB}, {100, 110, kB}});
  EXPECT_FALSE(spell_menu(state_, surfaces_, artwork()));
  EXPECT_EQ(player_.mana[kManaRed], 20) << "nothing was cast";
  // The menu, the information (not closed by X), the menu again.
  EXPECT_EQ(handheld_.frames_shown, 3);
}

TEST_F(SpellScreens, WithoutKnownSpellsTheMenuClosesAtOnce) {
  player_.spells = {};
  // The script holds no button. The menu returns before reading input or showing any frame.
  handheld_.script({{0, 1, 0}});
  EXPECT_FALSE(spell_menu(state_, surfaces_, artwork()));
  EXPECT_EQ(handheld_.frames_shown, 0);
}

TEST_F(SpellScreens, ARefusedCastEndsTheMenuWithNothingCast) {
  // With every bank empty, the cast is refused and spell_menu returns false.
  player_.mana = {};
  handheld_.script({{10, 20, kX}});
  EXPECT_FALSE(spell_menu(state_, surfaces_, artwork()));
}

}  // namespace
}  // namespace orbrand
