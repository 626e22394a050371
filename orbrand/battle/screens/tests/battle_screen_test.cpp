/*
 * Tests for BattleScreen, run against a fake handheld: how floating messages stack and expire, how
 * the fixed set of picture slots is filled, stepped and freed, the mana and hit point bar levels,
 * and how the cursor, portraits, cells and pictures land in the back buffer. Each fixture sets up
 * a board built from the kQuiet rows, the player and a CPU character, and a screen that draws from
 * that state into the shared surfaces. The drawing tests share one approach: build the expected
 * pixels by hand with the blit helpers, then compare rows of the back buffer after `draw`.
 * Blocking animations and the lower message box are checked by counting the frames shown and
 * reading the last frame shown.
 */
#include "orbrand/battle/screens/battle_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "orbrand/battle/tests/battle_fixtures.h"
#include "orbrand/media/screen/blit.h"
#include "orbrand/media/screen/input.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"
#include "orbrand/media/text/tests/text_fixtures.h"

namespace orbrand {
namespace {

using platform::kA;
using platform::kB;
using platform::kX;
using testing::FakeHandheld;

class BattleScreenTest : public testing::OnScreen {
 protected:
  void SetUp() override {
    OnScreen::SetUp();
    // The board starts from the kQuiet rows. Later tests compare the board against these rows to
    // show that animations leave every piece where it was.
    state_.board = testing::board_from(testing::kQuiet);
    state_.player = &player_;
    state_.cpu = character_new("Kiwi", 9);
    state_.cursor_x = 4;
    state_.cursor_y = 4;
  }

  // Gives the heights of live messages only (frames not zero), in slot order, so a slot's position
  // in the result shows which slot a message went into.
  std::vector<int> message_heights() const {
    std::vector<int> heights;
    for (const MessageSlot& message : screen_.messages()) {
      if (message.frames != 0) heights.push_back(message.y);
    }
    return heights;
  }

  int busy_pictures() const {
    int busy = 0;
    // Adding the bool counts each slot whose kind is not kFreePicture.
    for (const PictureSlot& slot : screen_.pictures()) busy += slot.kind != kFreePicture;
    return busy;
  }

  void draw_times(int times) {
    for (int i = 0; i < times; ++i) screen_.draw();
  }

  // What the back buffer holds, row by row, within rows [top, bottom).
  std::vector<std::uint16_t> rows(int top, int bottom) const {
    const Surface& buffer = surfaces_.back_buffer;
    // The range runs from the first pixel of row `top` to the first pixel of row `bottom`, so it
    // covers whole rows only because the buffer's rows lie end to end.
    return {buffer.row(top), buffer.row(bottom)};
  }

