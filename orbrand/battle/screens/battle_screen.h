#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "orbrand/battle/battle_state.h"
#include "orbrand/battle/battle_view.h"
#include "orbrand/media/images/image.h"
#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/screen/surface.h"

// The battle as the player sees it: the board, both sides' portraits, bars
// and figures, the hint line and the cursors, with the moving and fading
// pictures and the rising messages that animate it. The picture and message
// slots belong to the screen, not to the rules' state.
namespace orbrand {

// What a picture slot shows.
enum PictureKind : std::uint32_t {
  kFreePicture = 0,
  kSwapSlide = 1,
  kNoticePicture = 2,
  kFallingPiece = 4,
  kCastFlashPicture = 8,
};

struct PictureSlot {
  std::uint32_t kind = kFreePicture;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int8_t dx = 0;  // still to move
  std::int8_t dy = 0;
  std::uint8_t step = 0;  // pixels per frame
  std::uint8_t alpha = 255;
  std::int8_t alpha_step = 0;
  std::uint8_t frames = 0;  // frames of alpha change left
  const Image* picture = nullptr;
};

struct MessageSlot {
  std::string text;  // at most 19 characters
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  std::uint8_t frames = 0;  // live while frames are left
};

inline constexpr std::size_t kPictureSlots = 40;
inline constexpr std::size_t kMessageSlots = 8;

// The hit-point bar picture (1 … 10) for the hit points left of a maximum.
int hit_point_bar(std::int32_t hit_points, std::int32_t maximum);

// The mana bar picture (0 … 4) for the mana banked.
int mana_bar_level(std::int32_t mana);

class BattleScreen final : public BattleView {
 public:
  // The state, surfaces and artwork must outlive the screen.
  BattleScreen(BattleState& state, Surfaces& surfaces, const Artwork& artwork);

  // Draws the whole battle screen into the back buffer, advancing the live
  // messages one step.
  void draw();

  // Whether an idle frame would change what is shown: a glowing selection,
  // a live picture or a live message.
  bool animating() const;

  // One frame of the idle clock: the selection glow swings, every picture
  // slot advances, the screen is drawn and presented.
  void idle_frame();

  // The slide of a move: the pieces at (x, y) and (x + dx, y + dy) trade
  // places on screen, 3 pixels a frame, before the cells change.
  void animate_swap(int x, int y, int dx, int dy);

  // Advances every picture slot whose kind is in `kinds` by one frame;
  // returns how many of them are still moving.
  int animation_step(std::uint32_t kinds);

  // Puts a picture into the first free slot; false when all are busy, and
  // the picture is not shown.
  bool start_picture(const PictureSlot& slot);

  const std::array<PictureSlot, kPictureSlots>& pictures() const { return pictures_; }
  const std::array<MessageSlot, kMessageSlots>& messages() const { return messages_; }

  // BattleView
  void redraw() override;
  void wait(std::uint32_t milliseconds) override;
  void show_notice(std::string_view picture) override;
  void add_message(Side side, std::string_view text) override;
  void lower_message_box(std::string_view text) override;
  void animate_fall(int x, int y, int length, bool horizontal) override;
  void animate_swap_back(int x, int y, int dx, int dy) override;
  void cast_flash() override;

 private:
  void draw_board();
  void draw_side(Side side);
  void draw_pictures();
  void draw_messages();
  void draw_cursor();
  // Gives the piece at (x, y) a picture of `kind` that moves (dx, dy) pixels,
  // `step` a frame, and hides the cell while it does. An empty cell has
  // nothing to move.
  void slide_piece(int x, int y, int dx, int dy, std::uint8_t step, PictureKind kind);
  // Draws and shows frames, moving the pictures of `kind` on after each,
  // until they have all come to rest.
  void play(PictureKind kind);

  BattleState& state_;
  Surfaces& surfaces_;
  const Artwork& artwork_;
  std::array<PictureSlot, kPictureSlots> pictures_{};
  std::array<MessageSlot, kMessageSlots> messages_{};
};

}  // namespace orbrand
