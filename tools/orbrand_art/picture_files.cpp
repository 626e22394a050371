/*
 * Turns rendered cairo surfaces into the bytes of the game's picture files: uncompressed TGA with
 * or without alpha, and 8-bit run-length PCX. For a palette picture, index_colours runs first. It
 * reserves entry 0 for transparency and entry 1 for the shadow key, and reduces the drawn colours
 * by weighted median cut to fill the entries from kFirstDrawnEntry onwards. It then maps every
 * pixel to its nearest entry and repaints the surface with the colours the file will hold.
 * encode_pcx then writes that IndexedPicture's indices and palette.
 */
#include "picture_files.h"

#include <algorithm>
#include <map>
#include <span>
#include <string_view>

namespace orbrand::art {
namespace {

// Entries 0 and 1 are the transparent and shadow keys, so drawn colours take entries 2 to 255,
// which is 254 entries.
constexpr int kFirstDrawnEntry = 2;
constexpr std::size_t kDrawnEntries = 256 - kFirstDrawnEntry;

// Writes the value's low bytes least significant first: 320 with 2 bytes gives 0x40, 0x01.
void put_le(std::vector<std::uint8_t>& out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

// Alpha is ignored, so a colour matches a key by its RGB alone.
bool same_colour(Rgba a, Rgba b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

// One distinct colour and the number of pixels that have it.
struct Weighted {
  Rgba colour;
  std::size_t count;
};

int channel(Rgba colour, int which) {
  return which == 0 ? colour.r : which == 1 ? colour.g : colour.b;
}

// Median cut: split the box of colours with the widest channel at the
// median of that channel until there are as many boxes as entries, then
// take each box's weighted mean.
std::vector<Rgba> median_cut(std::vector<Weighted> colours, std::size_t entries) {
  using Box = std::span<Weighted>;
  // Boxes are spans into the one vector. Sorting a box reorders only its own range, so the other
  // boxes stay valid, and the vector is never resized.
  std::vector<Box> boxes{Box(colours)};
  auto widest_channel = [](Box box, int& range) {
    int best = 0;
    // Starting at -1 lets the first channel's spread always win; on a tie the earlier channel, red
    // before green before blue, is kept.
    range = -1;
    for (int which = 0; which < 3; ++which) {
      const auto [low, high] = std::minmax_element(box.begin(), box.end(), [&](auto& a, auto& b) {
        return channel(a.colour, which) < channel(b.colour, which);
      });
      const int spread = channel(high->colour, which) - channel(low->colour, which);
      if (spread > range) {
        range = spread;
        best = which;
      }
    }
    return best;
  };
  while (boxes.size() < entries) {
    std::size_t chosen = boxes.size();
    int chosen_range = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      int range = 0;
      widest_channel(boxes[i], range);
      // Only a box with more than one colour and a non-zero spread can split. If none can, the
      // loop stops early with fewer entries than asked: three distinct colours give three entries.
      if (boxes[i].size() > 1 && range > chosen_range) {
        chosen = i;
        chosen_range = range;
      }
    }
    if (chosen == boxes.size()) break;
    const Box box = boxes[chosen];
    int range = 0;
    const int which = widest_channel(box, range);
    std::sort(box.begin(), box.end(), [&](const Weighted& a, const Weighted& b) {
      return channel(a.colour, which) < channel(b.colour, which);
    });
    std::size_t total = 0;
    for (const Weighted& colour : box) total += colour.count;
    std::size_t split = 0;
    // Splits at the pixel-weighted median. With counts 5, 1, 1, 1 the total is 8; after the first
    // colour seen is 5 and 5 * 2 >= 8, so split is 1, giving {5} and {1, 1, 1}.
    for (std::size_t seen = 0; split + 1 < box.size() && seen * 2 < total; ++split) {
      seen += box[split].count;
    }
    // The clamp keeps both halves non-empty even when one colour outweighs all the rest.
    split = std::clamp<std::size_t>(split, 1, box.size() - 1);
    boxes[chosen] = box.first(split);
    boxes.push_back(box.subspan(split));
  }
  std::vector<Rgba> result;
  for (Box box : boxes) {
    double sums[3] = {0, 0, 0};
    double weight = 0;
    for (const Weighted& colour : box) {
      for (int which = 0; which < 3; ++which) {
        sums[which] += channel(colour.colour, which) * static_cast<double>(colour.count);
      }
      weight += static_cast<double>(colour.count);
    }
    // Adding 0.5 rounds the weighted mean to the nearest channel value.
    auto mean = [&](int which) { return static_cast<std::uint8_t>(sums[which] / weight + 0.5); };
    result.push_back({mean(0), mean(1), mean(2), 255});
  }
  return result;
}

// A drawn colour may never be mistaken for one of the keys.
Rgba away_from_keys(Rgba colour) {
  // Bumps green by one, so a drawn colour equal to a key's RGB gets an entry that differs from
  // that key.
  if (same_colour(colour, kTransparentEntry) || same_colour(colour, kShadowEntry)) {
    ++colour.g;
  }
  return colour;
}

std::uint8_t nearest_entry(const IndexedPicture& picture, std::size_t used, Rgba colour) {
  // Finds the entry with the least squared distance, weighting green 4, red 3 and blue 2: a
  // difference of (2, 1, 0) scores 12 + 4 = 16. On a tie the lower entry is kept.
  std::size_t best = kFirstDrawnEntry;
  // Larger than any possible score, which is at most 9 * 255 * 255 = 585225.
  int best_distance = 1 << 30;
  for (std::size_t entry = kFirstDrawnEntry; entry < kFirstDrawnEntry + used; ++entry) {
    const Rgba candidate = picture.palette[entry];
    const int dr = candidate.r - colour.r;
    const int dg = candidate.g - colour.g;
    const int db = candidate.b - colour.b;
    const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = entry;
    }
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace

IndexedPicture index_colours(cairo_surface_t* surface) {
  harden_alpha(surface);
  PixelAccess pixels(surface);
  IndexedPicture picture;
  picture.width = pixels.width();
  picture.height = pixels.height();
  picture.palette[0] = kTransparentEntry;
  picture.palette[1] = kShadowEntry;

  auto key_of = [](Rgba colour) { return colour.r << 16 | colour.g << 8 | colour.b; };
  // Keyed by the 24-bit RGB, so pixels that differ only in alpha count as one colour; the ordered
  // map also gives median_cut the same input order on every run.
  std::map<int, Weighted> counted;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgba colour = pixels.get(x, y);
      // Transparent pixels and shadow-key pixels are not counted, because they take the fixed
      // entries 0 and 1.
      if (colour.a == 0 || same_colour(colour, kShadowEntry)) continue;
      auto [place, added] = counted.try_emplace(key_of(colour), Weighted{colour, 0});
      ++place->second.count;
    }
  }
  std::vector<Weighted> colours;
  for (const auto& [key, colour] : counted) colours.push_back(colour);
  const std::vector<Rgba> entries = median_cut(std::move(colours), kDrawnEntries);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    picture.palette[kFirstDrawnEntry + i] = away_from_keys(entries[i]);
  }

