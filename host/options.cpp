/*
 * Turns the command line into Options for the host and words for the game. parse_command_line
 * walks argv once: words without '--' and the game's own switches go to the game, --help and
 * --version end at once, and valued flags, given as --flag=value or --flag value, go through
 * Parser, which checks each value and prints usage errors on `err`. Paths become absolute at parse
 * time.
 */
#include "host/options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <string_view>

#include "host/bindings.h"

namespace host {
namespace {

template <typename Number>
bool parse_number(std::string_view text, Number& value) {
  // The whole text must be a number in range; from_chars takes no leading '+', and no '-' for
  // unsigned types, so --seed -1 fails.
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Paths given on the command line are taken relative to the folder the
// program was started in, even if the program changes folder later.
std::string absolute_path(std::string_view path) {
  std::error_code error;
  auto absolute = std::filesystem::absolute(std::filesystem::path(path), error);
  // A path that cannot be made absolute is kept as given.
  return error ? std::string(path) : absolute.string();
}

// Lists the default bindings and the file they are read from, so the help shows where controls are
// changed.
void print_help(const GameInfo& game, std::ostream& out) {
  out << "Usage: " << game.name << " [flag ...] [word ...]\n\n";
  if (!game.words.empty()) out << game.words << "\n";
  out << "Flags:\n"
         "  --scale N            draw each pixel as N × N screen pixels (default: the\n"
         "                       largest whole factor that fits the display)\n"
         "  --fullscreen         start in borderless fullscreen (F11 or Alt+Enter toggle)\n"
         "  --headless           run without a window or audio device, on a virtual\n"
         "                       clock, as fast as possible (also when no display exists)\n"
         "  --record FILE        write every change of the buttons to FILE\n"
         "  --replay FILE        play the buttons back from FILE instead of the controls\n"
         "  --seed N             fix every random generator with the seed N\n"
         "  --frames N           end the program after N frames (headless: N 1/60 s frames,\n"
         "                       drawn or not)\n"
         "  --screenshot N:FILE  write presented frame N as a PNG picture (repeatable)\n"
         "  --help               show this help and end\n"
         "  --version            show the version and end\n\n"
         "F12 saves a screenshot named after the time into the starting folder.\n\n"
      << "Default controls (keys by their place on a US keyboard; change them in\n"
      << bindings_path(game.name).string() << "):\n"
      << describe_bindings(default_bindings())
      << "Game controllers: d-pad or left stick = stick, left stick press = stick press,\n"
         "the face buttons by position (left = A, right = B, bottom = X, top = Y),\n"
         "shoulders = L and R, Start = START, Back = SELECT, left and right\n"
         "triggers = volume down and volume up.\n";
}

struct Parser {
  const GameInfo& game;
  std::ostream& err;
  Options options;

  // Prints the message and a --help hint, and returns false for the caller to pass on.
  bool fail(std::string_view message) {
    err << game.name << ": " << message << "\nTry '" << game.name << " --help'.\n";
    return false;
  }

  bool parse_screenshot(std::string_view value) {
    // Splits at the first colon, so the file name may hold colons: '120:shot.png' asks for frame
    // 120. Frame 0 and an empty name fail.
    const auto colon = value.find(':');
    ScreenshotRequest request;
    if (colon == std::string_view::npos || !parse_number(value.substr(0, colon), request.frame) ||
        request.frame == 0 || colon + 1 == value.size()) {
      return fail("--screenshot takes FRAME:FILE.png with a frame number from 1, not '" +
                  std::string(value) + "'");
    }
    request.path = absolute_path(value.substr(colon + 1));
    options.screenshots.push_back(std::move(request));
    return true;
  }

  // Handles a flag that takes a value; false after a usage error.
  bool parse_valued(std::string_view flag, std::string_view value) {
    if (flag == "--scale") {
      int scale = 0;
      if (!parse_number(value, scale) || scale < 1 || scale > 16)
        return fail("--scale takes a whole number from 1 to 16, not '" + std::string(value) + "'");
      options.scale = scale;
    } else if (flag == "--record") {
      options.record_path = absolute_path(value);
    } else if (flag == "--replay") {
      options.replay_path = absolute_path(value);
    } else if (flag == "--seed") {
      std::uint32_t seed = 0;
      if (!parse_number(value, seed))
        return fail("--seed takes a whole number from 0 to 4294967295, not '" + std::string(value) +
                    "'");
      options.seed = seed;
    } else if (flag == "--frames") {
      std::uint64_t frames = 0;
      if (!parse_number(value, frames) || frames == 0)
        return fail("--frames takes a whole number from 1, not '" + std::string(value) + "'");
      options.frame_limit = frames;
    } else {
      // takes_value lets only --screenshot reach this branch; each one adds a request, while the
      // other flags keep their last value.
      return parse_screenshot(value);
    }
    return true;
  }
};

bool takes_value(std::string_view flag) {
  return flag == "--scale" || flag == "--record" || flag == "--replay" || flag == "--seed" ||
         flag == "--frames" || flag == "--screenshot";
}

}  // namespace

ParsedCommandLine parse_command_line(int argc, const char* const* argv, const GameInfo& game,
                                     std::ostream& out, std::ostream& err) {
  Parser parser{game, err, {}};
  // The game's first word is argv[0], or the game name when argc is 0.
  parser.options.game_arguments.emplace_back(argc > 0 ? argv[0] : game.name);
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    // Single-dash words and '-' alone also pass to the game untouched.
    if (!argument.starts_with("--")) {
      parser.options.game_arguments.emplace_back(argument);
      continue;
    }
    std::string_view flag = argument;
    std::optional<std::string_view> value;
    // Split at the first '=': '--scale=3' gives flag '--scale' and value '3'; '--scale=' gives an
    // empty value, which fails.
    if (const auto equals = argument.find('='); equals != std::string_view::npos) {
      flag = argument.substr(0, equals);
      value = argument.substr(equals + 1);
    }
    // These end parsing at once with status 0; flags after them go unchecked.
    if (flag == "--help" || flag == "--version") {
      if (flag == "--help") {
        print_help(game, out);
      } else {
        out << game.name << " " << game.version << "\n";
      }
      return {std::nullopt, 0};
    }
    if (flag == "--fullscreen" || flag == "--headless") {
      if (value) {
        parser.fail(std::string(flag) + " takes no value");
        return {std::nullopt, 2};
      }
      (flag == "--fullscreen" ? parser.options.fullscreen : parser.options.headless) = true;
      continue;
    }
    // A game switch goes to the game as its flag text and takes no value.
    if (std::ranges::find(game.switches, flag) != game.switches.end()) {
      if (value) {
        parser.fail(std::string(flag) + " takes no value");
        return {std::nullopt, 2};
      }
      parser.options.game_arguments.emplace_back(flag);
      continue;
    }
    if (!takes_value(flag)) {
      parser.fail("unknown flag '" + std::string(argument) + "'");
      return {std::nullopt, 2};
    }
    if (!value) {
      if (i + 1 >= argc) {
        parser.fail(std::string(flag) + " needs a value");
        return {std::nullopt, 2};
      }
      // Without '=' the next argument is the value, whatever it looks like, and is not read as a
      // word of its own.
      value = argv[++i];
    }
    if (!parser.parse_valued(flag, *value)) return {std::nullopt, 2};
  }
  return {std::move(parser.options), 0};
}

}  // namespace host
