// The vector kernels, written once and compiled once per instruction set: included by
// kernel_baseline.cpp, kernel_avx2.cpp and kernel_avx512.cpp, each built with its own
// compiler flags, with TARVIK_KERNEL_NS naming the namespace of that build. Nothing here
// may call a function shared with the other builds (no std templates): the linker could
// pick the copy built for another instruction set.

#include "engine/kernel.h"

#include <cstdint>
#include <cstring>

#if defined(__AVX2__) || defined(__AVX512F__)
#include <immintrin.h>
#endif



namespace tarvik::engine::detail::TARVIK_KERNEL_NS {

namespace {

static_assert(sizeof(Candidate) == 8, "a pool entry is four 16-bit digits");

[[gnu::always_inline]] inline int popcount64(std::uint64_t x)
{
#if defined(__POPCNT__)
    return __builtin_popcountll(x);
#else
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
#endif
}

// The classes counted directly, as (plus, plus + minus); (0, 0) is what is left over.
constexpr int kCounted = 12;
// Fewer words than this are counted faster one at a time by the popcount instruction.
constexpr int kAvx2From = 3;
constexpr int kClassCodes[kCounted] = {1, 2, 3, 4, 10, 11, 12, 13, 20, 21, 22, 30};

// The eight planes a pool entry reads: its digit in place at each position (x) and
// each of its digits anywhere (y).
struct EntryPlanes {
    const std::uint64_t *x0, *x1, *x2, *x3, *y0, *y1, *y2, *y3;
};

[[gnu::always_inline]] inline EntryPlanes planesOf(const std::uint64_t *base, int stride, const Candidate &entry)
{
    auto plane = [base, stride](int index) { return base + static_cast<std::ptrdiff_t>(index) * stride; };
    const auto &d = entry.digits;
    return {plane(d[0]),      plane(10 + d[1]), plane(20 + d[2]), plane(30 + d[3]),
            plane(40 + d[0]), plane(40 + d[1]), plane(40 + d[2]), plane(40 + d[3])};
}

// From one word of each of the pool entry's eight planes (x: digit in place at position
// i, y: contains the digit of position i), the masks of the twelve counted classes and,
// last, of the numbers equal to the entry. T is a 64-bit word or a vector of them.
// Common digits, 0 to 4, four one-bit numbers added: bits qb2 qb1 qb0 (qb2 only for 4,
// when the others are 0).
template <class T>
[[gnu::always_inline]] inline void commonDigits(T y0, T y1, T y2, T y3, T &qb0, T &qb1, T &qb2)
{
    const T u1 = y0 ^ y1, l1 = y0 & y1, u2 = y2 ^ y3, l2 = y2 & y3;
    const T r = u1 & u2, lx = l1 ^ l2;
    qb0 = u1 ^ u2;
    qb1 = lx ^ r;
    qb2 = (l1 & l2) | (r & lx);
}

template <class T>
[[gnu::always_inline]] inline void classMasks(T x0, T x1, T x2, T x3, T y0, T y1, T y2, T y3, T *out)
{
    // Plus count, four one-bit numbers added: bits pb1 pb0, and eq for four.
    const T s1 = x0 ^ x1, k1 = x0 & x1, s2 = x2 ^ x3, k2 = x2 & x3;
    const T pb0 = s1 ^ s2;
    const T pb1 = k1 ^ k2 ^ (s1 & s2);
    const T eq = k1 & k2;
    T qb0, qb1, qb2;
    commonDigits(y0, y1, y2, y3, qb0, qb1, qb2);
    // Four in place has plus bits 00: eq keeps it out of plus 0.
    const T notP0 = pb0 | pb1 | eq;
    const T p1 = pb0 & ~pb1, p2 = pb1 & ~pb0, p3 = pb0 & pb1;
    const T q1 = qb0 & ~qb1, q2 = qb1 & ~qb0, q3 = qb0 & qb1;
    out[0] = q1 & ~notP0;
    out[1] = q2 & ~notP0;
    out[2] = q3 & ~notP0;
    out[3] = qb2 & ~notP0;
    out[4] = p1 & q1;
    out[5] = p1 & q2;
    out[6] = p1 & q3;
    out[7] = p1 & qb2;
    out[8] = p2 & q2;
    out[9] = p2 & q3;
    out[10] = p2 & qb2;
    out[11] = p3 & q3;
    out[12] = eq;
}

#if defined(__AVX2__)
[[gnu::always_inline]] inline __m256i load256(const std::uint64_t *p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}

// Adds the bits of classes 4 * first .. 12 of one register of masks to the running
// sums, four classes a sum: class 4g + q in the 16-bit quarter q of each 64-bit lane of
// acc[g]. Bits are counted per byte by a nibble table and summed per 64-bit lane at
// once, so the sums (each below 2^16) stay in registers.
[[gnu::always_inline]] inline void addClassCounts(const __m256i *m, int first, __m256i *acc)
{
    const __m256i nibbles = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2, 2, 3,
                                             1, 2, 2, 3, 2, 3, 3, 4);
    const __m256i low = _mm256_set1_epi8(0x0F);
    auto laneCounts = [&](__m256i x) {
        const __m256i lo = _mm256_shuffle_epi8(nibbles, _mm256_and_si256(x, low));
        const __m256i hi = _mm256_shuffle_epi8(nibbles, _mm256_and_si256(_mm256_srli_epi16(x, 4), low));
        return _mm256_sad_epu8(_mm256_add_epi8(lo, hi), _mm256_setzero_si256());
    };
#pragma GCC unroll 4
    for (int g = first; g < 4; ++g) {
        __m256i packed = laneCounts(m[4 * g]);
        for (int q = 1; q < 4 && 4 * g + q <= kCounted; ++q)
            packed = _mm256_or_si256(packed, _mm256_slli_epi64(laneCounts(m[4 * g + q]), 16 * q));
        acc[g] = _mm256_add_epi16(acc[g], packed);
    }
}

// Eight rows of eight 16-bit numbers turned to columns, in each 128-bit half at once.
[[gnu::always_inline]] inline void transpose8(__m256i *x)
{
    __m256i t[8], u[8];
    for (int i = 0; i < 4; ++i) {
        t[2 * i] = _mm256_unpacklo_epi16(x[2 * i], x[2 * i + 1]);
        t[2 * i + 1] = _mm256_unpackhi_epi16(x[2 * i], x[2 * i + 1]);
    }
    for (int i = 0; i < 2; ++i) {
        u[4 * i] = _mm256_unpacklo_epi32(t[4 * i], t[4 * i + 2]);
        u[4 * i + 1] = _mm256_unpackhi_epi32(t[4 * i], t[4 * i + 2]);
        u[4 * i + 2] = _mm256_unpacklo_epi32(t[4 * i + 1], t[4 * i + 3]);
        u[4 * i + 3] = _mm256_unpackhi_epi32(t[4 * i + 1], t[4 * i + 3]);
    }
    for (int i = 0; i < 4; ++i) {
        x[2 * i] = _mm256_unpacklo_epi64(u[i], u[i + 4]);
        x[2 * i + 1] = _mm256_unpackhi_epi64(u[i], u[i + 4]);
    }
}

// The bit sets with 256-bit registers. Each entry's sums end up in the 16-bit lanes of
// one register; sixteen entries' registers are then turned into sixteen-entry rows of
// the table, stored whole, instead of thirteen single stores per entry.
//
// How many digits a number shares with the entry depends on the entry's set of digits
// alone, so the numbers sharing 1, 2, 3 and 4 digits are counted once per set; each
// class with no digit in place is that count less the classes with digits in place,
// which leaves nine classes to count per entry instead of thirteen.
void partitionBits256(const ConsistentPlanes &planes, const Candidate *pool, int poolCount, const int *rows, int row0,
                      std::int16_t *table, int tableStride)
{
    const int words = planes.words;
    const int stride = planes.stride;
    const std::uint64_t *base = planes.bits.data();
    const __m256i zero = _mm256_setzero_si256();
    const __m256i count = _mm256_set1_epi16(static_cast<std::int16_t>(planes.count));
    const int whole = poolCount / 16 * 16;
    alignas(32) std::int16_t sums[16][16];  // by entry of the block: the counted classes, then the equal ones
    alignas(32) std::int16_t sharing[4][16];  // by number of shared digits less one, then entry of the block
    std::uint8_t known[1024];                 // by set of digits, one bit per digit
    std::memset(known, 0, sizeof known);
    std::int16_t shared[1024][4];
    for (int s = 0; s < poolCount; ++s) {
        const Candidate &entry = pool[s];
        const auto [x0, x1, x2, x3, y0, y1, y2, y3] = planesOf(base, stride, entry);
        const unsigned set = (1u << entry.digits[0]) | (1u << entry.digits[1]) | (1u << entry.digits[2]) |
                             (1u << entry.digits[3]);
        if (!known[set]) {
            int n1 = 0, n2 = 0, n3 = 0, n4 = 0;
            for (int w = 0; w < words; ++w) {
                std::uint64_t qb0, qb1, qb2;
                commonDigits(y0[w], y1[w], y2[w], y3[w], qb0, qb1, qb2);
                n1 += popcount64(qb0 & ~qb1);
                n2 += popcount64(qb1 & ~qb0);
                n3 += popcount64(qb0 & qb1);
                n4 += popcount64(qb2);
            }
            shared[set][0] = static_cast<std::int16_t>(n1);
            shared[set][1] = static_cast<std::int16_t>(n2);
            shared[set][2] = static_cast<std::int16_t>(n3);
            shared[set][3] = static_cast<std::int16_t>(n4);
            known[set] = 1;
        }
        for (int q = 0; q < 4; ++q)
            sharing[q][s % 16] = shared[set][q];
        // Four classes' lane sums (each below 2^16) in the 16-bit quarters of each lane;
        // the first four classes (no digit in place) are not counted.
        __m256i acc[4] = {zero, zero, zero, zero};
        // Whole registers, into the zero padding of the planes' rows.
        for (int w = 0; w < words; w += 4) {
            __m256i m[kCounted + 1];
            classMasks<__m256i>(load256(x0 + w), load256(x1 + w), load256(x2 + w), load256(x3 + w), load256(y0 + w),
                                load256(y1 + w), load256(y2 + w), load256(y3 + w), m);
            addClassCounts(m, 1, acc);
        }
        // The four lanes of each sum added: class j in 16-bit lane j.
        const __m256i u0 =
            _mm256_add_epi16(_mm256_unpacklo_epi64(acc[0], acc[1]), _mm256_unpackhi_epi64(acc[0], acc[1]));
        const __m256i u1 =
            _mm256_add_epi16(_mm256_unpacklo_epi64(acc[2], acc[3]), _mm256_unpackhi_epi64(acc[2], acc[3]));
        const __m256i sum =
            _mm256_add_epi16(_mm256_permute2x128_si256(u0, u1, 0x20), _mm256_permute2x128_si256(u0, u1, 0x31));
        _mm256_store_si256(reinterpret_cast<__m256i *>(sums[s % 16]), sum);
        if (s >= whole) {
            // The last few entries one at a time. Numbers equal to the entry fall in no
            // class; the rest not counted have no sign.
            std::int16_t *c = sums[s % 16];
            const std::int16_t *n = shared[set];
            c[0] = static_cast<std::int16_t>(n[0] - c[4]);
            c[1] = static_cast<std::int16_t>(n[1] - c[5] - c[8]);
            c[2] = static_cast<std::int16_t>(n[2] - c[6] - c[9] - c[11]);
            c[3] = static_cast<std::int16_t>(n[3] - c[7] - c[10] - c[12]);
            int rest = planes.count - sums[s % 16][kCounted];
            for (int j = 0; j < kCounted; ++j) {
                table[static_cast<std::ptrdiff_t>(rows[j]) * tableStride + s] = sums[s % 16][j];
                rest -= sums[s % 16][j];
            }
            table[static_cast<std::ptrdiff_t>(row0) * tableStride + s] = static_cast<std::int16_t>(rest);
            continue;
        }
        if (s % 16 != 15)
            continue;
        // Sixteen entries done: rows of entries to rows of classes.
        __m256i first[8], second[8];
        for (int e = 0; e < 8; ++e) {
            first[e] = _mm256_load_si256(reinterpret_cast<const __m256i *>(sums[e]));
            second[e] = _mm256_load_si256(reinterpret_cast<const __m256i *>(sums[e + 8]));
        }
        transpose8(first);
        transpose8(second);
        const int start = s - 15;
        __m256i row[kCounted + 1];
        for (int j = 4; j <= kCounted; ++j)
            row[j] = j < 8 ? _mm256_permute2x128_si256(first[j], second[j], 0x20)
                           : _mm256_permute2x128_si256(first[j - 8], second[j - 8], 0x31);
        auto sharingRow = [&sharing](int q) { return _mm256_load_si256(reinterpret_cast<const __m256i *>(sharing[q])); };
        row[0] = _mm256_sub_epi16(sharingRow(0), row[4]);
        row[1] = _mm256_sub_epi16(_mm256_sub_epi16(sharingRow(1), row[5]), row[8]);
        row[2] = _mm256_sub_epi16(_mm256_sub_epi16(_mm256_sub_epi16(sharingRow(2), row[6]), row[9]), row[11]);
        row[3] = _mm256_sub_epi16(_mm256_sub_epi16(_mm256_sub_epi16(sharingRow(3), row[7]), row[10]), row[12]);
        __m256i rest = count;
        for (int j = 0; j <= kCounted; ++j) {
            rest = _mm256_sub_epi16(rest, row[j]);
            if (j < kCounted)
                _mm256_storeu_si256(
                    reinterpret_cast<__m256i *>(table + static_cast<std::ptrdiff_t>(rows[j]) * tableStride + start),
                    row[j]);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(table + static_cast<std::ptrdiff_t>(row0) * tableStride + start),
                            rest);
    }
}
#endif

}  // namespace

