#pragma once

namespace host {

// The handheld's display: 320 × 240 RGB565 pixels, rows without padding.
inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 240;
inline constexpr int kScreenPixels = kScreenWidth * kScreenHeight;

}  // namespace host
