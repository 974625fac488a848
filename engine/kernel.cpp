#include "engine/kernel.h"

#include "engine/partitionkernel.h"

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tarvik::engine::detail {

#define TARVIK_KERNEL_DECLARE(ns)                                                                            \
    namespace ns {                                                                                             \
    void partitionBits(const ConsistentPlanes &planes, const Candidate *pool, int poolCount,                   \
                       const std::int8_t *rowOfCode, std::int16_t *table, int tableStride);                    \
    bool scores(const std::int16_t *table, int tableStride, int poolCount, int consistentCount,                \
                const double *inverse, double *scores, int scoreStride);                                       \
    int compact(const Candidate *pool, const std::uint8_t *fits, int poolCount, Candidate *out);              \
    int best(const double *scores, int poolCount, std::int16_t *list);                                        \
    }
TARVIK_KERNEL_DECLARE(baseline)
#if TARVIK_X86_KERNELS
TARVIK_KERNEL_DECLARE(avx2)
TARVIK_KERNEL_DECLARE(avx512)
#endif
#undef TARVIK_KERNEL_DECLARE

namespace {

constexpr Kernel kAllKernels[] = {Kernel::plain, Kernel::baseline, Kernel::avx2, Kernel::avx512};

}  // namespace

// The plain loop of the scores, one entry and one class at a time.
bool scoresPlain(const std::int16_t *table, int tableStride, int poolCount, int consistentCount,
                 const double *inverse, double *out, int scoreStride)
{
    constexpr int kLastIndex = kNumberCount - 1;
    const double consistentWin = 1.0 / consistentCount;
    bool everyEntrySplits = true;
    auto at = [&](int measure, int s) -> double & { return out[static_cast<std::ptrdiff_t>(measure) * scoreStride + s]; };
    for (int s = 0; s < poolCount; ++s) {
        int largest = 0;
        int smallest = kLastIndex;
        double inverses = 0.0;
        int classes = 0;
        int total = 0;
        for (int k = 0; k < kSignCodeCount; ++k) {  // in code-table order
            const int m = table[static_cast<std::ptrdiff_t>(k) * tableStride + s];
            if (m > largest)
                largest = m;
            if (m != 0 && m < smallest)
                smallest = m;
            if (m > 0) {
                inverses += inverse[m];
                total += m;
                ++classes;
            }
        }
        everyEntrySplits = everyEntrySplits && classes > 0;
        double win = 0.0;
        double mean;
        if (total == consistentCount) {
            mean = inverses / classes;
        } else {
            win = consistentWin;
            mean = win + (1.0 - win) * (inverses / classes);
        }
        at(0, s) = win;
        at(1, s) = mean;
        at(2, s) = largest;
        at(3, s) = smallest;
        at(4, s) = inverse[largest] * 1000.0 + mean * 100.0 + win * 10.0 + inverse[smallest];
    }
    return everyEntrySplits;
}

// The plain loop of the best list: the largest score, then every entry that holds it.
int bestPlain(const double *scores, int poolCount, std::int16_t *list)
{
    double best = 0.0;
    for (int s = 0; s < poolCount; ++s)
        if (scores[s] > best)
            best = scores[s];
    int count = 0;
    for (int s = 0; s < poolCount; ++s)
        if (scores[s] == best)
            list[count++] = static_cast<std::int16_t>(s);
    return count;
}

namespace {

int compactPlain(const Candidate *pool, const std::uint8_t *fits, int poolCount, Candidate *out)
{
    int n = 0;
    for (int v = 0; v < poolCount; ++v)
        if (fits[v])
            out[n++] = pool[v];
    return n;
}

// Below these consistent counts the byte keys beat the bit sets (partitionBySize in
// bench/engine_bench.cpp). g++ builds the byte keys' 32-byte vectors badly without AVX2,
// so its baseline always takes the bit sets.
#if defined(__clang__)
constexpr int kBaselineBitsFrom = 192;
#else
constexpr int kBaselineBitsFrom = 0;
#endif
const KernelFunctions kPlain{nullptr, scoresPlain, compactPlain, bestPlain, INT_MAX};
// Two lanes of doubles lose to the plain loop: the baseline scores with it.
const KernelFunctions kBaseline{baseline::partitionBits, scoresPlain, baseline::compact, baseline::best,
                                kBaselineBitsFrom};
#if TARVIK_X86_KERNELS
const KernelFunctions kAvx2{avx2::partitionBits, avx2::scores, avx2::compact, avx2::best, 176};
const KernelFunctions kAvx512{avx512::partitionBits, avx512::scores, avx512::compact, avx512::best, 64};
#endif

[[noreturn]] void refuse(const std::string &text)
{
    std::fprintf(stderr, "TARVIK_KERNEL: %s\n", text.c_str());
    std::exit(2);
}

Kernel widestSupported()
{
    Kernel widest = Kernel::baseline;
    for (Kernel k : kAllKernels)
        if (kernelSupported(k))
            widest = k;
    return widest;
}

Kernel fromEnvironment()
{
    const char *name = std::getenv("TARVIK_KERNEL");
    if (name == nullptr || *name == '\0')
        return widestSupported();
    const std::optional<Kernel> kernel = kernelFromName(name);
    if (!kernel)
        refuse(std::string("unknown kernel '") + name + "' (plain, baseline, avx2 or avx512)");
    if (!kernelSupported(*kernel))
        refuse(std::string("this processor cannot run the ") + name + " kernel");
    return *kernel;
}

std::atomic<int> &chosen()
{
    static std::atomic<int> kernel{static_cast<int>(fromEnvironment())};
    return kernel;
}

}  // namespace

const char *kernelName(Kernel kernel)
{
    switch (kernel) {
    case Kernel::plain:
        return "plain";
    case Kernel::baseline:
        return "baseline";
    case Kernel::avx2:
        return "avx2";
    case Kernel::avx512:
        return "avx512";
    }
    return "?";
}

std::optional<Kernel> kernelFromName(std::string_view name)
{
    for (Kernel k : kAllKernels)
        if (name == kernelName(k))
            return k;
    return std::nullopt;
}

bool kernelSupported(Kernel kernel)
{
    switch (kernel) {
    case Kernel::plain:
    case Kernel::baseline:
        return true;
#if TARVIK_X86_KERNELS
    case Kernel::avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    case Kernel::avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vpopcntdq") && kernelSupported(Kernel::avx2);
#else
    case Kernel::avx2:
    case Kernel::avx512:
        return false;
#endif
    }
    return false;
}

std::vector<Kernel> supportedKernels()
{
    std::vector<Kernel> kernels;
    for (Kernel k : kAllKernels)
        if (kernelSupported(k))
            kernels.push_back(k);
    return kernels;
}

Kernel activeKernel()
{
    return static_cast<Kernel>(chosen().load(std::memory_order_relaxed));
}

void useKernel(Kernel kernel)
{
    if (!kernelSupported(kernel))
        refuse(std::string("this processor cannot run the ") + kernelName(kernel) + " kernel");
    chosen().store(static_cast<int>(kernel), std::memory_order_relaxed);
}

const KernelFunctions &kernelFunctions(Kernel kernel)
{
    switch (kernel) {
    case Kernel::plain:
        return kPlain;
    case Kernel::baseline:
        return kBaseline;
#if TARVIK_X86_KERNELS
    case Kernel::avx2:
        return kAvx2;
    case Kernel::avx512:
        return kAvx512;
#else
    default:
        break;
#endif
    }
    return kBaseline;
}

std::array<std::int8_t, 41> rowsOfCodes(const SignCodeTable &codes)
{
    std::array<std::int8_t, 41> rows;
    rows.fill(-1);
    for (int k = 0; k < kSignCodeCount; ++k)
        rows[codes[k]] = static_cast<std::int8_t>(k);
    return rows;
}

void buildPlanes(const Candidate *numbers, int count, ConsistentPlanes &planes)
{
    planes.count = count;
    planes.words = (count + 63) / 64;
    planes.stride = (planes.words + 7) / 8 * 8;  // whole 512-bit rows
    planes.bits.assign(static_cast<std::size_t>(ConsistentPlanes::kPlanes) * planes.stride, 0);
    std::uint64_t *bits = planes.bits.data();
    for (int c = 0; c < count; ++c) {
        const std::uint64_t bit = std::uint64_t{1} << (c % 64);
        const int word = c / 64;
        for (int i = 0; i < 4; ++i) {
            const int v = numbers[c].digits[i];
            bits[(i * 10 + v) * planes.stride + word] |= bit;
            bits[(40 + v) * planes.stride + word] |= bit;
        }
    }
}

void countPartitionWith(Kernel kernel, const std::uint8_t *poolWeights, const Candidate *pool, int poolCount,
                        const Candidate *consistent, int consistentCount, const SignCodeTable &codes,
                        std::int16_t *table, int tableStride, PartitionWork &work)
{
    const KernelFunctions &f = kernelFunctions(kernel);
    if (consistentCount >= f.bitsFrom) {
        buildPlanes(consistent, consistentCount, work.planes);
        f.partitionBits(work.planes, pool, poolCount, rowsOfCodes(codes).data(), table, tableStride);
        return;
    }
    std::uint8_t keys[kSignCodeCount];
    for (int k = 0; k < kSignCodeCount; ++k)
        keys[k] = answerKey(codes[k]);
    buildOffsets(consistent, consistentCount, work.offsets);
    switch (kernel) {
    case Kernel::plain:
        countPartitionPlain(poolWeights, poolCount, work.offsets.data(), consistentCount, keys, table, tableStride);
        break;
    case Kernel::baseline:
        countPartitionBaseline(poolWeights, poolCount, work.offsets.data(), consistentCount, keys, table,
                               tableStride);
        break;
    case Kernel::avx2:
    case Kernel::avx512:
        countPartition(poolWeights, poolCount, work.offsets.data(), consistentCount, keys, table, tableStride);
        break;
    }
}

int filterWith(Kernel kernel, const std::uint8_t *poolWeights, const Candidate *pool, int poolCount,
               const std::uint32_t *guessOffsets, const std::uint8_t *answerKeys, int answers,
               std::vector<std::uint8_t> &fits, Candidate *out)
{
    // Whole blocks of lanes, and zeros past the pool for the vector compaction.
    fits.assign(static_cast<std::size_t>((poolCount + 63) / 64 * 64), 0);
    if (kernel == Kernel::plain)
        markConsistentPlain(poolWeights, poolCount, guessOffsets, answerKeys, answers, fits.data());
    else if (kernel == Kernel::baseline)
        markConsistentBaseline(poolWeights, poolCount, guessOffsets, answerKeys, answers, fits.data());
    else
        markConsistent(poolWeights, poolCount, guessOffsets, answerKeys, answers, fits.data());
    return kernelFunctions(kernel).compact(pool, fits.data(), poolCount, out);
}

}  // namespace tarvik::engine::detail