void partitionBits(const ConsistentPlanes &planes, const Candidate *pool, int poolCount,
                   const std::int8_t *rowOfCode, std::int16_t *table, int tableStride)
{
    const int words = planes.words;
    const int stride = planes.stride;
    const std::uint64_t *base = planes.bits.data();
    int rows[kCounted];
    for (int j = 0; j < kCounted; ++j)
        rows[j] = rowOfCode[kClassCodes[j]];
    const int row0 = rowOfCode[0];
#if defined(__AVX2__)
    // From two words on, one register of four words (half of it padding) beats two
    // popcount instructions per class. The AVX-512 build keeps its 512-bit loop from
    // eight words on and runs this one, the same code as the avx2 kernel's, below.
#if defined(__AVX512F__) && defined(__AVX512VPOPCNTDQ__)
    constexpr int kBits256Below = 8;
#else
    constexpr int kBits256Below = 1 << 30;
#endif
    if (words >= 2 && words < kBits256Below) {
        partitionBits256(planes, pool, poolCount, rows, row0, table, tableStride);
        return;
    }
#endif

    for (int s = 0; s < poolCount; ++s) {
        const Candidate &entry = pool[s];
        const auto [x0, x1, x2, x3, y0, y1, y2, y3] = planesOf(base, stride, entry);
        int counts[kCounted + 1] = {};
        int w = 0;
#if defined(__AVX512F__) && defined(__AVX512VPOPCNTDQ__)
        if (words >= 8) {
            __m512i acc[kCounted + 1];
            for (int j = 0; j <= kCounted; ++j)
                acc[j] = _mm512_setzero_si512();
            for (; w + 8 <= words; w += 8) {
                __m512i m[kCounted + 1];
                classMasks<__m512i>(_mm512_loadu_si512(x0 + w), _mm512_loadu_si512(x1 + w),
                                    _mm512_loadu_si512(x2 + w), _mm512_loadu_si512(x3 + w),
                                    _mm512_loadu_si512(y0 + w), _mm512_loadu_si512(y1 + w),
                                    _mm512_loadu_si512(y2 + w), _mm512_loadu_si512(y3 + w), m);
                for (int j = 0; j <= kCounted; ++j)
                    acc[j] = _mm512_add_epi64(acc[j], _mm512_popcnt_epi64(m[j]));
            }
            for (int j = 0; j <= kCounted; ++j) {
                alignas(64) std::uint64_t lanes[8];
                _mm512_store_si512(lanes, acc[j]);
                for (const std::uint64_t lane : lanes)
                    counts[j] += static_cast<int>(lane);
            }
        }
#endif
#if defined(__AVX2__)
        // With AVX2 from two words on, only what the AVX-512 build's 512-bit loop leaves
        // gets here.
        if (w < words && words >= kAvx2From) {
            const __m256i zero = _mm256_setzero_si256();
            __m256i acc[4] = {zero, zero, zero, zero};
            // Whole registers, into the zero padding of the planes' rows.
            for (; w < words; w += 4) {
                __m256i m[kCounted + 1];
                classMasks<__m256i>(load256(x0 + w), load256(x1 + w), load256(x2 + w), load256(x3 + w),
                                    load256(y0 + w), load256(y1 + w), load256(y2 + w), load256(y3 + w), m);
                addClassCounts(m, 0, acc);
            }
            for (int g = 0; g < 4; ++g) {
                const __m128i half = _mm_add_epi16(_mm256_castsi256_si128(acc[g]), _mm256_extracti128_si256(acc[g], 1));
                const std::uint64_t sum = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_add_epi16(half, _mm_unpackhi_epi64(half, half))));
                for (int q = 0; q < 4 && 4 * g + q <= kCounted; ++q)
                    counts[4 * g + q] += static_cast<int>((sum >> (16 * q)) & 0xFFFF);
            }
        }
