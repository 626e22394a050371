#include "kestro/runtime/platform/platform.h"

#include <chrono>
#include <system_error>

#include "host/host.h"

namespace kestro::platform {
namespace {

host::Host* g_host = nullptr;
QuitHandler g_quit_handler = nullptr;

// The buttons change only once a vertical blank. A program that reads them
// over and over within one is waiting for a button; after this many reads
// each further read rests for a millisecond, so that a waiting screen leaves
// the processor alone. A play frame reads far fewer.
constexpr int kReadsBeforeResting = 512;
constexpr std::int64_t kRestMicroseconds = 1000;
constexpr std::int64_t kBlanksPerSecond = 60;
std::int64_t g_reading_blank = -1;
int g_reads_in_blank = 0;

void rest_when_waiting() {
  const std::int64_t now = g_host->now_microseconds();
  const std::int64_t blank = now * kBlanksPerSecond / 1'000'000;
  if (blank != g_reading_blank) {
    g_reading_blank = blank;
    g_reads_in_blank = 0;
  }
  if (++g_reads_in_blank > kReadsBeforeResting) {
    g_host->wait_until_microseconds(now + kRestMicroseconds);
  }
}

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
  honour_quit_request();
}

std::uint32_t read_buttons() {
  if (!g_host) return 0;
  rest_when_waiting();
  const std::uint32_t buttons = g_host->buttons();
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
