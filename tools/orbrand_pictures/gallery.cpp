#include "tools/orbrand_pictures/gallery.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "orbrand/battle/battle_state.h"
#include "orbrand/battle/character.h"
#include "orbrand/battle/screens/battle_screen.h"
#include "orbrand/battle/screens/spell_screens.h"
#include "orbrand/battle/spells.h"
#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/loader/image_operations.h"
#include "orbrand/media/loader/image_registry.h"
#include "orbrand/media/random/random.h"
#include "orbrand/media/screen/blit.h"
#include "orbrand/media/text/dialog.h"
#include "orbrand/media/text/font.h"
#include "orbrand/media/text/window.h"
#include "orbrand/platform/handheld.h"
#include "tools/orbrand_pictures/picture_png.h"

namespace orbrand::pictures {
namespace {

struct Row {
  std::string_view first;
  std::string_view second;
};

constexpr std::array<Row, 10> kEquipment = {{
    {"Head", "Iron Helm"},
    {"Neck", "-"},
    {"Torso", "Leather Jerkin"},
    {"Arms", "-"},
    {"Hands", "Ox Gauntlets"},
    {"Legs", "Chain Leggings"},
    {"Feet", "-"},
    {"Left Hand", "Buckler"},
    {"Right Hand", "Short Sword"},
    {"Finger", "Ring of Embers"},
}};

constexpr std::array<Row, 8> kWares = {{
    {"Healing Draught", "40 gold"},
    {"Mana Tonic", "55 gold"},
    {"Iron Helm", "120 gold"},
    {"Short Sword", "150 gold"},
    {"Buckler", "90 gold"},
    {"Chain Leggings", "210 gold"},
    {"Ring of Quiet Steps", "400 gold"},
    {"Cloak of Embers", "650 gold"},
}};

constexpr std::uint32_t kKnave = 1;
constexpr std::uint32_t kGladiator = 2;
constexpr std::uint32_t kDruid = 5;
constexpr std::uint32_t kDragon = 8;
constexpr std::uint32_t kSkelly = 9;
constexpr std::uint32_t kBackstab = 2;

// The board every battle sheet is dealt from.
constexpr unsigned kBattleSeed = 2007;

constexpr std::string_view kParagraph =
    "Match three or more orbs to bank their mana; skulls strike your foe and rings fill the "
    "pot. Cast a spell once you hold enough mana.";

// A 320 × 240 frame with pixels of its own.
class Sheet {
 public:
  Sheet()
      : pixels_(
            std::make_unique<std::uint16_t[]>(platform::kScreenWidth * platform::kScreenHeight)) {
    surface.pixels = pixels_.get();
    surface.pitch = platform::kScreenWidth;
    surface.width = platform::kScreenWidth;
    surface.height = platform::kScreenHeight;
  }

  Surface surface;

