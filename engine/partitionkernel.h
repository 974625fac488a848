#pragma once
// The partition step's inner loop, many pool entries at a time. Internal to the engine.
//
// Pool entries are taken in blocks of kLanes. For each block, slot v * 4 + i holds one
// byte per entry: what a consistent number with digit v at position i adds to its
// answer key, 5 when the entry has v at position i (a plus), 1 when it has v elsewhere
// (a minus), else 0. Summed over the four digits of a consistent number this gives the
// key 5 * plus + minus, which tells the thirteen sign codes apart and gives the full hit
// 20, a key no code has, so that pair is counted nowhere.

#include "engine/candidate.h"

#include <cstdint>
#include <vector>

namespace tarvik::engine::detail {

inline constexpr int kLanes = 32;
inline constexpr int kWeightSlots = 40;  // digit value 0..9 times position 0..3
inline constexpr int kBlockBytes = kLanes * kWeightSlots;

// The key of an answer; 0xFF, which no pair gives, for a code that is no count of plus
// and minus signs with at most four in all.
constexpr std::uint8_t answerKey(SignCode code)
{
    const int plus = code / 10;
    const int minus = code % 10;
    if (code < 0 || plus + minus > 4)
        return 0xFF;
    return static_cast<std::uint8_t>(5 * plus + minus);
}

// Fills `weights` for pool entries [0, count); padding lanes are zero.
void buildPoolWeights(const Candidate *pool, int count, std::vector<std::uint8_t> &weights);

// Rewrites the lane of pool entry s, which now holds `number`.
void setPoolWeights(std::uint8_t *weights, int s, const Candidate &number);

// The four weight slots of each consistent number, one byte each, packed low to high.
void buildOffsets(const Candidate *numbers, int count, std::vector<std::uint32_t> &offsets);

// fits[s] = 0xFF when pool entry s gives answerKeys[k] to guess k for every k in
// [0, answers), else 0; for s in [0, poolCount) rounded up to whole blocks.
void markConsistent(const std::uint8_t *weights, int poolCount, const std::uint32_t *guessOffsets,
                    const std::uint8_t *answerKeys, int answers, std::uint8_t *fits);

// table[k * stride + s] = number of consistent numbers whose answer key to pool entry s
// equals keys[k], for k in 0..12 and s in [0, poolCount).
void countPartition(const std::uint8_t *weights, int poolCount, const std::uint32_t *offsets, int consistentCount,
                    const std::uint8_t *keys, std::int16_t *table, int stride);

// The same marks without the wider registers.
void markConsistentBaseline(const std::uint8_t *weights, int poolCount, const std::uint32_t *guessOffsets,
                            const std::uint8_t *answerKeys, int answers, std::uint8_t *fits);

// The same count without the wider registers (what countPartition runs where they are
// missing), so that a test can compare both builds on any machine.
void countPartitionBaseline(const std::uint8_t *weights, int poolCount, const std::uint32_t *offsets,
                            int consistentCount, const std::uint8_t *keys, std::int16_t *table, int stride);

// The plain loops of both, one lane and one pair at a time.
void markConsistentPlain(const std::uint8_t *weights, int poolCount, const std::uint32_t *guessOffsets,
                         const std::uint8_t *answerKeys, int answers, std::uint8_t *fits);
void countPartitionPlain(const std::uint8_t *weights, int poolCount, const std::uint32_t *offsets,
                         int consistentCount, const std::uint8_t *keys, std::int16_t *table, int stride);

}  // namespace tarvik::engine::detail
