/*
 * Tests the list window: setting up a Window record and its skin, and the key steps that move the
 * selection, the view and the shared list_paging value. Further tests check how draw_window and
 * draw_list lay out the frame, rows, highlight, columns and cursor, and how run_menu behaves when
 * driven by a scripted fake handheld. list_paging is process-wide state, so the ListKeys fixture
 * and OnScreen zero it around each test. Drawing tests read pixels against three distinct fill
 * colours for background, lines and highlight. MenuLoop counts calls to the screen's draw hook to
 * see how many frames each sequence of presses produces.
 */
#include "orbrand/media/text/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orbrand/media/screen/input.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"
#include "orbrand/media/text/tests/text_fixtures.h"

namespace orbrand {
namespace {

using platform::kA;
using platform::kB;
using platform::kDown;
using platform::kLeft;
using platform::kRight;
using platform::kUp;
using platform::kX;
using platform::kY;
using testing::Canvas;
using testing::FakeHandheld;
using testing::make_picture;

// Builds an unplaced window with `rows` items named "row 0", "row 1" and so on, a matching count
// and the given visible rows; selection and position keep their defaults.
Window list_of(int rows, int visible) {
  Window window;
  for (int row = 0; row < rows; ++row) window.items.push_back("row " + std::to_string(row));
  window.item_count = static_cast<std::uint16_t>(rows);
  window.visible_rows = visible;
  return window;
}

TEST(WindowSetUp, ClearsTheRecordAndRegistersTheSkinOncePerRun) {
  // Counts every built-in file fetch so the test can bound how often the skin is loaded.
  int lookups = 0;
  const auto counting = [&lookups](std::string_view file) {
    ++lookups;
    return assets::builtin_file(file);
  };
  Window window = list_of(3, 2);
  window.title = "Old";
  // The second call must not fetch the skin again.
  set_up_window(window, image_registry(), counting);
  set_up_window(window, image_registry(), counting);
  EXPECT_FALSE(window.title);
  EXPECT_EQ(window.item_count, 0);
  EXPECT_TRUE(window.items.empty());
  // At most one fetch for each of the seven pieces below, and fewer when an earlier test in the
  // same run already registered them.
  EXPECT_LE(lookups, 7) << "registered at most once";

  const struct {
    const char* name;
    int width, height;
  } skin[] = {
      {"st_win_arrow_down", 10, 10}, {"st_win_arrow_up", 10, 9}, {"st_win_arrow_left", 10, 9},
      {"st_win_arrow_right", 11, 9}, {"st_win_br_drag", 10, 9},  {"st_win_tl_close", 10, 9},
      {"st_win_tr_expand", 10, 9},
  };
  // Each skin piece must be in the shared registry under its name, with these sizes.
  for (const auto& piece : skin) {
    const Image* picture = image_registry().find(piece.name);
    ASSERT_NE(picture, nullptr) << piece.name;
    EXPECT_EQ(picture->width, piece.width) << piece.name;
    EXPECT_EQ(picture->height, piece.height) << piece.name;
  }
}

// list_paging is shared between tests, so it is zeroed before and after each one to keep a
// leftover page from moving the next list.
class ListKeys : public ::testing::Test {
 protected:
  void SetUp() override { list_paging() = 0; }
  void TearDown() override { list_paging() = 0; }
};

TEST_F(ListKeys, DirectionsMoveAndPageOtherReadingsCarryThePageOut) {
  Window window = list_of(30, 10);
  window.selected = 15;
  window.top = 10;
  const struct {
    std::uint32_t buttons;
    bool handled;
    std::int32_t selected, top, paging;
  } steps[] = {
      {kLeft, true, 15, 10, -10},  // the page waits for later readings
      {kA, false, 14, 9, -9},     {0, false, 13, 8, -8},        {kX, false, 12, 7, -7},
      {kA, false, 11, 6, -6},     {kA, false, 10, 5, -5},       {kA, false, 9, 4, -4},
      {kA, false, 8, 3, -3},      {kA, false, 7, 2, -2},        {kA, false, 6, 1, -1},
      {kA, false, 5, 0, 0},       {kA, false, 5, 0, 0},          // paged out
      {kRight, true, 5, 0, 10},   {kRight, true, 5, 0, 20},      // pages add up
      {kLeft, true, 5, 0, -10},                                  // and turn round from 0
      {kUp, true, 4, 0, 0},                                      // a single step drops the page
      {kDown, true, 5, 1, 0},     {kDown | kA, false, 5, 1, 0},  // not exactly DOWN
  };
  // State carries from step to step. LEFT only stores -10. Each later non-direction reading (A,
  // none, X) then moves selection and top up one row and steps the page 1 toward 0, until both
  // reach 0 and A does nothing. RIGHT adds 10 per press, but LEFT after +20 starts again at -10.
  for (const auto& step : steps) {
    EXPECT_EQ(list_key_step(window, step.buttons), step.handled) << std::hex << step.buttons;
    EXPECT_EQ(window.selected, step.selected);
    EXPECT_EQ(window.top, step.top);
    EXPECT_EQ(list_paging(), step.paging);
  }
}

TEST_F(ListKeys, SelectionAndViewStopAtBothEnds) {
  Window window = list_of(6, 4);
  window.selected = 0;
  // At row 0 neither the selection nor the view can move further up.
  select_previous(window);
  scroll_up(window);
  EXPECT_EQ(window.selected, 0);
  EXPECT_EQ(window.top, 0);

  // The view moves with every step, even while the selection is in view.
  list_key_step(window, kDown);
  EXPECT_EQ(window.selected, 1);
  EXPECT_EQ(window.top, 1);
  // Eight more DOWNs stop at row 5, the last of 6, with top 6 - 4 = 2, so the last row is the
  // bottom one in view.
  for (int i = 0; i < 8; ++i) list_key_step(window, kDown);
  EXPECT_EQ(window.selected, 5) << "the last row";
  EXPECT_EQ(window.top, 2) << "the last row in view";

  // -1 means no selection; reset_window goes back to it, with top 0.
  window.selected = -1;
  select_next(window);
  EXPECT_EQ(window.selected, 0) << "from no selection to the first row";
  set_selected(window, 3);
  EXPECT_EQ(selected(window), 3);
  reset_window(window);
  EXPECT_EQ(window.selected, -1);
  EXPECT_EQ(window.top, 0);
}

// Background, lines and highlight get distinct colours, so each pixel read shows which part drew
// it.
class Drawing : public testing::BuiltInText {
 protected:
  static constexpr std::uint16_t kBackground = 0x1234;
  static constexpr std::uint16_t kLines = 0xF800;
  static constexpr std::uint16_t kHighlight = 0x001F;

