/*
 * Tests the saved-game helpers: the file naming, the exact byte layout that encode_character
 * produces, a save and load round trip, how file size is handled, and how decoding drops unknown
 * ids. put32 builds expected little-endian buffers by hand. write_plainly is the writer passed to
 * save_character. The SavingAndLoading fixture gives each test a fresh temporary folder named
 * "saves", and file() puts paths inside it. Tests that check printed lines capture standard output
 * around the call.
 */
#include "orbrand/shell/saved_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "orbrand/battle/items.h"
#include "testing/temporary_folder.h"

namespace orbrand {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores `value` little-endian in four bytes starting at `at`, so 0x01020304 at 0 becomes 04 03 02
// 01. The caller must leave room for all four bytes, because operator[] does no bounds check.
void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Writes the file in place, plainly: the tests need no durability.
bool write_plainly(std::string_view file, std::span<const std::uint8_t> bytes) {
  // ofstream truncates an existing file. The stream state after the write reports a failure to
  // open as well as a failure to write.
  std::ofstream out{std::filesystem::path(file), std::ios::binary};
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

TEST(SavedGameFile, TheNameIsBetweenThePrefixAndTheSuffix) {
  EXPECT_EQ(saved_game_file(1, "Player 1"), "zq-1-Player 1.sav");
  EXPECT_EQ(name_from_file("zq-1-Player 1.sav"), "Player 1");
  EXPECT_EQ(name_from_file("zq-1-.sav"), "");
  // A name shorter than the prefix and suffix together yields the empty string, as does an empty
  // name or nothing between the two.
  EXPECT_EQ(name_from_file("a.sav"), "") << "shorter than prefix and suffix";
  EXPECT_EQ(name_from_file(""), "");
}

TEST(SavedGame, EveryFieldSitsAtItsOffset) {
  Character character;
  character.reserved = 0x01020304;
  character.class_id = 5;
  character.level = 7;
  character.temperament = 2;
  character.reserved_after_temperament = 0x0A0B;
  character.skills[0] = {1, 11, 12, 0x0C0D};
  character.skills[21] = {10, 13, 14, 0};
  character.spells[0] = 6;
  character.spells[23] = 8;
  character.hit_points = -2;
  character.mana = {1, 2, 3, 4, 5};
  character.gold = 0x00ABCDEF;
  character.backpack[0] = 190;
  character.backpack[19] = 211;
  character.equipped[0] = 30;
  character.equipped[9] = 210;
  character.statuses[0] = {64, 3, 4, 0x0506};
  character.statuses[9] = {128, 5, 6, 0};
  character.wins = 100;
  character.losses = 200;
  character.ties = 300;

  // The layout written out by hand from the table of offsets.
  Bytes expected(kSavedGameBytes, 0);
  // Traced layout: reserved at 0, class at 4, level at 8, temperament at 9, a 16-bit field at 10.
  // Next come 22 eight-byte skill records from 12 to 188 and 24 four-byte spells from 188 to 284.
  // Then hit points at 284, five mana words from 288, and gold at 308. Then 20 backpack words from
  // 312, 10 equipped words from 392, and 10 eight-byte statuses from 432 to 512. Wins, losses and
  // ties sit at 512, 516 and 520, for 524 bytes in all.
  put32(expected, 0, 0x01020304);
  put32(expected, 4, 5);
  expected[8] = 7;
  expected[9] = 2;
  expected[10] = 0x0B;
  expected[11] = 0x0A;
  // A skill record holds a 32-bit id, two single bytes, and a 16-bit value with its low byte
  // first.
  put32(expected, 12, 1);
  expected[16] = 11;
  expected[17] = 12;
  expected[18] = 0x0D;
  expected[19] = 0x0C;
  put32(expected, 12 + 21 * 8, 10);
  expected[12 + 21 * 8 + 4] = 13;
  expected[12 + 21 * 8 + 5] = 14;
  put32(expected, 188, 6);
  put32(expected, 188 + 23 * 4, 8);
  // Negative hit points are stored in two's complement, so -2 becomes 0xFFFFFFFE.
  put32(expected, 284, static_cast<std::uint32_t>(-2));
  for (std::uint32_t bank = 0; bank < 5; ++bank) put32(expected, 288 + bank * 4, bank + 1);
  put32(expected, 308, 0x00ABCDEF);
  put32(expected, 312, 190);
  put32(expected, 312 + 19 * 4, 211);
  put32(expected, 392, 30);
  put32(expected, 392 + 9 * 4, 210);
  put32(expected, 432, 64);
  expected[436] = 3;
  expected[437] = 4;
  expected[438] = 0x06;
  expected[439] = 0x05;
  put32(expected, 432 + 9 * 8, 128);
  expected[432 + 9 * 8 + 4] = 5;
  expected[432 + 9 * 8 + 5] = 6;
  put32(expected, 512, 100);
  put32(expected, 516, 200);
  put32(expected, 520, 300);

  const SavedGame bytes = encode_character(character);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), expected);
}

class SavingAndLoading : public ::testing::Test {
 protected:
  std::string file(const std::string& name) const { return (folder_ / name).string(); }
  testing_support::TemporaryFolder folder_{"saves"};
};

