/*
 * Runs the steps of a computer turn as a plain loop over pairs and picks which kernel's functions
 * the engine calls. Data passes from step to step: filter sets a bit for a pool entry that fits
 * the answers, compact turns the bits into a list, partition counts that list by answer code for
 * the pool entries, scores turns the counts into five measures, and best lists the entries with
 * the top score. The chosen kernel is one atomic id shared by all threads; chooseKernel sets it
 * from the environment, and activeFunctions maps it to a table of function pointers. The plane
 * builders store numbers as bits by position and digit.
 */
#include "engine/kernel.h"

#include "engine/check.h"
#include "engine/instructionset.h"
#include "engine/kernelchoice.h"
#include "engine/scoreformula.h"

#include <atomic>
#include <cstdlib>
#include <iterator>

namespace tarvik::engine::detail {

// Gives each kernel the same signatures in its own namespace, so the tables below can point at
// code built with other compiler flags.
#define TARVIK_KERNEL_DECLARE(ns)                                                                                      \
    namespace ns {                                                                                                     \
    void filter(const PoolPlanes &poolPlanes, const Candidate *pool, int poolCount, const Candidate *guesses,          \
                const SignCode *answers, int answered, std::uint64_t *fits);                                           \
    int compact(const Candidate *pool, const std::uint64_t *fits, int poolCount, Candidate *out);                      \
    void partition(const BitPlanes &consistentPlanes, const Candidate *consistent, int consistentCount,                \
                   const Candidate *pool, int poolCount, std::int16_t *table, int tableStride);                        \
    bool scores(const std::int16_t *table, int tableStride, int poolCount, int consistentCount, const double *inverse, \
                double *scores, int scoreStride);                                                                      \
    int best(const double *scores, int poolCount, std::int16_t *list);                                                 \
    const char *instructions();                                                                                        \
    }
TARVIK_KERNEL_DECLARE(baseline)
#if TARVIK_X86_KERNELS
TARVIK_KERNEL_DECLARE(avx2)
TARVIK_KERNEL_DECLARE(avx512)
#endif
#undef TARVIK_KERNEL_DECLARE

// ---- The plain kernel: the rules' loops, one pair at a time --------------------------

void filterPlain(const PoolPlanes & /*poolPlanes*/, const Candidate *pool, int poolCount, const Candidate *guesses,
                 const SignCode *answers, int answered, std::uint64_t *fits)
{
    // Clears the full width, not just the words poolCount reaches, so bits past the last entry
    // read as no fit.
    for (int w = 0; w < PoolPlanes::kWords; ++w)
        fits[w] = 0;
    for (int v = 0; v < poolCount; ++v) {
        bool all = true;
        // Stops at the first answer that differs. With answered 0 the loop never runs and every
        // entry fits.
        for (int k = 0; k < answered && all; ++k)
            all = sign(pool[v], guesses[k]) == answers[k];
        // Entry 130 is bit 2 of word 2, the numbering compactPlain reads back.
        if (all)
            fits[v / 64] |= std::uint64_t{1} << (v % 64);
    }
}

namespace {

// Keeps pool order. out needs room for as many numbers as there are bits set.
int compactPlain(const Candidate *pool, const std::uint64_t *fits, int poolCount, Candidate *out)
{
    int n = 0;
    for (int v = 0; v < poolCount; ++v)
        if ((fits[v / 64] >> (v % 64)) & 1)
            out[n++] = pool[v];
    return n;
}

}  // namespace

// Column s counts, for guess pool[s], how many consistent numbers would give each code. A count
// cannot exceed consistentCount, so 16 bits hold it for a list of at most 4536.
void partitionPlain(const BitPlanes & /*consistentPlanes*/, const Candidate *consistent, int consistentCount,
                    const Candidate *pool, int poolCount, std::int16_t *table, int tableStride)
{
    // Only the first poolCount columns are cleared; the rest of each row up to tableStride keeps
    // its old contents.
    for (int k = 0; k < kSignCodeCount; ++k)
        for (int s = 0; s < poolCount; ++s)
            table[static_cast<std::ptrdiff_t>(k) * tableStride + s] = 0;
    for (int s = 0; s < poolCount; ++s) {
        for (int c = 0; c < consistentCount; ++c) {
            const SignCode code = sign(pool[s], consistent[c]);
            // Skipping the full hit leaves the column's sum one short of consistentCount when the
            // guess is itself in the list; scoresPlain recognises such a guess by that.
            if (code == kFullHit)
                continue;  // the entry itself, counted in no class
            // The range test comes before the lookup so that kRowOfCode is not read out of bounds;
            // the check then stops on -1 before k is used as a row.
            const int k = code >= 0 && code <= kFullHit ? kRowOfCode[code] : -1;
            TARVIK_CHECK(k >= 0, "two valid numbers answer each other with a code of the table");
            ++table[static_cast<std::ptrdiff_t>(k) * tableStride + s];
        }
    }
}

// One entry and one class at a time, as the rules state it.
bool scoresPlain(const std::int16_t *table, int tableStride, int poolCount, int consistentCount, const double *inverse,
                 double *out, int scoreStride)
{
    // Start value for the smallest class; it stays in place when the column has no class at all,
    // so inverse must reach this index.
    constexpr int kLastIndex = kNumberCount - 1;
    // The chance that one given number of the list is the secret, each being equally likely.
    // consistentCount must be above 0.
    const double consistentWin = 1.0 / consistentCount;
    // Turns false once an entry has no class, as when the list holds only that entry. Its mean is
    // then 0 divided by 0, so the caller must heed the result before using the scores.
    bool everyEntrySplits = true;
    auto at = [&](int measure, int s) -> double & {
        return out[static_cast<std::ptrdiff_t>(measure) * scoreStride + s];
    };
    for (int s = 0; s < poolCount; ++s) {
        int largest = 0;
        int smallest = kLastIndex;
        double inverses = 0.0;
        int classes = 0;
        int total = 0;
        // A sum of doubles depends on the order of its terms, so changing this order could change
        // the last bits of the mean and break ties between entries differently.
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
        // A full sum means the guess is not in the list and cannot win. With 10 consistent numbers
        // and classes of 4, 3 and 2 the sum is 9, so the guess is the tenth: win is 0.1, largest
        // 4, smallest 2.
        if (total == consistentCount) {
            mean = inverses / classes;
        } else {
            win = consistentWin;
            mean = meanWhenConsistent(win, 1.0 - win, inverses / classes);
        }
        at(0, s) = win;
        at(1, s) = mean;
        at(2, s) = largest;
        at(3, s) = smallest;
        at(4, s) = combinedScoreOf(inverse[largest], mean, win, inverse[smallest]);
    }
    return everyEntrySplits;
}

// The largest score, then every entry that holds it.
int bestPlain(const double *scores, int poolCount, std::int16_t *list)
{
    // Starting from 0.0 means a NaN or negative score is never picked; if no score is above 0, the
    // entries at exactly 0 are listed.
    double best = 0.0;
    for (int s = 0; s < poolCount; ++s)
        if (scores[s] > best)
            best = scores[s];
    int count = 0;
    // Exact equality is right here because best is a copy of one of the scores. Scores 0.2, 0.5,
    // 0.5 give the list 1, 2 and the count 2, in pool order.
    for (int s = 0; s < poolCount; ++s)
        if (scores[s] == best)
            list[count++] = static_cast<std::int16_t>(s);
    return count;
}

// ---- The table of kernels, and the choice ----------------------------------------------

namespace {

// Expands the macro here, so it reports the flags this file was built with.
const char *plainInstructions()
{
    return TARVIK_INSTRUCTION_SET;
}

// The initialisers are matched by position, so their order must follow the members of
// KernelFunctions.
const KernelFunctions kPlain{filterPlain, compactPlain, partitionPlain, scoresPlain, bestPlain, plainInstructions};
// Two lanes of doubles lose to the plain loop: the baseline scores with it.
const KernelFunctions kBaseline{baseline::filter, baseline::compact, baseline::partition,
                                scoresPlain,      baseline::best,    baseline::instructions};
#if TARVIK_X86_KERNELS
// Taking the addresses is harmless on any processor; calling through the table needs
// kernelSupported to hold.
const KernelFunctions kAvx2{avx2::filter, avx2::compact, avx2::partition, avx2::scores, avx2::best, avx2::instructions};
const KernelFunctions kAvx512{avx512::filter, avx512::compact, avx512::partition,
                              avx512::scores, avx512::best,    avx512::instructions};
#endif

// A local static is set up on first use, so code that runs during static initialisation can ask
// for the kernel too. Until useKernel is called it is the fastest one.
std::atomic<int> &activeId()
{
    static std::atomic<int> id{static_cast<int>(fastestKernel())};
    return id;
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
    // Reached only by a value outside the enumeration, such as a bad cast.
    return "?";
}

// Compares against kernelName, so the spellings live in one place. The match is exact: "AVX2"
// finds nothing.
std::optional<Kernel> kernelFromName(std::string_view name)
{
    for (Kernel k : kAllKernels)
        if (name == kernelName(k))
            return k;
    return std::nullopt;
}

// Answers for both the build and the processor: without the x86 kernels compiled in, the AVX ones
// are refused whatever the machine offers.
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
        // Builds on the avx2 test as well, so popcnt is required here too.
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
               && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq")
               && __builtin_cpu_supports("avx512vpopcntdq") && kernelSupported(Kernel::avx2);
#else
    case Kernel::avx2:
    case Kernel::avx512:
        return false;
#endif
    }
    return false;
}

