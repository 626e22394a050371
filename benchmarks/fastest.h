#pragma once

#include <algorithm>
#include <vector>

// On a shared machine the fastest repetition is the one least disturbed by
// other work; run with --benchmark_repetitions to get it, as the statistic
// ->ComputeStatistics("min", fastest).
inline double fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}
