#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/loader/image_registry.h"
#include "orbrand/media/screen/input.h"
#include "orbrand/media/screen/surface.h"
#include "orbrand/media/screen/tests/screen_fixtures.h"
#include "orbrand/media/text/font.h"
#include "orbrand/media/text/window.h"

// The built-in artwork and the game font, loaded once for all text tests.
namespace orbrand::testing {

class BuiltInText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (artwork_) return;
    artwork_ = load_artwork(registry_, "");
    ASSERT_TRUE(artwork_);
    ASSERT_NE(set_up_font(registry_), nullptr);
    set_button_glyphs(artwork_->button_glyphs);
  }

  static Font& font() { return game_font(); }
  static const Artwork& artwork() { return *artwork_; }
  static const Image& picture(const std::string& name) { return *artwork_->picture(name); }

  static inline ImageRegistry registry_;
  static inline std::optional<Artwork> artwork_;
};

// The built-in text on a screen of its own: a fake handheld with the game's
// two surfaces, and no list paging left over from another test.
class OnScreen : public BuiltInText {
 protected:
  void SetUp() override {
    attach_handheld(handheld_);
    surfaces_ = create_surfaces();
    list_paging() = 0;
  }
  void TearDown() override { list_paging() = 0; }

  FakeHandheld handheld_;
  Surfaces surfaces_;
};

// A 320 × 240 surface of its own, filled with one colour.
class Canvas {
 public:
  static constexpr std::uint16_t kPaper = 0x2945;

  explicit Canvas(int width = 320, int height = 240, std::uint16_t paper = kPaper)
      : pixels_(static_cast<std::size_t>(width) * height, paper) {
    surface.pixels = pixels_.data();
    surface.pitch = static_cast<std::uint16_t>(width);
    surface.width = static_cast<std::uint16_t>(width);
    surface.height = static_cast<std::uint16_t>(height);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  std::uint16_t at(int x, int y) const { return surface.row(y)[x]; }
  const std::vector<std::uint16_t>& pixels() const { return pixels_; }

  // Whether the rectangle holds only the paper colour.
  bool blank(int x, int y, int width, int height, std::uint16_t paper = kPaper) const {
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) {
        if (at(column, row) != paper) return false;
      }
    }
    return true;
  }

  Surface surface;

 private:
  std::vector<std::uint16_t> pixels_;
};

}  // namespace orbrand::testing