#endif
        for (; w < words; ++w) {
            std::uint64_t m[kCounted + 1];
            classMasks<std::uint64_t>(x0[w], x1[w], x2[w], x3[w], y0[w], y1[w], y2[w], y3[w], m);
            for (int j = 0; j <= kCounted; ++j)
                counts[j] += popcount64(m[j]);
        }
        // Numbers equal to the entry fall in no class; the rest not counted have no sign.
        int rest = planes.count - counts[kCounted];
        for (int j = 0; j < kCounted; ++j) {
            table[static_cast<std::ptrdiff_t>(rows[j]) * tableStride + s] = static_cast<std::int16_t>(counts[j]);
            rest -= counts[j];
        }
        table[static_cast<std::ptrdiff_t>(row0) * tableStride + s] = static_cast<std::int16_t>(rest);
    }
}

namespace {

#if defined(__AVX512F__)
constexpr int kScoreLanes = 8;
#elif defined(__AVX2__)
constexpr int kScoreLanes = 4;
#else
constexpr int kScoreLanes = 2;
#endif

typedef double Doubles __attribute__((vector_size(8 * kScoreLanes)));
typedef long long Masks __attribute__((vector_size(8 * kScoreLanes)));
typedef int Ints __attribute__((vector_size(4 * kScoreLanes)));
typedef short Shorts __attribute__((vector_size(2 * kScoreLanes)));

[[gnu::always_inline]] inline Doubles select(Masks mask, Doubles yes, Doubles no)
{
    return (Doubles)(((Masks)yes & mask) | ((Masks)no & ~mask));
}

// Element by element: faster here than the gather instruction.
[[gnu::always_inline]] inline Doubles lookup(const double *table, Ints index)
{
    Doubles out;
    for (int l = 0; l < kScoreLanes; ++l)
        out[l] = table[index[l]];
    return out;
}

[[gnu::always_inline]] inline Doubles splat(double x)
{
    Doubles out;
    for (int l = 0; l < kScoreLanes; ++l)
        out[l] = x;
    return out;
}

[[gnu::always_inline]] inline Ints splatInt(int x)
{
    Ints out;
    for (int l = 0; l < kScoreLanes; ++l)
        out[l] = x;
    return out;
}

// The running sums of one register of entries over the classes.
struct Sums {
    Ints largest, smallest, classes, total;
    Doubles inverses;
};

struct ScoreConstants {
    Doubles win, oneMinusWin, zero;
    Ints count, none, zeroInt;
};

[[gnu::always_inline]] inline void startSums(Sums &g, const ScoreConstants &c)
{
    g.largest = c.zeroInt;
    g.smallest = c.none;
    g.classes = c.zeroInt;
    g.total = c.zeroInt;
    g.inverses = c.zero;
}

[[gnu::always_inline]] inline void addClass(Sums &g, const std::int16_t *row,
                                            const ScoreConstants &c)
{
    Shorts raw;
    std::memcpy(&raw, row, sizeof raw);
    // A class empty in every lane changes nothing (the sum gains +0, the rest stays), and
    // most classes are empty when few numbers are consistent.
    int any = 0;
    for (int l = 0; l < kScoreLanes; ++l)
        any |= raw[l];
    if (any == 0)
        return;
    const Ints m = __builtin_convertvector(raw, Ints);
    g.largest = m > g.largest ? m : g.largest;
    const Ints nonEmpty = m > c.zeroInt;  // all ones where m > 0
    const Ints candidate = nonEmpty ? m : c.none;
    g.smallest = candidate < g.smallest ? candidate : g.smallest;
    // 1 / m divided in place: the same correctly rounded quotient as the table's.
    const Doubles quotient = 1.0 / __builtin_convertvector(m, Doubles);
    g.inverses += select(__builtin_convertvector(nonEmpty, Masks), quotient, c.zero);
    g.total += m & nonEmpty;
    g.classes -= nonEmpty;
}

// Stores the five measures; false when some entry had no class.
[[gnu::always_inline]] inline bool finish(const Sums &g, const double *inverse, const ScoreConstants &c, double *out,
                                          int scoreStride)
{
    const Masks notConsistent = __builtin_convertvector(g.total == c.count, Masks);
    const Doubles quotient = g.inverses / __builtin_convertvector(g.classes, Doubles);
    const Doubles winLane = select(notConsistent, c.zero, c.win);
    const Doubles mean = select(notConsistent, quotient, c.win + c.oneMinusWin * quotient);
    const Doubles combined =
        lookup(inverse, g.largest) * 1000.0 + mean * 100.0 + winLane * 10.0 + lookup(inverse, g.smallest);
    const Doubles largestD = __builtin_convertvector(g.largest, Doubles);
    const Doubles smallestD = __builtin_convertvector(g.smallest, Doubles);
    const Doubles *columns[5] = {&winLane, &mean, &largestD, &smallestD, &combined};
    for (int measure = 0; measure < 5; ++measure)
        std::memcpy(out + static_cast<std::ptrdiff_t>(measure) * scoreStride, columns[measure], sizeof(Doubles));
    bool split = true;
    for (int l = 0; l < kScoreLanes; ++l)
        split = split && g.classes[l] > 0;
    return split;
}

}  // namespace

