#include "engine/random.h"

#include "engine/check.h"

#include <chrono>
#include <cmath>

namespace tarvik::engine {

void ClockRandom::reseed()
{
    // Two games started within one clock tick still get different sequences.
    static std::uint64_t reseeds = 0;
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<std::uint32_t>(now),
                      static_cast<std::uint32_t>(static_cast<std::uint64_t>(now) >> 32),
                      static_cast<std::uint32_t>(steady), static_cast<std::uint32_t>(++reseeds)};
    generator_.seed(seq);
}

double ClockRandom::next()
{
    // 53 random bits scaled by 2^-53: exactly representable, at most 1 - 2^-53.
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

double SeededRandom::next()
{
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

int uniformIndex(RandomSource &random, int n)
{
    TARVIK_CHECK(n > 0, "a uniform choice among at least one entry");
    // A source that breaks its promise of u in [0, 1) still gives an index in range.
    const double u = random.next();
    if (!(u > 0.0))  // also catches NaN
        return 0;
    const double scaled = std::floor(u * n);
    if (scaled >= n - 1)
        return n - 1;
    return static_cast<int>(scaled);
}

}  // namespace tarvik::engine