TEST_F(SavingAndLoading, ARoundTripKeepsTheCharacterWithFullHealthAndNoMana) {
  Character druid = character_new("Player 1", 5);
  druid.gold = 321;
  druid.backpack = {190, 10, 190};
  druid.equipped[kTrinket] = 211;
  druid.equipped[kMainhand] = 30;
  druid.wins = 4;
  druid.losses = 2;
  druid.ties = 1;
  // recompute sets hit_points. The test saves that full value before lowering it to 3, so the
  // check below shows that loading does not keep the saved 3.
  recompute(druid);
  const std::int32_t full = druid.hit_points;
  druid.hit_points = 3;
  druid.mana = {9, 9, 9, 9, 9};

  const std::string path = file(saved_game_file(1, druid.name));
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(save_character(druid, path, write_plainly));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Request save to " + path + "\n");
  EXPECT_EQ(std::filesystem::file_size(path), kSavedGameBytes);

  const auto loaded = load_character(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name, "Player 1");
  EXPECT_EQ(loaded->class_id, druid.class_id);
  EXPECT_EQ(encode_character(*loaded).size(), kSavedGameBytes);
  for (std::size_t i = 0; i < kSkillSlots; ++i) EXPECT_EQ(loaded->skills[i].id, druid.skills[i].id);
  EXPECT_EQ(loaded->spells, druid.spells);
  EXPECT_EQ(loaded->gold, 321u);
  EXPECT_EQ(loaded->backpack, druid.backpack);
  EXPECT_EQ(loaded->equipped, druid.equipped);
  EXPECT_EQ(loaded->wins, 4u);
  EXPECT_EQ(loaded->losses, 2u);
  EXPECT_EQ(loaded->ties, 1u);
  EXPECT_EQ(loaded->hit_points, full);
  EXPECT_EQ(loaded->mana, (std::array<std::int32_t, kManaBanks>{}));
}

TEST_F(SavingAndLoading, ShortFilesFailAndLongerOnesLoadTheirFirstBytes) {
  const SavedGame bytes = encode_character(character_new("Player 1", 2));
  // The sizes lie around the 524-byte record. Sizes 0 and 523 must fail. Sizes 524, 525 and 4096
  // load, and their class_id of 2 shows that trailing 0xFF padding is ignored.
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{523}, std::size_t{524}, std::size_t{525}, std::size_t{4096}}) {
    Bytes contents(bytes.begin(), bytes.end());
    contents.resize(size, 0xFF);
    const std::string path = file("zq-1-Player 1.sav");
    ASSERT_TRUE(write_plainly(path, contents));
    const auto loaded = load_character(path);
    EXPECT_EQ(loaded.has_value(), size >= kSavedGameBytes) << size;
    if (loaded) {
      EXPECT_EQ(loaded->class_id, 2u) << size;
    }
  }
  // A file that was never written fails to load.
  EXPECT_FALSE(load_character(file("zq-1-Nobody.sav")));
}

TEST_F(SavingAndLoading, UnknownIdsAreDroppedOneLineEach) {
  // Starts from all zeros and sets some unknown ids. The unknown skill at slot 0 is dropped, so
  // the known skill from slot 1 moves up. Likewise spell 7 moves ahead of the dropped 55, and
  // Buckler 10 packs in after the potion once 999 is dropped. Temperament 200 is reset with no
  // printed line, so exactly five lines are counted.
  Bytes bytes(kSavedGameBytes, 0);
  put32(bytes, 4, 77);      // class
  put32(bytes, 12, 99);     // a skill
  put32(bytes, 20, 1);      // Endurance
  put32(bytes, 188, 55);    // a spell
  put32(bytes, 192, 7);     // Gaea's Heal 1
  put32(bytes, 312, 190);   // a potion
  put32(bytes, 316, 999);   // an item
  put32(bytes, 320, 10);    // a Buckler
  put32(bytes, 392, 4242);  // a worn item
  bytes[9] = 200;           // a temperament
  ::testing::internal::CaptureStdout();
  const auto loaded = decode_character(bytes, "Player 1");
  const std::string printed = ::testing::internal::GetCapturedStdout();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->class_id, 0u);
  EXPECT_EQ(loaded->skills[0].id, 1u);
  EXPECT_EQ(loaded->spells[0], 7u);
  EXPECT_EQ(loaded->spells[1], 0u);
  EXPECT_EQ(loaded->backpack[0], 190u);
  EXPECT_EQ(loaded->backpack[1], 10u) << "packed again";
  EXPECT_EQ(loaded->backpack[2], 0u);
  EXPECT_EQ(loaded->equipped[0], 0u);
  EXPECT_EQ(loaded->temperament, 0);
  for (const char* line : {"dropped class 77,", "dropped skill 99,", "dropped spell 55,",
                           "dropped item 999,", "dropped item 4242,"}) {
    EXPECT_NE(printed.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 5);
}

TEST_F(SavingAndLoading, AMissingClassSpellIsAddedOnLoad) {
  Character knave = character_new("Player 1", 1);
  // Only spell 1 is set. Decoding is expected to append the class spell 2 right after it.
  knave.spells = {1};  // without Backstab
  const auto loaded = decode_character(encode_character(knave), "Player 1");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->spells[0], 1u);
  EXPECT_EQ(loaded->spells[1], 2u);
}

}  // namespace
}  // namespace orbrand
