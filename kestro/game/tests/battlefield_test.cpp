/*
 * Checks the pure helpers with case tables, then drives a Battlefield in a headless runtime fed by
 * a replayed input log. The Field fixture starts that runtime once for the whole suite. Each field
 * test resets the field with new_game and places bombs, trees, dirigibles or shots by hand. It
 * then plays frames through the same play_frame, advance_day and handle_buttons sequence the game
 * loop uses.
 */
#include "kestro/game/battlefield.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/host.h"
#include "kestro/game/screens.h"
#include "kestro/runtime/core/program_frame.h"
#include "testing/temporary_folder.h"

namespace kestro::game {
namespace {

TEST(BoxTest, TouchingEdgesMeetAndNegativeSizesCountFromTheOtherCorner) {
  const struct {
    ScriptNumber x1, y1, w1, h1, x2, y2, w2, h2, meet;
  } cases[] = {
      {0, 0, 2, 2, 2, 2, 22, 16, 1},       // corner on corner
      {24, 18, 2, 2, 2, 2, 22, 16, 1},     // the far corner
      {24.01, 10, 2, 2, 2, 2, 22, 16, 0},  // just right of the box
      {10, -0.01, 2, 2, 2, 2, 22, 16, 0},  // just above it
      {10, 10, 2, 2, 2, 2, 22, 16, 1},     // inside
      {4, 4, -2, -2, 2, 2, 22, 16, 1},     // spans back to (2, 2)
      {1, 1, -2, -2, 2, 2, 22, 16, 0},
  };
  // Each box spans from x to x + w, so the first box's 0 … 2 meets the second box's 2 … 24 at one
  // edge, while 24.01 lies past it. A negative size spans backwards: 4 with -2 covers 2 … 4 and
  // touches, while 1 with -2 covers -1 … 1 and misses.
  for (const auto& c : cases) {
    EXPECT_EQ(box_test(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2), c.meet)
        << c.x1 << "," << c.y1 << " " << c.w1 << "x" << c.h1;
  }
}

TEST(SkyColour, FollowsTheTimeOfDayInWholeAndHalfDays) {
  const struct {
    ScriptNumber time;
    ScriptNumber days;
    std::optional<ScriptNumber> colour;
  } cases[] = {
      {0, 1, 0x140000},          // dawn: blue 20
      {179.9, 1, 0xC70000},      // blue 199
      {180, 1, 0xC80000},        // blue 200, green 0
      {359, 2, 0xC8B300},        // green 179
      {11, 0.5, 0xC8A900},       // a new game: green 169
      {179.5, 0.5, 0xC80000},    // green down to 0
      {180, 1.5, 0xC80000},      // blue 200 …
      {269.9, 1.5, 0x6E0000},    // … down to 110
      {270, 0.5, std::nullopt},  // black
      {359, 3.5, std::nullopt},
  };
  // Times in the last quarter of a half day, 270 and 359 here, expect no colour whatever the day
  // count.
  for (const auto& c : cases) {
    EXPECT_EQ(sky_colour(c.time, c.days), c.colour) << c.time << " on day " << c.days;
  }
}

TEST(Rating, ByWholeDays) {
  const auto texts = [](ScriptNumber days) {
    // Joining text and y for every line checks the count, the order and the positions in one
    // comparison; -1 must give the empty string.
    std::string joined;
    for (const RatingLine& line : rating_lines(days)) {
      joined += std::string(line.text) + "@" + std::to_string(static_cast<int>(line.y)) + ";";
    }
    return joined;
  };
  EXPECT_EQ(texts(0), "Not too good!@133;    only     @153;");
  EXPECT_EQ(texts(2), "Not too good!@133;    only     @153;");
  EXPECT_EQ(texts(3), "Not too bad!@143;");
  EXPECT_EQ(texts(5), "Not too bad!@143;");
  EXPECT_EQ(texts(6), "   GREAT!@143;");
  EXPECT_EQ(texts(10), "   GREAT!@143;");
  EXPECT_EQ(texts(11), "  You're a @133;  magician @153;");
  EXPECT_EQ(texts(-1), "");
}

TEST(Banner, MovesLeftAndWrapsAfterPassingMinus200) {
  EXPECT_EQ(next_banner_x(60), 59);
  EXPECT_EQ(next_banner_x(-199), -200);
  EXPECT_EQ(next_banner_x(-200), 319);
  // From 60 the banner wraps in frame 261 and is back at 60 after 520.
  ScriptNumber x = 60;
  // 60 reaches -200 after 260 steps, wraps to 319 on step 261, and needs 259 more steps to get
  // back to 60: 520 in all.
  for (int frame = 0; frame < 520; ++frame) x = next_banner_x(x);
  EXPECT_EQ(x, 60);
}

// The runtime starts once per process, headless, with the stick held up and
// right for 5 s, then down and left.
class Field : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const testing_support::TemporaryFolder folder("battlefield");
    const auto replay = folder / "replay.log";
    // Two timed input events: one at the start and one after 5000 ms, matching the held directions
    // described above.
    std::ofstream(replay) << "0 0x80\n5000 0x08\n";
    host::Options options;
    options.headless = true;
    options.seed = 1;
    options.replay_path = replay.string();
    auto created = host::Host::create(options, host::GameInfo{"kestro", "0", ""});
    ASSERT_TRUE(created.host) << created.error;
    ::testing::internal::CaptureStdout();
    start_runtime(std::move(created.host), {"kestro"});
    ::testing::internal::GetCapturedStdout();
  }

