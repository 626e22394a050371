#include "orbrand/media/random/random.h"

#include <cstdlib>

namespace orbrand {

void seed_random_numbers(unsigned seed) {
  std::srand(seed);
}

int random_number(int n) {
  // rand() mod 0 would divide by zero.
  return n == 0 ? 0 : std::rand() % n;
}

}  // namespace orbrand
