#pragma once

#include "kestro/runtime/core/script_number.h"

namespace kestro::game {

struct BestResult {
  ScriptNumber days = 0;
  ScriptNumber points = 0;
};

// The best result in "kestro.sav"; 0 days and 0 points when the file, its
// section or a key is missing.
BestResult load_best_result();

// Replaces the saved best result with this one and writes it at once.
void save_best_result(const BestResult& result);

}  // namespace kestro::game