  Character player_ = character_new("Player 1", 2);  // a Gladiator
  BattleState state_;
  // Declared after `state_` so that the state exists when the screen takes it. `surfaces_` comes
  // from the OnScreen base.
  BattleScreen screen_{state_, surfaces_, artwork()};
};

// A slot's picture and where it stands, to compare slots by.
auto shown(const PictureSlot& slot) {
  // A tuple compares field by field, so one failed EXPECT_EQ covers the kind, the position, the
  // offsets, the alpha, the frames and the picture.
  return std::tuple(slot.kind, slot.x, slot.y, slot.dx, slot.dy, slot.alpha, slot.frames,
                    slot.picture);
}

// New messages start at 120, each 10 below the one above. One draw lifts every live message by 3
// (dy -3) and uses one of its 20 frames. That moves the first three to 117, 127 and 137, which
// leaves 120 clear for the fourth. The 21-character text is cut to 19 characters.
TEST_F(BattleScreenTest, MessagesAddedBetweenTwoDrawsStackTenPixelsApart) {
  screen_.add_message(Side::kPlayer, "PLAYER -2 HP");
  screen_.add_message(Side::kCpu, "CPU -3 HP");
  screen_.add_message(Side::kCpu, "CPU casts Arrow 1");
  EXPECT_EQ(message_heights(), (std::vector<int>{120, 130, 140}));
  screen_.draw();
  screen_.add_message(Side::kPlayer, "PLAYER FINDS 40 GOLD!");
  EXPECT_EQ(message_heights(), (std::vector<int>{117, 127, 137, 120})) << "clear of the risen ones";
  const MessageSlot& first = screen_.messages()[0];
  EXPECT_EQ(first.x, 140);
  EXPECT_EQ(first.dy, -3);
  EXPECT_EQ(first.frames, 19);
  EXPECT_EQ(screen_.messages()[3].text, "PLAYER FINDS 40 GOL") << "19 characters";
}

// After 10 draws, A has risen 30 pixels to 90, so B starts clear at 120 and C, D and E stack to
// 150. Ten more draws expire A and lift B through E to 90 through 120. F takes A's free slot 0 and
// goes below E. G is tested against slot 0 before E pushes it down to 130, and slot 0 is not
// tested again, so G ends on the same line as F.
TEST_F(BattleScreenTest, AMessageIsTestedAgainstEachLiveSlotOnceInSlotOrder) {
  screen_.add_message(Side::kPlayer, "A");
  draw_times(10);
  for (const char* text : {"B", "C", "D", "E"}) screen_.add_message(Side::kPlayer, text);
  draw_times(10);
  EXPECT_EQ(message_heights(), (std::vector<int>{90, 100, 110, 120})) << "A is gone";
  screen_.add_message(Side::kPlayer, "F");  // into A's slot, below E
  screen_.add_message(Side::kPlayer, "G");  // past E, but F in slot 0 was tested first
  EXPECT_EQ(message_heights(), (std::vector<int>{130, 90, 100, 110, 120, 130}));
}

// Eight slots hold messages from 120 to 190, and a ninth message is dropped rather than replacing
// one. Once 20 draws have used up every slot's frames, the next message starts again at 120.
TEST_F(BattleScreenTest, WithAllEightMessagesLiveANewOneIsDropped) {
  for (int i = 0; i < 8; ++i) screen_.add_message(Side::kCpu, "CPU -1 HP");
  EXPECT_EQ(message_heights(), (std::vector<int>{120, 130, 140, 150, 160, 170, 180, 190}));
  screen_.add_message(Side::kPlayer, "PLAYER -1 HP");
  EXPECT_EQ(message_heights().size(), 8u);
  for (const MessageSlot& message : screen_.messages()) EXPECT_EQ(message.text, "CPU -1 HP");
  draw_times(20);
  EXPECT_TRUE(message_heights().empty()) << "20 frames each";
  screen_.add_message(Side::kPlayer, "PLAYER -1 HP");
  EXPECT_EQ(message_heights(), std::vector<int>{120});
}

TEST_F(BattleScreenTest, ANoticeFadesOutCentredAndFreesItsSlot) {
  screen_.show_notice("careful");
  const PictureSlot& notice = screen_.pictures()[0];
  EXPECT_EQ(notice.kind, kNoticePicture);
  // The 168-wide picture is centred on the 320-wide screen: (320 - 168) / 2 = 76.
  EXPECT_EQ(notice.x, (320 - 168) / 2);
  EXPECT_EQ(notice.y, 40);
  EXPECT_EQ(notice.alpha, 250);
  EXPECT_EQ(notice.picture, &picture("careful"));
  // Each step takes 23 from the alpha and returns the number of still-live slots of the asked
  // kind. After 9 steps the alpha is 250 - 207 = 43. The tenth step returns 0 and frees the slot.
  for (int frame = 1; frame < 10; ++frame) EXPECT_EQ(screen_.animation_step(kNoticePicture), 1);
  EXPECT_EQ(notice.alpha, 250 - 9 * 23);
  EXPECT_EQ(screen_.animation_step(kNoticePicture), 0);
  EXPECT_EQ(notice.kind, kFreePicture);

  // Asking for a picture name the artwork lacks takes no slot.
  screen_.show_notice("no-such-picture");
  EXPECT_EQ(busy_pictures(), 0);
}

// All 40 slots are filled first. The check afterwards compares every slot with its copy, so a
// notice that overwrote a live slot would also fail.
TEST_F(BattleScreenTest, WithFortyPicturesLiveANoticeIsNotShownAndNothingChanges) {
  for (int i = 0; i < 40; ++i) screen_.show_notice(i % 2 ? "chain" : "four-in-a-row");
  ASSERT_EQ(busy_pictures(), 40);
  const auto before = screen_.pictures();
  screen_.show_notice("careful");
  for (std::size_t slot = 0; slot < kPictureSlots; ++slot) {
    EXPECT_EQ(shown(screen_.pictures()[slot]), shown(before[slot])) << "slot " << slot;
  }
  // start_picture reports that no slot is free by returning false.
  EXPECT_FALSE(screen_.start_picture({.kind = kSwapSlide, .picture = &picture("selector")}));
}

// The cases fit a slot stepping its offset by `step` toward dx and dy and counting its frames
// down, and staying live until both are done. 28 at 3 takes 10 steps (the last one short). 28 at 5
// takes 6. In "frames outlast the move", the move is done in 2 steps but the 4 frames keep the
// slot live for 4.
TEST_F(BattleScreenTest, ASlotIsFreedOnceItHasNoOffsetAndNoFramesLeft) {
  struct Case {
    const char* what;
    std::int8_t dx, dy;
    std::uint8_t step, frames;
    int steps;  // until the slot is free
  };
  const Case cases[] = {
      {"a swap slide, 28 at 3", 28, 0, 3, 0, 10},
      {"backwards", -28, 0, 3, 0, 10},
      {"a fall, 28 at 5", 0, 28, 5, 0, 6},
      {"a fade of 10 frames", 0, 0, 0, 10, 10},
      {"frames outlast the move", 10, 0, 5, 4, 4},
      {"the move outlasts the frames", 0, -30, 3, 4, 10},
      {"nothing to do", 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(screen_.start_picture({.kind = kFallingPiece,
                                       .x = 100,
                                       .y = 50,
                                       .dx = c.dx,
                                       .dy = c.dy,
                                       .step = c.step,
                                       .frames = c.frames,
                                       .picture = &picture("mana_red")}));
    // Starts at 1 because the step that frees the slot returns 0 and is not counted by the loop.
    int steps = 1;
    while (screen_.animation_step(kFallingPiece) > 0) ++steps;
    EXPECT_EQ(steps, c.steps);
    const PictureSlot& slot = screen_.pictures()[0];
    EXPECT_EQ(slot.kind, kFreePicture);
    // Whatever the step size, the slot ends exactly at its start plus the full offset.
    EXPECT_EQ(std::tuple(slot.x, slot.y), std::tuple(100 + c.dx, 50 + c.dy)) << "moved all the way";
  }
}

// Picture kinds are bit flags, so a mask made with | selects several kinds. Only the slide and the
// falling piece, in slots 0 and 2, move by 3 and gain 10 alpha. The notice and the cast flash stay
// at 0 and 100.
TEST_F(BattleScreenTest, AnAnimationStepMovesOnlyTheKindsAskedFor) {
  for (const PictureKind kind : {kSwapSlide, kNoticePicture, kFallingPiece, kCastFlashPicture}) {
    screen_.start_picture({.kind = kind,
                           .dx = 30,
                           .step = 3,
                           .alpha = 100,
                           .alpha_step = 10,
                           .frames = 5,
                           .picture = &picture("mana_red")});
  }
  EXPECT_EQ(screen_.animation_step(kSwapSlide | kFallingPiece), 2);
  std::vector<std::tuple<std::int32_t, std::uint8_t>> moved;
  for (int slot = 0; slot < 4; ++slot) {
    moved.emplace_back(screen_.pictures()[slot].x, screen_.pictures()[slot].alpha);
  }
  EXPECT_EQ(moved, (std::vector<std::tuple<std::int32_t, std::uint8_t>>{
                       {3, 110}, {0, 100}, {3, 110}, {0, 100}}));
  // Each step reports its live slots of the asked kinds: three here, after the earlier step has
  // moved two of them.
  EXPECT_EQ(screen_.animation_step(kNoticePicture | kCastFlashPicture | kFallingPiece), 3);
}

// The cases fit mana / 10 + 1 held to 0..4, with no mana or negative mana giving 0. For example,
// 19 gives 2 and 31 is capped at 4.
TEST(ManaBar, LevelByManaBanked) {
  const std::vector<std::pair<int, int>> cases = {{-3, 0}, {0, 0},  {1, 1},  {9, 1},  {10, 2},
                                                  {19, 2}, {20, 3}, {29, 3}, {30, 4}, {31, 4}};
  for (const auto& [mana, level] : cases) EXPECT_EQ(mana_bar_level(mana), level) << mana;
}

// The cases fit hit_points × 10 / maximum rounded up and held to 1..10. 4/30 gives 1.33, so 2. 0
// still shows picture 1, and 45/30 is clamped to 10.
TEST(HitPointBar, PictureNumberForHitPointsLeft) {
  struct Case {
    int hit_points, maximum, bar;
  };
  const Case cases[] = {
      {30, 30, 10}, {29, 30, 10}, {27, 30, 9},
      {15, 30, 5},  {4, 30, 2},   {3, 30, 1},
      {1, 30, 1},   {0, 30, 1},   {45, 30, 10} /* clamped */,
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hit_point_bar(c.hit_points, c.maximum), c.bar) << c.hit_points << "/" << c.maximum;
  }
}

// Each case first draws with the cursor four rows away and blits the selector by hand to build the
// expected pixels. It then moves the cursor and compares a band from 10 rows above to 46 rows
// below the selector, cut to the screen. Rows 1 and 7 put the selector's top at 22 and 190. Row 0
// draws it from source row 8, landing at y 2.
TEST_F(BattleScreenTest, OverRowZeroTheCursorLosesItsTopEightRows) {
  struct Case {
    int row;
    int top;         // where the picture's first drawn row lands
    int source_row;  // the picture's first drawn row
  };
  for (const Case c : {Case{0, 2, 8}, Case{1, 22, 0}, Case{7, 190, 0}}) {
    SCOPED_TRACE(c.row);
    state_.cursor_x = 3;
    state_.cursor_y = static_cast<std::uint8_t>((c.row + 4) % 8);  // far away
    screen_.draw();
    blit_alpha(surfaces_.back_buffer, picture("selector"), 39 + 28 * 3, c.top, 0, 0, 0,
               c.source_row);
    const int top = std::max(c.top - 10, 0);
    const int bottom = std::min(c.top + 46, 240);
    const auto expected = rows(top, bottom);
    state_.cursor_y = static_cast<std::uint8_t>(c.row);
    screen_.draw();
    EXPECT_EQ(rows(top, bottom), expected);
  }
}

// Only a rectangle of the portrait clear of the class name and the figures is compared, against
// bg0 with the portrait blended at 255, or at 128 when the first status slot holds stealth.
TEST_F(BattleScreenTest, AStealthedPortraitIsDrawnAtHalfOpacity) {
  struct Case {
    Side side;
    int x, y;  // the portrait
    int top;   // first row clear of the class name
    int rows;  // rows clear of the figures
  };
  for (const Case c : {Case{Side::kPlayer, 1, 2, 15, 31}, Case{Side::kCpu, 272, 190, 192, 38}}) {
    for (const bool stealth : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.side)) + (stealth ? " stealthed" : ""));
      Character& character = side_character(state_, c.side);
      character.statuses[0].type = stealth ? kStatusStealth : 0;
      screen_.draw();
      testing::Canvas expected;
      blit_pairs(expected.surface, picture("bg0"), 0, 0);
      const Image& portrait =
          picture(c.side == Side::kPlayer ? "port_gladiator_m" : "port_rogue_m");
      blit_capped(expected.surface, portrait, stealth ? 128 : 255, c.x, c.y);
      for (int y = c.top; y < c.top + c.rows; ++y) {
        for (int x = c.x; x < c.x + portrait.width; ++x) {
          ASSERT_EQ(surfaces_.back_buffer.row(y)[x], expected.at(x, y)) << x << "," << y;
        }
      }
    }
  }
}

