// The board's generator: a 64-bit linear congruential generator seeded from the calendar
// second, so that two boards laid within the same second are the same board.
#include <ctime>

#include "game/Rules.h"

namespace kalv {

namespace {
constexpr std::uint32_t SeedMultiplier = 22695477u;  // 0x15A4E35
constexpr std::uint64_t StepMultiplier = (std::uint64_t{0x15A} << 32) | 0x4E35u;
}  // namespace

void SeedRandom(RandomGenerator& random, std::uint32_t second) {
  // The product wraps in 32 bits, so the upper half of the state starts at 0.
  random.State = static_cast<std::uint32_t>(second * SeedMultiplier + 1u);
}

std::int32_t RandomBelow(RandomGenerator& random, std::int32_t n) {
  if (n == 0) return 0;
  random.State = random.State * StepMultiplier + 1u;
  const auto r = static_cast<std::int64_t>((random.State >> 32) & 0x7fffffffu);
  return static_cast<std::int32_t>(r % n);
}

std::uint32_t CalendarSecond() { return static_cast<std::uint32_t>(std::time(nullptr)); }

}  // namespace kalv
