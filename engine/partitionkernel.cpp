/*
 * Scores four-digit numbers against one another by adding table weights instead of comparing
 * digits. Pool numbers become blocks of kLanes interleaved entries with a weight for each digit
 * and place, and the numbers on the other side become four packed slot indices, so four lookups
 * and three additions give a sum that identifies the answer. Counting tallies these sums per
 * answer key and pool entry, while marking flags the entries whose sums equal the keys of all
 * given guesses. Weights and offsets must be built before either runs, and the keys must be on the
 * same scale as the weights. The vector and plain loops share this layout and these results.
 */
#include "engine/partitionkernel.h"

#include <algorithm>
#include <cstring>

// Wider registers where the processor has them: the AVX2 build of the loop is chosen at
// run time, and every other processor runs the baseline build of the same code. The
// plain loops are always built: compilers without vector extensions run them, and the
// tests compare them with the rest.
#if defined(__GNUC__)
#define TARVIK_KERNEL_VECTORS 1
#if defined(__x86_64__) || defined(__i386__)
// The target attribute and the processor query used under this macro exist only for x86; elsewhere
// the macro stays undefined, which #if reads as 0.
#define TARVIK_KERNEL_AVX2 1
#endif
#endif

namespace tarvik::engine::detail {

namespace {

// Sets the lane of pool entry s, which must be all zero, for `number`.
void fillLane(std::uint8_t *weights, int s, const Candidate &number)
{
    // One slot of all kLanes entries of a block lies in adjacent bytes, so a single load fetches
    // that slot for the whole block.
    std::uint8_t *block = weights + static_cast<std::size_t>(s / kLanes) * kBlockBytes;
    const int lane = s % kLanes;
    for (int i = 0; i < 4; ++i) {
        const int v = number.digits[i];
        // Such a digit would index outside the digit slots. Skipping it leaves its weights at
        // zero, so it adds nothing to a sum.
        if (v < 0 || v > 9)
            continue;
        // A digit weighs 5 at its own place and 1 at the other three. Pool number 1325 scored
        // against 1234 gives 5 for the 1, 1 each for the 2 and the 3, and 0 for the 4: the sum 7
        // means one in place and two misplaced. Among four different digits the misplaced ones add
        // at most 4, so they cannot be mistaken for a 5.
        for (int j = 0; j < 4; ++j)
            block[(v * 4 + j) * kLanes + lane] = j == i ? 5 : 1;
    }
}

}  // namespace

// Replaces one pool entry in place and leaves the other lanes of its block alone. The old lane has
// to be cleared first because fillLane writes only the slots of the new number's digits; leftover
// weights would still score for digits no longer there.
void setPoolWeights(std::uint8_t *weights, int s, const Candidate &number)
{
    std::uint8_t *block = weights + static_cast<std::size_t>(s / kLanes) * kBlockBytes;
    const int lane = s % kLanes;
    for (int slot = 0; slot < kWeightSlots; ++slot)
        block[slot * kLanes + lane] = 0;
    fillLane(weights, s, number);
}

void buildPoolWeights(const Candidate *pool, int count, std::vector<std::uint8_t> &weights)
{
    // Rounded up, so a partly filled last block still has its full size and the loops can load
    // whole vectors from it.
    const int blocks = (count + kLanes - 1) / kLanes;
    // Assigning rather than resizing also zeroes reused storage, as fillLane needs, and leaves the
    // unused lanes of the last block at zero.
    weights.assign(static_cast<std::size_t>(blocks) * kBlockBytes, 0);
    for (int s = 0; s < count; ++s)
        fillLane(weights.data(), s, pool[s]);
}

// Packs, for each number, the slot of its digit at place i into byte i. For 1234 the slots are 4,
// 9, 14 and 19; the largest, digit 9 at the last place, is 39 and fits a byte. Digits are clamped
// to 0 to 9 so that a lookup stays inside the block.
void buildOffsets(const Candidate *numbers, int count, std::vector<std::uint32_t> &offsets)
{
    offsets.resize(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c) {
        std::uint32_t packed = 0;
        for (int i = 0; i < 4; ++i)
            packed |= static_cast<std::uint32_t>(std::clamp<int>(numbers[c].digits[i], 0, 9) * 4 + i) << (8 * i);
        offsets[c] = packed;
    }
}

#if TARVIK_KERNEL_VECTORS

namespace {

// Arithmetic and comparisons on this type work byte by byte, one byte per pool entry. The compiler
// splits it over narrower registers where the target has no wider ones.
typedef std::uint8_t Bytes __attribute__((vector_size(kLanes)));

// Fills table row k, column s with how many of the consistent numbers give sum keys[k] against
// pool entry s. Rows are stride apart, so stride must be at least poolCount. Inlining is forced so
// that the body is compiled with the instruction set of whichever function calls it.
[[gnu::always_inline]] inline void countBlocks(const std::uint8_t *weights, int poolCount, const std::uint32_t *offsets,
                                               int consistentCount, const std::uint8_t *keys, std::int16_t *table,
                                               int stride)
{
    // A byte counter per lane and code holds at most 255 before it is widened.
    constexpr int kChunk = 255;
    Bytes key[kSignCodeCount];
    for (int k = 0; k < kSignCodeCount; ++k) {
        key[k] = Bytes{};
        // Adding a scalar to a zero vector copies the key into every lane, ready for the
        // comparisons below.
        key[k] += keys[k];
    }
    const int blocks = (poolCount + kLanes - 1) / kLanes;
    for (int b = 0; b < blocks; ++b) {
        const std::uint8_t *block = weights + static_cast<std::size_t>(b) * kBlockBytes;
        std::uint16_t totals[kSignCodeCount][kLanes] = {};
        // Each number adds at most 1 to a byte counter, so 255 numbers can just fill it and one
        // more could wrap it to 0. 600 numbers run as chunks of 255, 255 and 90.
        for (int begin = 0; begin < consistentCount; begin += kChunk) {
            const int end = std::min(consistentCount, begin + kChunk);
            Bytes acc[kSignCodeCount];
            for (int k = 0; k < kSignCodeCount; ++k)
                acc[k] = Bytes{};
            for (int c = begin; c < end; ++c) {
                const std::uint32_t o = offsets[c];
                Bytes w0, w1, w2, w3;
                // Copying with memcpy puts no alignment demand on the weights.
                std::memcpy(&w0, block + (o & 0xFF) * kLanes, kLanes);
                std::memcpy(&w1, block + ((o >> 8) & 0xFF) * kLanes, kLanes);
                std::memcpy(&w2, block + ((o >> 16) & 0xFF) * kLanes, kLanes);
                std::memcpy(&w3, block + (o >> 24) * kLanes, kLanes);
                // Four weights of at most 5 add up to at most 20, so the byte sums cannot
                // overflow.
                const Bytes sum = (w0 + w1) + (w2 + w3);
#pragma GCC unroll 13
                for (int k = 0; k < kSignCodeCount; ++k)
                    acc[k] -= (Bytes)(sum == key[k]);  // a match is all ones: -1
            }
            for (int k = 0; k < kSignCodeCount; ++k) {
                std::uint8_t bytes[kLanes];
                std::memcpy(bytes, &acc[k], kLanes);
                for (int l = 0; l < kLanes; ++l)
                    totals[k][l] = static_cast<std::uint16_t>(totals[k][l] + bytes[l]);
            }
        }
        // The last block may hold fewer than kLanes entries; writing its unused lanes would run
        // past the row's poolCount columns. The cast requires counts of at most 32767.
        const int lanes = std::min(kLanes, poolCount - b * kLanes);
        for (int k = 0; k < kSignCodeCount; ++k)
            for (int l = 0; l < lanes; ++l)
                table[static_cast<std::size_t>(k) * stride + b * kLanes + l] = static_cast<std::int16_t>(totals[k][l]);
    }
}

#if TARVIK_KERNEL_AVX2
__attribute__((target("avx2"))) void countAvx2(const std::uint8_t *weights, int poolCount, const std::uint32_t *offsets,
                                               int consistentCount, const std::uint8_t *keys, std::int16_t *table,
                                               int stride)
{
    countBlocks(weights, poolCount, offsets, consistentCount, keys, table, stride);
}
#endif

}  // namespace

namespace {

// Sets fits[s] to 0xFF when pool entry s gives answerKeys[k] against guess k for every k, and to 0
// otherwise. With no answers, all entries fit. Whole blocks are written, so fits needs room for
// poolCount rounded up to a multiple of kLanes, and bytes past poolCount carry no meaning.
[[gnu::always_inline]] inline void markBlocks(const std::uint8_t *weights, int poolCount,
                                              const std::uint32_t *guessOffsets, const std::uint8_t *answerKeys,
                                              int answers, std::uint8_t *fits)
{
    const int blocks = (poolCount + kLanes - 1) / kLanes;
    for (int b = 0; b < blocks; ++b) {
        const std::uint8_t *block = weights + static_cast<std::size_t>(b) * kBlockBytes;
        // Subtracting 1 from zero wraps every byte to 0xFF, the neutral start for the ANDs below.
        Bytes all = Bytes{} - 1;
        for (int k = 0; k < answers; ++k) {
            const std::uint32_t o = guessOffsets[k];
            Bytes w0, w1, w2, w3;
            std::memcpy(&w0, block + (o & 0xFF) * kLanes, kLanes);
            std::memcpy(&w1, block + ((o >> 8) & 0xFF) * kLanes, kLanes);
            std::memcpy(&w2, block + ((o >> 16) & 0xFF) * kLanes, kLanes);
            std::memcpy(&w3, block + (o >> 24) * kLanes, kLanes);
            Bytes key = Bytes{};
            key += answerKeys[k];
            all &= (Bytes)(((w0 + w1) + (w2 + w3)) == key);
        }
        std::memcpy(fits + static_cast<std::size_t>(b) * kLanes, &all, kLanes);
    }
}

#if TARVIK_KERNEL_AVX2
__attribute__((target("avx2"))) void markAvx2(const std::uint8_t *weights, int poolCount,
                                              const std::uint32_t *guessOffsets, const std::uint8_t *answerKeys,
                                              int answers, std::uint8_t *fits)
{
    markBlocks(weights, poolCount, guessOffsets, answerKeys, answers, fits);
}
#endif

}  // namespace

void markConsistentBaseline(const std::uint8_t *weights, int poolCount, const std::uint32_t *guessOffsets,
                            const std::uint8_t *answerKeys, int answers, std::uint8_t *fits)
{
    markBlocks(weights, poolCount, guessOffsets, answerKeys, answers, fits);
}

void markConsistent(const std::uint8_t *weights, int poolCount, const std::uint32_t *guessOffsets,
                    const std::uint8_t *answerKeys, int answers, std::uint8_t *fits)
{
#if TARVIK_KERNEL_AVX2
    // The processor is queried on the first call only; later calls just read the stored result.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        markAvx2(weights, poolCount, guessOffsets, answerKeys, answers, fits);
        return;
    }
#endif
    markBlocks(weights, poolCount, guessOffsets, answerKeys, answers, fits);
}

