/*
 * Runs each frame of a game in which dirigibles cross the sky dropping bombs on a row of trees,
 * while the player steers a cross hair that two ground guns aim at and fire along. new_game fills
 * the shared tables. play_frame then steps and draws everything in a fixed order: input, sky,
 * dirigibles, clouds, lawn, shots, guns, trees, bursts, falls, hits and a second fall, then the
 * clock, text and cross hair before show_screen. Only dirigible slots up to last_dirigible are
 * active. handle_buttons, advance_day and garden_lost are separate calls left to the caller.
 */
#include "kestro/game/battlefield.h"

#include <algorithm>

#include "kestro/runtime/core/isaac_random.h"
#include "kestro/runtime/core/program_frame.h"
#include "kestro/runtime/core/script_math.h"
#include "kestro/runtime/core/script_text.h"

namespace kestro::game {
namespace {

// Sprite slots.
constexpr ScriptNumber kLawnSprite = 0;
constexpr ScriptNumber kCloudSprite = 1;
constexpr ScriptNumber kDirigibleSprite = 2;
constexpr ScriptNumber kCrossHairSprite = 3;
constexpr ScriptNumber kFirstTreeSprite = 4;    // + damage
constexpr ScriptNumber kFirstBombSprite = 9;    // + animation 0 … 3
constexpr ScriptNumber kFirstBurstSprite = 13;  // + animation 0 … 4
constexpr ScriptNumber kShotSprite = 18;
constexpr ScriptNumber kGunSprite = 19;

constexpr ScriptNumber kRed = 255;

// Dirigibles enter at the right edge and fly over the garden between these.
constexpr ScriptNumber kEntryX = 318;
constexpr ScriptNumber kGardenLeft = 55;
constexpr ScriptNumber kGardenRight = 270;
constexpr ScriptNumber kExitX = -22;
// A draw below this lets every dirigible over the garden drop its bomb.
constexpr ScriptNumber kDropChance = 25;
// The bombs burst on the ground.
constexpr ScriptNumber kGroundY = 171;

constexpr ScriptNumber kShotStep = 5;
constexpr ScriptNumber kMuzzleY = 144;
constexpr ScriptNumber kLeftMuzzleX = 22;
constexpr ScriptNumber kRightMuzzleX = 298;

}  // namespace

ScriptNumber box_test(ScriptNumber x1, ScriptNumber y1, ScriptNumber w1, ScriptNumber h1,
                      ScriptNumber x2, ScriptNumber y2, ScriptNumber w2, ScriptNumber h2) {
  // Negative widths and heights are allowed because each box is normalised with min and max.
  // Touching edges count: on x, boxes at 0 + 2 and 2 + 5 give left = right = 2.
  const ScriptNumber left = std::max(std::min(x1, x1 + w1), std::min(x2, x2 + w2));
  const ScriptNumber right = std::min(std::max(x1, x1 + w1), std::max(x2, x2 + w2));
  const ScriptNumber top = std::max(std::min(y1, y1 + h1), std::min(y2, y2 + h2));
  const ScriptNumber bottom = std::min(std::max(y1, y1 + h1), std::max(y2, y2 + h2));
  return left <= right && top <= bottom ? 1 : 0;
}

std::optional<ScriptNumber> sky_colour(ScriptNumber time_of_day, ScriptNumber days) {
  const ScriptNumber t = time_of_day;
  // Runtime colours hold blue in bits 16-23 and green in bits 8-15.
  const auto blue = [](ScriptNumber level) { return (to_uint32(level) * 65536u) & 0xFF0000u; };
  const auto green = [](ScriptNumber level) { return (to_uint32(level) * 256u) & 0xFF00u; };
  constexpr std::uint32_t kBlue200 = 0xC80000;
  // Days grow by halves, so whole days take the dawn branch and half days the dusk branch. At
  // dawn, t = 100 gives blue(120), and t = 200 gives blue 200 plus green(20).
  if (integer_part(days) == days) {
    // Dawn: blue rises, then green joins it.
    return t < 180 ? blue(t + 20) : kBlue200 + green(t - 180);
  }
  // Dusk: green fades, then blue, then the sky stays black.
  if (t < 180) return kBlue200 + green(180 - t);
  if (t < 270) return blue(200 - (t - 180));
  return std::nullopt;
}

Battlefield::Battlefield() {
  clouds.dimension(kCloudCount);
  dirigibles.dimension(kDirigibleCount);
  bombs.dimension(kBombCount);
  trees.dimension(kTreeCount);
  // Indexed from 1: gun 1 or 2, with point 1 at the base and points 2 and 3 along the barrel.
  gun_x.dimension(3, 4);
  gun_y.dimension(3, 4);
}

void Battlefield::new_game() {
  clouds.at(0) = {0, 3, 0.3};
  clouds.at(1) = {-25, 7, 0.4};
  gun_x.at(1, 1) = 22;
  gun_y.at(1, 1) = 142;
  gun_x.at(2, 1) = 298;
  gun_y.at(2, 1) = 142;
  // The other slots keep what they held: only slots up to the last
  // dirigible are looked at, and a slot is filled whole when it comes in.
  // The first one draws its height before its speed.
  launch_dirigible(0, 0);
  dirigibles.at(0).speed = (random_number(50) + 50) / 100;
  last_dirigible = 0;
  for (int i = 0; i < kTreeCount; ++i) trees.at(i) = {55.0 + 32 * i, 161, kHealthy};
  for (int i = 0; i < kBombCount; ++i) bombs.at(i) = {kBombFree, 400, 400, 0};
  time_of_day = 11;
  days = 0.5;
  points = 0;
  for (Shot& shot : shots) shot = Shot{};
  cross_hair_x = 156;
  cross_hair_y = 122;
  aim_x = 164;
  aim_y = 130;
}

void Battlefield::play_frame() {
  keys_.update();
  draw_sky();
  update_dirigibles();
  update_clouds();
  draw_sprite(kLawnSprite, 0, 134);
  update_shots();
  aim_guns();
  draw_trees();
  update_bursting_bombs();
  update_falling_bombs();
  test_hits();
  // Falling bombs move and are drawn twice a frame.
  update_falling_bombs();
  draw_clock_hand();
  draw_frame_rate();
  draw_text(ScriptString("DAY ") + integer_part(days), 132, 206);
  draw_text(ScriptString("Score ") + points, 114, 216);
  draw_sprite(kCrossHairSprite, cross_hair_x, cross_hair_y);
  show_screen();
}

void Battlefield::draw_sky() const {
  if (const auto colour = sky_colour(time_of_day, days)) fill_rectangle(0, 0, 319, 200, *colour);
}

void Battlefield::launch_dirigible(ScriptNumber index, ScriptNumber speed) {
  dirigibles.at(index) = {kEntryX, random_number(70) + 1, speed, 0, 1, kFlying};
}

void Battlefield::update_dirigibles() {
  // Both draws happen every frame, in this order, whether or not they are used; the same draw_
  // decides both the launch and every dirigible's drop this frame.
  new_speed_ = (random_number(30) + 70) / 100;
  draw_ = random_number(3000);
  if (draw_ == 1 && last_dirigible < kDirigibleCount - 1) {
    last_dirigible += 1;
    launch_dirigible(last_dirigible, new_speed_);
  }
  for (ScriptNumber i = 0; i <= last_dirigible; ++i) {
    Dirigible& dirigible = dirigibles.at(i);
    if (dirigible.state == kExploding) {
      draw_sprite(kDirigibleSprite, dirigible.x, dirigible.y);
      draw_sprite(kFirstBurstSprite + dirigible.animation, dirigible.x + 1, dirigible.y - 16);
      dirigible.animation += 0.1;
      // The burst sprite advances a tenth of a slot per frame; past 4 the dirigible is marked
      // exploded and relaunched by the loop below.
      if (dirigible.animation > 4) dirigible.state = kExploded;
    } else if (dirigible.state == kFlying) {
      dirigible.x -= dirigible.speed;
      draw_sprite(kDirigibleSprite, dirigible.x, dirigible.y);
      if (dirigible.may_drop == 1 && draw_ < kDropChance) drop_bomb(dirigible);
    }
  }
  // Relaunching waits until every dirigible has been moved and drawn, so a replaced one first
  // shows at the entry edge in the next frame.
  for (ScriptNumber i = 0; i <= last_dirigible; ++i) {
    const Dirigible& dirigible = dirigibles.at(i);
    if (dirigible.state == kExploded || (dirigible.state == kFlying && dirigible.x < kExitX)) {
      launch_dirigible(i, new_speed_);
    }
  }
}

void Battlefield::drop_bomb(Dirigible& dirigible) {
  for (int i = 0; i < kBombCount; ++i) {
    Bomb& bomb = bombs.at(i);
    if (bomb.state != kBombFree) continue;
    // The first free slot decides; over the lawn's edges the bomb stays.
    if (dirigible.x > kGardenLeft && dirigible.x < kGardenRight) {
      // Only a dirigible that has dropped stops dropping; one left or right of the garden keeps
      // may_drop and tries again when a later draw allows.
      dirigible.may_drop = 0;
      bomb = {kBombFalling, dirigible.x - 11, dirigible.y + 8, 0};
    }
    return;
  }
}

void Battlefield::update_clouds() {
  for (int i = 0; i < kCloudCount; ++i) {
    Cloud& cloud = clouds.at(i);
    draw_sprite(kCloudSprite, cloud.x, cloud.y);
    cloud.x += cloud.speed;
    // Past x 340 a cloud re-enters at -72 with a new height and speed.
    if (cloud.x >= 340) {
      cloud.x = -72;
      cloud.y = random_number(20) + 1;
      cloud.speed = (random_number(3) + 3) / 10;
    }
  }
}

void Battlefield::update_shots() {
  for (Shot& shot : shots) {
    if (shot.active == 0) continue;
    shot.travelled += kShotStep;
    // A shot steps 5 units per frame until its distance passes range. It is then parked at 400,
    // 400, though it is still drawn this frame.
    if (shot.travelled <= shot.range) {
      shot.x += cosine(shot.angle) * -kShotStep;
      shot.y += sine(shot.angle) * kShotStep;
    } else {
      shot.active = 0;
      shot.x = 400;
      shot.y = 400;
    }
    draw_sprite(kShotSprite, shot.x - 2, shot.y - 2);
  }
}

void Battlefield::aim_guns() {
  for (int gun = 1; gun <= 2; ++gun) {
    const ScriptNumber base_x = gun_x.at(gun, 1);
    const ScriptNumber base_y = gun_y.at(gun, 1);
    // Uses the same angle formula as fire, so the barrel points where the next shot will fly;
    // points 2 and 3 lie 7 and 12 units from the base.
    const ScriptNumber angle = arc_tangent(aim_x - base_x, aim_y - base_y) + 90;
    gun_x.at(gun, 2) = base_x - cosine(angle) * 7;
    gun_y.at(gun, 2) = base_y + sine(angle) * 7;
    gun_x.at(gun, 3) = base_x - cosine(angle) * 12;
    gun_y.at(gun, 3) = base_y + sine(angle) * 12;
  }
  // The muzzle first, so that the base covers the barrel.
  for (int gun = 1; gun <= 2; ++gun) {
    for (int point = 3; point >= 1; --point) {
      draw_sprite(kGunSprite, gun_x.at(gun, point) - 5, gun_y.at(gun, point) - 5);
    }
  }
}

void Battlefield::draw_trees() const {
  for (int i = 0; i < kTreeCount; ++i) {
    const Tree& tree = trees.at(i);
    draw_sprite(kFirstTreeSprite + tree.damage, tree.x, tree.y);
  }
}

void Battlefield::update_bursting_bombs() {
  for (int i = 0; i < kBombCount; ++i) {
    Bomb& bomb = bombs.at(i);
    if (bomb.state != kBombBursting) continue;
    if (bomb.animation <= 4) {
      draw_sprite(kFirstBurstSprite + bomb.animation, bomb.x, bomb.y);
      bomb.animation += 0.1;
      continue;
    }
    bomb.state = kBombFree;
    bomb.animation = 0;
    for (int t = 0; t < kTreeCount; ++t) {
      Tree& tree = trees.at(t);
      // Trees stand 32 apart and span 16, as new_game places them, so a burst damages at most one
      // tree, and only up to kDestroyed.
      if (tree.x <= bomb.x && bomb.x <= tree.x + 16 && tree.damage < kDestroyed) tree.damage += 1;
    }
  }
}

void Battlefield::update_falling_bombs() {
  for (int i = 0; i < kBombCount; ++i) {
    Bomb& bomb = bombs.at(i);
    if (bomb.state != kBombFalling) continue;
    // This runs twice per frame, so a bomb falls 4 pixels and its animation gains 0.4 each frame;
    // on reaching the ground it bursts where it stands.
    if (bomb.y < kGroundY) {
      draw_sprite(kFirstBombSprite + bomb.animation, bomb.x, bomb.y);
      bomb.y += 2;
      bomb.animation += 0.2;
      if (bomb.animation > 3) bomb.animation = 0;
    } else {
      bomb.state = kBombBursting;
      bomb.animation = 0;
    }
  }
}

void Battlefield::test_hits() {
  for (ScriptNumber i = 0; i <= last_dirigible; ++i) {
    Dirigible& dirigible = dirigibles.at(i);
    if (dirigible.state != kFlying) continue;
    // Both shots are tried, so one dirigible may count twice.
    for (Shot& shot : shots) {
      // Tests the shot's 2 × 2 box around its centre against the dirigible's 22 × 16 box; each hit
      // gives 3 points.
      if (box_test(shot.x - 1, shot.y - 1, 2, 2, dirigible.x, dirigible.y, 22, 16) == 0) continue;
      dirigible.state = kExploding;
      // The shot flies on from the corner until its range is spent.
      shot.x = 0;
      shot.y = 0;
      points += 3;
    }
  }
}

void Battlefield::draw_clock_hand() const {
  // The hand is 8 pixels long from (21, 167), turned by time_of_day less 90.
  const ScriptNumber angle = time_of_day - 90;
  for (int k = 1; k <= 8; ++k) {
    plot_pixel(cosine(angle) * k + 21, sine(angle) * k + 167, kRed);
  }
}

void Battlefield::draw_frame_rate() {
  const ScriptNumber dt = frame_time();
  // Averages the instant rate with the previous average: dt 20 gives 50, and with a previous 60
  // the new value is 55. The shown value refreshes only after more than 500 of dt has built up.
  smoothed_frame_rate_ = (1000 / dt + smoothed_frame_rate_) * 0.5;
  frame_rate_timer_ += dt;
  if (frame_rate_timer_ > 500) {
    frame_rate_timer_ = 0;
    shown_frame_rate_ = smoothed_frame_rate_;
  }
  if (show_frame_rate == 1) {
    draw_text(
        ScriptString("FPS: ") + integer_part(shown_frame_rate_) + " dtime:" + integer_part(dt), 0,
        0);
  }
}

bool Battlefield::garden_lost() const {
  ScriptNumber damage = 0;
  for (int i = 0; i < kTreeCount; ++i) damage += trees.at(i).damage;
  // The garden is lost only when the summed damage equals kLostGardenDamage exactly.
  return damage == kLostGardenDamage;
}

void Battlefield::advance_day() {
  // 4488 calls of 0.08 pass 359. Each wrap adds half a day, which alternates the dawn and dusk
  // skies.
  time_of_day += 0.08;
  if (time_of_day > 359) {
    time_of_day = 0;
    days += 0.5;
  }
}

void Battlefield::handle_buttons() {
  // Movement needs a key held since an earlier frame; the frame in which it
  // goes down only fires.
  if (keys_.state(kKeyUp) == kHeld) {
    // The cross hair moves 2 units per frame, clamped to the screen limits, and the aim point
    // stays 8 beyond it.
    cross_hair_y = std::max(cross_hair_y - 2, 0.0);
    aim_y = cross_hair_y + 8;
  }
  if (keys_.state(kKeyDown) == kHeld) {
    cross_hair_y = std::min(cross_hair_y + 2, kCrossHairMaxY);
    aim_y = cross_hair_y + 8;
  }
  if (keys_.state(kKeyLeft) == kHeld) {
    cross_hair_x = std::max(cross_hair_x - 2, 0.0);
    aim_x = cross_hair_x + 8;
  }
  if (keys_.state(kKeyRight) == kHeld) {
    cross_hair_x = std::min(cross_hair_x + 2, kCrossHairMaxX);
    aim_x = cross_hair_x + 8;
  }
  // Firing needs a fresh press. A feeds the left gun's shot and B the right gun's, each only while
  // that shot is idle.
  if (keys_.state(kKeyA) == kPressedNow) fire(shots[0], kLeftMuzzleX);
  if (keys_.state(kKeyB) == kPressedNow) fire(shots[1], kRightMuzzleX);
}

void Battlefield::fire(Shot& shot, ScriptNumber muzzle_x) {
  if (shot.active != 0) return;
  shot.x = muzzle_x;
  shot.y = kMuzzleY;
  shot.active = 1;
  shot.travelled = 0;
  const ScriptNumber dx = aim_x - muzzle_x;
  const ScriptNumber dy = aim_y - kMuzzleY;
  // The range is the distance to the aim point, so the shot stops there. From the left muzzle to
  // the starting aim (164, 130), dx is 142 and dy is −14, giving a range of about 142.7, so the
  // shot moves 28 times and ends on step 29.
  shot.range = square_root(dx * dx + dy * dy);
  shot.angle = arc_tangent(dx, dy) + 90;
}

}  // namespace kestro::game
