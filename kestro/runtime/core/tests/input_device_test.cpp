#include "kestro/runtime/core/input_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "kestro/runtime/platform/platform.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// Button word bits.
constexpr std::uint32_t kUp = 1u << 0;
constexpr std::uint32_t kUpLeft = 1u << 1;
constexpr std::uint32_t kLeft = 1u << 2;
constexpr std::uint32_t kDownLeft = 1u << 3;
constexpr std::uint32_t kDown = 1u << 4;
constexpr std::uint32_t kDownRight = 1u << 5;
constexpr std::uint32_t kRight = 1u << 6;
constexpr std::uint32_t kUpRight = 1u << 7;
constexpr std::uint32_t kStart = 1u << 8;
constexpr std::uint32_t kSelect = 1u << 9;
constexpr std::uint32_t kL = 1u << 10;
constexpr std::uint32_t kR = 1u << 11;
constexpr std::uint32_t kA = 1u << 12;
constexpr std::uint32_t kB = 1u << 13;
constexpr std::uint32_t kX = 1u << 14;
constexpr std::uint32_t kY = 1u << 15;
constexpr std::uint32_t kStickPress = 1u << 18;
constexpr std::uint32_t kAllButtons = (1u << 19) - 1;

struct AxesCase {
  std::uint32_t word;
  int x, y, third_axis, fourth_axis;
};

constexpr AxesCase kAxesCases[] = {
    {0, 0, 0, 0, 0},                              // nothing held
    {kUp, 0, -1, 0, 0},                           // up
    {kUpLeft, -1, -1, 0, 0},                      // up-left alone keeps both axes
    {kLeft, -1, 0, 0, 0},                         // left
    {kDownLeft, -1, 1, 0, 0},                     // down-left
    {kDown, 0, 1, 0, 0},                          // down
    {kDownRight, 1, 1, 0, 0},                     // down-right
    {kRight, 1, 0, 0, 0},                         // right
    {kUpRight, 1, -1, 0, 0},                      // up-right
    {kUp | kUpRight, 0, -1, 0, 0},                // up with up-right keeps y
    {kRight | kUpRight, 1, 0, 0, 0},              // right with up-right keeps x
    {kDown | kDownLeft, 0, 1, 0, 0},              // down with down-left keeps y
    {kUp | kLeft, 0, 0, 0, 0},                    // up with left cancels both
    {kUp | kDown, 0, 0, 0, 0},                    // opposites cancel
    {kL, 0, 0, -1, 0},                            // L
    {kR, 0, 0, 1, 0},                             // R
    {kL | kR, 0, 0, 0, 0},                        // L and R cancel
    {kVolumeUpBit, 0, 0, 0, -1},                  // volume up
    {kVolumeDownBit, 0, 0, 0, 1},                 // volume down
    {kVolumeUpBit | kVolumeDownBit, 0, 0, 0, 0},  // both volume buttons cancel
};

TEST(StickState, AxesFollowTheWordWithTheDiagonalRule) {
  for (const AxesCase& c : kAxesCases) {
    const StickState stick = stick_state_of(c.word);
    EXPECT_EQ(stick.x, c.x) << std::hex << c.word;
    EXPECT_EQ(stick.y, c.y) << std::hex << c.word;
    EXPECT_EQ(stick.third_axis, c.third_axis) << std::hex << c.word;
    EXPECT_EQ(stick.fourth_axis, c.fourth_axis) << std::hex << c.word;
  }
}

struct ButtonCase {
  std::uint32_t bit;
  StickButton button;
};

constexpr ButtonCase kButtonCases[] = {
    {kA, kButtonA},                       // A
    {kB, kButtonB},                       // B
    {kX, kButtonX},                       // X
    {kY, kButtonY},                       // Y
    {kStickPress, kButtonStickPress},     // stick press
    {kStart, kButtonStart},               // START
    {kSelect, kButtonSelect},             // SELECT
    {kVolumeDownBit, kButtonVolumeDown},  // volume down
    {kVolumeUpBit, kButtonVolumeUp},      // volume up
    {kL, kButtonL},                       // L
    {kR, kButtonR},                       // R
};

TEST(StickState, EachButtonBitHoldsItsButtonOnly) {
  for (const ButtonCase& c : kButtonCases) {
    EXPECT_EQ(stick_state_of(c.bit).buttons, 1u << c.button) << std::hex << c.bit;
  }
}

