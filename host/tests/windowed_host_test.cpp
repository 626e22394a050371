#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "host/host.h"
#include "host/screen.h"
#include "testing/temporary_folder.h"

namespace host {
namespace {

// A real window and audio device on SDL's display-less drivers, so the
// desktop path runs without a display server.
class WindowedHost : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The default controls: the folder holds no controls file.
    setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
    auto created = Host::create(Options{}, GameInfo{"windowed_host_test", "0", ""});
    ASSERT_TRUE(created.host) << created.error;
    host_ = std::move(created.host);
  }
  void TearDown() override { host_.reset(); }

  static void push_event(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

  // F12 screenshots land in the folder the host started in.
  testing_support::TemporaryFolder folder_{
      "windowed_host", testing_support::TemporaryFolder::WorkingDirectory::inside};
  std::unique_ptr<Host> host_;
  const std::vector<std::uint16_t> frame_ = std::vector<std::uint16_t>(kScreenPixels, 0x07E0);
};

TEST_F(WindowedHost, PresentsAtTheSixtyHertzTick) {
  ASSERT_FALSE(host_->headless());
  for (int i = 0; i < 6; ++i) host_->present(frame_.data());
  // Six frames cannot be shown before the sixth tick, 100 ms in.
  EXPECT_GE(host_->now_microseconds(), 100'000);
  EXPECT_EQ(host_->frames_presented(), 6u);
  EXPECT_FALSE(host_->quit_requested());
  EXPECT_EQ(host_->buttons(), 0u);
}

TEST_F(WindowedHost, ClosingTheWindowAsksTheProgramToEnd) {
  SDL_Event close{};
  close.type = SDL_QUIT;
  push_event(close);
  host_->present(frame_.data());
  EXPECT_TRUE(host_->quit_requested());
}

TEST_F(WindowedHost, F12SavesAScreenshotNamedAfterTheTime) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_F12;
  push_event(key);
  host_->present(frame_.data());  // sees the key
  host_->present(frame_.data());  // saves this frame
  int saved = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("windowed_host_test-") && name.ends_with(".png")) ++saved;
  }
  EXPECT_EQ(saved, 1);
}

TEST_F(WindowedHost, AudioDeviceCallsBackWithMonoSamples) {
  std::atomic<int> calls{0};
  std::atomic<bool> odd_length{false};
  ASSERT_TRUE(host_->open_audio(44100, 1024, [&](std::span<std::uint8_t> bytes) {
    if (bytes.size() % 2 != 0) odd_length = true;
    std::fill(bytes.begin(), bytes.end(), 0);
    ++calls;
  }));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (calls < 3 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  host_->close_audio();
  EXPECT_GE(calls, 3);
  EXPECT_FALSE(odd_length);
}

}  // namespace
}  // namespace host
