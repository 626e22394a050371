/*
 * Drives pick_class with scripted presses on the fake handheld and checks the class id it returns.
 * Each Down moves one entry; B neither ends the pick nor changes the selection.
 */
#include "orbrand/shell/class_pick.h"

#include <gtest/gtest.h>

#include <vector>

#include "orbrand/media/text/tests/text_fixtures.h"

namespace orbrand {
namespace {

using platform::kB;
using platform::kDown;
using platform::kUp;
using platform::kX;
using testing::FakeHandheld;

using ClassPick = testing::OnScreen;

TEST_F(ClassPick, OnlyXEndsItWithTheHighlightedClass) {
  const struct {
    std::vector<FakeHandheld::Press> presses;
    std::uint32_t class_id;
  } cases[] = {
      {{{10, 20, kX}}, 1},
      {{{10, 20, kDown}, {40, 50, kX}}, 2},
      {{{10, 20, kDown}, {40, 50, kDown}, {70, 80, kDown}, {100, 110, kX}}, 5},
      {{{10, 20, kB}, {40, 50, kDown}, {70, 80, kUp}, {100, 110, kX}}, 1},  // no way out with B
  };
  for (const auto& c : cases) {
    // The same fixture handheld is rescripted for each case.
    handheld_.script(c.presses);
    EXPECT_EQ(pick_class(surfaces_, artwork()), c.class_id);
  }
}

}  // namespace
}  // namespace orbrand