  picture.indices.reserve(static_cast<std::size_t>(picture.width * picture.height));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgba colour = pixels.get(x, y);
      std::uint8_t index = 0;
      Rgba shown{};
      // An opaque shadow-key pixel takes entry 1, and the surface shows kShadowDrawn in its place.
      if (colour.a != 0 && same_colour(colour, kShadowEntry)) {
        index = 1;
        shown = kShadowDrawn;
      } else if (colour.a != 0) {
        index = nearest_entry(picture, entries.size(), colour);
        shown = picture.palette[index];
      }
      picture.indices.push_back(index);
      // The surface is repainted with exactly what the file shows; transparent pixels become the
      // all-zero Rgba.
      pixels.set(x, y, shown);
    }
  }
  return picture;
}

// Writes an 18-byte header, then the pixels row by row from the top as B, G, R and, with alpha, A,
// then the footer.
std::vector<std::uint8_t> encode_tga(cairo_surface_t* surface, bool with_alpha) {
  PixelAccess pixels(surface);
  std::vector<std::uint8_t> out;
  out.push_back(0);             // no image ID
  out.push_back(0);             // no colour map
  out.push_back(2);             // uncompressed true-colour
  out.insert(out.end(), 5, 0);  // colour map: first entry, length, entry size
  put_le(out, 0, 2);            // x origin
  put_le(out, 0, 2);            // y origin
  put_le(out, static_cast<unsigned>(pixels.width()), 2);
  put_le(out, static_cast<unsigned>(pixels.height()), 2);
  out.push_back(with_alpha ? 32 : 24);
  out.push_back(with_alpha ? 0x28 : 0x20);  // top row first; 8 attribute bits with alpha
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      const Rgba colour = pixels.get(x, y);
      out.insert(out.end(), {colour.b, colour.g, colour.r});
      if (with_alpha) out.push_back(colour.a);
    }
  }
  // The 26-byte footer: two zero offsets, then the signature and its terminating NUL.
  put_le(out, 0, 4);  // no extension area
  put_le(out, 0, 4);  // no developer directory
  constexpr std::string_view signature = "TRUEVISION-XFILE.";
  out.insert(out.end(), signature.begin(), signature.end());
  out.push_back(0);
  return out;
}

