/*
 * Clips a rectangle to a target and a source one axis at a time, then joins the two axes into an
 * Area that is empty when either axis keeps nothing. The single-extent overload uses the target as
 * its own source.
 */
#include "orbrand/media/screen/clip.h"

#include <algorithm>
#include <cstdint>

namespace orbrand {
namespace {

struct Span {
  int target = 0;
  int source = 0;
  int length = 0;
};

// One axis of a clip; 64-bit, so that no coordinate a caller passes can
// overflow on the way.
Span clip_span(std::int64_t target, std::int64_t source, std::int64_t length, int target_size,
               int source_size) {
  // The start moves past whichever origin lies further outside. Example: target -3 and source 1
  // give a skip of 3, so they become 0 and 4 and the length loses 3.
  const std::int64_t skip = std::max({std::int64_t{0}, -target, -source});
  target += skip;
  source += skip;
  length = std::min({length - skip, target_size - target, source_size - source});
  if (length <= 0) return {};
  return {static_cast<int>(target), static_cast<int>(source), static_cast<int>(length)};
}

}  // namespace

Area clip(const Area& wanted, Extent target, Extent source) {
  const Span columns =
      clip_span(wanted.x, wanted.source_x, wanted.width, target.width, source.width);
  const Span rows =
      clip_span(wanted.y, wanted.source_y, wanted.height, target.height, source.height);
  if (columns.length == 0 || rows.length == 0) return {};
  return {columns.target, rows.target, columns.length, rows.length, columns.source, rows.source};
}

Area clip(int x, int y, int width, int height, Extent target) {
  return clip({x, y, width, height, x, y}, target, target);
}

}  // namespace orbrand
