#include <gtest/gtest.h>

#include <vector>

#include "game/Rules.h"

namespace kalv {
namespace {

// The generator worked out by hand, in 128-bit arithmetic reduced modulo 2^64 and 2^32.
struct ReferenceGenerator {
  unsigned __int128 State;
  explicit ReferenceGenerator(std::uint32_t second)
      : State((static_cast<unsigned __int128>(second) * 22695477u + 1u) % (1ull << 32)) {}
  std::int32_t Below(std::int32_t n) {
    const unsigned __int128 multiplier = 346ull * 4294967296ull + 20021ull;
    State = (State * multiplier + 1u) & ~std::uint64_t{0};
    const std::uint64_t r = static_cast<std::uint64_t>(State >> 32) % 2147483648ull;
    return static_cast<std::int32_t>(r % static_cast<std::uint64_t>(n));
  }
};

struct DrawCase {
  std::uint32_t Second;
  std::int32_t N;
  std::vector<std::int32_t> FirstDraws;
};

class RandomDraws : public ::testing::TestWithParam<DrawCase> {};

TEST_P(RandomDraws, FixedSecondGivesFixedSequence) {
  const DrawCase& c = GetParam();
  RandomGenerator random;
  SeedRandom(random, c.Second);
  EXPECT_EQ(random.State >> 32, 0u);
  ReferenceGenerator reference(c.Second);
  for (std::int32_t expected : c.FirstDraws) {
    const std::int32_t drawn = RandomBelow(random, c.N);
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(drawn, reference.Below(c.N));
  }
  EXPECT_EQ(random.State, static_cast<std::uint64_t>(reference.State));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomDraws,
                         ::testing::Values(DrawCase{0, 10, {6, 8, 0, 6}},
                                           DrawCase{1, 10, {9, 4, 6, 4}},
                                           DrawCase{1700000000, 20, {5, 2, 15, 15}},
                                           DrawCase{4294967295u, 15, {1, 1, 9, 6}},
                                           DrawCase{12345, 1000, {142, 965, 128, 993}}));

TEST(RandomBelow, ZeroGivesZeroAndKeepsTheState) {
  RandomGenerator random;
  SeedRandom(random, 987654321);
  RandomBelow(random, 7);
  const std::uint64_t before = random.State;
  EXPECT_EQ(RandomBelow(random, 0), 0);
  EXPECT_EQ(random.State, before);
}

}  // namespace
}  // namespace kalv
