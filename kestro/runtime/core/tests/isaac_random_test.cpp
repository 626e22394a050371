/*
 * Checks the ISAAC generator and the script random_number built on it. The tests cover the first
 * word after a zero seed, the repeatability of a seeded sequence, the bounds of random_number for
 * zero, negative, fractional and large limits, and the rule that a limit of 2^32−1 or more returns
 * the raw draw.
 */
#include "kestro/runtime/core/isaac_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace kestro {
namespace {

std::vector<std::uint32_t> draws(IsaacRandom& generator, int count) {
  std::vector<std::uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(generator.next());
  return values;
}

// With all-zero seeding material the first word of the block after
// initialisation is Bob Jenkins's published reference value.
TEST(IsaacRandomTest, ZeroSeedGivesTheReferenceWord) {
  IsaacRandom generator;
  generator.seed(0);
  EXPECT_EQ(generator.next(), 0xf650e4c8u);
}

TEST(IsaacRandomTest, SameSeedRepeatsTheSequence) {
  IsaacRandom first;
  IsaacRandom second;
  first.seed(1234);
  second.seed(1234);
  const std::vector<std::uint32_t> sequence = draws(first, 16);
  EXPECT_EQ(sequence, draws(second, 16));

  // Reseeding restarts the sequence from its first word, and a seed one higher gives a different
  // sequence.
  first.seed(1234);
  EXPECT_EQ(draws(first, 16), sequence);
  second.seed(1235);
  EXPECT_NE(draws(second, 16), sequence);
}

// A zero or negative limit always gives 0. A fractional limit such as 2.9 acts as 2. Results are
// integers from 0 to n inclusive, and 200 draws with n = 1 must produce both ends.
TEST(RandomNumberTest, StaysWithinZeroToNInclusive) {
  script_random().seed(99);
  std::set<ScriptNumber> seen_for_one;
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(random_number(0), 0);
    EXPECT_EQ(random_number(-5), 0);
    seen_for_one.insert(random_number(1));
    const ScriptNumber wide = random_number(3000);
    EXPECT_TRUE(wide >= 0 && wide <= 3000 && wide == static_cast<int>(wide)) << wide;
    EXPECT_LE(random_number(2.9), 2);
  }
  EXPECT_EQ(seen_for_one, (std::set<ScriptNumber>{0, 1}));
}

// script_random seeded like reference yields the same draws. At or beyond 2^32−1 the draw comes
// back unchanged, and below that it is reduced modulo n + 1, so 3000 gives draw % 3001.
TEST(RandomNumberTest, FullRangeReturnsTheDrawItself) {
  IsaacRandom reference;
  reference.seed(7);
  script_random().seed(7);
  EXPECT_EQ(random_number(4294967295.0), reference.next());
  EXPECT_EQ(random_number(1e12), reference.next());
  const std::uint32_t draw = reference.next();
  EXPECT_EQ(random_number(3000), draw % 3001);
}

}  // namespace
}  // namespace kestro