// Keeps the order of kAllKernels, which fastestKernel depends on.
std::vector<Kernel> supportedKernels()
{
    std::vector<Kernel> kernels;
    for (Kernel k : kAllKernels)
        if (kernelSupported(k))
            kernels.push_back(k);
    return kernels;
}

Kernel fastestKernel()
{
    static const Kernel fastest = [] {
#if TARVIK_X86_KERNELS
        __builtin_cpu_init();  // in case this runs before the processor checks are set up
#endif
        // The last supported kernel counts as the fastest, so kAllKernels must run from slowest to
        // fastest. The plain and baseline kernels are supported everywhere, which keeps back() off
        // an empty list.
        return supportedKernels().back();
    }();
    return fastest;
}

Kernel activeKernel()
{
    // Relaxed order is enough: the id stands alone, and the function tables it selects are
    // constant.
    return static_cast<Kernel>(activeId().load(std::memory_order_relaxed));
}

void useKernel(Kernel kernel)
{
    // Checked before the store, so the active id cannot name a kernel whose instructions the
    // processor would fault on.
    TARVIK_CHECK(kernelSupported(kernel), "a kernel is used only where the processor has it");
    activeId().store(static_cast<int>(kernel), std::memory_order_relaxed);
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
    // Without the x86 kernels, their ids fall back to the baseline.
    return kBaseline;
}

