/*
 * Tests the input layer against a FakeHandheld whose clock moves only when a wait idles or a test
 * sets `now`. The fixture attaches the fake before each test and installs a music top-up hook that
 * records the fake's time on every call, so tests can check both button readings and when the
 * music was topped up. State the input layer keeps between readings, such as the volume and the
 * time of its last step, carries across the `read_at` calls within one test, and the expected
 * times depend on it.
 */
#include "orbrand/media/screen/input.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "orbrand/media/random/random.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"

namespace orbrand {
namespace {

using platform::kA;
using platform::kB;
using platform::kStickPress;
using platform::kUp;
using platform::kVolumeDown;
using platform::kVolumeUp;
using platform::kX;
using testing::FakeHandheld;

// The hook installed in SetUp captures nothing, so it records here; SetUp empties it before each
// test.
std::vector<std::uint32_t> g_top_ups;  // times the music was topped up

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    g_top_ups.clear();
    attach_handheld(handheld_);
    set_music_top_up([] { g_top_ups.push_back(milliseconds()); });
  }
  // Removes the hook so that readings made after this fixture no longer push into g_top_ups.
  void TearDown() override { set_music_top_up(nullptr); }

  // Holds `bits` from now on and reads the buttons at each of `times`.
  void read_at(std::uint32_t bits, const std::vector<std::uint32_t>& times) {
    // A constant reading, with the time set directly rather than through idle, so each read
    // happens at exactly the listed time.
    handheld_.held = [bits](std::uint32_t) { return bits; };
    for (const std::uint32_t time : times) {
      handheld_.now = time;
      // Volume keys and other non-game bits are masked off the result, though the layer still acts
      // on them.
      EXPECT_EQ(read_buttons(), bits & kGameButtons);
    }
  }

  FakeHandheld handheld_;
};

TEST_F(Input, ScreensSeeTheGameButtonsOnly) {
  struct Case {
    std::uint32_t held, seen;
  };
  // An all-ones reading shows the game-button mask itself, 0xFF55; volume keys and the stick press
  // alone read as 0.
  const Case cases[] = {
      {kA | kUp, 0x1001}, {kVolumeUp | kB, kB}, {kVolumeDown | kVolumeUp, 0},
      {kStickPress, 0},   {0xFFFFFFFF, 0xFF55},
  };
  for (const auto& c : cases) {
    handheld_.held = [&c](std::uint32_t) { return c.held; };
    EXPECT_EQ(read_buttons(), c.seen) << std::hex << c.held;
  }
}

TEST_F(Input, VolumeKeysStepTheVolumeOncePerThreeHundredMilliseconds) {
  EXPECT_EQ(output_volume(), 50);
  // Each press comes 301 ms after the one before: 50 steps to 60, 70, 80 and 90, and the fifth
  // press, at 90, changes nothing and adds no mixer level.
  read_at(kVolumeUp, {301, 602, 903, 1204, 1505});
  EXPECT_EQ(output_volume(), 90);
  // The start-up level, then each step; the fifth press found 90 and passed
  // nothing.
  EXPECT_EQ(handheld_.mixer_levels,
            (std::vector<std::pair<int, int>>{{50, 50}, {60, 60}, {70, 70}, {80, 80}, {90, 90}}));

  // 1806 is 301 ms after the last press and steps down to 80; 1900 is 94 ms later, and 2106 is
  // exactly 300 ms later, so a step needs more than 300 ms.
  read_at(kVolumeDown, {1806, 1900, 2106});  // 300 ms and less after a step: ignored
  EXPECT_EQ(output_volume(), 80);
  // 2408 is 302 ms after the step at 1806; with both keys held it steps up, 80 to 90.
  read_at(kVolumeDown | kVolumeUp, {2408});  // VOL+ wins
  EXPECT_EQ(output_volume(), 90);
}

TEST_F(Input, VolumeDownStopsAtZero) {
  std::vector<std::uint32_t> times;
  // Seven presses 301 ms apart: five steps take 50 to 0, and the last two add no mixer level,
  // giving six entries in all.
  for (std::uint32_t press = 1; press <= 7; ++press) times.push_back(press * 301);
  read_at(kVolumeDown, times);
  EXPECT_EQ(output_volume(), 0);
  EXPECT_EQ(handheld_.mixer_levels.back(), std::make_pair(0, 0));
  EXPECT_EQ(handheld_.mixer_levels.size(), 6u);  // 50, then 40 … 0
}

TEST_F(Input, ReadingTopsUpTheMusicOncePerThreeHundredMilliseconds) {
  // Counting from 0, a top-up needs more than 300 ms since the last: 0 and 300 pass, 301 tops up,
  // 500 and 601 (300 after 301) pass, and 1000 tops up.
  read_at(0, {0, 300, 301, 500, 601, 1000});
  EXPECT_EQ(g_top_ups, (std::vector<std::uint32_t>{301, 1000}));
}