void countPartitionBaseline(const std::uint8_t *weights, int poolCount, const std::uint32_t *offsets,
                            int consistentCount, const std::uint8_t *keys, std::int16_t *table, int stride)
{
    countBlocks(weights, poolCount, offsets, consistentCount, keys, table, stride);
}

void countPartition(const std::uint8_t *weights, int poolCount, const std::uint32_t *offsets, int consistentCount,
                    const std::uint8_t *keys, std::int16_t *table, int stride)
{
#if TARVIK_KERNEL_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        countAvx2(weights, poolCount, offsets, consistentCount, keys, table, stride);
        return;
    }
#endif
    countPartitionBaseline(weights, poolCount, offsets, consistentCount, keys, table, stride);
}

#else

// Without vector extensions, both the dispatching and the baseline names lead to the plain loops,
// so callers need no conditional code.
void markConsistent(const std::uint8_t *weights, int poolCount, const std::uint32_t *guessOffsets,
                    const std::uint8_t *answerKeys, int answers, std::uint8_t *fits)
{
    markConsistentPlain(weights, poolCount, guessOffsets, answerKeys, answers, fits);
}

void markConsistentBaseline(const std::uint8_t *weights, int poolCount, const std::uint32_t *guessOffsets,
                            const std::uint8_t *answerKeys, int answers, std::uint8_t *fits)
{
    markConsistentPlain(weights, poolCount, guessOffsets, answerKeys, answers, fits);
}

