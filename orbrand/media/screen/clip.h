#pragma once

namespace orbrand {

// Width and height of what is drawn into or read from.
struct Extent {
  int width = 0;
  int height = 0;
};

// A rectangle of `width` × `height` pixels at (x, y) of the target, taken
// from (source_x, source_y) of the source.
struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int source_x = 0;
  int source_y = 0;

  bool empty() const { return width <= 0 || height <= 0; }
};

// The part of `wanted` that lies inside both the target and the source, so
// that no drawing reads or writes outside either; empty when nothing does.
Area clip(const Area& wanted, Extent target, Extent source);

// The part of a rectangle that lies inside a target drawn without a source.
Area clip(int x, int y, int width, int height, Extent target);

}  // namespace orbrand