// Each case checks the frames shown at 60 a second, that no picture slot is left busy, that every
// cell flag is cleared, and that the board is unchanged. The screen only animates; it does not
// move pieces. A swap or a fall of 28 pixels takes 10 frames at 3 and 6 frames at 5. A swap off
// the board and a fall on row 0 show no frames.
TEST_F(BattleScreenTest, BlockingAnimationsTakeTheirFramesAndLeaveNoCellHidden) {
  struct Case {
    const char* what;
    std::function<void(BattleScreen&)> run;
    int frames;  // at 60 a second
  };
  const Case cases[] = {
      {"swap slide", [](BattleScreen& s) { s.animate_swap(3, 3, 1, 0); }, 10},
      {"swap back", [](BattleScreen& s) { s.animate_swap_back(3, 3, 0, -1); }, 10},
      {"swap off the board", [](BattleScreen& s) { s.animate_swap(7, 3, 1, 0); }, 0},
      {"fall after a row", [](BattleScreen& s) { s.animate_fall(2, 5, 3, true); }, 6},
      {"fall after a run on row 0", [](BattleScreen& s) { s.animate_fall(2, 0, 3, true); }, 0},
      {"fall after a column of 3", [](BattleScreen& s) { s.animate_fall(2, 4, 3, false); }, 12},
      {"fall after a column of 5", [](BattleScreen& s) { s.animate_fall(2, 3, 5, false); }, 23},
      {"fall after a column of 7", [](BattleScreen& s) { s.animate_fall(2, 1, 7, false); }, 26},
      {"cast flash", [](BattleScreen& s) { s.cast_flash(); }, 6 + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    handheld_.frames_shown = 0;
    c.run(screen_);
    EXPECT_EQ(handheld_.frames_shown, c.frames);
    EXPECT_EQ(busy_pictures(), 0);
    EXPECT_TRUE(std::ranges::all_of(state_.board.flags, [](std::uint8_t f) { return f == 0; }));
    EXPECT_EQ(testing::rows_of(state_.board), testing::rows_of(testing::kQuiet))
        << "the rules move the pieces";
  }
}

// With 39 notices live, only one slot is left, so only the first piece slides and the second stays
// drawn in its own cell. The notices are still live after the swap, so its 10 frames do not step
// them.
TEST_F(BattleScreenTest, WhileASwapSlidesItsCellsAreHidden) {
  struct Case {
    const char* what;
    int notices;  // pictures already live
    bool second_slides;
  };
  const Case cases[] = {
      {"both pieces slide", 0, true},
      {"one free slot: the second piece stays in view", 39, false},
  };
  // Keeps the cursor's selector off row 3, so it cannot cover the sliding pieces in the compared
  // frame.
  state_.cursor_y = 7;  // clear of row 3
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < c.notices; ++i) screen_.show_notice("chain");
    handheld_.frames_shown = 0;
    screen_.animate_swap(3, 3, 1, 0);
    EXPECT_EQ(handheld_.frames_shown, 10);
    EXPECT_EQ(busy_pictures(), c.notices);
    EXPECT_TRUE(std::ranges::all_of(state_.board.flags, [](std::uint8_t f) { return f == 0; }));

    // The last frame: the pieces a pixel short of the other's cell.
    const std::vector<std::uint16_t> last_frame(handheld_.frame.begin(), handheld_.frame.end());
    // Cells are indexed y × 8 + x. Hiding both swapped cells and blitting the pieces 27 pixels
    // along rebuilds the last frame, in which each piece is one pixel short of the other's cell.
    state_.board.flags[3 * 8 + 3] = kCellHidden;
    if (c.second_slides) state_.board.flags[3 * 8 + 4] = kCellHidden;
    screen_.draw();
    blit_alpha(surfaces_.back_buffer, picture("mana_white"), 48 + 28 * 3 + 27, 2 + 28 * 3);
    if (c.second_slides) {
      blit_alpha(surfaces_.back_buffer, picture("mana_black"), 48 + 28 * 4 - 27, 2 + 28 * 3);
    }
    EXPECT_EQ(last_frame, rows(0, 240));
    // Clears the flags so the next case starts with no hidden cells.
    state_.board.flags = {};
  }
}

