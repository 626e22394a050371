#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "orbrand/platform/handheld.h"

namespace host {
class Host;
}

namespace orbrand::platform {

// The game's start-up and outer loop, given the handheld and its own words
// (the program's name first); when it returns the handheld goes back to its
// menu.
using GameMain = void (*)(Handheld& handheld, std::span<const std::string> words);

// The flag that lets the computer play the player's side.
inline constexpr std::string_view kAutoplayFlag = "--autoplay";

// Process entry: takes the host's flags from the command line, starts the
// host and the handheld over it and runs `game`. The process then ends with
// status 0, as it does whenever the host asks to end (window closed, SIGINT or
// SIGTERM, --frames limit). Returns only for --help, --version (status 0) and
// usage errors (status 2).
int run_program(int argc, char** argv, GameMain game);

// The handheld over a desktop host, initialised: the 1000-tick timer starts
// now, the frame buffer is black and sound is open but paused (a headless host
// has no sound: the game then runs silent). Every operation that shows, reads
// or waits ends the process through return_to_menu once the host asks to end.
std::unique_ptr<Handheld> create_handheld(std::unique_ptr<host::Host> host);

// Writes a whole file in place of any old one, durably: a new file beside it
// is written, flushed to the disk, renamed over the old one, and the folder
// flushed, so that a crash or a power cut leaves the old file or the new
// one, never a part. False when it failed; the old file is then untouched.
bool replace_file(std::string_view file_name, std::span<const std::uint8_t> bytes);

// The game's button bits for the host's button word.
std::uint32_t game_buttons(std::uint32_t host_word);

// Fills a buffer of the sound device from `output` (nullptr: silence) in
// pieces the game accepts (even, at most kMaxSoundBytes), each scaled by the
// mixer volume (0 to kMaxMixerVolume).
void fill_sound(std::span<std::uint8_t> buffer, SoundOutput output, int volume);

}  // namespace orbrand::platform