#if defined(__AVX2__) && !defined(__AVX512F__)
// Sixteen entries at a time: the whole numbers (largest, smallest, classes, total) in
// 16-bit lanes, the inverses in four registers of doubles. Returns how many entries it
// scored and clears everyEntrySplits when one of them had no class.
int scores16(const std::int16_t *table, int tableStride, int poolCount, int consistentCount, const double *inverse,
             double *out, int scoreStride, bool &everyEntrySplits)
{
    constexpr int kLastIndex = kNumberCount - 1;
    const double consistentWin = 1.0 / consistentCount;
    const __m256d win = _mm256_set1_pd(consistentWin);
    const __m256d oneMinusWin = _mm256_set1_pd(1.0 - consistentWin);
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d zeroD = _mm256_setzero_pd();
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ones16 = _mm256_set1_epi16(1);
    const __m256i allOnes = _mm256_set1_epi16(-1);
    const __m256i count16 = _mm256_set1_epi16(static_cast<std::int16_t>(consistentCount));
    __m256i noClass = zero;
    int s = 0;
    for (; s + 16 <= poolCount; s += 16) {
        __m256i largest = zero;
        // smallest - 1, unsigned: an empty class (0 - 1) never wins the minimum.
        __m256i smallestLess = _mm256_set1_epi16(kLastIndex - 1);
        __m256i empties = zero;  // minus the empty classes
        __m256i total = zero;
        __m256d inverses[4] = {zeroD, zeroD, zeroD, zeroD};
#pragma GCC unroll 13
        for (int k = 0; k < kSignCodeCount; ++k) {  // in code-table order
            const __m256i m = _mm256_loadu_si256(
                reinterpret_cast<const __m256i *>(table + static_cast<std::ptrdiff_t>(k) * tableStride + s));
            const __m256i empty = _mm256_cmpeq_epi16(m, zero);
            largest = _mm256_max_epi16(largest, m);
            smallestLess = _mm256_min_epu16(smallestLess, _mm256_sub_epi16(m, ones16));
            empties = _mm256_add_epi16(empties, empty);
            total = _mm256_add_epi16(total, m);
            // A class empty in all sixteen entries adds +0 to every sum: nothing.
            if (_mm256_testc_si256(empty, allOnes))
                continue;
            const __m256i low = _mm256_cvtepu16_epi32(_mm256_castsi256_si128(m));
            const __m128i quarters[2] = {_mm256_castsi256_si128(low), _mm256_extracti128_si256(low, 1)};
            // Half the inverses divided in place (the table's correctly rounded values, 0
            // where empty), half looked up: the divider and the loads work side by side.
            const std::int16_t *row = table + static_cast<std::ptrdiff_t>(k) * tableStride + s;
            for (int g = 0; g < 2; ++g) {
                const __m256d d = _mm256_cvtepi32_pd(quarters[g]);
                const __m256d q = _mm256_and_pd(_mm256_div_pd(one, d), _mm256_cmp_pd(d, zeroD, _CMP_NEQ_OQ));
                inverses[g] = _mm256_add_pd(inverses[g], q);
            }
            for (int g = 2; g < 4; ++g) {
                const int e = 4 * g;
                inverses[g] = _mm256_add_pd(inverses[g], _mm256_setr_pd(inverse[row[e]], inverse[row[e + 1]],
                                                                        inverse[row[e + 2]], inverse[row[e + 3]]));
            }
        }
        const __m256i classes = _mm256_add_epi16(_mm256_set1_epi16(kSignCodeCount), empties);
        const __m256i smallest = _mm256_add_epi16(smallestLess, ones16);
        const __m256i whole = _mm256_cmpeq_epi16(total, count16);
        noClass = _mm256_or_si256(noClass, _mm256_cmpeq_epi16(classes, zero));
#pragma GCC unroll 4
        for (int g = 0; g < 4; ++g) {
            const __m128i part = g < 2 ? _mm256_castsi256_si128(classes) : _mm256_extracti128_si256(classes, 1);
            const __m128i wpart = g < 2 ? _mm256_castsi256_si128(whole) : _mm256_extracti128_si256(whole, 1);
            const __m128i lpart = g < 2 ? _mm256_castsi256_si128(largest) : _mm256_extracti128_si256(largest, 1);
            const __m128i spart = g < 2 ? _mm256_castsi256_si128(smallest) : _mm256_extracti128_si256(smallest, 1);
            // The four 16-bit lanes of this group in the low half.
            const bool upper = (g & 1) != 0;
            auto quarter = [upper](__m128i x) { return upper ? _mm_unpackhi_epi64(x, x) : x; };
            const __m256d classesD = _mm256_cvtepi32_pd(_mm_cvtepi16_epi32(quarter(part)));
            const __m256d notConsistent = _mm256_castsi256_pd(_mm256_cvtepi16_epi64(quarter(wpart)));
            const __m256d quotient = _mm256_div_pd(inverses[g], classesD);
            const __m256d winLane = _mm256_blendv_pd(win, zeroD, notConsistent);
            const __m256d mean = _mm256_blendv_pd(_mm256_add_pd(win, _mm256_mul_pd(oneMinusWin, quotient)), quotient,
                                                  notConsistent);
            const int e = 4 * g;
            const __m256d largestD = _mm256_cvtepi32_pd(_mm_cvtepi16_epi32(quarter(lpart)));
            const __m256d smallestD = _mm256_cvtepi32_pd(_mm_cvtepi16_epi32(quarter(spart)));
            // Divided in place: the table's values (0 for a largest class of 0; the
            // smallest is never 0).
            const __m256d largestInv =
                _mm256_and_pd(_mm256_div_pd(one, largestD), _mm256_cmp_pd(largestD, zeroD, _CMP_NEQ_OQ));
            const __m256d smallestInv = _mm256_div_pd(one, smallestD);
            const __m256d combined = _mm256_add_pd(
                _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(largestInv, _mm256_set1_pd(1000.0)),
                                            _mm256_mul_pd(mean, _mm256_set1_pd(100.0))),
                              _mm256_mul_pd(winLane, _mm256_set1_pd(10.0))),
                smallestInv);
            double *at = out + s + e;
            _mm256_storeu_pd(at, winLane);
            _mm256_storeu_pd(at + scoreStride, mean);
            _mm256_storeu_pd(at + 2 * static_cast<std::ptrdiff_t>(scoreStride), largestD);
            _mm256_storeu_pd(at + 3 * static_cast<std::ptrdiff_t>(scoreStride), smallestD);
            _mm256_storeu_pd(at + 4 * static_cast<std::ptrdiff_t>(scoreStride), combined);
        }
    }
    if (!_mm256_testz_si256(noClass, noClass))
        everyEntrySplits = false;
    return s;
}
#endif