void countPartition(const std::uint8_t *weights, int poolCount, const std::uint32_t *offsets, int consistentCount,
                    const std::uint8_t *keys, std::int16_t *table, int stride)
{
    countPartitionPlain(weights, poolCount, offsets, consistentCount, keys, table, stride);
}

void countPartitionBaseline(const std::uint8_t *weights, int poolCount, const std::uint32_t *offsets,
                            int consistentCount, const std::uint8_t *keys, std::int16_t *table, int stride)
{
    countPartitionPlain(weights, poolCount, offsets, consistentCount, keys, table, stride);
}

#endif

void markConsistentPlain(const std::uint8_t *weights, int poolCount, const std::uint32_t *guessOffsets,
                         const std::uint8_t *answerKeys, int answers, std::uint8_t *fits)
{
    const int blocks = (poolCount + kLanes - 1) / kLanes;
    for (int b = 0; b < blocks; ++b) {
        const std::uint8_t *block = weights + static_cast<std::size_t>(b) * kBlockBytes;
        for (int l = 0; l < kLanes; ++l) {
            bool all = true;
            // Stops at the first guess that disagrees, which the vector loop cannot do because its
            // lanes may disagree at different guesses.
            for (int k = 0; k < answers && all; ++k) {
                const std::uint32_t o = guessOffsets[k];
                const int sum = block[(o & 0xFF) * kLanes + l] + block[((o >> 8) & 0xFF) * kLanes + l] +
                                block[((o >> 16) & 0xFF) * kLanes + l] + block[(o >> 24) * kLanes + l];
                all = sum == answerKeys[k];
            }
            fits[b * kLanes + l] = all ? 0xFF : 0;
        }
    }
}

