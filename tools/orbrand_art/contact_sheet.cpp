/*
 * Writes a contact sheet PNG. Every picture is rendered once and laid out in rows over a
 * checkerboard with its name beneath, and below them seven mock game screens are composed from the
 * same renders. Library must be built first, because SheetText, DialogSkin and Screens fetch
 * surfaces from it by name and keep references to it, so it must outlive them. SheetText draws
 * strings from the bitmap font picture, DialogSkin assembles dialog frames from corner pictures,
 * and Screens uses both to draw each mockup into its clipped cell. The finished sheet is scaled up
 * by a whole factor with nearest-pixel sampling and saved.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "pixel_font.h"

namespace orbrand::art {
namespace {

// Sheet width in pixels before scaling. kLabelHeight is the room under each picture for its name,
// kGap is the margin between slots, and the screen size matches the 320 by 240 used by Screens.
constexpr int kSheetWidth = 990;
constexpr int kLabelHeight = 11;
constexpr int kGap = 6;
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;

// The pictures by registry name (the file name without its extension).
class Library {
 public:
  // The name is the file up to its last dot, or the whole file when there is no dot. emplace keeps
  // the first picture of a name and ignores later duplicates.
  explicit Library(std::span<const Picture> pictures) {
    for (const Picture& picture : pictures) {
      std::string name(picture.file.substr(0, picture.file.rfind('.')));
      surfaces_.emplace(std::move(name), render(picture).shown);
    }
  }
  cairo_surface_t* operator[](const std::string& name) const {
    const auto found = surfaces_.find(name);
    // An unknown name throws, so one misspelled picture name in a mockup stops the whole sheet.
    if (found == surfaces_.end()) throw std::logic_error("no picture " + name);
    return found->second.get();
  }

 private:
  std::map<std::string, Surface> surfaces_;
};

// Paints the whole surface with its top left at (x, y), limited only by the current clip.
void blit(cairo_t* cr, cairo_surface_t* picture, double x, double y, double opacity = 1) {
  cairo_set_source_surface(cr, picture, x, y);
  cairo_paint_with_alpha(cr, opacity);
}

// A picture made from another by mapping each of its pixels from a source
// position, as the game derives the skin's edge strips.
template <typename Mapping>
Surface derive(cairo_surface_t* source, int width, int height, Mapping from) {
  // The mapping must return positions inside source, because PixelAccess does no bounds checking.
  // Colours are copied as straight RGBA, so transparency carries over unchanged.
  Surface result(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  PixelAccess in(source);
  PixelAccess out(result.get());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto [sx, sy] = from(x, y);
      out.set(x, y, in.get(sx, sy));
    }
  }
  return result;
}

// Text from the font sheet, spaced by the widths measured from the sheet.
class SheetText {
 public:
  // The sheet is a grid of 9 by 9 cells, 16 per row, with cell c at (c % 16 * 9, c / 16 * 9). A
  // glyph's advance is one past its rightmost inked column among columns 1 to 5, so ink ending at
  // column 4 gives 5. Column 0 is never tested, and a cell with no ink in those columns advances
  // 10.
  SheetText(cairo_surface_t* sheet, const Library& library) : sheet_(sheet), library_(library) {
    PixelAccess pixels(sheet);
    for (int cell = 0; cell < 128; ++cell) {
      widths_[cell] = 10;
      for (int column = 5; column >= 1; --column) {
        if (column_inked(pixels, cell, column)) {
          widths_[cell] = column + 1;
          break;
        }
      }
    }
  }

  // Returns the advance in pixels, which callers use to place things after the text.
  int draw(cairo_t* cr, int x, int y, std::string_view text) const {
    int pen = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
      char character = text[i];
      // An ampersand escapes the next character: x, b, y, l and r draw a button picture, and
      // anything else is drawn upper-cased, so "&&" prints one ampersand. A lone ampersand at the
      // end is drawn as itself.
      if (character == '&' && i + 1 < text.size()) {
        character = text[++i];
        if (std::string_view("xbylr").find(character) != std::string_view::npos) {
          cairo_surface_t* button = library_[std::string("but_") + character];
          // Centres the button on the 9-pixel text line, so a 13-pixel-tall button sits 2 rows
          // higher.
          blit(cr, button, pen, y - (cairo_image_surface_get_height(button) - 9) / 2);
          pen += cairo_image_surface_get_width(button);
          continue;
        }
        character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
      }
      const std::size_t cell = kFontCharacterMap.find(character);
      // Spaces and characters missing from the font map advance 4 pixels and draw nothing.
      if (character == ' ' || cell == std::string_view::npos) {
        pen += 4;
        continue;
      }
      cairo_save(cr);
      // The clip keeps neighbouring cells out: only a 6 by 9 box of the sheet shows, placed so
      // this cell's top left lands at the pen.
      cairo_rectangle(cr, pen, y, 6, 9);
      cairo_clip(cr);
      blit(cr, sheet_, pen - static_cast<int>(cell % 16 * 9), y - static_cast<int>(cell / 16 * 9));
      cairo_restore(cr);
      pen += widths_[cell];
    }
    return pen - x;
  }

 private:
  static bool column_inked(const PixelAccess& pixels, int cell, int column) {
    for (int row = 0; row < 9; ++row) {
      if (pixels.get(cell % 16 * 9 + column, cell / 16 * 9 + row).a != 0) return true;
    }
    return false;
  }

  cairo_surface_t* sheet_;
  const Library& library_;
  std::array<int, 128> widths_{};
};

// The dialog frame of the game: corners, edge strips derived from the top
// left corner, the cropped background tile, whole tiles only.
class DialogSkin {
 public:
  // These initialisers depend on declaration order, because size_ reads tl_ and strip_ reads
  // size_, so the fields must stay declared in this order. The strip is the corner minus its first
  // 10 columns.
  explicit DialogSkin(const Library& library)
      : tl_(library["d_tl"]),
        tr_(library["d_tr"]),
        bl_(library["d_bl"]),
        br_(library["d_br"]),
        size_(cairo_image_surface_get_width(tl_)),
        strip_(size_ - 10) {
    const int size = size_;
    const int strip = strip_;
    // The top strip copies the corner's columns from 10 onwards at full height.
    top_ = derive(tl_, strip, size, [](int x, int y) { return std::pair{x + 10, y}; });
    // Mapping (x, y) to (strip - 1 - y, size - 1 - x) reflects top_ across its anti-diagonal, so
    // the top strip's outer top row becomes the right strip's outer right column.
    right_ = derive(top_.get(), size, strip, [&](int x, int y) {
      return std::pair{strip - 1 - y, size - 1 - x};
    });
    // A vertical flip puts the outer edge at the bottom. The same reflection applied to that flip
    // then gives the left strip, with its outer edge on the left.
    bottom_ = derive(top_.get(), strip, size, [&](int x, int y) {
      return std::pair{x, size - 1 - y};
    });
    left_ = derive(bottom_.get(), size, strip, [&](int x, int y) {
      return std::pair{strip - 1 - y, size - 1 - x};
    });
    // Crops the centre strip-by-strip square of the background, assuming the background is 100
    // pixels square. With a 16-pixel corner the strip is 6 and the crop starts at 47.
    background_ = derive(library["d_bg"], strip, strip, [&](int x, int y) {
      return std::pair{x + (100 - strip) / 2, y + (100 - strip) / 2};
    });
  }

  // Returns the content origin.
  std::pair<int, int> frame(cairo_t* cr, int x, int y, int width, int height,
                            cairo_surface_t* header) const {
    // The header is drawn first and the frame starts 10 rows above its bottom, so the frame covers
    // the header's last 10 rows.
    if (header) {
      blit(cr, header, x, y);
      const int overlap = cairo_image_surface_get_height(header) - 10;
      y += overlap;
      height -= overlap;
    }
    const int size = size_;
    const int strip = strip_;
    // Only whole strips are tiled, so the frame can come out smaller than asked. Width 250 with a
    // 16-pixel corner and 6-pixel strip gives 36 columns and a 248-pixel frame.
    const int columns = (width - 2 * size) / strip;
    const int rows = (height - 2 * size) / strip;
    auto band = [&](int top, cairo_surface_t* first, cairo_surface_t* middle,
                    cairo_surface_t* last) {
      blit(cr, first, x, top);
      for (int k = 0; k < columns; ++k) blit(cr, middle, x + size + k * strip, top);
      blit(cr, last, x + size + columns * strip, top);
    };
    band(y, tl_, top_.get(), tr_);
    for (int j = 0; j < rows; ++j)
      band(y + size + j * strip, left_.get(), background_.get(), right_.get());
    band(y + size + rows * strip, bl_, bottom_.get(), br_);
    // The content origin lies just inside the top-left corner, below any header overlap.
    return {x + size, y + size};
  }

  std::pair<int, int> dialog(cairo_t* cr, const SheetText& text, int x, int y, int width,
                             int height, cairo_surface_t* header, std::string_view title,
                             std::string_view footer) const {
    const auto origin = frame(cr, x, y, width, height, header);
    const int cx = origin.first;
    int cy = origin.second;
    // Draws a faint white line at row ry across the requested width minus both corners.
    auto rule = [&](int ry) {
      use_colour(cr, {0xFFFFFF, 64 / 256.0});
      cairo_rectangle(cr, cx, ry, width - 2 * size_, 1);
      cairo_fill(cr);
    };
    // A title takes one 9-pixel line with a rule 2 rows under it, and pushes the content origin 13
    // rows down.
    if (!title.empty()) {
      text.draw(cr, cx, cy, title);
      cy += 9;
      rule(cy + 2);
      cy += 4;
    }
    if (!footer.empty()) {
      // The footer is placed from the requested bottom using the unshifted y, with a rule 3 rows
      // above its line.
      text.draw(cr, cx, y + height - 9 - size_, footer);
      rule(y + height - size_ - 9 - 3);
    }
    // Returns where content below the title starts.
    return {cx, cy};
  }

 private:
  cairo_surface_t* tl_;
  cairo_surface_t* tr_;
  cairo_surface_t* bl_;
  cairo_surface_t* br_;
  int size_;   // corner size
  int strip_;  // edge strip length
  Surface top_;
  Surface right_;
  Surface bottom_;
  Surface left_;
  Surface background_;
};

struct Screens {
  const Library& library;
  const SheetText& text;
  const DialogSkin& skin;

  // A bare list with the dagger beside the selected row.
  void list(cairo_t* cr, int x, int y, std::initializer_list<std::string_view> rows,
            int selected) const {
    // Rows are 9 pixels apart and indented 10. The dagger goes 15 pixels past the selected row's
    // text and 6 pixels higher.
    int row = 0;
    for (std::string_view item : rows) {
      const int width = text.draw(cr, x + 10, y + 9 * row, item);
      if (row == selected) blit(cr, library["dagger_selector"], x + width + 15, y + 9 * row - 6);
      ++row;
    }
  }

  void board(cairo_t* cr, int background) const {
    blit(cr, library[background == 0 ? "bg0" : "bg1"], 0, 0);
    constexpr std::array<const char*, 7> pieces = {"mana_gold",  "mana_damage", "mana_red",
                                                   "mana_green", "mana_white",  "mana_black",
                                                   "mana_blue"};
    // Seeding by the background keeps each board identical between runs, and roll(0, 7) truncates
    // to an index from 0 to 6. The cell at column 5, row 6 always shows the treasure and skips its
    // roll, so the other cells' pieces depend on that skip.
    Dice dice(static_cast<std::uint32_t>(5 + background));
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const char* name =
            x == 5 && y == 6 ? "mana_treasure2" : pieces[static_cast<std::size_t>(dice.roll(0, 7))];
        // Cells are 28 pixels square, with the board's top left at (48, 2).
        blit(cr, library[name], 48 + 28 * x, 2 + 28 * y);
      }
    }
  }

  void sides(cairo_t* cr) const {
    blit(cr, library["port_gladiator_m"], 1, 2);
    text.draw(cr, 5, 5, "Gladiator");
    blit(cr, library["hpbar7"], 5, 50);
    text.draw(cr, 32, 52, "35");
    struct Bar {
      const char* picture;
      int x;
      int y;
      const char* figure;
    };
    for (const Bar& bar : {Bar{"mb_red2", 5, 70, "12"}, Bar{"mb_green1", 15, 85, "4"},
                           Bar{"mb_white4_2", 5, 100, "30"}, Bar{"mb_blue0", 15, 115, "0"},
                           Bar{"mb_black3", 5, 130, "21"}, Bar{"mb_red4", 270, 90, "33"},
                           Bar{"mb_green0", 285, 105, "0"}, Bar{"mb_white1", 270, 120, "2"},
                           Bar{"mb_blue3", 285, 135, "25"}, Bar{"mb_black2", 270, 150, "11"}}) {
      blit(cr, library[bar.picture], bar.x, bar.y);
      text.draw(cr, bar.x + 15, bar.y + 5, bar.figure);
    }
    text.draw(cr, 15, 215, "14");
    blit(cr, library["port_rogue_m"], 272, 190);
    text.draw(cr, 275, 230, "Knave");
    blit(cr, library["hpbar3"], 274, 180);
    text.draw(cr, 300, 182, "9");
  }

  void battle(cairo_t* cr) const {
    board(cr, 0);
    sides(cr);
    // The selector sits 9 pixels left of and 8 pixels above the board cell at column 3, row 4.
    blit(cr, library["selector"], 39 + 28 * 3, 28 * 4 - 6);
    text.draw(cr, 100, 228, "Press &y for game help");
    cairo_surface_t* notice = library["four-in-a-row"];
    // Centred horizontally on the 320-pixel screen at 80 percent opacity.
    blit(cr, notice, (320 - cairo_image_surface_get_width(notice)) / 2, 40, 0.8);
  }

  void spells(cairo_t* cr) const {
    board(cr, 1);
    sides(cr);
    const int px = 149;
    const int py = 51;
    blit(cr, library["spellcasting"], px, py);
    text.draw(cr, px + 20, py + 60, "Select a spell to cast ..");
    list(cr, px + 20, py + 86, {"Fireball", "Healing Rain", "Shadow Step"}, 1);
    text.draw(cr, px + 30, py + 155, "&x to cast, &y for info");
    text.draw(cr, px + 65, py + 170, "&b to return");
    text.draw(cr, 60, 228, "Press &b to cast - you've got mana!");
  }

  void flash(cairo_t* cr) const {
    board(cr, 1);
    sides(cr);
    // Marks column 5, row 2 of the board with the same offsets as the battle selector.
    blit(cr, library["enemy_selector"], 39 + 28 * 5, 28 * 2 - 6);
    cairo_surface_t* pentagram = library["pentagram"];
    blit(cr, pentagram, (320 - cairo_image_surface_get_width(pentagram)) / 2,
         (240 - cairo_image_surface_get_height(pentagram)) / 2, 0.8);
    cairo_surface_t* chain = library["chain"];
    blit(cr, chain, (320 - cairo_image_surface_get_width(chain)) / 2, 40, 0.9);
  }

  void menu(cairo_t* cr) const {
    blit(cr, library["start_bg0"], 0, 0);
    blit(cr, library["start_menu"], 0, 0);
    text.draw(cr, 40, 111, "BETA build 035");
    list(cr, 0, 130,
         {"Start battle!", "Examine character", "Shop at Adventurer's Mart", "Equip/Unequip gear",
          "Start a new game", "Load a saved game", "Save current game", "Game credits",
          "Quit Orbrand"},
         2);
    text.draw(cr, 15, 220, "Push &x to select");
  }

  void store(cairo_t* cr) const {
    blit(cr, library["start_bg0"], 0, 0);
    // Draws a full-screen dialog with the shop header, then a smaller dialog over it. The list is
    // placed from the inner dialog's content origin.
    skin.dialog(cr, text, 0, 0, 320, 240, library["t_mart"], "Shop Smart, Shop Adventurer's Mart.",
                "");
    const auto [cx, cy] =
        skin.dialog(cr, text, 30, 60, 250, 120, nullptr, "Are you selling or buying?",
                    "&x to pick, or &b to leave the store.");
    list(cr, cx, cy + 10, {"Buy", "Sell"}, 0);
  }

  void sheet(cairo_t* cr) const {
    blit(cr, library["start_bg0"], 0, 0);
    skin.dialog(cr, text, 160, 0, 160, 50, nullptr, "", "");
    text.draw(cr, 175, 15, "Wins/Losses/Ties: 3/1/0");
    text.draw(cr, 175, 25, "Gold in the bank: 120");
    const auto [cx, cy] =
        skin.dialog(cr, text, 0, 0, 320, 240, library["t_character"],
                    "Name: Player 1 (a level 1 Gladiator) [Red]", "Press &l to return");
    text.draw(cr, cx, cy + 4, "Skills");
    text.draw(cr, cx, cy + 14, "Strength (12)   Quickness (7)");
    text.draw(cr, cx + 180, cy + 4, "Spells");
    text.draw(cr, cx + 180, cy + 14, "Fireball ( 3r 2b)");
    text.draw(cr, cx, cy + 40, "Backpack (unequipped):");
    text.draw(cr, cx, cy + 50, "00: Healing Potion {+10} ~ 50% off!");
    text.draw(cr, cx, cy + 60, "The quick brown fox jumps over the lazy dog.");
    text.draw(cr, cx, cy + 70, "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG");
    // The doubled ampersand prints a single one, because SheetText treats & as an escape.
    text.draw(cr, cx, cy + 80, "0123456789 !#$%&&'()*+,-./:;<=>?@[\\]^`{|}~");
  }

  void title(cairo_t* cr) const {
    // Colour 0 is black at full opacity.
    use_colour(cr, {0});
    cairo_paint(cr);
    cairo_surface_t* logo = library["kttitle"];
    blit(cr, logo, (320 - cairo_image_surface_get_width(logo)) / 2, 60);
    int y = 160;
    for (const char* line : {"Game design and engine: the studio", "Artwork: the studio",
                             "BETA build 035", "Title dragon: the studio"}) {
      text.draw(cr, 40, y, line);
      y += 16;
    }
  }
};

}  // namespace

void write_contact_sheet(std::span<const Picture> pictures, const std::filesystem::path& file,
                         int scale) {
  // Built in this order because each later object fetches pictures from, or refers to, the earlier
  // ones.
  const Library library(pictures);
  const SheetText text(library["fullfont"], library);
  const DialogSkin skin(library);
  const Screens screens{library, text, skin};
  using ScreenDraw = void (Screens::*)(cairo_t*) const;
  // Member pointers let the loop below draw each screen in turn, and their order sets each
  // screen's grid position.
  constexpr std::array<ScreenDraw, 7> mockups = {
      &Screens::battle, &Screens::spells, &Screens::flash, &Screens::menu,
      &Screens::store,  &Screens::sheet,  &Screens::title};

  // Lay the pictures out in rows first to know the sheet's height.
  struct Place {
    const Picture* picture;
    int x;
    int y;
  };
  std::vector<Place> places;
  int x = kGap;
  int y = kGap;
  int row_height = 0;
  for (const Picture& picture : pictures) {
    // Each slot is at least 60 pixels wide so short pictures leave room for their names. A slot
    // that would pass the sheet's right edge starts a new row, placed below the tallest picture of
    // the current row plus its label.
    const int width = std::max(picture.width, 60);
    if (x + width > kSheetWidth) {
      x = kGap;
      y += row_height + kLabelHeight + kGap;
      row_height = 0;
    }
    places.push_back({&picture, x, y});
    x += width + kGap;
    row_height = std::max(row_height, picture.height);
  }
  // Screens begin below the last picture row. 990 / 326 gives 3 screens per row, so the 7 mockups
  // need 3 rows.
  const int screens_top = y + row_height + kLabelHeight + kGap;
  const int per_row = kSheetWidth / (kScreenWidth + kGap);
  const int screen_rows = (static_cast<int>(mockups.size()) + per_row - 1) / per_row;
  const int height = screens_top + screen_rows * (kScreenHeight + kGap);

  // RGB24 has no alpha, so transparency shows only through the checkerboard drawn behind each
  // picture.
  Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, height));
  Context context(cairo_create(sheet.get()));
  cairo_t* cr = context.get();
  use_colour(cr, {0x3A3A3A});
  cairo_paint(cr);
  for (const Place& place : places) {
    const Picture& picture = *place.picture;
    // A checkerboard behind shows what is transparent.
    for (int cy = 0; cy < picture.height; cy += 4) {
      for (int cx = 0; cx < picture.width; cx += 4) {
        // The 4 by 4 squares alternate by the parity of (cx + cy) / 4, and the last row and column
        // are cut at the picture's edge. A 10-pixel-wide picture gets squares at 0, 4 and 8, the
        // last one 2 pixels wide.
        use_colour(cr, {(cx + cy) / 4 % 2 ? 0x5A5A5Au : 0x6E6E6Eu});
        cairo_rectangle(cr, place.x + cx, place.y + cy, std::min(4, picture.width - cx),
                        std::min(4, picture.height - cy));
        cairo_fill(cr);
      }
    }
    std::string name(picture.file.substr(0, picture.file.rfind('.')));
    blit(cr, library[name], place.x, place.y);
    use_colour(cr, {0xE0E0E0});
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 8);
    // The label's baseline is 8 pixels under the picture, inside the label height.
    cairo_move_to(cr, place.x, place.y + picture.height + 8);
    cairo_show_text(cr, name.c_str());
  }
  Surface scaled(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth * scale, height * scale));
  for (std::size_t i = 0; i < mockups.size(); ++i) {
    cairo_save(cr);
    // Moves the origin to this screen's cell, filling each row left to right, and clips so a
    // mockup cannot draw into its neighbours; the restore undoes both.
    cairo_translate(cr, kGap + static_cast<int>(i) % per_row * (kScreenWidth + kGap),
                    screens_top + static_cast<int>(i) / per_row * (kScreenHeight + kGap));
    cairo_rectangle(cr, 0, 0, kScreenWidth, kScreenHeight);
    cairo_clip(cr);
    (screens.*mockups[i])(cr);
    cairo_restore(cr);
  }
  // Switches the drawing context to the scaled surface and paints the sheet through a scale with
  // nearest-pixel filtering, so each pixel becomes a sharp scale-by-scale block.
  context.reset(cairo_create(scaled.get()));
  cr = context.get();
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, sheet.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  // Releasing the context finishes drawing before the PNG is written.
  context.reset();
  // A failed write throws with the file's name.
  if (cairo_surface_write_to_png(scaled.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

}  // namespace orbrand::art
