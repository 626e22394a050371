#include "kestro/runtime/platform/platform.h"

#include <chrono>
#include <system_error>

#include "host/host.h"

namespace kestro::platform {
namespace {

host::Host* g_host = nullptr;
QuitHandler g_quit_handler = nullptr;

// A program that reads the buttons over and over without showing a frame,
// and without seeing them change, is waiting for a button; after this many
// such reads each further read rests for a millisecond, so that a waiting
// screen leaves the processor alone. A play frame reads far fewer.
constexpr int kReadsBeforeResting = 512;
constexpr std::int64_t kRestMicroseconds = 1000;
int g_idle_reads = 0;
std::uint32_t g_last_buttons = 0;

// Hands control to the program's end path when the host asks to end.
void honour_quit_request() {
  if (g_host && g_quit_handler && g_host->quit_requested()) g_quit_handler();
}

}  // namespace

void attach_host(host::Host* host) {
  g_host = host;
}
host::Host* attached_host() {
  return g_host;
}

bool headless() {
  return g_host ? g_host->headless() : true;
}

std::int64_t clock_microseconds() {
  return g_host ? g_host->now_microseconds() : 0;
}

void show_frame(const std::uint16_t* pixels) {
  if (!g_host) return;
  g_host->present(pixels);
  g_idle_reads = 0;
  honour_quit_request();
}

std::uint32_t read_buttons() {
  if (!g_host) return 0;
  if (++g_idle_reads > kReadsBeforeResting) {
    g_host->rest_microseconds(kRestMicroseconds);
  }
  const std::uint32_t buttons = g_host->buttons();
  if (buttons != g_last_buttons) {
    g_last_buttons = buttons;
    g_idle_reads = 0;
  }
  honour_quit_request();
  return buttons;
}

std::optional<std::uint32_t> fixed_seed() {
  return g_host ? g_host->seed() : std::nullopt;
}

void set_quit_handler(QuitHandler handler) {
  g_quit_handler = handler;
}

std::filesystem::path program_directory() {
  std::error_code error;
  const auto program = std::filesystem::canonical("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace kestro::platform
