#pragma once
// The engine's inner loops for each instruction set, and the choice among them.
// Internal to the engine; tests and benchmarks use it to run every kernel the
// processor has.
//
// Every kernel gives exactly the plain loops' results: the same partition table, and
// scores formed by the same double operations in the same order in every lane.

#include "engine/candidate.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvik::engine::detail {

enum class Kernel {
    plain,     // one pair at a time, no vector registers: the reference the others must match
    baseline,  // any x86-64 (or other) processor: 64-bit words
    avx2,      // 256-bit registers
    avx512,    // 512-bit registers with AVX512F, AVX512BW and VPOPCNTDQ
};

const char *kernelName(Kernel kernel);
std::optional<Kernel> kernelFromName(std::string_view name);
bool kernelSupported(Kernel kernel);
// Every kernel this processor can run, plain first.
std::vector<Kernel> supportedKernels();

// The kernel the engine uses: TARVIK_KERNEL (plain, baseline, avx2, avx512) when set,
// else the widest one the processor has. A name that is unknown or not supported by
// the processor stops the program with a message.
Kernel activeKernel();
// Switches every engine in the process to `kernel` (for tests and benchmarks); it must
// be supported.
void useKernel(Kernel kernel);

// The consistent numbers as bit sets: bit c of plane (i * 10 + v) is set when number c
// has digit v at position i, bit c of plane (40 + v) when it contains v. Each plane has
// `stride` words; words past (count + 63) / 64 and bits past count are zero.
struct ConsistentPlanes {
    static constexpr int kPlanes = 50;
    int count = 0;
    int words = 0;
    int stride = 0;
    std::vector<std::uint64_t> bits;
};
void buildPlanes(const Candidate *numbers, int count, ConsistentPlanes &planes);

// The row of each sign code 0 .. 40 in the code table; -1 for codes without one.
std::array<std::int8_t, 41> rowsOfCodes(const SignCodeTable &codes);

// table[rowOfCode[code] * tableStride + s] for every sign code, from the planes, for
// pool entries [0, poolCount). rowOfCode has 41 entries; -1 for codes without a row.
using PartitionBitsFn = void (*)(const ConsistentPlanes &planes, const Candidate *pool, int poolCount,
                                 const std::int8_t *rowOfCode, std::int16_t *table, int tableStride);

// The five measures from the partition table (the plain loop's arithmetic, several
// entries at a time). inverse[m] = 1.0 / m for m in 1 .. 4536, inverse[0] = 0. False
// when some entry has no non-empty class, which two consistent numbers rule out.
using ScoresFn = bool (*)(const std::int16_t *table, int tableStride, int poolCount, int consistentCount,
                          const double *inverse, double *scores, int scoreStride);
bool scoresPlain(const std::int16_t *table, int tableStride, int poolCount, int consistentCount,
                 const double *inverse, double *scores, int scoreStride);

// Copies pool[v] for every v < poolCount with fits[v] != 0 to out, in order; returns
// how many. fits has poolCount entries rounded up to a multiple of 64 (zero padding).
using CompactFn = int (*)(const Candidate *pool, const std::uint8_t *fits, int poolCount, Candidate *out);

// Writes the indices of the entries of scores[0, poolCount) that hold the largest
// score, in order, to list; returns how many. Scores are never negative.
using BestFn = int (*)(const double *scores, int poolCount, std::int16_t *list);
int bestPlain(const double *scores, int poolCount, std::int16_t *list);

struct KernelFunctions {
    PartitionBitsFn partitionBits;
    ScoresFn scores;
    CompactFn compact;
    BestFn best;
    // Below this many consistent numbers the byte-key partition (engine/partitionkernel.h)
    // is faster than the bit sets and is used instead.
    int bitsFrom;
};
const KernelFunctions &kernelFunctions(Kernel kernel);

// Work space of the partition step, kept from call to call.
struct PartitionWork {
    std::vector<std::uint32_t> offsets;
    ConsistentPlanes planes;
};

// The partition step by `kernel`: bit sets from its bitsFrom on, byte keys below (the
// pool's byte weights, engine/partitionkernel.h), the plain pair loop for plain.
void countPartitionWith(Kernel kernel, const std::uint8_t *poolWeights, const Candidate *pool, int poolCount,
                        const Candidate *consistent, int consistentCount, const SignCodeTable &codes,
                        std::int16_t *table, int tableStride, PartitionWork &work);

// The filter by `kernel`: marks the pool entries that give every answer, then copies
// them to out in pool order; returns how many.
int filterWith(Kernel kernel, const std::uint8_t *poolWeights, const Candidate *pool, int poolCount,
               const std::uint32_t *guessOffsets, const std::uint8_t *answerKeys, int answers,
               std::vector<std::uint8_t> &fits, Candidate *out);

}  // namespace tarvik::engine::detail