  // A list window of `rows` items at (x, y) with the given size; visible_rows starts at 0, so
  // drawing has to compute it.
  static Window window_at(int x, int y, int width, int height, int rows) {
    Window window = list_of(rows, 0);
    window.x = static_cast<std::uint16_t>(x);
    window.y = static_cast<std::uint16_t>(y);
    window.width = static_cast<std::uint16_t>(width);
    window.height = static_cast<std::uint16_t>(height);
    window.background = kBackground;
    window.lines = kLines;
    window.highlight = kHighlight;
    return window;
  }
};

TEST_F(Drawing, VisibleRowsFollowTheHeightAndTheRows) {
  const struct {
    bool full;
    bool header;
    int height, rows, visible;
  } cases[] = {
      // A bare list: (height - 18 - 2) / 9, at most the rows.
      {false, false, 100, 20, 8},
      {false, false, 29, 20, 1},
      {false, false, 28, 20, 0},
      {false, false, 100, 3, 3},
      {false, false, 10, 20, 0},
      // A full window from y 0: rows start at 17, or 29 under a header.
      {true, false, 100, 20, 7},
      {true, true, 100, 20, 5},
      {true, false, 30, 20, 0},
  };
  // Drawing sets visible_rows: for a bare list, (100 - 20) / 9 = 8, (29 - 20) / 9 = 1 and (28 -
  // 20) / 9 = 0; three rows cap it at 3, and height 10 gives 0 rather than a negative count.
  for (const auto& c : cases) {
    Canvas canvas;
    Window window = window_at(0, 0, 200, c.height, c.rows);
    if (c.header) window.header = "Header";
    if (c.full) {
      draw_window(canvas.surface, font(), window);
    } else {
      draw_list(canvas.surface, font(), window);
    }
    EXPECT_EQ(window.visible_rows, c.visible) << c.full << c.header << " " << c.height;
  }
}

TEST_F(Drawing, AFullWindowHasItsFrameAndTheHighlightBarUnderTheSelectedRow) {
  Canvas canvas;
  Window window = window_at(20, 30, 200, 120, 5);
  window.selected = 1;
  draw_window(canvas.surface, font(), window);

  // The background fills the window rectangle, 20 to 219 by 30 to 149, and nothing to its left.
  EXPECT_EQ(canvas.at(20, 30), kBackground);
  EXPECT_EQ(canvas.at(219, 149), kBackground);
  EXPECT_EQ(canvas.at(19, 30), Canvas::kPaper);
  // Frame lines at x + 3 and x + width - 6 from y + 3, height - 9 long.
  for (const int x : {23, 214}) {
    // The lines sit at 20 + 3 = 23 and 20 + 200 - 6 = 214 and run 120 - 9 = 111 rows, from 33 to
    // 143.
    EXPECT_EQ(canvas.at(x, 33), kLines);
    EXPECT_EQ(canvas.at(x, 143), kLines);
  }
  // Across at y + 3 and y + height - 6 from x + 3, width - 9 long: the lower
  // right corner stays open.
  for (const int y : {33, 144}) {
    // The lower line sits at 30 + 120 - 6 = 144; both lines run 200 - 9 = 191 columns, from 23 to
    // 213.
    EXPECT_EQ(canvas.at(23, y), kLines);
    EXPECT_EQ(canvas.at(213, y), kLines);
  }
  EXPECT_EQ(canvas.at(214, 144), kBackground);
  // Rows start at y + 8 + 9 = 47; row 1's bar is 11 rows high from 54.
  for (const int y : {54, 64}) EXPECT_EQ(canvas.at(25, y), kHighlight) << y;
  for (const int y : {53, 65}) EXPECT_NE(canvas.at(25, y), kHighlight) << y;
  // The bar spans x 25 to 213, inside the frame lines; x 24 is still background.
  EXPECT_EQ(canvas.at(214 - 1, 60), kHighlight);
  EXPECT_EQ(canvas.at(24, 60), kBackground);
}

TEST_F(Drawing, TheTitleShadowIsTheFontsWhiteMadeDark) {
  for (const bool shadow : {false, true}) {
    Canvas canvas;
    Window window = window_at(0, 0, 200, 100, 0);
    window.title = "Message";
    if (shadow) window.flags = kTitleShadow;
    draw_window(canvas.surface, font(), window);
    int dark = 0;
    // Counts shadow-coloured pixels around the title; only the kTitleShadow flag should produce
    // any.
    for (int y = 5; y < 16; ++y) {
      for (int x = 5; x < 60; ++x) dark += canvas.at(x, y) == kTextShadowColour;
    }
    EXPECT_EQ(dark > 0, shadow);
  }
}

TEST_F(Drawing, RowsAreBoundedByTheirCountAndCutBesideASecondColumn) {
  // More rows held than counted: only the counted ones are drawn.
  {
    Canvas canvas;
    Window window = window_at(0, 0, 200, 200, 8);
    window.item_count = 3;
    draw_list(canvas.surface, font(), window);
    EXPECT_FALSE(canvas.blank(0, 18, 200, 9));
    EXPECT_TRUE(canvas.blank(0, 27, 200, 100));
  }
  // More counted than held: the missing rows are empty.
  {
    Canvas canvas;
    Window window = window_at(0, 0, 200, 200, 2);
    window.item_count = 6;
    window.selected = 4;
    draw_window(canvas.surface, font(), window);
    // The rows past the two held are drawn empty, and visible_rows follows the count of 6.
    draw_list(canvas.surface, font(), window);
    EXPECT_EQ(window.visible_rows, 6);
  }
  // Beside a second-column text a row keeps its first-column width.
  const std::string long_row(20, 'M');
  // The first 15 characters of the row are what is kept beside a second column.
  const int kept = text_width(font(), long_row, 15);
  for (const bool second : {false, true}) {
    Canvas canvas;
    Window window = window_at(0, 0, 300, 100, 0);
    window.items = {long_row};
    window.item_count = 1;
    window.flags = kTwoColumns;
    window.second_column_x = 280;
    if (second) window.second_column = {"x"};
    draw_window(canvas.surface, font(), window);
    // With second-column text the row stops at its kept width, so the 150 columns after 10 + kept
    // show only background; without it the row runs on into them.
    EXPECT_EQ(canvas.blank(10 + kept, 17, 150, 9, kBackground), second);
  }
}

TEST_F(Drawing, ABareListPointsAtTheSelectedRowWithItsCursor) {
  constexpr std::uint16_t kCursor = 0x07E0;
  // A 3 × 3 opaque cursor in a colour nothing else uses.
  const Image cursor = make_picture(
      3, 3, [](int, int) { return kCursor; }, [](int, int) { return std::uint8_t{255}; });
  Canvas canvas;
  Window window = window_at(10, 50, 120, 100, 0);
  window.items = {"ab", "cde"};
  window.second_column = {"1", "2"};
  window.item_count = 2;
  window.flags = kTwoColumns;
  window.cursor = &cursor;
  window.selected = 1;
  draw_list(canvas.surface, font(), window);

  // Row 1 at y 59, its text from x 20; the cursor at x + text width + 15,
  // 6 rows higher.
  const int cursor_x = 10 + text_width(font(), "cde") + 15;
  // The reads check the cursor's top-left pixel, its bottom-right pixel at +2, and the paper just
  // to the left of it and just above it.
  EXPECT_EQ(canvas.at(cursor_x, 53), kCursor);
  EXPECT_EQ(canvas.at(cursor_x - 1, 53), Canvas::kPaper);
  EXPECT_EQ(canvas.at(cursor_x + 2, 55), kCursor);
  EXPECT_EQ(canvas.at(cursor_x, 52), Canvas::kPaper);
  // Without a column given, the second one starts a third of the way across.
  EXPECT_EQ(window.second_column_x, 10 + (120 - 18) / 3 + 10);
  EXPECT_FALSE(canvas.blank(window.second_column_x, 59, 6, 9));
  // The 20 columns before the second column stay paper, since the first-column texts are short.
  EXPECT_TRUE(canvas.blank(window.second_column_x - 20, 59, 20, 9));
}

// A menu screen run against a handheld whose buttons follow a script of
// presses; time moves only while the loop waits.
class MenuLoop : public testing::OnScreen {
 protected:
  // The draw hook counts each frame and draws the list to the back buffer; it captures `window` by
  // reference, so each frame shows the selection as it is then.
  std::int32_t run(Window& window, MenuScreen screen = {}) {
    screen.draw = [&] {
      ++frames_;
      draw_list(surfaces_.back_buffer, font(), window);
    };
    return run_menu(surfaces_, window, screen);
  }