TEST_F(Input, WaitForButtonReturnsTheFirstReadingWithAGameButton) {
  // The wait idles one millisecond per reading; the VOL+ span from 200 to 499 holds no game
  // button, so the first accepted reading is at 500.
  handheld_.held = [](std::uint32_t now) {
    if (now < 200) return 0u;
    if (now < 500) return static_cast<std::uint32_t>(kVolumeUp);  // no game button
    return kX | kUp;
  };
  EXPECT_EQ(wait_for_button(), kX | kUp);
  EXPECT_EQ(handheld_.now, 500u);
  // The music was topped up on the way, though no screen drew.
  EXPECT_EQ(g_top_ups, (std::vector<std::uint32_t>{301}));
}

TEST_F(Input, WaitForExactlyRestsThroughOtherReadings) {
  // Neither kA, the pair kX | kB nor an empty reading matches exactly one listed button, so the
  // first match is kB at 300.
  handheld_.held = [](std::uint32_t now) -> std::uint32_t {
    if (now < 100) return kA;  // held on: time must move on
    if (now < 200) return kX | kB;
    if (now < 300) return 0;
    return kB;
  };
  EXPECT_EQ(wait_for_exactly({kX, kB}), kB);
  EXPECT_EQ(handheld_.now, 300u);
}

TEST_F(Input, WaitForReleaseWaitsForAllUpOrGivesUpAfterItsLimit) {
  struct Case {
    std::uint32_t limit, released_at, returns_at;
  };
  // Limits are in 30 ms ticks; a limit of 0 waits with no bound until every button is up.
  const Case cases[] = {
      {0, 1000, 1000},    // no limit: only when all is up
      {10, 100, 100},     // up before the limit
      {10, 100000, 300},  // held on: 10 ticks of 30 ms
      {1, 100000, 30},
  };
  for (const auto& c : cases) {
    handheld_.now = 0;
    handheld_.held = [&c](std::uint32_t now) { return now < c.released_at ? kA : 0u; };
    wait_for_release(c.limit);
    EXPECT_EQ(handheld_.now, c.returns_at) << "limit " << c.limit;
  }
}

TEST_F(Input, WaitForReleaseCountsTicksFromWhereTheClockStands) {
  // Ticks count from tick 0 in which the clock stands, so the limit ends at the start of tick 10
  // (300 ms), not 10 ticks after 25 (325 ms).
  handheld_.now = 25;  // late in tick 0: tick 10 begins 275 ms later
  handheld_.held = [](std::uint32_t) { return kA; };
  wait_for_release(10);
  EXPECT_EQ(handheld_.now, 300u);
}

TEST_F(Input, DelayTopsUpTheMusicBeforeEachHalf) {
  handheld_.now = 1000;
  // Halves by integer division: 41 gives 20 and 20, with a top-up at 1000 and at 1020, ending at
  // 1040; the odd millisecond is not waited.
  delay(41);
  EXPECT_EQ(g_top_ups, (std::vector<std::uint32_t>{1000, 1020}));
  EXPECT_EQ(handheld_.now, 1040u);
  // These top-ups come before each half whatever the time since the last one, so two more arrive
  // at the same millisecond.
  delay(1);  // halves of 0: topped up twice, no wait
  EXPECT_EQ(handheld_.now, 1040u);
  EXPECT_EQ(g_top_ups.size(), 4u);
}

TEST_F(Input, TicksAreThirtyMilliseconds) {
  // ticks() is milliseconds divided by 30, rounding down: 95 gives 3.
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {{0, 0}, {29, 0}, {30, 1}, {95, 3}};
  for (const auto& [now, tick] : cases) {
    handheld_.now = now;
    EXPECT_EQ(milliseconds(), now);
    EXPECT_EQ(ticks(), tick);
  }
}

TEST_F(Input, RandomNumbersCoverTheirRangeAndAFixedSeedRepeatsThem) {
  // seed_random takes the fake's fixed_seed, so reseeding restarts the same sequence.
  handheld_.seed = 1234;
  seed_random();
  std::vector<int> first;
  for (int i = 0; i < 700; ++i) first.push_back(random_number(7));
  EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{0, 1, 2, 3, 4, 5, 6}));

  seed_random();
  std::vector<int> again;
  for (int i = 0; i < 700; ++i) again.push_back(random_number(7));
  EXPECT_EQ(again, first);
  EXPECT_EQ(random_number(1), 0);
  EXPECT_EQ(random_number(0), 0);
}

}  // namespace
}  // namespace orbrand
