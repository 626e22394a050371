#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace host {
class Host;
}

namespace kestro::platform {

// The runtime reaches the desktop host only through these operations: the
// display, the button device and the clock of the handheld.

// Attaches the host that the operations below use (nullptr detaches).
void attach_host(host::Host* host);
host::Host* attached_host();

// True when the host shows and plays nothing, and when no host is attached.
bool headless();

// Microseconds since the host started (a virtual clock when headless).
std::int64_t clock_microseconds();

// Shows a finished 320 × 240 RGB565 frame at the next vertical blank.
void show_frame(const std::uint16_t* pixels);

// The button word of the handheld, read afresh; never blocks.
std::uint32_t read_buttons();

// The seed the host was told to use, if any.
std::optional<std::uint32_t> fixed_seed();

// Called when the host asks the program to end (window closed, signal, frame
// limit); the handler runs the program's end path and does not return.
using QuitHandler = void (*)();
void set_quit_handler(QuitHandler handler);

// The folder holding the running program, from its real path.
std::filesystem::path program_directory();

}  // namespace kestro::platform