// The reference picture is drawn with the cell hidden, and the piece is then blitted at the
// expected weight. The cases fit a new cell fading in at 50 per fade step (3 gives 150, 4 gives
// 200). kCellHidden wins over kCellNew, and an empty cell draws nothing.
TEST_F(BattleScreenTest, CellsAreDrawnByTheirFlags) {
  struct Case {
    const char* what;
    std::int32_t piece;
    std::uint8_t flags;
    std::uint8_t fade_step;
    std::uint8_t weight;  // 0: nothing drawn
  };
  const Case cases[] = {
      {"a piece", piece::kRed, 0, 0, 255},
      {"new, first fade step", piece::kRed, kCellNew, 0, 0},
      {"new, fourth fade step", piece::kRed, kCellNew, 3, 150},
      {"new, last fade step", piece::kRed, kCellNew, 4, 200},
      {"hidden", piece::kRed, kCellHidden, 0, 0},
      {"hidden and new", piece::kRed, kCellHidden | kCellNew, 4, 0},
      {"a hole", piece::kEmpty, 0, 0, 0},
      {"a kind without a picture", 7, 0, 0, 255},
  };
  constexpr int kX = 48 + 28 * 2;
  constexpr int kY = 2 + 28 * 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state_.board.at(2, 2) = c.piece;
    state_.board.flags[2 * 8 + 2] = kCellHidden;
    screen_.draw();
    if (c.weight != 0) {
      blit_capped(surfaces_.back_buffer, *artwork().orb_picture(c.piece), c.weight, kX, kY);
    }
    const auto expected = rows(kY, kY + 28);
    state_.board.flags[2 * 8 + 2] = c.flags;
    state_.board.fade_step = c.fade_step;
    screen_.draw();
    EXPECT_EQ(rows(kY, kY + 28), expected);
  }
}