struct KeyCase {
  std::uint32_t word;
  std::uint32_t code;
  bool down;
};

constexpr KeyCase kKeyCases[] = {
    {kA, 30, true},                            // A on the A key
    {kA, 44, true},                            // A on Z
    {kB, 32, true},                            // B on D
    {kB, 45, true},                            // B on X
    {kX, 29, true},                            // X on left control
    {kX, 31, true},                            // X on S
    {kY, 17, true},                            // Y on W
    {kY, 58, true},                            // Y on caps lock
    {kStickPress, 57, true},                   // stick press on space
    {kStart, 28, true},                        // START on return
    {kSelect, 15, true},                       // SELECT on tab
    {kVolumeDownBit, 201, true},               // volume down on page up
    {kVolumeUpBit, 209, true},                 // volume up on page down
    {kVolumeDownBit, 209, false},              // volume down is not volume up
    {kVolumeDownBit, 1, false},                // escape needs both volume buttons
    {kVolumeUpBit, 1, false},                  // escape needs both volume buttons
    {kVolumeUpBit | kVolumeDownBit, 1, true},  // escape with both
    {kL, 42, true},                            // L on left shift
    {kR, 54, true},                            // R on right shift
    {kUp, 200, true},                          // up
    {kDown, 208, true},                        // down
    {kLeft, 203, true},                        // left
    {kRight, 205, true},                       // right
    {kUpRight, 200, true},                     // up-right counts as up
    {kUpRight, 205, true},                     // and as right
    {kUpRight, 208, false},                    // but not as down
    {kUp | kUpRight, 200, true},               // up with up-right: up
    {kUp | kUpRight, 205, false},              // but not right
    {kUp | kLeft, 200, false},                 // up with left: not up
    {kUp | kLeft, 203, false},                 // nor left
    {kA, 256 + 30, true},                      // 256 + c is c
    {kA, 0x7FFF'FF00 + 30, true},              // only the low 8 bits count
    {kAllButtons, 0, false},                   // code 0 is no key
    {kAllButtons, 255, false},                 // code 255 is no key
};

TEST(KeyDown, FollowsTheKeyTable) {
  for (const KeyCase& c : kKeyCases) {
    EXPECT_EQ(key_down(stick_state_of(c.word), c.code), c.down)
        << "word " << std::hex << c.word << std::dec << " code " << c.code;
  }
}

TEST(KeyDown, OnlyListedKeysAreEverDown) {
  // Every button and a diagonal: every listed key but down and left.
  const StickState stick = stick_state_of((kAllButtons & ~0xFFu) | kUpRight);
  std::vector<std::uint32_t> down;
  for (std::uint32_t code = 0; code < 256; ++code) {
    if (key_down(stick, code)) down.push_back(code);
  }
  const std::vector<std::uint32_t> listed = {1,  15, 17, 28, 29, 30,  31,  32,  42,
                                             44, 45, 54, 57, 58, 200, 201, 205, 209};
  EXPECT_EQ(down, listed);
}

struct CharacterCase {
  std::uint32_t code;
  bool l_held, r_held;
  int character;
};

constexpr CharacterCase kCharacterCases[] = {
    {14, false, false, 8},     // backspace
    {28, false, false, 10},    // return: line feed
    {156, false, false, 10},   // keypad enter: line feed
    {29, false, false, 0},     // left control types nothing
    {42, false, false, 0},     // left shift
    {54, false, false, 0},     // right shift
    {56, false, false, 0},     // left alt
    {58, false, false, 0},     // caps lock
    {69, false, false, 0},     // num lock
    {221, false, false, 0},    // menu
    {30, false, false, 0},     // codes below 32 type nothing
    {32, false, false, ' '},   // other codes type themselves
    {57, false, false, '9'},   // a digit
    {97, false, false, 'a'},   // a letter
    {127, false, false, 127},  // the last code below 128
    {128, false, false, 0},    // codes from 128 type nothing
    {200, false, false, 0},    // cursor up
    {97, true, false, 'A'},    // L shifts a letter
    {57, true, false, 25},     // L shifts any character
    {28, true, false, 234},    // L shifts within a byte
    {97, false, true, 'A'},    // R shifts a letter
    {122, false, true, 'Z'},   // R shifts z
    {57, false, true, '9'},    // R leaves other characters
    {29, true, true, 0},       // nothing stays nothing
};

TEST(KeyCharacter, MapsAndShifts) {
  for (const CharacterCase& c : kCharacterCases) {
    EXPECT_EQ(key_character(c.code, c.l_held, c.r_held), c.character)
        << c.code << " L " << c.l_held << " R " << c.r_held;
  }
}

struct TypedCase {
  std::uint32_t word;
  int character;
};

constexpr TypedCase kTypedCases[] = {
    {0, 0},                   // nothing held
    {kB, ' '},                // B is the D key, code 32
    {kStart, 10},             // START is return
    {kStickPress, '9'},       // stick press is space, code 57
    {kA | kB, 0},             // the lowest key down (A, 30) types nothing
    {kB | kStickPress, ' '},  // the lowest key down wins
    {kStart | kL, 234},       // L shifts the line feed
    {kStickPress | kL, 0},    // left shift (42) is lower than space
};

TEST(TypedCharacter, IsTheLowestKeyDown) {
  for (const TypedCase& c : kTypedCases) {
    EXPECT_EQ(typed_character(stick_state_of(c.word)), c.character) << std::hex << c.word;
  }
}

// A device on a headless host that replays `replay` ("MILLISECONDS BUTTONS"
// lines).
class InputDeviceOnHost : public ::testing::Test {
 protected:
  void start(const std::string& replay) {
    const fs::path path =
        fs::path(::testing::TempDir()) /
        (std::string("input_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::ofstream(path) << replay;
    host::Options options;
    options.headless = true;
    options.replay_path = path.string();
    auto created = host::Host::create(options, host::GameInfo{"kestro", "0", ""});
    fs::remove(path);
    ASSERT_TRUE(created.host) << created.error;
    host_ = std::move(created.host);
    platform::attach_host(host_.get());
    device_.open();
  }
  void TearDown() override {
    device_.close();
    platform::attach_host(nullptr);
  }

  std::unique_ptr<host::Host> host_;
  InputDevice device_;
};

TEST_F(InputDeviceOnHost, EveryKeyQueryReadsTheDeviceAfresh) {
  start("0 0\n20 0x1000\n");
  EXPECT_EQ(device_.key_query(30), 0);
  // A script waiting for A without presenting frames.
  int queries = 1;
  while (device_.key_query(30) == 0 && queries < 1'000'000) ++queries;
  EXPECT_EQ(device_.key_query(30), 1);
  EXPECT_EQ(device_.button_word(), kA);
  EXPECT_GT(queries, 1);
  EXPECT_EQ(host_->frames_presented(), 0u);
}

TEST_F(InputDeviceOnHost, CodesAreScriptNumbers) {
  start("0 0x1000\n");
  EXPECT_EQ(device_.key_query(30), 1);
  EXPECT_EQ(device_.key_query(30.9), 1);    // truncated
  EXPECT_EQ(device_.key_query(286), 1);     // 256 + 30
  EXPECT_EQ(device_.key_query(-226), 0);    // negative: 0, not 30
  EXPECT_EQ(device_.key_query(-1e300), 0);  // far below 0
  EXPECT_EQ(device_.key_query(31), 0);      // S is X, not held
}

TEST_F(InputDeviceOnHost, CharacterQueryAnswersOnlyChanges) {
  start("0 0x2000\n100 0\n200 0x2000\n");
  EXPECT_EQ(device_.character_query(), ' ');
  EXPECT_EQ(device_.character_query(), 0);  // still B
  host_->wait_until_microseconds(150'000);
  EXPECT_EQ(device_.character_query(), 0);  // released
  host_->wait_until_microseconds(250'000);
  EXPECT_EQ(device_.character_query(), ' ');  // pressed again
}

TEST_F(InputDeviceOnHost, ClosedDeviceReadsNothing) {
  start("0 0x1000\n");
  device_.close();
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(device_.key_query(30), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "GPIO READ ERROR\n");
}

TEST(InputDevice, WithoutAHostOpeningFailsAndEveryQueryIsZero) {
  platform::attach_host(nullptr);
  InputDevice device;
  ::testing::internal::CaptureStdout();
  device.open();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "GPIO OPEN FAIL\n");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(device.key_query(1), 0);
  EXPECT_EQ(device.key_query(30), 0);
  device.poll();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "GPIO READ ERROR\nGPIO READ ERROR\nGPIO READ ERROR\n");
  EXPECT_EQ(device.button_word(), 0u);
  EXPECT_EQ(device.stick_state(), StickState{});
}

}  // namespace
}  // namespace kestro
