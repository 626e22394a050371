/*
 * Scripts presses on the fake handheld and checks both the answer and the number of frames shown,
 * for question and for refill_question. frames_shown is reset before each case because the
 * fixture's handheld is shared across cases.
 */
#include "orbrand/shell/question.h"

#include <gtest/gtest.h>

#include "orbrand/media/screen/input.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"
#include "orbrand/media/text/tests/text_fixtures.h"
#include "orbrand/media/text/window.h"

namespace orbrand {
namespace {

using platform::kB;
using platform::kDown;
using platform::kX;
using platform::kY;
using testing::FakeHandheld;

using Questions = testing::OnScreen;

TEST_F(Questions, XPicksAnOptionAndBPassesAndYHelpsOnlyWithAHelpText) {
  // With no help text, Y must be ignored.
  const Question asked{.title = "Shop Smart, Shop Adventurer's Mart",
                       .header = "Are you selling or buying?",
                       .footer = "&x to pick, or &b to leave the store.",
                       .first = "Buy",
                       .second = "Sell",
                       .help = std::nullopt};
  // In these scripts each press adds one shown frame, so the frame count ties each answer to the
  // presses that led to it.
  const struct {
    std::vector<FakeHandheld::Press> presses;
    int answer;
    int frames;
  } cases[] = {
      {{{10, 20, kX}}, 1, 1},
      {{{10, 20, kDown}, {40, 50, kX}}, 2, 2},
      {{{10, 20, kB}}, 0, 1},
      {{{10, 20, kY}, {40, 50, kX}}, 1, 2},  // no help: Y moves nothing
  };
  for (const auto& c : cases) {
    handheld_.frames_shown = 0;
    handheld_.script(c.presses);
    EXPECT_EQ(question(surfaces_, artwork(), asked), c.answer);
    EXPECT_EQ(handheld_.frames_shown, c.frames);
  }
}

// refill_question shifts question's answer down by one: Yes gives 0, No gives 1 and B gives -1.
TEST_F(Questions, TheRefillQuestionGivesZeroForYesOnly) {
  const struct {
    std::vector<FakeHandheld::Press> presses;
    int answer;
    int frames;
  } cases[] = {
      {{{10, 20, kX}}, 0, 1},
      {{{10, 20, kDown}, {40, 50, kX}}, 1, 2},
      {{{10, 20, kB}}, -1, 1},
      // The help over the question, closed with B, then the question again.
      {{{10, 20, kY}, {40, 50, kB}, {70, 80, kX}}, 0, 3},
  };
  for (const auto& c : cases) {
    handheld_.frames_shown = 0;
    handheld_.script(c.presses);
    EXPECT_EQ(refill_question(surfaces_, artwork()), c.answer);
    EXPECT_EQ(handheld_.frames_shown, c.frames);
  }
}

}  // namespace
}  // namespace orbrand