// The expected frame blends the picture over the drawn screen at alpha 100, the same alpha given
// to the slot.
TEST_F(BattleScreenTest, APictureIsDrawnWithItsAlpha) {
  screen_.draw();
  blit_capped(surfaces_.back_buffer, picture("careful"), 100, 63, 23);
  const auto expected = rows(0, 240);
  screen_.start_picture(
      {.kind = kNoticePicture, .x = 63, .y = 23, .alpha = 100, .picture = &picture("careful")});
  screen_.draw();
  EXPECT_EQ(rows(0, 240), expected);
}

// A non-zero glow moves 25 per idle frame: up while the direction is 0, down while it is 1. The
// direction flips on the frame that reaches 101 going up or -124 going down. A glow of 0 means
// nothing is selected and stays 0. Each idle frame shows exactly one frame.
TEST_F(BattleScreenTest, TheIdleClockSwingsTheGlowOfASelection) {
  struct Case {
    std::int32_t glow;
    std::uint8_t direction;
    std::int32_t next_glow;
    std::uint8_t next_direction;
  };
  const Case cases[] = {
      {1, 0, 26, 0},     {76, 0, 101, 1},   {101, 1, 76, 1},
      {-99, 1, -124, 0}, {-124, 0, -99, 0}, {0, 0, 0, 0} /* nothing selected */,
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.glow);
    state_.selection_glow = c.glow;
    state_.glow_direction = c.direction;
    handheld_.frames_shown = 0;
    screen_.idle_frame();
    EXPECT_EQ(state_.selection_glow, c.next_glow);
    EXPECT_EQ(state_.glow_direction, c.next_direction);
    EXPECT_EQ(handheld_.frames_shown, 1);
  }
}