// Lane by lane the plain loop: inverses summed in code-table order (adding the 0 of an
// empty class changes no sum), the same divisions, the same order of the combined sum.
// Two registers of entries go through the classes together, so that their chains of
// additions overlap.
bool scores(const std::int16_t *table, int tableStride, int poolCount, int consistentCount, const double *inverse,
            double *out, int scoreStride)
{
    constexpr int kLastIndex = kNumberCount - 1;
    const double consistentWin = 1.0 / consistentCount;
    const ScoreConstants c{splat(consistentWin), splat(1.0 - consistentWin), splat(0.0),
                           splatInt(consistentCount), splatInt(kLastIndex), splatInt(0)};
    bool everyEntrySplits = true;
#if defined(__AVX2__) && !defined(__AVX512F__)
    int s = scores16(table, tableStride, poolCount, consistentCount, inverse, out, scoreStride, everyEntrySplits);
#else
    int s = 0;
#endif
    for (; s + 2 * kScoreLanes <= poolCount; s += 2 * kScoreLanes) {
        Sums a, b;
        startSums(a, c);
        startSums(b, c);
        for (int k = 0; k < kSignCodeCount; ++k) {  // in code-table order
            const std::int16_t *row = table + static_cast<std::ptrdiff_t>(k) * tableStride + s;
            addClass(a, row, c);
            addClass(b, row + kScoreLanes, c);
        }
        everyEntrySplits = finish(a, inverse, c, out + s, scoreStride) && everyEntrySplits;
        everyEntrySplits = finish(b, inverse, c, out + s + kScoreLanes, scoreStride) && everyEntrySplits;
    }
    for (; s + kScoreLanes <= poolCount; s += kScoreLanes) {
        Sums a;
        startSums(a, c);
        for (int k = 0; k < kSignCodeCount; ++k)
            addClass(a, table + static_cast<std::ptrdiff_t>(k) * tableStride + s, c);
        everyEntrySplits = finish(a, inverse, c, out + s, scoreStride) && everyEntrySplits;
    }
    // The last few entries by the plain loop.
    if (s < poolCount)
        everyEntrySplits = scoresPlain(table + s, tableStride, poolCount - s, consistentCount, inverse, out + s,
                                       scoreStride) && everyEntrySplits;
    return everyEntrySplits;
}