  void SetUp() override { field_.new_game(); }

  // Play frames with the handling after each.
  void play(int frames) {
    // The same per-frame order as the game loop, without its game-over, pause and quit checks.
    for (int frame = 0; frame < frames; ++frame) {
      field_.play_frame();
      field_.advance_day();
      field_.handle_buttons();
    }
  }

  Battlefield field_;
};

TEST_F(Field, ABurstDamagesTheTreeItLandsOnAndNothingInTheGaps) {
  const struct {
    ScriptNumber x;
    int tree;  // -1: none
  } cases[] = {
      {54, -1}, {55, 0},  {71, 0},  {72, -1}, {75, -1},    {86.9, -1},
      {87, 1},  {199, 4}, {215, 5}, {263, 6}, {263.5, -1},
  };
  for (const auto& c : cases) {
    field_.new_game();
    field_.bombs.at(7) = {kBombBursting, c.x, 171, 4.05};  // its last burst frame is over
    play(1);
    for (int tree = 0; tree < kTreeCount; ++tree) {
      // Only the tree under the burst may change, and only to kDamaged; by these cases 54, 72 to
      // 86.9 and 263.5 fall on no tree.
      EXPECT_EQ(field_.trees.at(tree).damage, tree == c.tree ? kDamaged : kHealthy)
          << "bomb at " << c.x << ", tree " << tree;
    }
    EXPECT_EQ(field_.bombs.at(7).state, kBombFree);
  }
}

TEST_F(Field, ADestroyedTreeStaysDestroyedAndTheSeventhLosesTheGarden) {
  for (int tree = 0; tree < kTreeCount; ++tree) field_.trees.at(tree).damage = kDestroyed;
  field_.trees.at(3).damage = kDamaged;
  EXPECT_FALSE(field_.garden_lost());
  // Bomb 0 bursts where tree 3 must go from damaged to destroyed; bomb 1 lands on tree 0, which is
  // already destroyed and must stay so.
  field_.bombs.at(0) = {kBombBursting, 151, 171, 4.05};
  field_.bombs.at(1) = {kBombBursting, 55, 171, 4.05};
  play(1);
  EXPECT_EQ(field_.trees.at(3).damage, kDestroyed);
  EXPECT_EQ(field_.trees.at(0).damage, kDestroyed);
  EXPECT_TRUE(field_.garden_lost());
}

TEST_F(Field, FallingBombsMoveFourPixelsAFrameAndBurstOnTheGround) {
  field_.bombs.at(0) = {kBombFalling, 100, 163, 0};
  // One frame moves the bomb from 163 to 167 and its animation on by 0.4.
  play(1);
  EXPECT_EQ(field_.bombs.at(0).y, 167);
  EXPECT_DOUBLE_EQ(field_.bombs.at(0).animation, 0.4);
  play(1);  // 169, then 171
  EXPECT_EQ(field_.bombs.at(0).state, kBombFalling);
  // The third frame is the one where the bomb is expected to have switched to bursting.
  play(1);
  EXPECT_EQ(field_.bombs.at(0).state, kBombBursting);
}

TEST_F(Field, TheCrossHairStopsAtTheEdgesWithTheAimPointEightPixelsIn) {
  play(200);  // up and right
  EXPECT_EQ(field_.cross_hair_x, kCrossHairMaxX);
  EXPECT_EQ(field_.cross_hair_y, 0);
  EXPECT_EQ(field_.aim_x, kCrossHairMaxX + 8);
  EXPECT_EQ(field_.aim_y, 8);
  play(400);  // down and left from 5 s on
  EXPECT_EQ(field_.cross_hair_x, 0);
  EXPECT_EQ(field_.cross_hair_y, kCrossHairMaxY);
  EXPECT_EQ(field_.aim_x, 8);
  EXPECT_EQ(field_.aim_y, kCrossHairMaxY + 8);
}

TEST_F(Field, AHitScoresThreeAndTheShotFliesOnFromTheCorner) {
  Dirigible& dirigible = field_.dirigibles.at(0);
  dirigible.x = 100;
  dirigible.y = 40;
  dirigible.speed = 0;
  Shot& shot = field_.shots[0];
  // In field order: x 110, y 50, angle 135, travelled 0, range 500, active 1; the point lies
  // inside the dirigible's box from (100, 40).
  shot = {110, 50, 135, 0, 500, 1};  // flying up and right, inside the box
  play(1);
  EXPECT_EQ(field_.points, 3);
  EXPECT_EQ(dirigible.state, kExploding);
  EXPECT_EQ(shot.x, 0);
  EXPECT_EQ(shot.y, 0);
  EXPECT_EQ(shot.active, 1);
}

}  // namespace
}  // namespace kestro::game
