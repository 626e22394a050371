#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace host {

// What the host knows of the program it runs.
struct GameInfo {
  std::string name;     // program name: window title, config folder, messages
  std::string version;  // printed by --version
  std::string words;    // --help lines describing the game's own words, or empty
  // The game's own flags without a value (such as "--autoplay"): passed on
  // among its words instead of being refused.
  std::vector<std::string> switches = {};
};

struct ScreenshotRequest {
  std::uint64_t frame = 0;  // presented frame number, counted from 1
  std::string path;
};

struct Options {
  int scale = 0;  // 0: the largest whole factor that fits the display
  bool fullscreen = false;
  bool headless = false;
  std::string record_path;
  std::string replay_path;
  std::optional<std::uint32_t> seed;
  std::optional<std::uint64_t> frame_limit;
  std::vector<ScreenshotRequest> screenshots;
  // Argument 0 and every word that is not a host flag, in order: the game's
  // own command line.
  std::vector<std::string> game_arguments;
};

// Either options to run with, or the status to end with at once (0 after
// --help or --version, 2 after a usage error, whose message went to `err`).
struct ParsedCommandLine {
  std::optional<Options> options;
  int exit_status = 0;
};

ParsedCommandLine parse_command_line(int argc, const char* const* argv, const GameInfo& game,
                                     std::ostream& out, std::ostream& err);

}  // namespace host
