#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "benchmarks/fastest.h"
#include "benchmarks/game_art.h"
#include "orbrand/media/loader/artwork.h"
#include "orbrand/media/loader/image_registry.h"
#include "orbrand/media/text/dialog.h"
#include "orbrand/media/text/font.h"
#include "orbrand/media/text/window.h"
#include "orbrand/platform/handheld.h"

namespace {

using namespace orbrand;

GameArt& screen() {
  static GameArt instance;
  return instance;
}

// One line of 40 characters, glyph widths measured long before.
void BM_ProportionalLine(benchmark::State& state) {
  GameArt& s = screen();
  if (!s.ready()) return state.SkipWithError("the artwork did not load");
  const std::string line = "Gold in the bank: 1250. Wins/Losses: 3/1";
  for (auto _ : state) {
    benchmark::DoNotOptimize(draw_text(&s.surfaces.back_buffer, *s.font, 10, 100, line));
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(line.size()) + " characters");
}
BENCHMARK(BM_ProportionalLine)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

// A full dialog (header picture, title and footer) with a ten-row
// two-column bare list and its cursor, as the store's buying screen lays it
// out (state.range(0) == 0), and as the equipment manager's over the whole
// screen (1). Most of the time goes to blending every pixel of the
// see-through panel.
void BM_DialogWithTwoColumnList(benchmark::State& state) {
  GameArt& s = screen();
  if (!s.ready()) return state.SkipWithError("the artwork did not load");
  const bool whole_screen = state.range(0) == 1;
  Window list;
  set_up_window(list, s.registry);
  list.width = 250;
  list.height = 120;
  list.flags = kTwoColumns;
  list.cursor = s.artwork->picture("dagger_selector");
  list.second_column_x = whole_screen ? 120 : 200;
  list.second_column_width = whole_screen ? 18 : 10;
  list.item_count = 10;
  for (int row = 0; row < 10; ++row) {
    list.items.push_back("Row item " + std::to_string(row));
    list.second_column.push_back(whole_screen ? "Worn item " + std::to_string(row)
                                              : std::to_string(100 + row) + " gold");
  }
  list.selected = 2;
  for (auto _ : state) {
    const ContentOrigin content =
        whole_screen ? dialog(s.surfaces.back_buffer, s.artwork->dialog_skin,
                              s.artwork->picture("t_equipment"), "Pick a location on your body..",
                              "&x to alter equipment. &b to finish. &y for help.", 0, 0, 320, 240)
                     : dialog(s.surfaces.back_buffer, s.artwork->dialog_skin,
                              s.artwork->picture("t_buy"), "Pick an item to purchase",
                              "&x to buy. &b to leave. &y to describe.", 30, 45, 250, 180);
    list.x = static_cast<std::uint16_t>(content.x - 5);
    list.y = static_cast<std::uint16_t>(content.y + 5);
    draw_list(s.surfaces.back_buffer, *s.font, list);
    benchmark::ClobberMemory();
  }
  state.SetLabel(whole_screen ? "320 x 240" : "250 x 180");
}
BENCHMARK(BM_DialogWithTwoColumnList)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);

}  // namespace
