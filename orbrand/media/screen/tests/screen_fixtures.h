#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "orbrand/media/images/image.h"
#include "orbrand/media/screen/surface.h"
#include "orbrand/platform/handheld.h"

namespace orbrand::testing {

// A handheld on a clock of its own: time moves only when a wait idles, one
// millisecond at a time, and the buttons held are a function of the time.
class FakeHandheld : public platform::Handheld {
 public:
  std::vector<std::uint16_t> frame =
      std::vector<std::uint16_t>(platform::kScreenWidth * platform::kScreenHeight);
  std::uint32_t now = 0;
  std::function<std::uint32_t(std::uint32_t now)> held = [](std::uint32_t) { return 0u; };
  std::vector<std::pair<int, int>> mixer_levels;
  std::optional<std::uint32_t> seed;
  int frames_shown = 0;

  std::uint16_t* frame_buffer() override { return frame.data(); }
  void show_frame() override { ++frames_shown; }
  std::uint32_t buttons() override { return held(now); }
  std::uint32_t milliseconds() override { return now; }
  void idle() override { ++now; }
  std::optional<std::uint32_t> fixed_seed() override { return seed; }
  void set_sound_output(platform::SoundOutput) override {}
  void pause_sound(bool) override {}
  void set_mixer_volume(int left, int right) override { mixer_levels.emplace_back(left, right); }
  [[noreturn]] void return_to_menu() override { throw std::logic_error("returned to the menu"); }

  // A button reading held from `from` until before `to`.
  struct Press {
    std::uint32_t from, to, buttons;
  };

  // Starts the clock again at 0 with the presses to come. A screen still
  // waiting 5 s after the last one throws, so that a test of a screen that
  // never ends fails instead of hanging.
  void script(std::vector<Press> presses) {
    now = 0;
    held = [presses](std::uint32_t time) {
      for (const Press& press : presses) {
        if (time >= press.from && time < press.to) return press.buttons;
      }
      if (time > presses.back().to + 5000) throw std::runtime_error("the screen never ended");
      return 0u;
    };
  }
};

// A picture whose pixels and (optional) alpha entries come from functions of
// the position.
inline Image make_picture(int width, int height,
                          const std::function<std::uint16_t(int x, int y)>& pixel,
                          const std::function<std::uint8_t(int x, int y)>& alpha = nullptr) {
  Image picture;
  picture.name = "test";
  picture.width = static_cast<std::uint16_t>(width);
  picture.height = static_cast<std::uint16_t>(height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.pixels.push_back(pixel(x, y));
      if (alpha) picture.alpha.push_back(alpha(x, y));
    }
  }
  return picture;
}

// A surface inside a larger buffer: a guard of rows above and below and of
// padding at the end of each row, all holding kGuard, so that a write outside
// the surface shows.
class GuardedSurface {
 public:
  static constexpr std::uint16_t kGuard = 0xDEAD;
  static constexpr int kGuardRows = 4;
  static constexpr int kPadding = 4;

  using Pixels = std::function<std::uint16_t(int x, int y)>;

  GuardedSurface(
      int width, int height, const Pixels& pixel = [](int, int) { return 0; })
      : buffer_(static_cast<std::size_t>(width + kPadding) * (height + 2 * kGuardRows), kGuard) {
    surface.pitch = static_cast<std::uint16_t>(width + kPadding);
    surface.width = static_cast<std::uint16_t>(width);
    surface.height = static_cast<std::uint16_t>(height);
    surface.pixels = buffer_.data() + kGuardRows * surface.pitch;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) at(x, y) = pixel(x, y);
    }
  }
  // The surface points into the buffer.
  GuardedSurface(const GuardedSurface&) = delete;
  GuardedSurface& operator=(const GuardedSurface&) = delete;

  std::uint16_t& at(int x, int y) const { return surface.row(y)[x]; }

  bool guard_intact() const {
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
      const auto offset = static_cast<std::ptrdiff_t>(i) - kGuardRows * surface.pitch;
      const bool inside = offset >= 0 && offset < surface.height * surface.pitch &&
                          offset % surface.pitch < surface.width;
      if (!inside && buffer_[i] != kGuard) return false;
    }
    return true;
  }

  Surface surface;

 private:
  std::vector<std::uint16_t> buffer_;
};

}  // namespace orbrand::testing