// Two doubles a register, four registers side by side (the maximum is exact in any
// order); then eight entries looked at a time, most eights holding none of the best.
int best(const double *scores, int poolCount, std::int16_t *list)
{
    typedef double Pair __attribute__((vector_size(16)));
    typedef long long PairMask __attribute__((vector_size(16)));
    auto pairAt = [scores](int at) {
        Pair p;
        std::memcpy(&p, scores + at, sizeof p);
        return p;
    };
    Pair lanes[4] = {};
    int s = 0;
    for (; s + 8 <= poolCount; s += 8)
        for (int r = 0; r < 4; ++r) {
            const Pair x = pairAt(s + 2 * r);
            lanes[r] = x > lanes[r] ? x : lanes[r];
        }
    double most = 0.0;
    for (const Pair &lane : lanes)
        for (int l = 0; l < 2; ++l)
            most = lane[l] > most ? lane[l] : most;
    for (; s < poolCount; ++s)
        most = scores[s] > most ? scores[s] : most;
    const Pair mostPair = {most, most};
    int count = 0;
    int v = 0;
    for (; v + 8 <= poolCount; v += 8) {
        const PairMask any = (pairAt(v) == mostPair) | (pairAt(v + 2) == mostPair) | (pairAt(v + 4) == mostPair) |
                             (pairAt(v + 6) == mostPair);
        if ((any[0] | any[1]) == 0)
            continue;
        for (int l = 0; l < 8; ++l)
            if (scores[v + l] == most)
                list[count++] = static_cast<std::int16_t>(v + l);
    }
    for (; v < poolCount; ++v)
        if (scores[v] == most)
            list[count++] = static_cast<std::int16_t>(v);
    return count;
}

