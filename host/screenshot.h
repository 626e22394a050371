#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace host {

// Writes a 320 × 240 RGB565 frame as an 8-bit RGB PNG, each channel widened
// by repeating its top bits (so white stays 255). Returns an empty string, or
// why the file could not be written.
std::string write_screenshot(const std::filesystem::path& path, const std::uint16_t* pixels);

// "<game>-YYYYMMDD-HHMMSS-mmm.png" for the current local time.
std::string timestamped_screenshot_name(const std::string& game);

}  // namespace host