void countPartitionPlain(const std::uint8_t *weights, int poolCount, const std::uint32_t *offsets,
                         int consistentCount, const std::uint8_t *keys, std::int16_t *table, int stride)
{
    const int blocks = (poolCount + kLanes - 1) / kLanes;
    for (int b = 0; b < blocks; ++b) {
        const std::uint8_t *block = weights + static_cast<std::size_t>(b) * kBlockBytes;
        // These counters are full ints, so no chunking is needed here.
        int totals[kSignCodeCount][kLanes] = {};
        for (int c = 0; c < consistentCount; ++c) {
            const std::uint32_t o = offsets[c];
            for (int l = 0; l < kLanes; ++l) {
                const int sum = block[(o & 0xFF) * kLanes + l] + block[((o >> 8) & 0xFF) * kLanes + l] +
                                block[((o >> 16) & 0xFF) * kLanes + l] + block[(o >> 24) * kLanes + l];
                // A sum that equals none of the keys is counted nowhere, so a column may add up to
                // less than consistentCount.
                for (int k = 0; k < kSignCodeCount; ++k)
                    totals[k][l] += sum == keys[k];
            }
        }
        const int lanes = std::min(kLanes, poolCount - b * kLanes);
        for (int k = 0; k < kSignCodeCount; ++k)
            for (int l = 0; l < lanes; ++l)
                table[static_cast<std::size_t>(k) * stride + b * kLanes + l] = static_cast<std::int16_t>(totals[k][l]);
    }
}

}  // namespace tarvik::engine::detail
