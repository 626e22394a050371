#include "kestro/game/best_result.h"

#include "kestro/runtime/core/script_text.h"
#include "kestro/runtime/core/settings_store.h"

namespace kestro::game {
namespace {

constexpr const char* kSaveFile = "kestro.sav";
constexpr const char* kSection = "sezione";

}  // namespace

BestResult load_best_result() {
  settings_open(kSaveFile);
  // A missing value reads "NO_DATA", which is the number 0.
  return {text_to_number(settings_get(kSection, "PMD")),
          text_to_number(settings_get(kSection, "PMP"))};
}

void save_best_result(const BestResult& result) {
  SettingsStore& store = settings_store();
  // The file is replaced whole, and only once the new one is complete, so
  // that a crash or a power cut on the game-over screen keeps the record.
  store.open_empty(kSaveFile);
  store.put(kSection, "PMD", number_to_text(result.days));
  store.put(kSection, "PMP", number_to_text(result.points));
  static_cast<void>(store.flush());
}

}  // namespace kestro::game
