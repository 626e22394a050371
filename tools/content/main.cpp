// kestro_content OUTPUT_DIRECTORY: draws every picture and font sheet the
// game loads and writes them below OUTPUT_DIRECTORY.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "font_sheets.h"
#include "picture_files.h"
#include "pictures.h"

namespace {

using namespace kestro::content;

// Chooses both the cairo surface format and the writer in make_picture: only sprite uses an alpha
// channel and goes through harden_edges, while the other three draw on RGB24 surfaces whose
// unpainted pixels stay black.
enum class Format {
  sprite,      // RGBA PNG, transparent surroundings
  background,  // opaque RGB PNG
  font_png,    // RGB PNG on the black font key colour
  font_bmp,    // 24-bit BMP on the black font key colour
};

using DrawFunction = void (*)(cairo_t*, int, int);

// One output file: path is relative to the output directory, and width and height size the surface
// and are also passed to draw.
struct Picture {
  std::string_view path;
  int width;
  int height;
  Format format;
  DrawFunction draw;
};

// Files are written in this order, and the first exception stops the loop, so later entries are
// not written. The captureless lambdas convert to DrawFunction pointers and fix the frame number;
// bomb frames must stay 0 to 3 and explosion frames 0 to 4, because those functions index fixed
// arrays with them.
constexpr std::array pictures = {
    Picture{"grafica/PTF_b.bmp", 96, 64, Format::font_bmp, draw_text_font},
    Picture{"grafica/PTF_r.png", 160, 80, Format::font_png, draw_rating_font},
    Picture{"smalfont.bmp", 128, 64, Format::font_bmp, draw_small_font},
    Picture{"grafica/0_prato.png", 320, 106, Format::sprite, draw_lawn},
    Picture{"grafica/0_nuvola.png", 72, 30, Format::sprite, draw_cloud},
    Picture{"grafica/0_dirigibile.png", 22, 16, Format::sprite, draw_dirigible},
    Picture{"grafica/0_cursore.png", 16, 16, Format::sprite, draw_cross_hair},
    Picture{"grafica/0_albero1.png", 17, 25, Format::sprite, draw_healthy_tree},
    Picture{"grafica/0_albero2.png", 17, 25, Format::sprite, draw_damaged_tree},
    Picture{"grafica/0_albero3.png", 17, 25, Format::sprite, draw_destroyed_tree},
    Picture{"grafica/0_arciere3.png", 16, 16, Format::sprite, draw_archer},
    Picture{"grafica/0_arciere1.png", 16, 16, Format::sprite, draw_archer},
    Picture{"grafica/0_bomba1.png", 8, 10, Format::sprite,
            [](cairo_t* cr, int w, int h) { draw_bomb(cr, w, h, 0); }},
    Picture{"grafica/0_bomba2.png", 8, 10, Format::sprite,
            [](cairo_t* cr, int w, int h) { draw_bomb(cr, w, h, 1); }},
    Picture{"grafica/0_bomba3.png", 8, 10, Format::sprite,
            [](cairo_t* cr, int w, int h) { draw_bomb(cr, w, h, 2); }},
    Picture{"grafica/0_bomba4.png", 8, 10, Format::sprite,
            [](cairo_t* cr, int w, int h) { draw_bomb(cr, w, h, 3); }},
    Picture{"grafica/0_espb1.png", 20, 20, Format::sprite,
            [](cairo_t* cr, int w, int h) { draw_explosion(cr, w, h, 0); }},
    Picture{"grafica/0_espb2.png", 20, 20, Format::sprite,
            [](cairo_t* cr, int w, int h) { draw_explosion(cr, w, h, 1); }},
    Picture{"grafica/0_espb3.png", 20, 20, Format::sprite,
            [](cairo_t* cr, int w, int h) { draw_explosion(cr, w, h, 2); }},
    Picture{"grafica/0_espb4.png", 20, 20, Format::sprite,
            [](cairo_t* cr, int w, int h) { draw_explosion(cr, w, h, 3); }},
    Picture{"grafica/0_espb5.png", 20, 20, Format::sprite,
            [](cairo_t* cr, int w, int h) { draw_explosion(cr, w, h, 4); }},
    Picture{"grafica/0_colpo.png", 4, 4, Format::sprite, draw_shot},
    Picture{"grafica/0_cannone.png", 10, 10, Format::sprite, draw_gun_segment},
    Picture{"grafica/0_pausa.png", 240, 80, Format::sprite, draw_pause},
    Picture{"grafica/0_dirihelp.png", 200, 44, Format::sprite, draw_title_banner},
    Picture{"grafica/0_logo.png", 240, 90, Format::sprite, draw_title_logo},
    Picture{"grafica/GP2X-2_Sora.png", 320, 240, Format::background, draw_splash},
    Picture{"grafica/0_istruzioni.png", 320, 240, Format::background, draw_instructions},
    Picture{"grafica/0_finegioco.png", 320, 240, Format::background, draw_game_over},
};

// Builds one output file: creates any missing parent directories, draws into a fresh image surface
// of the table's size, then post-processes and writes it by format. A new surface starts with
// every pixel zero, which is fully transparent for ARGB32 and exactly black, the font key colour,
// for RGB24. Filesystem and writer errors arrive as exceptions and are caught in main.
void make_picture(const Picture& picture, const std::filesystem::path& directory) {
  const std::filesystem::path path = directory / picture.path;
  std::filesystem::create_directories(path.parent_path());
  // RGB24 keeps backgrounds opaque and leaves the font sheets' undrawn cells on the black key
  // colour.
  const cairo_format_t format =
      picture.format == Format::sprite ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
  cairo_surface_t* surface = cairo_image_surface_create(format, picture.width, picture.height);
  cairo_t* cr = cairo_create(surface);
  picture.draw(cr, picture.width, picture.height);
  // Drawing is finished here; only the surface is read from now on.
  cairo_destroy(cr);
  switch (picture.format) {
    case Format::sprite:
      harden_edges(surface);
      write_png(surface, path);
      break;
    case Format::background:
    case Format::font_png:
      write_png(surface, path);
      break;
    case Format::font_bmp:
      write_bmp(surface, path);
      break;
  }
  cairo_surface_destroy(surface);
}

}  // namespace

// Exit status is 2 for a wrong argument count, 1 if any std::exception escapes a picture, and 0
// otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kestro_content OUTPUT_DIRECTORY\n";
    return 2;
  }
  // Errors set the status instead of returning, so the cache release below still runs.
  int status = 0;
  try {
    for (const Picture& picture : pictures) {
      make_picture(picture, argv[1]);
    }
  } catch (const std::exception& error) {
    std::cerr << "kestro_content: " << error.what() << '\n';
    status = 1;
  }
  // Release the font caches cairo and fontconfig keep for the process.
  cairo_debug_reset_static_data();
  // Runs only after every cairo context and surface has been destroyed, since
  // cairo_debug_reset_static_data expects no live cairo objects.
  FcFini();
  return status;
}