std::vector<std::uint8_t> encode_pcx(const IndexedPicture& picture) {
  // Scan lines are padded to an even length, as PCX readers expect.
  const int line_bytes = (picture.width + 1) / 2 * 2;
  std::vector<std::uint8_t> out;
  out.insert(out.end(), {10, 5, 1, 8});  // maker, version 5, run-length, 8 bits
  put_le(out, 0, 2);
  put_le(out, 0, 2);
  // PCX stores the last column and row inclusively, so a width of 10 is written as 9.
  put_le(out, static_cast<unsigned>(picture.width - 1), 2);
  put_le(out, static_cast<unsigned>(picture.height - 1), 2);
  put_le(out, 72, 2);  // resolution in dots per inch
  put_le(out, 72, 2);
  // The 16-colour header palette holds only the first 16 entries; all entries follow at the end of
  // the file.
  for (int entry = 0; entry < 16; ++entry) {
    const Rgba colour = picture.palette[static_cast<std::size_t>(entry)];
    out.insert(out.end(), {colour.r, colour.g, colour.b});
  }
  out.push_back(0);  // reserved
  out.push_back(1);  // one plane
  put_le(out, static_cast<unsigned>(line_bytes), 2);
  put_le(out, 1, 2);  // colour palette
  // Zero-fills the rest of the fixed 128-byte header.
  out.resize(128, 0);

  std::vector<std::uint8_t> line(static_cast<std::size_t>(line_bytes), 0);
  for (int y = 0; y < picture.height; ++y) {
    // Only width bytes are copied, so the padding byte of an odd-width line stays 0, the
    // transparent entry: width 11 gives a 12-byte line.
    std::copy_n(picture.indices.begin() + static_cast<std::ptrdiff_t>(y) * picture.width,
                picture.width, line.begin());
    for (std::size_t x = 0; x < line.size();) {
      std::size_t run = 1;
      while (x + run < line.size() && run < 63 && line[x + run] == line[x]) ++run;
      // A lone byte below 0xC0 is written raw. Any run, or a byte of 0xC0 or more, gets a count
      // prefix so it is not read as a count: four 7s give 0xC4, 0x07.
      if (run > 1 || line[x] >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
      out.push_back(line[x]);
      x += run;
    }
  }
  // The marker byte 12 precedes the full palette of three bytes per entry.
  out.push_back(12);
  for (const Rgba& colour : picture.palette) {
    out.insert(out.end(), {colour.r, colour.g, colour.b});
  }
  return out;
}

}  // namespace orbrand::art
