// The engine's analysis before the bit sets, unchanged but for its names (bytekeys.h).

#include "bench/bytekeys.h"

#include "engine/kernel.h"

#include <algorithm>
#include <cstring>
#include <immintrin.h>

namespace tarvik::bench::bytekeys {

using engine::kNumberCount;
using engine::kSignCodeCount;
using engine::SignCode;

namespace {

// A block serves 32 pool entries, one byte lane each, as many as an AVX2 register has. Its 40
// slots of 32 bytes make 1280 bytes, so the weights of one slot for all 32 entries load in a
// single step.
constexpr int kLanes = 32;
constexpr int kWeightSlots = 40;  // digit value 0..9 times position 0..3
constexpr int kBlockBytes = kLanes * kWeightSlots;

// A plus counts 5 and a minus 1, so with at most four signs no two answers share a key: code 12
// becomes 5 * 1 + 2 = 7. Negative codes and those with more than four signs get 255, which a sum
// of four weights, at most 20, cannot reach.
constexpr std::uint8_t answerKey(SignCode code)
{
    const int plus = code / 10;
    const int minus = code % 10;
    if (code < 0 || plus + minus > 4)
        return 0xFF;
    return static_cast<std::uint8_t>(5 * plus + minus);
}

// Operators on this GCC vector type work byte by byte, and a comparison gives 255 for true and 0
// for false; markBlocks relies on both.
typedef std::uint8_t Bytes __attribute__((vector_size(kLanes)));

// Sets the lane of pool entry s, which must be all zero, for `number`.
void fillLane(std::uint8_t *weights, int s, const Candidate &number)
{
    // Entry 33, for example, lies in block 1, lane 1.
    std::uint8_t *block = weights + static_cast<std::size_t>(s / kLanes) * kBlockBytes;
    const int lane = s % kLanes;
    for (int i = 0; i < 4; ++i) {
        const int v = number.digits[i];
        if (v < 0 || v > 9)
            continue;
        // The four slots of a digit stand for the places where another number may have it: 5 for
        // the same place, 1 for another. A digit 7 at position 2 sets slots 28 to 31 to 1, 1, 5,
        // 1. Slots of absent digits are not written, hence the need for zeroed memory.
        for (int j = 0; j < 4; ++j)
            block[(v * 4 + j) * kLanes + lane] = j == i ? 5 : 1;
    }
}

// Packs the four slots a number looks up into one word, a byte each, position 0 lowest. 1023 uses
// slots 4, 1, 10 and 15, packed as 0x0F0A0104. The clamp keeps each slot at 39 or below, inside
// the block; readers multiply it by kLanes to get a byte offset.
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

// The load is unaligned because the weights lie in a plain vector, which does not promise 32-byte
// alignment.
__attribute__((target("avx2"), always_inline)) inline __m256i load(const std::uint8_t *p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}

// The same count written out in AVX2 instructions: the compiler's build of the generic
// vectors spilled the byte counters to the stack and back at every block, which cost
// more than the count itself when few numbers are consistent.
__attribute__((target("avx2"))) void countAvx2(const std::uint8_t *weights, int poolCount, const std::uint32_t *offsets,
                                               int consistentCount, const std::uint8_t *keys, std::int16_t *table,
                                               int stride)
{
    constexpr int kChunk = 255;  // a byte counter holds at most 255 before it is widened
    __m256i key[kSignCodeCount];
    for (int k = 0; k < kSignCodeCount; ++k)
        key[k] = _mm256_set1_epi8(static_cast<char>(keys[k]));
    // Rounded up, so that 33 entries take two blocks.
    const int blocks = (poolCount + kLanes - 1) / kLanes;
    for (int b = 0; b < blocks; ++b) {
        const std::uint8_t *block = weights + static_cast<std::size_t>(b) * kBlockBytes;
        // Up to 255 numbers, a whole block goes straight to the table; else the widened
        // counts of each run of 255 are summed first.
        const int lanes = std::min(kLanes, poolCount - b * kLanes);
        // A direct store writes 32 counts. In a partly filled last block that would spill into the
        // next row of the table, or past its end in the last row, so such a block goes through
        // totals.
        const bool direct = consistentCount <= kChunk && lanes == kLanes;
        alignas(32) std::uint16_t totals[kSignCodeCount][kLanes];
        // 480 numbers take two runs, 0 to 254 and 255 to 479. With none, the first run still
        // stores zeros, so no counts of an earlier call stay in the table.
        for (int begin = 0; begin == 0 || begin < consistentCount; begin += kChunk) {  // once even for none
            const int end = std::min(consistentCount, begin + kChunk);
            // Thirteen counters by name: as an array g++ kept some of them on the stack.
            __m256i a0 = _mm256_setzero_si256(), a1 = a0, a2 = a0, a3 = a0, a4 = a0, a5 = a0, a6 = a0, a7 = a0, a8 = a0,
                    a9 = a0, a10 = a0, a11 = a0, a12 = a0;
            for (int c = begin; c < end; ++c) {
                const std::uint32_t o = offsets[c];
                // Adding the weights of the four digits gives 5 * plus + minus for 32 entries at
                // once. For 1234 against entry 1325 it is 5 + 1 + 1 + 0 = 7, the key of code 12.
                const __m256i sum = _mm256_add_epi8(
                    _mm256_add_epi8(load(block + (o & 0xFF) * kLanes), load(block + ((o >> 8) & 0xFF) * kLanes)),
                    _mm256_add_epi8(load(block + ((o >> 16) & 0xFF) * kLanes), load(block + (o >> 24) * kLanes)));
                // A match is all ones: -1.
                a0 = _mm256_sub_epi8(a0, _mm256_cmpeq_epi8(sum, key[0]));
                a1 = _mm256_sub_epi8(a1, _mm256_cmpeq_epi8(sum, key[1]));
                a2 = _mm256_sub_epi8(a2, _mm256_cmpeq_epi8(sum, key[2]));
                a3 = _mm256_sub_epi8(a3, _mm256_cmpeq_epi8(sum, key[3]));
                a4 = _mm256_sub_epi8(a4, _mm256_cmpeq_epi8(sum, key[4]));
                a5 = _mm256_sub_epi8(a5, _mm256_cmpeq_epi8(sum, key[5]));
                a6 = _mm256_sub_epi8(a6, _mm256_cmpeq_epi8(sum, key[6]));
                a7 = _mm256_sub_epi8(a7, _mm256_cmpeq_epi8(sum, key[7]));
                a8 = _mm256_sub_epi8(a8, _mm256_cmpeq_epi8(sum, key[8]));
                a9 = _mm256_sub_epi8(a9, _mm256_cmpeq_epi8(sum, key[9]));
                a10 = _mm256_sub_epi8(a10, _mm256_cmpeq_epi8(sum, key[10]));
                a11 = _mm256_sub_epi8(a11, _mm256_cmpeq_epi8(sum, key[11]));
                a12 = _mm256_sub_epi8(a12, _mm256_cmpeq_epi8(sum, key[12]));
                // Tells g++ the counters live in registers; it otherwise kept some on the stack.
                asm(""
                    : "+x"(a0), "+x"(a1), "+x"(a2), "+x"(a3), "+x"(a4), "+x"(a5), "+x"(a6), "+x"(a7), "+x"(a8),
                      "+x"(a9), "+x"(a10), "+x"(a11), "+x"(a12));
            }
            const __m256i acc[kSignCodeCount] = {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12};
            for (int k = 0; k < kSignCodeCount; ++k) {
                // The counters are unsigned and may reach 255, so they are widened with zeros;
                // sign extension would turn 200 into -56. Lanes 0 to 15 go to low and 16 to 31 to
                // high, in table order.
                const __m256i low = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(acc[k]));
                const __m256i high = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(acc[k], 1));
                __m256i *at =
                    direct ? reinterpret_cast<__m256i *>(table + static_cast<std::size_t>(k) * stride + b * kLanes)
                           : reinterpret_cast<__m256i *>(totals[k]);
                if (direct) {
                    _mm256_storeu_si256(at, low);
                    _mm256_storeu_si256(at + 1, high);
                } else if (begin == 0) {
                    // The first run stores instead of adding because totals starts uninitialised.
                    _mm256_store_si256(at, low);
                    _mm256_store_si256(at + 1, high);
                } else {
                    _mm256_store_si256(at, _mm256_add_epi16(_mm256_load_si256(at), low));
                    _mm256_store_si256(at + 1, _mm256_add_epi16(_mm256_load_si256(at + 1), high));
                }
            }
        }
        if (direct)
            continue;
        // Copies just the lanes that hold pool entries, leaving the rest of the row untouched.
        for (int k = 0; k < kSignCodeCount; ++k) {
            std::int16_t *row = table + static_cast<std::size_t>(k) * stride + b * kLanes;
            for (int l = 0; l < lanes; ++l)
                row[l] = static_cast<std::int16_t>(totals[k][l]);
        }
    }
}
// Sets fits to 255 for entries that agree with every answer and to 0 for the others. An answer
// reads the same from either side, so the entry's weights can be looked up by the guess's digits.
// Without answers everything fits. Padding lanes sum to 0 and match an answer of 0, so readers
// must stop at poolCount.
[[gnu::always_inline]] inline void markBlocks(const std::uint8_t *weights, int poolCount,
                                              const std::uint32_t *guessOffsets, const std::uint8_t *answerKeys,
                                              int answers, std::uint8_t *fits)
{
    const int blocks = (poolCount + kLanes - 1) / kLanes;
    for (int b = 0; b < blocks; ++b) {
        const std::uint8_t *block = weights + static_cast<std::size_t>(b) * kBlockBytes;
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

}  // namespace

// guesses and answers are paired by index and must be equally long. poolCount may not exceed
// kNumberCount, the column count of the table and the scores.
State prepare(const Candidate *pool, int poolCount, const std::vector<Candidate> &guesses,
              const std::vector<SignCode> &answers)
{
    State s;
    s.poolCount = poolCount;
    s.pool.assign(pool, pool + poolCount);
    const int blocks = (poolCount + kLanes - 1) / kLanes;
    s.weights.assign(static_cast<std::size_t>(blocks) * kBlockBytes, 0);
    for (int v = 0; v < poolCount; ++v)
        fillLane(s.weights.data(), v, pool[v]);
    buildOffsets(guesses.data(), static_cast<int>(guesses.size()), s.guessOffsets);
    for (const SignCode code : answers)
        s.answerKeys.push_back(answerKey(code));
    // Rounded up to whole blocks, since markBlocks writes 32 bytes at a time.
    s.fits.assign(static_cast<std::size_t>(blocks) * kLanes, 0);
    s.consistent.resize(kNumberCount);
    s.table.resize(static_cast<std::size_t>(kSignCodeCount) * kNumberCount);
    s.scores.resize(5 * static_cast<std::size_t>(kNumberCount));
    // Entry 0 stays 0.0, so the table can be indexed directly by a count from 0 to kNumberCount.
    s.inverse.assign(kNumberCount + 1, 0.0);
    for (int m = 1; m <= kNumberCount; ++m)
        s.inverse[m] = 1.0 / m;
    return s;
}

void partition(State &s, const Candidate *consistent, int count)
{
    std::uint8_t keys[kSignCodeCount];
    const engine::SignCodeTable codes = engine::buildsigncodes();
    for (int k = 0; k < kSignCodeCount; ++k)
        keys[k] = answerKey(codes[k]);
    buildOffsets(consistent, count, s.offsets);
    countAvx2(s.weights.data(), s.poolCount, s.offsets.data(), count, keys, s.table.data(), kNumberCount);
}

// Each step reads what the one before left in the state, so their order is fixed. The pool,
// weights and answers stay unchanged, which lets a benchmark repeat the call on one state. The
// pool must not be empty, as the maximum is read from it.
int analyse(State &s)
{
    markBlocks(s.weights.data(), s.poolCount, s.guessOffsets.data(), s.answerKeys.data(),
               static_cast<int>(s.answerKeys.size()), s.fits.data());
    int n = 0;
    // Keeps the pool's order and packs the fitting entries at the front of the list.
    for (int v = 0; v < s.poolCount; ++v)
        if (s.fits[v])
            s.consistent[n++] = s.pool[v];
    partition(s, s.consistent.data(), n);
    engine::detail::scoresPlain(s.table.data(), kNumberCount, s.poolCount, n, s.inverse.data(), s.scores.data(),
                                kNumberCount);
    // The fifth row of scores is the combined one. Exact comparison of doubles works here because
    // best is a copy of one of the values counted.
    const double *combined = s.scores.data() + 4 * kNumberCount;
    const double best = *std::max_element(combined, combined + s.poolCount);
    return static_cast<int>(std::count(combined, combined + s.poolCount, best));
}

}  // namespace tarvik::bench::bytekeys