// One idle frame steps pictures of every kind: the notice loses 23 alpha and the slide moves 3.
TEST_F(BattleScreenTest, TheIdleClockMovesEveryPicture) {
  screen_.show_notice("chain");
  screen_.start_picture({.kind = kSwapSlide, .dx = 6, .step = 3, .picture = &picture("mana_red")});
  screen_.idle_frame();
  EXPECT_EQ(screen_.pictures()[0].alpha, 250 - 23);
  EXPECT_EQ(screen_.pictures()[1].x, 3);
}

// The box returns at the release that follows a press of X alone or B alone. An X already held
// when the box opens must be let go first, and X with B, or A, is ignored. After it, the back
// buffer is restored. The shown frame differs from it but matches the first 160 rows (160 × 320
// pixels), so the box covers only the lower part.
TEST_F(BattleScreenTest, TheLowerMessageBoxWaitsForExactlyXOrB) {
  struct Case {
    const char* what;
    std::vector<FakeHandheld::Press> presses;
    std::uint32_t ends_at;  // the release after the choice
  };
  const Case cases[] = {
      {"X still held from before is let go first", {{0, 50, kX}, {100, 110, kB}}, 110},
      {"X with B, or A, is neither", {{10, 20, kX | kB}, {30, 40, kA}, {60, 75, kX}}, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen_.draw();
    const auto before = rows(0, 240);
    handheld_.frames_shown = 0;
    handheld_.script(c.presses);
    screen_.lower_message_box("Player has died.");
    EXPECT_EQ(handheld_.now, c.ends_at);
    EXPECT_EQ(handheld_.frames_shown, 1);
    EXPECT_EQ(rows(0, 240), before) << "the screen under the box is back";
    const std::vector<std::uint16_t> shown_frame(handheld_.frame.begin(), handheld_.frame.end());
    EXPECT_NE(shown_frame, before) << "the box was shown";
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 160 * 320, shown_frame.begin()))
        << "nothing above the box";
  }
}

}  // namespace
}  // namespace orbrand