int compact(const Candidate *pool, const std::uint8_t *fits, int poolCount, Candidate *out)
{
    int n = 0;
    int v = 0;
#if defined(__AVX512F__)
    for (; v + 8 <= poolCount; v += 8) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(fits + v));
        const auto mask = static_cast<__mmask8>(_mm_movemask_epi8(bytes));
        _mm512_mask_compressstoreu_epi64(out + n, mask, _mm512_loadu_si512(pool + v));
        n += popcount64(mask);
    }
#elif defined(__AVX2__)
    // Without compress-stores: a permutation per four-entry mask, moving the kept
    // entries (two 32-bit halves each) to the front; the full vector is stored.
    static const struct Permutations {
        __m256i at[16];
        Permutations()
        {
            for (int mask = 0; mask < 16; ++mask) {
                alignas(32) int index[8] = {};
                int to = 0;
                for (int e = 0; e < 4; ++e)
                    if (mask & (1 << e)) {
                        index[2 * to] = 2 * e;
                        index[2 * to + 1] = 2 * e + 1;
                        ++to;
                    }
                at[mask] = _mm256_load_si256(reinterpret_cast<const __m256i *>(index));
            }
        }
    } permutations;
    for (; v + 4 <= poolCount; v += 4) {
        std::uint32_t bytes;
        std::memcpy(&bytes, fits + v, 4);
        const int mask = _mm_movemask_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes))) & 0xF;
        const __m256i entries = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(pool + v));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + n),
                            _mm256_permutevar8x32_epi32(entries, permutations.at[mask]));
        n += popcount64(static_cast<std::uint64_t>(mask));
    }
#endif
    for (; v < poolCount; ++v) {
        out[n] = pool[v];
        n += fits[v] != 0;
    }
    return n;
}

}  // namespace tarvik::engine::detail::TARVIK_KERNEL_NS