 private:
  std::unique_ptr<std::uint16_t[]> pixels_;
};

void fill_rows(Window& window, std::span<const Row> rows) {
  window.item_count = static_cast<std::uint16_t>(rows.size());
  for (const Row& row : rows) {
    window.items.emplace_back(row.first);
    window.second_column.emplace_back(row.second);
  }
}

// A menu screen as the equipment manager draws it: a dialog with a header
// picture, title and footer, and a two-column bare list with the cursor on
// row 2.
Image dialog_and_list(const Artwork& artwork) {
  Sheet sheet;
  Surface& target = sheet.surface;
  blit_pairs(target, *artwork.picture("start_bg0"), 0, 0);
  const ContentOrigin content = dialog(
      target, artwork.dialog_skin, artwork.picture("t_equipment"), "Pick a location on your body..",
      "&x to alter equipment. &b to finish. &y for help.", 0, 0, 320, 240);
  Window list;
  set_up_window(list);
  list.x = static_cast<std::uint16_t>(content.x - 5);
  list.y = static_cast<std::uint16_t>(content.y + 5);
  list.width = 250;
  list.height = 120;
  list.flags = kTitleShadow | kTwoColumns;
  list.cursor = artwork.picture("dagger_selector");
  list.second_column_x = 120;
  list.second_column_width = 18;
  fill_rows(list, kEquipment);
  reset_window(list);
  set_selected(list, 2);
  draw_list(target, game_font(), list);
  return wrap_surface(target);
}

// A full window over the battle background, and a dialog below it with
// every button picture in a line of text and a wrapped paragraph.
Image window_and_text(const Artwork& artwork) {
  Sheet sheet;
  Surface& target = sheet.surface;
  Font& font = game_font();
  blit_pairs(target, *artwork.picture("bg0"), 0, 0);

  Window window;
  set_up_window(window);
  window.title = "Adventurer's Mart";
  window.header = "Pick an item to purchase";
  window.footer = "&x to buy. &b to leave. &y to describe.";
  window.x = 10;
  window.y = 6;
  window.width = 300;
  window.height = 136;
  set_window_style(window, font);
  window.flags = kTitleShadow | kTwoColumns;
  window.first_column_width = 20;
  window.second_column_x = 220;
  window.second_column_width = 10;
  fill_rows(window, kWares);
  reset_window(window);
  set_selected(window, 2);
  draw_window(target, font, window);

  const ContentOrigin content = dialog(target, artwork.dialog_skin, nullptr, "Buttons and text",
                                       std::nullopt, 0, 144, 320, 96);
  draw_text(&target, font, content.x, content.y + 6,
            "&x select, &b back, &y help, &l &r sheets, &&q: &q");
  draw_wrapped_text(target, font, kParagraph, 50, 3, content.x, content.y + 22);
  return wrap_surface(target);
}

// The message box over a picture: darker inside, untouched outside.
Image message_over_picture(const Artwork& artwork) {
  Sheet sheet;
  Surface& target = sheet.surface;
  blit_pairs(target, *artwork.picture("bg1"), 0, 0);
  draw_message_box(target, "You cannot currently afford this item.", kContinuePrompt);
  return wrap_surface(target);
}

// The spell menu of a Druid over the battle background, its second spell
// highlighted.
Image spell_menu_over_battle(const Artwork& artwork) {
  Sheet sheet;
  blit_pairs(sheet.surface, *artwork.picture("bg0"), 0, 0);
  SpellList list = spell_list(character_new("Druid", kDruid), artwork);
  set_selected(list.window, 1);
  draw_spell_menu(sheet.surface, artwork, list);
  return wrap_surface(sheet.surface);
}

// What the information screen tells of Backstab, with its two costs.
Image spell_info_over_battle(const Artwork& artwork) {
  Sheet sheet;
  blit_pairs(sheet.surface, *artwork.picture("bg0"), 0, 0);
  draw_spell_info(sheet.surface, artwork, *spell_by_id(kBackstab));
  return wrap_surface(sheet.surface);
}

// A battle between `player` and a CPU of the class, on the board dealt after
// the fixed seed, the player to move.
BattleState battle_on_dealt_board(Character& player, std::uint32_t cpu_class) {
  seed_random_numbers(kBattleSeed);
  BattleState state = battle_state_new();
  state.running = 1;
  state.player = &player;
  state.cpu = character_new("Kiwi", cpu_class);
  return state;
}

// The battle screen as it stands once `stage` has set its pictures and
// messages going.
Image draw_battle(const Artwork& artwork, BattleState& state,
                  const std::function<void(BattleScreen&)>& stage) {
  Sheet sheet;
  Surfaces surfaces;
  surfaces.back_buffer = sheet.surface;
  BattleScreen screen(state, surfaces, artwork);
  stage(screen);
  screen.draw();
  return wrap_surface(sheet.surface);
}

// A Gladiator meets a Skelly: full hit points, no mana, the cursor in the
// middle and the start notice over the board.
Image battle_start(const Artwork& artwork) {
  Character player = character_new("Player 1", kGladiator);
  BattleState state = battle_on_dealt_board(player, kSkelly);
  return draw_battle(artwork, state,
                     [](BattleScreen& screen) { screen.show_notice("text_gamestart"); });
}

// Later in that battle: mana banked on both sides, enough to cast; a piece
// picked up and glowing; the top row refilled and fading in; a run of four
// has just been cleared and two messages are rising.
Image battle_midway(const Artwork& artwork) {
  Character player = character_new("Player 1", kGladiator);
  player.hit_points = 21;
  player.mana = {12, 22, 5, 0, 31};  // red, black, blue, white, green
  BattleState state = battle_on_dealt_board(player, kSkelly);
  state.background = 1;
  state.cpu->hit_points = 9;
  state.cpu->mana = {3, 17, 0, 9, 1};
  state.sides[0].gold_found = 37;
  state.flags = kCanCast;
  state.cursor_x = 2;
  state.cursor_y = 5;
  state.selection_glow = 51;
  for (int x = 2; x < 6; ++x) state.board.flags[static_cast<std::size_t>(x)] = kCellNew;
  state.board.fade_step = 2;
  return draw_battle(artwork, state, [](BattleScreen& screen) {
    screen.show_notice("four-in-a-row");
    screen.add_message(Side::kPlayer, "You cast Thrust 1");
    screen.add_message(Side::kCpu, "CPU -3 HP");
    for (int frame = 0; frame < 3; ++frame) {
      screen.animation_step(kNoticePicture);
      screen.draw();
    }
  });
}

// A Dragon's turn against a stealthed Knave: the enemy cursor over the top
// row, the player's portrait see-through, the Dragon nearly beaten.
Image cpu_turn(const Artwork& artwork) {
  Character player = character_new("Player 1", kKnave);
  player.statuses[0].type = kStatusStealth;
  player.mana = {0, 34, 8, 2, 0};
  BattleState state = battle_on_dealt_board(player, kDragon);
  state.turn = Side::kCpu;
  state.cpu_cursor_x = 6;
  state.cpu_cursor_y = 0;
  state.cpu->hit_points = 4;
  state.cpu->mana = {40, 0, 11, 6, 29};
  state.sides[0].gold_found = 112;
  return draw_battle(artwork, state, [](BattleScreen&) {});
}

// Halfway through the fall into a cleared stretch of row 5: the pieces above
// it move down as pictures, their cells hidden.
Image pieces_falling(const Artwork& artwork) {
  constexpr int kRow = 5;
  constexpr int kHalfway = 14;
  Character player = character_new("Player 1", kDruid);
  BattleState state = battle_on_dealt_board(player, kSkelly);
  state.cursor_x = 3;
  state.cursor_y = kRow;
  Board& board = state.board;
  return draw_battle(artwork, state, [&](BattleScreen& screen) {
    for (int x = 2; x < 5; ++x) {
      board.at(x, kRow) = piece::kEmpty;
      for (int y = 0; y < kRow; ++y) {
        screen.start_picture({.kind = kFallingPiece,
                              .x = 48 + 28 * x,
                              .y = 2 + 28 * y + kHalfway,
                              .dy = kHalfway,
                              .step = 5,
                              .picture = artwork.orb_picture(board.at(x, y))});
        board.flags[static_cast<std::size_t>(y * board.width + x)] = kCellHidden;
      }
    }
  });
}

}  // namespace

std::optional<std::vector<Image>> draw_gallery(Gallery gallery,
                                               const std::filesystem::path& folder) {
  ImageRegistry& registry = image_registry();
  std::optional<Artwork> artwork = load_artwork(registry, folder.string());
  if (!artwork || !set_up_font(registry)) return std::nullopt;
  set_button_glyphs(artwork->button_glyphs);
  std::vector<Image> sheets;
  switch (gallery) {
    case Gallery::kToolkit:
      sheets.push_back(dialog_and_list(*artwork));
      sheets.push_back(window_and_text(*artwork));
      sheets.push_back(message_over_picture(*artwork));
      break;
    case Gallery::kSpellScreens:
      sheets.push_back(spell_menu_over_battle(*artwork));
      sheets.push_back(spell_info_over_battle(*artwork));
      break;
    case Gallery::kBattleScreen:
      sheets.push_back(battle_start(*artwork));
      sheets.push_back(battle_midway(*artwork));
      sheets.push_back(cpu_turn(*artwork));
      sheets.push_back(pieces_falling(*artwork));
      break;
  }
  set_button_glyphs({});
  return sheets;
}

Image join_sheets(const std::vector<Image>& sheets) {
  Image joined;
  joined.name = "gallery";
  for (const Image& sheet : sheets) {
    joined.width = static_cast<std::uint16_t>(joined.width + sheet.width);
    joined.height = std::max(joined.height, sheet.height);
  }
  joined.pixels.resize(static_cast<std::size_t>(joined.width) * joined.height);
  Surface target{joined.pixels.data(), 0, 16, joined.width, joined.width, joined.height};
  int x = 0;
  for (const Image& sheet : sheets) {
    blit_copy(target, sheet, x, 0);
    x += sheet.width;
  }
  return joined;
}

std::string write_gallery(Gallery gallery, const std::filesystem::path& folder,
                          const std::filesystem::path& file) {
  const auto sheets = draw_gallery(gallery, folder);
  if (!sheets) return "the game's pictures could not all be loaded";
  return write_png(file, join_sheets(*sheets));
}

}  // namespace orbrand::pictures