  int frames_ = 0;
};

TEST_F(MenuLoop, XAcceptsTheSelectedRowAndDirectionsMoveIt) {
  Window window = list_of(5, 0);
  window.height = 100;
  window.selected = 0;
  // A button held on entry is let go of first.
  handheld_.script({{0, 10, kX}, {30, 40, kDown}, {60, 70, kDown}, {90, 100, kX}});
  // Two DOWNs move row 0 to row 2 and X accepts it; one frame on entry and one per move make 3.
  EXPECT_EQ(run(window), 2);
  EXPECT_EQ(frames_, 3);
  EXPECT_EQ(handheld_.frames_shown, 3);
  EXPECT_GE(handheld_.now, 100u) << "returns once X is let go of";
}

TEST_F(MenuLoop, NoSelectionIgnoresXAndBCancelsOnlyWhereOffered) {
  Window window = list_of(5, 0);
  window.height = 100;
  // No row is selected at first, so X at 10 is ignored; DOWN then selects row 0, and B cancels
  // because this screen offers cancelling.
  handheld_.script({{10, 20, kX}, {30, 40, kDown}, {50, 60, kB}});
  MenuScreen cancelling;
  cancelling.cancel = true;
  EXPECT_EQ(run(window, cancelling), kMenuCancelled);
  EXPECT_EQ(window.selected, 0) << "X went by, DOWN selected the first row";

  // This screen offers no cancel, so B is ignored; DOWN moves row 0 to row 1 and X returns it.
  handheld_.script({{10, 20, kB}, {30, 40, kDown}, {50, 60, kX}});
  EXPECT_EQ(run(window), 1);
}

TEST_F(MenuLoop, ReadingsTheScreenTakesStayOutOfTheList) {
  Window window = list_of(5, 0);
  window.height = 100;
  window.selected = 0;
  int helps = 0;
  MenuScreen screen;
  // The screen claims Y and DOWN and counts each Y; the DOWN it takes never reaches the list, so X
  // accepts row 0.
  screen.other = [&](std::uint32_t buttons) {
    helps += buttons == kY;
    return buttons == kY || buttons == kDown;
  };
  handheld_.script({{10, 20, kY}, {30, 40, kDown}, {50, 60, kY}, {70, 80, kX}});
  EXPECT_EQ(run(window, screen), 0);
  EXPECT_EQ(helps, 2);
}

TEST_F(MenuLoop, APageIsShownMovingARowAFrame) {
  Window window = list_of(30, 0);
  window.height = 9 * 6 + 20;  // six rows in view
  window.selected = 0;
  // (74 - 20) / 9 = 6 rows in view: RIGHT pages six rows, shown one row per frame, then X at 400
  // accepts row 6 with top 6.
  handheld_.script({{10, 20, kRight}, {400, 410, kX}});
  EXPECT_EQ(run(window), 6);
  EXPECT_EQ(window.top, 6);
  EXPECT_EQ(frames_, 1 + 6 + 1) << "the press, six rows, then the wait for X";
}

}  // namespace
}  // namespace orbrand