// Reads the id anew on each call. Keep the reference through a run of steps if they must all use
// one kernel, since another thread may call useKernel in between.
const KernelFunctions &activeFunctions()
{
    return kernelFunctions(activeKernel());
}

// Tables 0 to 3 tell which numbers have a digit at that position, table 4 which have it anywhere.
// All tables of one 64-number block lie together, unlike the pool planes.
void buildPlanes(const Candidate *numbers, int count, BitPlanes &planes)
{
    planes.count = count;
    // Rounds up: 64 numbers take one word, 65 take two, none take none.
    planes.words = (count + 63) / 64;
    planes.bits.assign(static_cast<std::size_t>(planes.words) * BitPlanes::kWordStride, 0);
    for (int c = 0; c < count; ++c) {
        // Number 70 goes to bit 6 of block 1. With digits 1 2 3 4 it sets one digit in each
        // position table and all four in table 4.
        std::uint64_t *word = planes.bits.data() + static_cast<std::ptrdiff_t>(c / 64) * BitPlanes::kWordStride;
        const std::uint64_t bit = std::uint64_t{1} << (c % 64);
        for (int i = 0; i < 4; ++i) {
            word[i * BitPlanes::kTableWords + numbers[c].digits[i]] |= bit;
            word[4 * BitPlanes::kTableWords + numbers[c].digits[i]] |= bit;
        }
    }
}

// Sized for the whole pool whatever count is, so entries can be replaced in place later and unused
// bits stay 0.
void buildPoolPlanes(const Candidate *pool, int count, PoolPlanes &planes)
{
    planes.bits.assign(static_cast<std::size_t>(BitPlanes::kWordStride) * PoolPlanes::kWords, 0);
    for (int s = 0; s < count; ++s)
        replaceInPool(planes, s, Candidate{}, pool[s]);
}

// was must be the number the planes now hold for entry s, or its old bits stay behind.
void replaceInPool(PoolPlanes &planes, int s, const Candidate &was, const Candidate &now)
{
    const std::uint64_t bit = std::uint64_t{1} << (s % 64);
    auto at = [&planes, s](int t, int v) -> std::uint64_t & {
        // Here the words of one table and digit are adjacent, so a kernel can run along the pool
        // for a single digit.
        return planes.bits[static_cast<std::size_t>(t * BitPlanes::kTableWords + v) * PoolPlanes::kWords + s / 64];
    };
    // An all-zero `was` marks an entry not yet there (no valid number has two zeros).
    if (was.isValid())
        for (int i = 0; i < 4; ++i) {
            at(i, was.digits[i]) &= ~bit;
            at(4, was.digits[i]) &= ~bit;
        }
    // Setting must follow all the clearing: going from 1234 to 4567, digit 4 is cleared in table 4
    // and then set again; the other way round it would be lost.
    for (int i = 0; i < 4; ++i) {
        at(i, now.digits[i]) |= bit;
        at(4, now.digits[i]) |= bit;
    }
}

}  // namespace tarvik::engine::detail

namespace tarvik::engine {

// Returns nothing on success, otherwise a message for the user, and then the active kernel is left
// as it was. An empty variable counts as unset.
std::optional<std::string> chooseKernel()
{
    using namespace detail;
    const char *name = std::getenv("TARVIK_KERNEL");
    if (name == nullptr || *name == '\0') {
        useKernel(fastestKernel());
        return std::nullopt;
    }
    auto list = [](const std::vector<Kernel> &kernels) {
        std::string names;
        for (const Kernel k : kernels)
            names += std::string(names.empty() ? "" : ", ") + kernelName(k);
        return names;
    };
    const std::string known = list({std::begin(kAllKernels), std::end(kAllKernels)});
    const std::optional<Kernel> kernel = kernelFromName(name);
    if (!kernel)
        return "TARVIK_KERNEL: unknown kernel '" + std::string(name) + "' (the kernels are " + known + ")";
    if (!kernelSupported(*kernel))
        return "TARVIK_KERNEL: this processor cannot run the " + std::string(name) + " kernel (of " + known
               + " it runs " + list(supportedKernels()) + ")";
    useKernel(*kernel);
    return std::nullopt;
}

}  // namespace tarvik::engine
