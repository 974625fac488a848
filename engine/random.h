#pragma once
// The one way randomness enters the game, so tests can script every draw.

#include <cstdint>
#include <random>

namespace tarvik::engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;  // called at every new game
    virtual double next() = 0;  // uniform u in [0, 1); never 1.0
};

// Standard generator reseeded from the clock; u is built from 53 random bits.
class ClockRandom final : public RandomSource {
public:
    void reseed() override;
    double next() override;

private:
    std::mt19937_64 generator_{std::random_device{}()};
};

// A fixed sequence for tools and reproducible runs: seeded once, and reseed() keeps
// the sequence going, so a whole run of games depends on the seed alone.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : generator_(seed) {}
    void reseed() override {}
    double next() override;

private:
    std::mt19937_64 generator_;
};

// floor(u * n) for n > 0, always within 0 .. n - 1.
int uniformIndex(RandomSource &random, int n);

}  // namespace tarvik::engine
