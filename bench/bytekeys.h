#pragma once
// The whole analysis as the engine made it before the bit sets, kept as the yardstick of
// engine_bench: the pool as byte weights, each answer a byte key (5 * plus + minus), the
// filter and the partition counting 32 pool entries a step, the partition in AVX2; the
// scores by the plain loop, then the best score and its count.

#include "engine/candidate.h"

#include <cstdint>
#include <vector>

namespace tarvik::bench::bytekeys {

using engine::Candidate;

// Everything one analysis needs, built once from the pool and the answered guesses.
struct State {
    int poolCount = 0;
    std::vector<Candidate> pool;
    std::vector<std::uint8_t> weights;  // 40 bytes per pool entry, in blocks of 32 entries
    std::vector<std::uint32_t> guessOffsets;
    std::vector<std::uint8_t> answerKeys;
    // Work space.
    std::vector<std::uint8_t> fits;
    std::vector<Candidate> consistent;
    std::vector<std::uint32_t> offsets;
    std::vector<std::int16_t> table;
    std::vector<double> scores;
    std::vector<double> inverse;
};

State prepare(const Candidate *pool, int poolCount, const std::vector<Candidate> &guesses,
              const std::vector<engine::SignCode> &answers);

// Filter, partition, scores and best count; returns the best count. Needs AVX2.
int analyse(State &state);

// The partition alone over `consistent`, into state.table. Needs AVX2.
void partition(State &state, const Candidate *consistent, int count);

}  // namespace tarvik::bench::bytekeys
