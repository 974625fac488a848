#pragma once
// The engine's inner loops for each instruction set, and the one choice among them.
// Internal to the engine; tests and benchmarks use it to run every kernel the processor
// has.
//
// A program picks its kernel once, in its main (engine/kernelchoice.h); until then, and
// in a program that never does, every engine runs the fastest this processor has.
//
// Every kernel gives exactly the plain loops' results: the same consistent list, the
// same partition table as the pair-by-pair loop, scores formed by the same double
// operations in the same order in every lane, and the same best list.

#include "engine/candidate.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvik::engine::detail {

enum class Kernel {
    plain,     // the loops as the rules state them, one pair at a time: the reference
    baseline,  // any processor: bit sets in 64-bit words
    avx2,      // the same bit sets in words of eight numbers, 32 pool entries a register (AVX2)
    avx512,    // eight pool entries a register (AVX-512 F, BW, VL, DQ and VPOPCNTDQ)
};
inline constexpr Kernel kAllKernels[] = {Kernel::plain, Kernel::baseline, Kernel::avx2, Kernel::avx512};

const char *kernelName(Kernel kernel);
std::optional<Kernel> kernelFromName(std::string_view name);
bool kernelSupported(Kernel kernel);
// Every kernel this processor can run, plain first.
std::vector<Kernel> supportedKernels();
// The one a program uses unless told otherwise: the widest this processor has, which
// is also the fastest on every processor it was measured on (engine_bench).
Kernel fastestKernel();

// The kernel every engine in the process uses: the one chosen at start until useKernel
// changes it.
Kernel activeKernel();
// Switches every engine in the process to `kernel` (for tests and benchmarks); it must
// be supported.
void useKernel(Kernel kernel);

// A list of numbers as bit sets, 64 numbers a word: for word w, table t holds 16 words
// (10 used, the rest zero); bit c % 64 of bits[(w * 5 + t) * 16 + v] is set when number
// c (of word w = c / 64) has digit v at position t (t = 0..3) or anywhere (t = 4).
// A pool entry with digits d0..d3 reads, for each word, the eight words x_i = table i at
// d_i (the numbers with its digit in place) and y_i = table 4 at d_i (the numbers that
// contain its digit). Bits past `count` are zero.
struct BitPlanes {
    static constexpr int kTables = 5;
    static constexpr int kTableWords = 16;
    static constexpr int kWordStride = kTables * kTableWords;
    int count = 0;
    int words = 0;
    std::vector<std::uint64_t> bits;  // words * kWordStride
};
void buildPlanes(const Candidate *numbers, int count, BitPlanes &planes);

// The pool as bit sets table by table, as the filter reads it: 64 entries a word, the
// words of one table entry side by side, so that a register takes several words at
// once. Bit s % 64 of bits[(t * 16 + v) * kWords + s / 64] is set when pool entry s has
// digit v at position t (t = 0..3) or anywhere (t = 4). The same tables as BitPlanes,
// laid out the other way round: the filter runs one guess against many entries, the
// partition many entries against one word of numbers.
struct PoolPlanes {
    static constexpr int kWords = (kNumberCount + 511) / 512 * 8;  // whole 512-bit rows
    std::vector<std::uint64_t> bits;                               // BitPlanes::kWordStride * kWords
};
void buildPoolPlanes(const Candidate *pool, int count, PoolPlanes &planes);
// Pool entry s, which the planes hold as `was`, becomes `now`.
void replaceInPool(PoolPlanes &planes, int s, const Candidate &was, const Candidate &now);

// The rows of the partition table in sign-code order (0 1 2 3 4 10 11 12 13 20 21 22 30).
inline constexpr int kRowOfCode[41] = {0,  1,  2,  3,  4,  -1, -1, -1, -1, -1, 5,  6,  7,  8,
                                       -1, -1, -1, -1, -1, -1, 9,  10, 11, -1, -1, -1, -1, -1,
                                       -1, -1, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
static_assert([] {
    const SignCodeTable codes = buildsigncodes();
    for (int k = 0; k < kSignCodeCount; ++k)
        if (kRowOfCode[codes[k]] != k)
            return false;
    return true;
}());

// The steps of one analysis, each as one kernel runs it.

// Sets bit s of fits (PoolPlanes::kWords words of 64 bits, bits past poolCount clear)
// when pool entry s gives answers[k] to guesses[k] for every k < answered. poolPlanes
// holds the pool.
using FilterFn = void (*)(const PoolPlanes &poolPlanes, const Candidate *pool, int poolCount, const Candidate *guesses,
                          const SignCode *answers, int answered, std::uint64_t *fits);
// Copies pool[v] for every v < poolCount whose bit is set in fits to out, in order;
// returns how many.
using CompactFn = int (*)(const Candidate *pool, const std::uint64_t *fits, int poolCount, Candidate *out);
// table[k * tableStride + s] = the consistent numbers that give pool entry s the code of
// row k, for s < poolCount; the entry itself, if consistent, is counted in no row.
// consistentPlanes holds the same numbers as consistent.
using PartitionFn = void (*)(const BitPlanes &consistentPlanes, const Candidate *consistent, int consistentCount,
                             const Candidate *pool, int poolCount, std::int16_t *table, int tableStride);
// The five measures of entries [0, poolCount) from the partition table, at
// scores[measure * scoreStride + s]. inverse[m] = 1.0 / m for m in 1 .. 4536,
// inverse[0] = 0. False when some entry has no non-empty class, which two consistent
// numbers rule out.
using ScoresFn = bool (*)(const std::int16_t *table, int tableStride, int poolCount, int consistentCount,
                          const double *inverse, double *scores, int scoreStride);
// Writes the indices of the entries of scores[0, poolCount) that hold the largest
// score, in order, to list; returns how many. Scores are never negative.
using BestFn = int (*)(const double *scores, int poolCount, std::int16_t *list);

struct KernelFunctions {
    FilterFn filter;
    CompactFn compact;
    PartitionFn partition;
    ScoresFn scores;
    BestFn best;
    // The instruction sets the kernel's own code was compiled for ("x86-64 popcnt avx2").
    const char *(*instructions)();
};
const KernelFunctions &kernelFunctions(Kernel kernel);
// The table of the active kernel.
const KernelFunctions &activeFunctions();

// The plain kernel's steps: the reference every other kernel must match.
void filterPlain(const PoolPlanes &poolPlanes, const Candidate *pool, int poolCount, const Candidate *guesses,
                 const SignCode *answers, int answered, std::uint64_t *fits);
void partitionPlain(const BitPlanes &consistentPlanes, const Candidate *consistent, int consistentCount,
                    const Candidate *pool, int poolCount, std::int16_t *table, int tableStride);
bool scoresPlain(const std::int16_t *table, int tableStride, int poolCount, int consistentCount, const double *inverse,
                 double *scores, int scoreStride);
int bestPlain(const double *scores, int poolCount, std::int16_t *list);

}  // namespace tarvik::engine::detail
