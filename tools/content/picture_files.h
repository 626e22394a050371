// Writing finished cairo surfaces as the picture files the game loads.
#pragma once

#include <cairo.h>

#include <filesystem>

namespace kestro::content {

// Makes every pixel of an ARGB32 surface either fully transparent or fully
// opaque (the runtime treats any alpha above zero as opaque).
void harden_edges(cairo_surface_t* surface);

// Writes an image surface as PNG: RGBA for ARGB32 surfaces, RGB for RGB24.
void write_png(cairo_surface_t* surface, const std::filesystem::path& path);

// Writes an RGB24 image surface as a 24-bit bottom-up BMP.
void write_bmp(cairo_surface_t* surface, const std::filesystem::path& path);

}  // namespace kestro::content
