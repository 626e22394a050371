#pragma once

#include <optional>

#include "kestro/game/key_tracker.h"
#include "kestro/runtime/core/script_array.h"
#include "kestro/runtime/core/script_number.h"

namespace kestro::game {

// The field's records, fields in the script's order.
struct Cloud {
  ScriptNumber x;
  ScriptNumber y;
  ScriptNumber speed;
};

// Bomb states.
inline constexpr ScriptNumber kBombFree = 0;
inline constexpr ScriptNumber kBombFalling = 1;
inline constexpr ScriptNumber kBombBursting = 2;

struct Bomb {
  ScriptNumber state;
  ScriptNumber x;
  ScriptNumber y;
  ScriptNumber animation;
};

// Dirigible states.
inline constexpr ScriptNumber kFlying = 1;
inline constexpr ScriptNumber kExploding = 2;
inline constexpr ScriptNumber kExploded = 3;

struct Dirigible {
  ScriptNumber x;
  ScriptNumber y;
  ScriptNumber speed;
  ScriptNumber animation;
  ScriptNumber may_drop;  // 1 while it still carries its bomb
  ScriptNumber state;
};

// Tree damage.
inline constexpr ScriptNumber kHealthy = 0;
inline constexpr ScriptNumber kDamaged = 1;
inline constexpr ScriptNumber kDestroyed = 2;

struct Tree {
  ScriptNumber x;
  ScriptNumber y;
  ScriptNumber damage;
};

struct Shot {
  ScriptNumber x = 400;
  ScriptNumber y = 400;
  ScriptNumber angle = 0;  // degrees
  ScriptNumber travelled = 0;
  ScriptNumber range = 0;
  ScriptNumber active = 0;
};

// The key codes the game asks for.
inline constexpr ScriptNumber kKeyUp = 200;
inline constexpr ScriptNumber kKeyDown = 208;
inline constexpr ScriptNumber kKeyLeft = 203;
inline constexpr ScriptNumber kKeyRight = 205;
inline constexpr ScriptNumber kKeyA = 30;
inline constexpr ScriptNumber kKeyB = 32;
inline constexpr ScriptNumber kKeyX = 31;
inline constexpr ScriptNumber kKeyY = 17;

inline constexpr int kCloudCount = 2;
inline constexpr int kBombCount = 50;
inline constexpr int kDirigibleCount = 5;
inline constexpr int kTreeCount = 7;
// Every tree destroyed.
inline constexpr ScriptNumber kLostGardenDamage = kTreeCount * kDestroyed;

// Whether the boxes (x, y, width, height) meet: each covers the closed ranges
// between its two edges, so touching edges meet. 1 or 0.
ScriptNumber box_test(ScriptNumber x1, ScriptNumber y1, ScriptNumber w1, ScriptNumber h1,
                      ScriptNumber x2, ScriptNumber y2, ScriptNumber w2, ScriptNumber h2);

// The sky's runtime colour for the time of day (0 … 359) in a whole or a
// half day; none in the dark last quarter of a half day.
std::optional<ScriptNumber> sky_colour(ScriptNumber time_of_day, ScriptNumber days);

// The cross-hair's corner stays within these, the aim point 8 pixels right
// of and below it.
inline constexpr ScriptNumber kCrossHairMaxX = 303;
inline constexpr ScriptNumber kCrossHairMaxY = 122;

// The battle between the two guns and the dirigibles: every object on the
// field, one frame at a time.
class Battlefield {
 public:
  Battlefield();

  // Every object back to its start.
  void new_game();

  // One frame: input, simulation and drawing, ended by the show-screen step.
  void play_frame();

  // After the frame: true when the garden is lost (every tree destroyed).
  bool garden_lost() const;
  // Advances the time of day, and the day when the time wraps.
  void advance_day();
  // Moves the cross-hair on held directions and fires on fresh A and B.
  void handle_buttons();

  const KeyTracker& keys() const { return keys_; }

  // The state, open to the screens and to tests.
  ScriptRecordArray<Cloud> clouds;
  ScriptRecordArray<Bomb> bombs;
  ScriptRecordArray<Dirigible> dirigibles;
  ScriptRecordArray<Tree> trees;
  ScriptArray gun_x;  // [gun 1 … 2][point 1 … 3]: base, then along the barrel
  ScriptArray gun_y;
  Shot shots[2];
  ScriptNumber time_of_day = 11;
  ScriptNumber days = 0.5;
  ScriptNumber points = 0;
  ScriptNumber last_dirigible = 0;
  ScriptNumber cross_hair_x = 156;
  ScriptNumber cross_hair_y = 122;
  ScriptNumber aim_x = 164;
  ScriptNumber aim_y = 130;
  ScriptNumber show_frame_rate = 0;

 private:
  void draw_sky() const;
  void update_dirigibles();
  void launch_dirigible(ScriptNumber index, ScriptNumber speed);
  void drop_bomb(Dirigible& dirigible);
  void update_clouds();
  void update_shots();
  void aim_guns();
  void draw_trees() const;
  void update_bursting_bombs();
  void update_falling_bombs();
  void test_hits();
  void draw_clock_hand() const;
  void draw_frame_rate();
  void fire(Shot& shot, ScriptNumber muzzle_x);

  KeyTracker keys_;
  ScriptNumber new_speed_ = 0;
  ScriptNumber draw_ = 0;
  ScriptNumber smoothed_frame_rate_ = 0;
  ScriptNumber shown_frame_rate_ = 0;
  ScriptNumber frame_rate_timer_ = 0;
};

}  // namespace kestro::game
