/*
 * Draws the battle and plays its animations into the back buffer; redraw presents each frame.
 * Moving pictures live in a fixed pool of slots: swap slides, falling pieces, notices and the cast
 * flash. start_picture claims a free slot and animation_step advances the kinds it is given,
 * freeing slots that have come to rest. play() steps and redraws one kind until it stops, while
 * idle_frame steps every kind once per frame. A board cell whose picture is moving is flagged
 * hidden so it is not drawn twice, and all cells are shown again after each slide or fall.
 */
#include "orbrand/battle/screens/battle_screen.h"

#include <algorithm>
#include <limits>

#include "orbrand/battle/character.h"
#include "orbrand/media/loader/image_operations.h"
#include "orbrand/media/screen/blit.h"
#include "orbrand/media/screen/input.h"
#include "orbrand/media/text/dialog.h"
#include "orbrand/media/text/font.h"
#include "orbrand/platform/handheld.h"

namespace orbrand {
namespace {

constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kHalfOpacity = 128;
// The mask idle_frame passes to animation_step, so every picture kind advances while the game
// idles.
constexpr std::uint32_t kEveryPicture =
    kSwapSlide | kNoticePicture | kFallingPiece | kCastFlashPicture;

// The board: 28-pixel cells from (48, 2).
constexpr int kCellSize = 28;
constexpr int kBoardX = 48;
constexpr int kBoardY = 2;

// For example, cell_x(0) is 48 and cell_x(3) is 48 + 84 = 132.
constexpr int cell_x(int column) {
  return kBoardX + kCellSize * column;
}
constexpr int cell_y(int row) {
  return kBoardY + kCellSize * row;
}

// The cursor pictures stand 9 pixels out around their cell (8 above it).
// Over row 0 they would reach above the board, so their top is cut off
// where the board starts.
constexpr int kCursorX = kBoardX - 9;
constexpr int kCursorY = kBoardY - 8;
// kCursorY is 2 - 8 = -6, so the cut is 8 pixels: the part that would lie above y 2.
constexpr int kCursorTopCut = kBoardY - kCursorY;

// The swinging glow of a selected piece, and the cursor's weight for it.
constexpr std::int32_t kGlowStep = 25;
// The glow moves 25 per idle frame and turns around once it passes ±100.
constexpr std::int32_t kGlowBound = 100;
constexpr std::uint8_t kGlowDown = 1;

// A new piece fades in over the fade steps 0 … 4: weights 0, 50, 100, 150, 200.
constexpr std::uint8_t fade_weight(std::uint8_t fade_step) {
  // Steps past 4 wrap through % 128; step 6, for instance, gives 22 × 2 = 44. Only steps 0 to 4
  // rise steadily.
  return static_cast<std::uint8_t>(fade_step * 25 % 128 * 2);
}

constexpr int kHintY = platform::kScreenHeight - 12;
// Only one hint is drawn at a time: the cast hint while kCanCast is set, otherwise the help hint.
constexpr std::string_view kCastHint = "Press &b to cast - you've got mana!";
constexpr int kCastHintX = 60;
constexpr std::string_view kHelpHint = "Press &y for game help";
constexpr int kHelpHintX = 100;

// Rising messages start in the middle of the screen and are drawn centred
// on a shaded box, so the x they keep plays no part.
constexpr int kMessageX = 140;
constexpr int kMessageY = 120;
// 20 frames at 3 pixels per frame lift a message 60 pixels, from y 120 to 60.
constexpr int kMessageRise = -3;
constexpr std::uint8_t kMessageFrames = 20;
constexpr int kMessageGap = 10;
// Text beyond 19 characters is cut off in add_message.
constexpr std::size_t kMessageCharacters = 19;
constexpr int kMessageMarginX = 3;
constexpr int kMessageMarginY = 2;
// A new message moves down past each live one at its place, at most once per
// slot, so it always stays clear of the bottom line.
static_assert(kMessageY + (static_cast<int>(kMessageSlots) - 1) * kMessageGap <=
              platform::kScreenHeight - 20);

constexpr int kNoticeY = 40;

// Slides and falls; a fall after a vertical run covers one row less than
// the run is long, and no more than a slot's offset can hold.
constexpr std::uint8_t kSwapStep = 3;
constexpr std::uint8_t kFallStep = 5;
// 127 pixels, the most a slot's int8 dx or dy can hold.
constexpr int kLongestFall = std::numeric_limits<std::int8_t>::max();

struct Fade {
  std::uint8_t alpha;
  std::int8_t step;
  std::uint8_t frames;
};
// Stays in place and fades from alpha 250 by 23 per frame over 10 frames, ending at 20; then it is
// at rest and its slot is freed.
constexpr PictureSlot kNotice = {
    .kind = kNoticePicture, .y = kNoticeY, .alpha = 250, .alpha_step = -23, .frames = 10};
// The cast flash fades in while the screen under it is redrawn, then out.
constexpr std::array<Fade, 2> kFlashFades = {{{100, 20, 6}, {210, -20, 10}}};

struct Point {
  int x;
  int y;
};

struct ManaBarPlace {
  ManaBank bank;
  ManaBarColour colour;
  Point bar;
  Point figure;
};

struct SideLayout {
  std::string_view portrait;
  Point portrait_at;
  Point name_at;
  std::string_view unknown_class;  // the name shown for a class outside the table
  Point hit_point_bar;
  Point hit_points;
  std::array<ManaBarPlace, kManaBanks> mana;
};

// The player in the top left, the CPU in the bottom right, by Side.
constexpr std::array<SideLayout, 2> kSideLayouts = {{
    {.portrait = "port_gladiator_m",
     .portrait_at = {1, 2},
     .name_at = {5, 5},
     .unknown_class = "Player1",
     .hit_point_bar = {5, 50},
     .hit_points = {32, 52},
     .mana = {{{kManaRed, kRedBar, {5, 70}, {20, 75}},
               {kManaGreen, kGreenBar, {15, 85}, {30, 90}},
               {kManaWhite, kWhiteBar, {5, 100}, {20, 105}},
               {kManaBlue, kBlueBar, {15, 115}, {30, 120}},
               {kManaBlack, kBlackBar, {5, 130}, {20, 135}}}}},
    {.portrait = "port_rogue_m",
     .portrait_at = {272, 190},
     .name_at = {275, 230},
     .unknown_class = "CPU",
     .hit_point_bar = {274, 180},
     .hit_points = {300, 182},
     .mana = {{{kManaRed, kRedBar, {270, 90}, {285, 95}},
               {kManaGreen, kGreenBar, {285, 105}, {300, 110}},
               {kManaWhite, kWhiteBar, {270, 120}, {285, 125}},
               {kManaBlue, kBlueBar, {285, 135}, {300, 140}},
               {kManaBlack, kBlackBar, {270, 150}, {285, 155}}}}},
}};
// The player's gold found is drawn here; the CPU's is never drawn.
constexpr Point kGoldFound = {15, 215};

// The lower message box.
constexpr Point kBoxAt = {10, 160};
constexpr int kBoxWidth = 300;
constexpr int kBoxHeight = 60;

bool stealthed(const Character& character) {
  return find_status(character, kStatusStealth).has_value();
}

// The part of `remaining` covered in one frame of `step` pixels.
std::int8_t stride(std::int8_t remaining, std::uint8_t step) {
  // For example, a slide of 28 at step 3 moves 3 per frame for nine frames, then 1 on the tenth.
  // Negative distances are clamped to -step.
  return static_cast<std::int8_t>(std::clamp<int>(remaining, -step, step));
}

// Position changes until dx and dy reach 0. Alpha changes only while frames are left, and wraps as
// a uint8.
void advance(PictureSlot& slot) {
  const std::int8_t across = stride(slot.dx, slot.step);
  const std::int8_t down = stride(slot.dy, slot.step);
  slot.x += across;
  slot.y += down;
  slot.dx = static_cast<std::int8_t>(slot.dx - across);
  slot.dy = static_cast<std::int8_t>(slot.dy - down);
  if (slot.frames == 0) return;
  slot.alpha = static_cast<std::uint8_t>(slot.alpha + slot.alpha_step);
  --slot.frames;
}

// Once the pictures that stood for them are gone.
void show_every_cell(Board& board) {
  // Clears the hidden bit on every cell, not only on the cells of the slides that set it.
  for (std::uint8_t& flags : board.flags) flags = static_cast<std::uint8_t>(flags & ~kCellHidden);
}

bool at_rest(const PictureSlot& slot) {
  return slot.dx == 0 && slot.dy == 0 && slot.frames == 0;
}

void draw_figure(Surface& target, Point at, std::int64_t figure) {
  draw_text(&target, game_font(), at.x, at.y, std::to_string(figure));
}

}  // namespace

// For example, 25 of 50 gives 1 + 240 / 50 = 5, 50 of 50 gives 1 + 490 / 50 = 10 and 1 of 50 gives
// 1. The result is clamped to 1…kHitPointBars. A maximum of 0 counts as 1, so there is no division
// by zero.
int hit_point_bar(std::int32_t hit_points, std::int32_t maximum) {
  const std::int32_t bar = 1 + (hit_points * 10 - 10) / std::max(maximum, 1);
  return std::clamp(bar, 1, kHitPointBars);
}

// Frame 0 is the empty bar; mana 1–9 gives 1 and 10–19 gives 2, up to the last frame.
int mana_bar_level(std::int32_t mana) {
  if (mana <= 0) return 0;
  return std::min(1 + mana / 10, kManaBarFrames - 1);
}

BattleScreen::BattleScreen(BattleState& state, Surfaces& surfaces, const Artwork& artwork)
    : state_(state), surfaces_(surfaces), artwork_(artwork) {}

// Message positions advance here, so every redraw, including the ones inside play(), is one frame
// of their rise. Layers are drawn bottom to top: background, board, sides, hint, moving pictures,
// messages, and the cursor last.
void BattleScreen::draw() {
  for (MessageSlot& message : messages_) {
    if (message.frames == 0) continue;
    message.x += message.dx;
    message.y += message.dy;
    --message.frames;
  }
  Surface& target = surfaces_.back_buffer;
  // Background 0 picks bg0 and any other value picks bg1; it is centred horizontally.
  const Image& background = *artwork_.picture(state_.background == 0 ? "bg0" : "bg1");
  blit_pairs(target, background, (target.width - background.width) / 2, 0);
  draw_board();
  draw_side(Side::kPlayer);
  // The CPU exists only while a battle goes on.
  if (state_.cpu) draw_side(Side::kCpu);
  const bool can_cast = (state_.flags & kCanCast) != 0;
  draw_text(&target, game_font(), can_cast ? kCastHintX : kHelpHintX, kHintY,
            can_cast ? kCastHint : kHelpHint);
  draw_pictures();
  draw_messages();
  draw_cursor();
}

void BattleScreen::draw_board() {
  Surface& target = surfaces_.back_buffer;
  const Board& board = state_.board;
  // One weight serves every new piece in this frame.
  const std::uint8_t fading = fade_weight(board.fade_step);
  for (int y = 0; y < board.height; ++y) {
    for (int x = 0; x < board.width; ++x) {
      const std::size_t cell = static_cast<std::size_t>(y * board.width + x);
      const std::uint8_t flags = board.flags[cell];
      if (flags & kCellHidden) continue;
      const Image* picture = artwork_.orb_picture(board.cells[cell]);
      // A cell with no picture, such as a hole, draws nothing.
      if (!picture) continue;
      blit_capped(target, *picture, (flags & kCellNew) ? fading : kOpaque, cell_x(x), cell_y(y));
    }
  }
}

void BattleScreen::draw_side(Side side) {
  Surface& target = surfaces_.back_buffer;
  const SideLayout& layout = kSideLayouts[static_cast<std::size_t>(side)];
  const Character& character = side_character(state_, side);
  // A stealthed side's portrait is drawn at half opacity.
  blit_capped(target, *artwork_.picture(layout.portrait),
              stealthed(character) ? kHalfOpacity : kOpaque, layout.portrait_at.x,
              layout.portrait_at.y);
  const CharacterClass* character_class = class_by_id(character.class_id);
  draw_text(&target, game_font(), layout.name_at.x, layout.name_at.y,
            character_class ? character_class->name : layout.unknown_class);
  // The bar is drawn only above 0 hit points, but the number is always drawn.
  if (character.hit_points > 0) {
    const int bar = hit_point_bar(character.hit_points, max_hp(character));
    blit_alpha(target, *artwork_.hit_point_bars[static_cast<std::size_t>(bar - 1)],
               layout.hit_point_bar.x, layout.hit_point_bar.y);
  }
  draw_figure(target, layout.hit_points, character.hit_points);
  for (const ManaBarPlace& place : layout.mana) {
    // Each of the five banks draws a bar frame chosen by mana_bar_level, with the number beside
    // it.
    const std::int32_t mana = character.mana[place.bank];
    blit_alpha(target, *artwork_.mana_bars[place.colour][mana_bar_level(mana)], place.bar.x,
               place.bar.y);
    draw_figure(target, place.figure, mana);
  }
  if (side == Side::kPlayer) draw_figure(target, kGoldFound, side_state(state_, side).gold_found);
}

void BattleScreen::draw_pictures() {
  for (const PictureSlot& slot : pictures_) {
    if (slot.kind == kFreePicture) continue;
    blit_capped(surfaces_.back_buffer, *slot.picture, slot.alpha, slot.x, slot.y);
  }
}

void BattleScreen::draw_messages() {
  Surface& target = surfaces_.back_buffer;
  Font& font = game_font();
  for (const MessageSlot& message : messages_) {
    if (message.frames == 0) continue;
    const int width = text_width(font, message.text) + 2 * kMessageMarginX;
    // Centred on the screen; the slot's x plays no part.
    const int x = (target.width - width) / 2;
    shade_rectangle(target, x, message.y - kMessageMarginY, width,
                    font.line_height + 2 * kMessageMarginY);
    draw_text(&target, font, x + kMessageMarginX, message.y, message.text);
  }
}

// A glow of 0 means no selection and draws the cursor opaque. Otherwise the weight is glow + 128,
// which wraps: a glow of 25 gives 153 and -100 gives 28. On row 0, the picture's top 8 rows are
// skipped and it is drawn 8 pixels lower, at y 2.
void BattleScreen::draw_cursor() {
  const bool player = state_.turn == Side::kPlayer;
  const Image& picture = *artwork_.picture(player ? "selector" : "enemy_selector");
  const int column = player ? state_.cursor_x : state_.cpu_cursor_x;
  const int row = player ? state_.cursor_y : state_.cpu_cursor_y;
  // The glow swings about 0; the weight wraps around with it.
  const std::uint8_t weight = player && state_.selection_glow != 0
                                  ? static_cast<std::uint8_t>(state_.selection_glow + 128)
                                  : kOpaque;
  const int cut = row == 0 ? kCursorTopCut : 0;
  blit_capped(surfaces_.back_buffer, picture, weight, kCursorX + kCellSize * column,
              kCursorY + kCellSize * row + cut, 0, 0, 0, cut);
}

// True while the glow swings, any picture slot is in use or any message still has frames left.
bool BattleScreen::animating() const {
  return state_.selection_glow != 0 ||
         std::ranges::any_of(pictures_,
                             [](const PictureSlot& slot) { return slot.kind != kFreePicture; }) ||
         std::ranges::any_of(messages_, [](const MessageSlot& slot) { return slot.frames != 0; });
}

void BattleScreen::idle_frame() {
  if (state_.selection_glow != 0) {
    // Stepped only while the glow is nonzero; once it lands on 0 it stays there.
    state_.selection_glow += state_.glow_direction == kGlowDown ? -kGlowStep : kGlowStep;
    if (state_.selection_glow > kGlowBound) state_.glow_direction = kGlowDown;
    if (state_.selection_glow < -kGlowBound) state_.glow_direction = 0;
  }
  animation_step(kEveryPicture);
  redraw();
}

// Only slots whose kind is in `kinds` advance. A slot at rest is freed, and the return value
// counts the slots still moving.
int BattleScreen::animation_step(std::uint32_t kinds) {
  int moving = 0;
  for (PictureSlot& slot : pictures_) {
    if ((slot.kind & kinds) == 0) continue;
    advance(slot);
    if (at_rest(slot)) {
      slot.kind = kFreePicture;
    } else {
      ++moving;
    }
  }
  return moving;
}

// Takes the first free slot. It returns false when all are busy, and some callers drop that
// result, so the animation is skipped.
bool BattleScreen::start_picture(const PictureSlot& slot) {
  const auto free = std::ranges::find(pictures_, kFreePicture, &PictureSlot::kind);
  if (free == pictures_.end()) return false;
  *free = slot;
  return true;
}

// Nothing happens when the cell has no picture. The cell is hidden only once a slot was found.
void BattleScreen::slide_piece(int x, int y, int dx, int dy, std::uint8_t step, PictureKind kind) {
  Board& board = state_.board;
  const Image* picture = artwork_.orb_picture(board.at(x, y));
  if (!picture) return;
  const bool started = start_picture({.kind = kind,
                                      .x = cell_x(x),
                                      .y = cell_y(y),
                                      .dx = static_cast<std::int8_t>(dx),
                                      .dy = static_cast<std::int8_t>(dy),
                                      .step = step,
                                      .picture = picture});
  // Without a slot the piece stays in view where it is.
  if (started) board.flags[static_cast<std::size_t>(y * board.width + x)] |= kCellHidden;
}

// Redraws before each step, so the first frame shows the start positions, and repeats until no
// slot of this kind is moving.
void BattleScreen::play(PictureKind kind) {
  int moving = static_cast<int>(std::ranges::count_if(
      pictures_, [kind](const PictureSlot& slot) { return slot.kind == kind; }));
  for (; moving > 0; moving = animation_step(kind)) redraw();
}

// Both pieces slide a full cell in opposite directions, 28 pixels at 3 per frame, taking ten
// frames.
void BattleScreen::animate_swap(int x, int y, int dx, int dy) {
  const Board& board = state_.board;
  if (!board.contains(x, y) || !board.contains(x + dx, y + dy)) return;
  slide_piece(x, y, dx * kCellSize, dy * kCellSize, kSwapStep, kSwapSlide);
  slide_piece(x + dx, y + dy, -dx * kCellSize, -dy * kCellSize, kSwapStep, kSwapSlide);
  play(kSwapSlide);
  show_every_cell(state_.board);
}

// The cells already hold the refused swap, so sliding their pieces over
// takes each back to where it came from.
void BattleScreen::animate_swap_back(int x, int y, int dx, int dy) {
  animate_swap(x, y, dx, dy);
}

// Only cells above row y slide: 28 pixels for a horizontal run, or (length - 1) × 28 capped at 127
// for a vertical run. For example, length 3 falls 56 and length 6 would be 140, so it is capped.
// Refilled pieces do not slide; they fade in.
void BattleScreen::animate_fall(int x, int y, int length, bool horizontal) {
  const int columns = horizontal ? length : 1;
  const int distance = std::min(horizontal ? kCellSize : (length - 1) * kCellSize, kLongestFall);
  for (int column = x; column < x + columns; ++column) {
    for (int row = 0; row < y; ++row)
      slide_piece(column, row, 0, distance, kFallStep, kFallingPiece);
  }
  play(kFallingPiece);
  show_every_cell(state_.board);
}

void BattleScreen::cast_flash() {
  const Image& pentagram = *artwork_.picture("pentagram");
  // The two fades play one after the other: from 100 up by 20 for 6 frames to 220, then from 210
  // down by 20 for 10 frames to 10.
  for (const Fade& fade : kFlashFades) {
    start_picture({.kind = kCastFlashPicture,
                   .x = (platform::kScreenWidth - pentagram.width) / 2,
                   .y = (platform::kScreenHeight - pentagram.height) / 2,
                   .alpha = fade.alpha,
                   .alpha_step = fade.step,
                   .frames = fade.frames,
                   .picture = &pentagram});
    play(kCastFlashPicture);
  }
}

void BattleScreen::redraw() {
  draw();
  present(surfaces_.back_buffer, surfaces_.screen);
}

void BattleScreen::wait(std::uint32_t milliseconds) {
  delay(milliseconds);
}

// Started here but not played. idle_frame advances it, so the notice fades while the game waits.
void BattleScreen::show_notice(std::string_view name) {
  const Image* picture = artwork_.picture(name);
  if (!picture) return;
  PictureSlot notice = kNotice;
  notice.x = (platform::kScreenWidth - picture->width) / 2;
  notice.picture = picture;
  start_picture(notice);
}

// The side is ignored, and the message is dropped when every slot is live. Its y moves down by the
// gap for each live message found at the current y, checked in slot order.
void BattleScreen::add_message(Side /*side*/, std::string_view text) {
  const auto free = std::ranges::find(messages_, 0, &MessageSlot::frames);
  if (free == messages_.end()) return;
  int y = kMessageY;
  for (const MessageSlot& live : messages_) {
    if (live.frames != 0 && live.y == y) y += kMessageGap;
  }
  *free = {.text = std::string(text.substr(0, kMessageCharacters)),
           .x = kMessageX,
           .y = y,
           .dx = 0,
           .dy = kMessageRise,
           .frames = kMessageFrames};
}

// A 300 × 60 box at (10, 160), closed only by X or B; afterwards what lay under it is drawn back.
void BattleScreen::lower_message_box(std::string_view text) {
  Surface& target = surfaces_.back_buffer;
  const Image behind = wrap_surface(target);
  dialog(target, artwork_.dialog_skin, nullptr, text, std::nullopt, kBoxAt.x, kBoxAt.y, kBoxWidth,
         kBoxHeight);
  present(target, surfaces_.screen);
  wait_for_choice({platform::kX, platform::kB});
  blit_pairs(target, behind, 0, 0);
}

}  // namespace orbrand
