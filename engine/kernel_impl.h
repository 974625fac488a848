// The kernels, written once and compiled once per instruction width: included by
// kernel_baseline.cpp (64-bit words), kernel_avx2.cpp (256-bit registers) and
// kernel_avx512.cpp (512-bit registers), each built with its own compiler flags, with
// TARVIK_KERNEL_NS naming the namespace of that build. Nothing here may call a function
// shared with the other builds (no std templates): the linker could pick the copy built
// for another instruction set.
//
// The partition step, the hot path, counts for each pool entry how many consistent
// numbers give it each sign code. The consistent numbers are bit sets (BitPlanes): one
// bit per number, so one logic instruction handles a whole word of numbers. A register
// holds that word for several pool entries at once: one entry per 64-bit lane (1 or 8
// lanes by width), or with AVX2, which has no bit count per 64-bit lane, words of eight
// numbers and one entry per byte (32 a register; partitionBytes). The same instructions
// run for every size of list: a list of two numbers is one word, 480 numbers are eight
// words of 64, or 60 of eight.

#include "engine/instructionset.h"
#include "engine/kernel.h"
#include "engine/scoreformula.h"

#include <cstdint>
#include <cstring>

// The code of each kernel is chosen by the kernel being built (TARVIK_KERNEL_BITS), never
// by what the compiler's flags happen to enable: a packager's -march=native must not turn
// the baseline into AVX-512 code behind its name. engine/CMakeLists.txt gives each
// kernel's file exactly its instruction set; these checks hold it to that.
#if TARVIK_KERNEL_BITS == 512
#if !defined(__AVX512F__) || !defined(__AVX512BW__) || !defined(__AVX512VL__) || !defined(__AVX512DQ__)                \
    || !defined(__AVX512VPOPCNTDQ__) || !defined(__POPCNT__)
#error "the avx512 kernel is built without its instruction set"
#endif
#elif TARVIK_KERNEL_BITS == 256
#if !defined(__AVX2__) || !defined(__POPCNT__) || defined(__AVX512F__)
#error "the avx2 kernel is built for another instruction set than AVX2"
#endif
#elif TARVIK_KERNEL_BITS == 64
#if defined(__AVX__) || defined(__POPCNT__)
#error "the baseline kernel is built for more than the baseline instruction set"
#endif
#else
#error "TARVIK_KERNEL_BITS names no kernel"
#endif

#if TARVIK_KERNEL_BITS >= 256
#include <immintrin.h>
#endif

namespace tarvik::engine::detail::TARVIK_KERNEL_NS {

namespace {

static_assert(sizeof(Candidate) == 8, "a pool entry is four 16-bit digits");

// ---- One register of 64-bit lanes, by width ------------------------------------------
// The logic (& | ^ ~) and the lane additions below are the compiler's vector operations
// on these types; only loading an entry's words, counting bits and storing counts
// differ by width.

#if TARVIK_KERNEL_BITS == 512
using Lanes = __m512i;
constexpr int kLanes = 8;
#elif TARVIK_KERNEL_BITS == 256
using Lanes = __m256i;
constexpr int kLanes = 4;
#else
using Lanes = std::uint64_t;
constexpr int kLanes = 1;
#endif

[[gnu::always_inline]] inline int popcount64(std::uint64_t x)
{
#if TARVIK_KERNEL_BITS >= 256
    return __builtin_popcountll(x);
#else
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
#endif
}

// The AVX2 build's partition has its own form (partitionBytes, below): words of eight
// numbers, one entry per byte. The others use one entry per 64-bit lane.
#if TARVIK_KERNEL_BITS == 256
#define TARVIK_BYTE_PARTITION 1
#else
#define TARVIK_BYTE_PARTITION 0
#endif

#if !TARVIK_BYTE_PARTITION
// The set bits of each lane, as the lane's number.
[[gnu::always_inline]] inline Lanes bitsIn(Lanes x)
{
#if TARVIK_KERNEL_BITS == 512
    return _mm512_popcnt_epi64(x);
#else
    return static_cast<Lanes>(popcount64(x));
#endif
}

// The digits of kLanes pool entries, position i in lane form: what tableWord takes as
// the index of the table word.
struct EntryDigits {
    Lanes d[4];
};

[[gnu::always_inline]] inline EntryDigits digitsOf(const Candidate *entries)
{
    EntryDigits e;
#if TARVIK_KERNEL_BITS == 512
    // Lane l holds entry l's four 16-bit digits; the table lookup reads only the low
    // four bits of its index, so shifting the wanted digit down is enough.
    // (The masked forms of these intrinsics: g++ 12 warns about the others' undefined
    // start values.)
    const __m512i packed = _mm512_loadu_si512(entries);
    const __mmask8 all = 0xFF;
    e.d[0] = packed;
    e.d[1] = _mm512_maskz_srli_epi64(all, packed, 16);
    e.d[2] = _mm512_maskz_srli_epi64(all, packed, 32);
    e.d[3] = _mm512_maskz_srli_epi64(all, packed, 48);
#else
    for (int i = 0; i < 4; ++i)
        e.d[i] = static_cast<Lanes>(entries[0].digits[i]);
#endif
    return e;
}

// Word `table[d]` for each lane's digit d of position i: one of the 16 words of a table
// (10 used). (A gather instruction costs more than these picks.)
[[gnu::always_inline]] inline Lanes tableWord(const std::uint64_t *table, const EntryDigits &e, int i)
{
#if TARVIK_KERNEL_BITS == 512
    // Two registers of eight words each, one of the sixteen picked per lane.
    return _mm512_permutex2var_epi64(_mm512_loadu_si512(table), e.d[i], _mm512_loadu_si512(table + 8));
#else
    return table[e.d[i]];
#endif
}

// Stores the low 16 bits of each lane to out[0 .. kLanes - 1].
[[gnu::always_inline]] inline void storeCounts(std::int16_t *out, Lanes counts)
{
#if TARVIK_KERNEL_BITS == 512
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm512_maskz_cvtepi64_epi16(0xFF, counts));
#else
    out[0] = static_cast<std::int16_t>(counts);
#endif
}

#endif

[[gnu::always_inline]] inline Lanes allLanes(std::uint64_t x)
{
#if TARVIK_KERNEL_BITS == 512
    return _mm512_set1_epi64(static_cast<long long>(x));
#elif TARVIK_KERNEL_BITS == 256
    return _mm256_set1_epi64x(static_cast<long long>(x));
#else
    return x;
#endif
}

// ---- The classes of one word of numbers, for every lane --------------------------------

// Which class each number of the word falls in, as masks. x_i: the number has the
// entry's digit i at position i; y_i: it contains that digit. Its answer to the entry
// has P = x0 + x1 + x2 + x3 plus signs and Q - P minus signs, Q = y0 + y1 + y2 + y3
// being the digits the two share (P <= Q, and P = 3 forces Q = 3).
//
// Each sum of four one-bit numbers is formed bit-sliced: a full adder takes x0, x1, x2
// (sum s, carry c, so x0 + x1 + x2 = 2c + s), a half adder adds x3 to s (sum b0, carry
// c2), and c + c2 gives the twos (b1 = c ^ c2) and the four (b2 = c & c2): P = b0 + 2 b1
// + 4 b2. Numbers are then sorted by the bits of P and Q.
//
// Thirteen masks are counted: Q = 1, 2, 3, 4, then (P, Q) = (1,1) (1,2) (1,3) (1,4)
// (2,2) (2,3) (2,4) (3,3) and the number equal to the entry (4,4). The classes with no
// digit in place follow from them (partitionGroup).
enum Counted { kQ1, kQ2, kQ3, kQ4, k11, k12, k13, k14, k22, k23, k24, k33, kSame, kCountedMasks };

// Three-input logic, one instruction with AVX-512 (its truth table as the constant: bit
// 4a + 2b + c of the constant is the result for inputs a, b, c).
[[gnu::always_inline]] inline Lanes xor3(Lanes a, Lanes b, Lanes c)  // a ^ b ^ c
{
#if TARVIK_KERNEL_BITS == 512
    return _mm512_ternarylogic_epi64(a, b, c, 0x96);
#else
    return a ^ b ^ c;
#endif
}
[[gnu::always_inline]] inline Lanes majority(Lanes a, Lanes b, Lanes c)  // two or three of them
{
#if TARVIK_KERNEL_BITS == 512
    return _mm512_ternarylogic_epi64(a, b, c, 0xE8);
#else
    return (a & b) | (c & (a ^ b));
#endif
}
[[gnu::always_inline]] inline Lanes xorAnd(Lanes a, Lanes b, Lanes c)  // a ^ (b & c)
{
#if TARVIK_KERNEL_BITS == 512
    return _mm512_ternarylogic_epi64(a, b, c, 0x78);
#else
    return a ^ (b & c);
#endif
}
[[gnu::always_inline]] inline Lanes and3(Lanes a, Lanes b, Lanes c)  // a & b & c
{
#if TARVIK_KERNEL_BITS == 512
    return _mm512_ternarylogic_epi64(a, b, c, 0x80);
#else
    return a & b & c;
#endif
}
[[gnu::always_inline]] inline Lanes andNot(Lanes a, Lanes b)  // a & ~b
{
#if TARVIK_BYTE_PARTITION
    return _mm256_andnot_si256(b, a);  // g++ 12 builds ~b in a register of its own, and spills
#else
    return a & ~b;
#endif
}
[[gnu::always_inline]] inline Lanes andNotAnd(Lanes a, Lanes b, Lanes c)  // a & ~b & c
{
#if TARVIK_KERNEL_BITS == 512
    return _mm512_ternarylogic_epi64(a, b, c, 0x20);
#else
    return andNot(a, b) & c;
#endif
}

[[gnu::always_inline]] inline void addFour(Lanes a, Lanes b, Lanes c, Lanes d, Lanes &b0, Lanes &b1, Lanes &b2)
{
    const Lanes s = xor3(a, b, c);
    const Lanes carry = majority(a, b, c);
    b0 = s ^ d;
    b1 = xorAnd(carry, s, d);  // carry + (s & d), twos bit
    b2 = and3(carry, s, d);    // fours bit
}

[[gnu::always_inline]] inline void classMasks(Lanes x0, Lanes x1, Lanes x2, Lanes x3, Lanes y0, Lanes y1, Lanes y2,
                                              Lanes y3, Lanes *m)
{
    Lanes p0, p1, p2, q0, q1, q2;
    addFour(x0, x1, x2, x3, p0, p1, p2);
    addFour(y0, y1, y2, y3, q0, q1, q2);
    // Q = 4 has q0 = q1 = 0, and so P = 4 has p0 = p1 = 0: the low bits alone tell 1, 2,
    // 3 (P = 1 is p0 & ~p1, P = 2 is p1 & ~p0, P = 3 is p0 & p1).
    m[kQ1] = andNot(q0, q1);
    m[kQ2] = andNot(q1, q0);
    m[kQ3] = q0 & q1;
    m[kQ4] = q2;
    m[k11] = andNotAnd(p0, p1, m[kQ1]);
    m[k12] = andNotAnd(p0, p1, m[kQ2]);
    m[k13] = andNotAnd(p0, p1, m[kQ3]);
    m[k14] = andNotAnd(p0, p1, q2);
    m[k22] = andNotAnd(p1, p0, m[kQ2]);
    m[k23] = andNotAnd(p1, p0, m[kQ3]);
    m[k24] = andNotAnd(p1, p0, q2);
    m[k33] = and3(p0, p1, m[kQ3]);
    m[kSame] = p2;
}

#if !TARVIK_BYTE_PARTITION
// The partition table's columns s .. s + kLanes - 1 (rows at `rows`, tableStride apart)
// for the kLanes entries at `entries`.
[[gnu::always_inline]] inline void partitionGroup(const BitPlanes &planes, const Candidate *entries, std::int16_t *rows,
                                                  int tableStride)
{
    constexpr int kContains = 4;
    const EntryDigits e = digitsOf(entries);
    // The thirteen masks of one word of numbers.
    auto masksOf = [&e](const std::uint64_t *word, Lanes *m) {
        auto table = [word](int t) { return word + t * BitPlanes::kTableWords; };
        classMasks(tableWord(table(0), e, 0), tableWord(table(1), e, 1), tableWord(table(2), e, 2),
                   tableWord(table(3), e, 3), tableWord(table(kContains), e, 0), tableWord(table(kContains), e, 1),
                   tableWord(table(kContains), e, 2), tableWord(table(kContains), e, 3), m);
    };
    Lanes count[kCountedMasks];
    Lanes m[kCountedMasks];
    const std::uint64_t *word = planes.bits.data();
    // The first word sets the counts (most lists are one word), the others add to them.
    if (planes.words == 0) {
        for (Lanes &c : count)
            c = allLanes(0);
    } else {
        masksOf(word, m);
        for (int j = 0; j < kCountedMasks; ++j)
            count[j] = bitsIn(m[j]);
    }
    for (int w = 1; w < planes.words; ++w) {
        masksOf(word + static_cast<std::ptrdiff_t>(w) * BitPlanes::kWordStride, m);
        for (int j = 0; j < kCountedMasks; ++j)
            count[j] = count[j] + bitsIn(m[j]);
    }
    // No digit in place: those sharing q digits less those of the same Q with digits in
    // place (and, for four, the entry itself). No digit shared: the rest.
    const Lanes c01 = count[kQ1] - count[k11];
    const Lanes c02 = count[kQ2] - count[k12] - count[k22];
    const Lanes c03 = count[kQ3] - count[k13] - count[k23] - count[k33];
    const Lanes c04 = count[kQ4] - count[k14] - count[k24] - count[kSame];
    const Lanes c00 =
        allLanes(static_cast<std::uint64_t>(planes.count)) - count[kQ1] - count[kQ2] - count[kQ3] - count[kQ4];
    // In sign-code order: 0 1 2 3 4 10 11 12 13 20 21 22 30.
    const Lanes byRow[kSignCodeCount] = {c00,        c01,        c02,        c03,        c04,
                                         count[k11], count[k12], count[k13], count[k14], count[k22],
                                         count[k23], count[k24], count[k33]};
    for (int k = 0; k < kSignCodeCount; ++k)
        storeCounts(rows + static_cast<std::ptrdiff_t>(k) * tableStride, byRow[k]);
}
#endif

#if TARVIK_BYTE_PARTITION
// ---- The partition with AVX2: words of eight numbers, 32 pool entries a register ------
// AVX2 has no bit count per 64-bit lane, but it has a byte table lookup (vpshufb): 16
// bytes picked by the low four bits of each byte. So the AVX2 form runs the same adders
// and masks on words of eight numbers, one pool entry per byte lane: each table of a
// word of eight numbers is 16 bytes (one per digit), and one lookup picks every lane's
// byte by its entry's digit; the bits of a byte are counted by the same lookup in a
// table of the 16 nibbles' counts, twice. The byte counts (at most 8 a word) are added
// in bytes for up to 31 words, then widened. A list of two numbers is one word, 480
// numbers are 60.

constexpr int kByteWordStride = BitPlanes::kWordStride;  // 5 tables of 16 bytes
constexpr int kMostByteWords = (kNumberCount + 7) / 8;

// The consistent numbers' tables in words of eight: byte b * 80 + t * 16 + v holds
// numbers 8b .. 8b + 7 of table t at digit v (bits 8 (b % 8) .. of the 64-bit word).
[[gnu::always_inline]] inline int byteWordsOf(const BitPlanes &planes, std::uint8_t *out)
{
    const int byteWords = (planes.count + 7) / 8;
    for (int b = 0; b < byteWords; ++b) {
        const std::uint64_t *word = planes.bits.data() + static_cast<std::ptrdiff_t>(b / 8) * BitPlanes::kWordStride;
        const int shift = 8 * (b % 8);
        std::uint8_t *to = out + static_cast<std::ptrdiff_t>(b) * kByteWordStride;
        for (int tv = 0; tv < BitPlanes::kWordStride; ++tv)
            to[tv] = static_cast<std::uint8_t>(word[tv] >> shift);
    }
    return byteWords;
}

// Digit i of 32 pool entries: entries 0-7, 16-23, 8-15, 24-31 in bytes 0-7, 8-15, 16-23,
// 24-31, the order in which bytes widen to 16 bits within each 128-bit half (unpack with
// zero), so that counts widen straight into rows of sixteen entries.
struct ByteDigits {
    __m256i d[4];
};

[[gnu::always_inline]] inline ByteDigits byteDigitsOf(const Candidate *entries)
{
    // Eight registers of four entries (four 16-bit digits each) packed to bytes, pairs of
    // them at a time; then each 128-bit half sorted by digit, four bytes a digit, and the
    // four packs interleaved by digit. That leaves entry 8g + 2h + {0, 1, 4, 5} in dword
    // g of half h; the dwords are then put in ByteDigits' order, and the bytes within
    // them.
    const __m256i *p = reinterpret_cast<const __m256i *>(entries);
    const __m256i byDigit = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1, 5, 9,
                                             13, 2, 6, 10, 14, 3, 7, 11, 15);
    __m256i packs[4];
    for (int k = 0; k < 4; ++k)
        packs[k] = _mm256_shuffle_epi8(
            _mm256_packus_epi16(_mm256_loadu_si256(p + 2 * k), _mm256_loadu_si256(p + 2 * k + 1)), byDigit);
    const __m256i ab0 = _mm256_unpacklo_epi32(packs[0], packs[1]), ab1 = _mm256_unpackhi_epi32(packs[0], packs[1]);
    const __m256i cd0 = _mm256_unpacklo_epi32(packs[2], packs[3]), cd1 = _mm256_unpackhi_epi32(packs[2], packs[3]);
    const __m256i scrambled[4] = {_mm256_unpacklo_epi64(ab0, cd0), _mm256_unpackhi_epi64(ab0, cd0),
                                  _mm256_unpacklo_epi64(ab1, cd1), _mm256_unpackhi_epi64(ab1, cd1)};
    const __m256i dwords = _mm256_setr_epi32(0, 4, 2, 6, 1, 5, 3, 7);
    const __m256i bytes = _mm256_setr_epi8(0, 1, 4, 5, 2, 3, 6, 7, 8, 9, 12, 13, 10, 11, 14, 15, 0, 1, 4, 5, 2, 3, 6, 7,
                                           8, 9, 12, 13, 10, 11, 14, 15);
    ByteDigits e;
    for (int i = 0; i < 4; ++i)
        e.d[i] = _mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(scrambled[i], dwords), bytes);
    return e;
}

// The partition table's columns s .. s + 31 (rows at `rows`, tableStride apart) for the
// 32 entries at `entries`.
[[gnu::always_inline]] inline void partitionBytes(const std::uint8_t *byteWords, int wordCount, int numberCount,
                                                  const Candidate *entries, std::int16_t *rows, int tableStride)
{
    constexpr int kContains = 4;
    const ByteDigits e = byteDigitsOf(entries);
    const __m256i nibbles = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2, 2, 3, 1,
                                             2, 2, 3, 2, 3, 3, 4);
    const __m256i lowNibble = _mm256_set1_epi8(0x0F);
    auto bitsOf = [&](__m256i x) {
        return _mm256_add_epi8(_mm256_shuffle_epi8(nibbles, _mm256_and_si256(x, lowNibble)),
                               _mm256_shuffle_epi8(nibbles, _mm256_and_si256(_mm256_srli_epi16(x, 4), lowNibble)));
    };
    // The rows of entries 0-15 and 16-31, in 16-bit lanes. Each run of up to 31 words
    // (at most 248 numbers) is counted in bytes, its rows formed there, then widened.
    const __m256i zero = _mm256_setzero_si256();
    __m256i rows16[kSignCodeCount][2];
    for (auto &r : rows16)
        r[0] = r[1] = zero;
    for (int from = 0; from < wordCount; from += 31) {
        const int to = from + 31 < wordCount ? from + 31 : wordCount;
        __m256i c[kCountedMasks];
        for (__m256i &b : c)
            b = zero;
        for (int w = from; w < to; ++w) {
            const std::uint8_t *word = byteWords + static_cast<std::ptrdiff_t>(w) * kByteWordStride;
            auto table = [word](int t) {
                return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i *>(word + 16 * t)));
            };
            const __m256i contains = table(kContains);
            __m256i m[kCountedMasks];
            classMasks(_mm256_shuffle_epi8(table(0), e.d[0]), _mm256_shuffle_epi8(table(1), e.d[1]),
                       _mm256_shuffle_epi8(table(2), e.d[2]), _mm256_shuffle_epi8(table(3), e.d[3]),
                       _mm256_shuffle_epi8(contains, e.d[0]), _mm256_shuffle_epi8(contains, e.d[1]),
                       _mm256_shuffle_epi8(contains, e.d[2]), _mm256_shuffle_epi8(contains, e.d[3]), m);
            for (int j = 0; j < kCountedMasks; ++j)
                c[j] = _mm256_add_epi8(c[j], bitsOf(m[j]));
        }
        // As in partitionGroup: the classes with no digit in place, and the rest.
        const int inRun = numberCount - 8 * from < 8 * 31 ? numberCount - 8 * from : 8 * 31;
        auto sub = [](__m256i a, __m256i b) { return _mm256_sub_epi8(a, b); };
        const __m256i byRow[kSignCodeCount] = {
            sub(sub(sub(sub(_mm256_set1_epi8(static_cast<char>(inRun)), c[kQ1]), c[kQ2]), c[kQ3]), c[kQ4]),
            sub(c[kQ1], c[k11]),
            sub(sub(c[kQ2], c[k12]), c[k22]),
            sub(sub(sub(c[kQ3], c[k13]), c[k23]), c[k33]),
            sub(sub(sub(c[kQ4], c[k14]), c[k24]), c[kSame]),
            c[k11],
            c[k12],
            c[k13],
            c[k14],
            c[k22],
            c[k23],
            c[k24],
            c[k33]};
        for (int k = 0; k < kSignCodeCount; ++k) {
            const __m256i low = _mm256_unpacklo_epi8(byRow[k], zero), high = _mm256_unpackhi_epi8(byRow[k], zero);
            rows16[k][0] = from == 0 ? low : _mm256_add_epi16(rows16[k][0], low);
            rows16[k][1] = from == 0 ? high : _mm256_add_epi16(rows16[k][1], high);
        }
    }
    for (int k = 0; k < kSignCodeCount; ++k)
        for (int h = 0; h < 2; ++h)
            _mm256_storeu_si256(
                reinterpret_cast<__m256i *>(rows + static_cast<std::ptrdiff_t>(k) * tableStride + 16 * h),
                rows16[k][h]);
}
#endif

}  // namespace

void partition(const BitPlanes &planes, const Candidate * /*consistent*/, int /*consistentCount*/,
               const Candidate *pool, int poolCount, std::int16_t *table, int tableStride)
{
#if TARVIK_BYTE_PARTITION
    alignas(16) std::uint8_t byteWords[kMostByteWords * kByteWordStride];
    const int wordCount = byteWordsOf(planes, byteWords);
    const int whole32 = poolCount / 32 * 32;
    for (int s = 0; s < whole32; s += 32)
        partitionBytes(byteWords, wordCount, planes.count, pool + s, table + s, tableStride);
    if (whole32 == poolCount)
        return;
    // The last few entries padded to a whole register, their counts copied out.
    Candidate padded[32] = {};
    std::int16_t paddedRows[kSignCodeCount][32];
    const int left = poolCount - whole32;
    for (int l = 0; l < left; ++l)
        padded[l] = pool[whole32 + l];
    partitionBytes(byteWords, wordCount, planes.count, padded, paddedRows[0], 32);
    for (int k = 0; k < kSignCodeCount; ++k)
        std::memcpy(table + static_cast<std::ptrdiff_t>(k) * tableStride + whole32, paddedRows[k],
                    sizeof(std::int16_t) * static_cast<std::size_t>(left));
#else
    const int whole = poolCount / kLanes * kLanes;
    for (int s = 0; s < whole; s += kLanes)
        partitionGroup(planes, pool + s, table + s, tableStride);
    if (whole == poolCount)
        return;
    // The last few entries padded to a whole register, their counts copied out.
    Candidate entries[kLanes] = {};
    std::int16_t rows[kSignCodeCount][kLanes];
    const int rest = poolCount - whole;
    for (int l = 0; l < rest; ++l)
        entries[l] = pool[whole + l];
    partitionGroup(planes, entries, rows[0], kLanes);
    for (int k = 0; k < kSignCodeCount; ++k)
        std::memcpy(table + static_cast<std::ptrdiff_t>(k) * tableStride + whole, rows[k],
                    sizeof(std::int16_t) * static_cast<std::size_t>(rest));
#endif
}

namespace {

[[gnu::always_inline]] inline Lanes loadWords(const std::uint64_t *p)
{
#if TARVIK_KERNEL_BITS == 512
    return _mm512_loadu_si512(p);
#elif TARVIK_KERNEL_BITS == 256
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
#else
    return *p;
#endif
}

[[gnu::always_inline]] inline void storeWords(std::uint64_t *p, Lanes x)
{
#if TARVIK_KERNEL_BITS == 512
    _mm512_storeu_si512(p, x);
#elif TARVIK_KERNEL_BITS == 256
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), x);
#else
    *p = x;
#endif
}

}  // namespace

// The pool as bit sets, kLanes words (64 entries each) a register: each answered guess
// reads, word by word, the eight tables it would read as a pool entry, and an entry fits
// where its P and Q, added bit-sliced as in the partition, are the answer's.
void filter(const PoolPlanes &poolPlanes, const Candidate * /*pool*/, int poolCount, const Candidate *guesses,
            const SignCode *answers, int answered, std::uint64_t *fits)
{
    const int words = (poolCount + 63) / 64;
    for (int w = 0; w < words; w += kLanes) {
        Lanes all = allLanes(~std::uint64_t{0});
        for (int k = 0; k < answered; ++k) {
            const auto &g = guesses[k].digits;
            auto table = [&poolPlanes, w](int t, int v) {
                return loadWords(poolPlanes.bits.data()
                                 + static_cast<std::ptrdiff_t>(t * BitPlanes::kTableWords + v) * PoolPlanes::kWords
                                 + w);
            };
            Lanes p0, p1, p2, q0, q1, q2;
            addFour(table(0, g[0]), table(1, g[1]), table(2, g[2]), table(3, g[3]), p0, p1, p2);
            addFour(table(4, g[0]), table(4, g[1]), table(4, g[2]), table(4, g[3]), q0, q1, q2);
            const int plus = answers[k] / 10;
            const int shared = plus + answers[k] % 10;
            // All ones where the bit of the sum is the answer's bit.
            auto is = [](Lanes bit, int want) { return want ? bit : ~bit; };
            all = all & is(p0, plus & 1) & is(p1, plus & 2) & is(p2, plus & 4) & is(q0, shared & 1) & is(q1, shared & 2)
                  & is(q2, shared & 4);
        }
        storeWords(fits + w, all);
    }
    // Nothing past the active entries (the planes still hold the guessed ones there).
    if (poolCount % 64 != 0)
        fits[words - 1] &= (std::uint64_t{1} << (poolCount % 64)) - 1;
    for (int w = words; w < PoolPlanes::kWords; ++w)
        fits[w] = 0;
}

int compact(const Candidate *pool, const std::uint64_t *fits, int poolCount, Candidate *out)
{
    int n = 0;
    const int words = (poolCount + 63) / 64;
    for (int w = 0; w < words; ++w) {
        std::uint64_t bits = fits[w];
#if TARVIK_KERNEL_BITS == 512
        // Eight entries a step: the kept ones packed to the front and stored.
        for (int v = w * 64; bits != 0; v += 8, bits >>= 8) {
            const auto keep = static_cast<__mmask8>(bits & 0xFF);
            if (keep == 0)
                continue;
            const __m512i entries = _mm512_maskz_loadu_epi64(keep, pool + v);
            _mm512_mask_compressstoreu_epi64(out + n, keep, entries);
            n += popcount64(keep);
        }
#else
        for (; bits != 0; bits &= bits - 1)
            out[n++] = pool[w * 64 + __builtin_ctzll(bits)];
#endif
    }
    return n;
}

// ---- Scores ---------------------------------------------------------------------------

#if TARVIK_KERNEL_BITS == 512

namespace {

// inverse[m] (1 / m, 0 for m = 0) for each lane's m: the table's values. With fewer than
// 16 consistent numbers every class is smaller than 16, and the table's first sixteen
// values, two registers, are picked per lane; else m is divided in place, which gives
// the same correctly rounded quotients. (A gather from the table costs more than a
// division, and a choice per class cost more in mispredicted branches than it saved.)
template <bool kBelow16>
[[gnu::always_inline]] inline __m512d inverseOf(const double *inverse, __m512i m)
{
    if constexpr (kBelow16)
        return _mm512_permutex2var_pd(_mm512_loadu_pd(inverse), m, _mm512_loadu_pd(inverse + 8));
    else
        return _mm512_maskz_div_pd(_mm512_test_epi64_mask(m, m), _mm512_set1_pd(1.0), _mm512_cvtepi64_pd(m));
}

// The plain loop (scoresPlain) lane by lane, eight entries a register: the same sums in
// the same order, then the same formula (engine/scoreformula.h). Returns the lanes that
// had no class.
template <bool kBelow16>
__mmask8 scoreGroups(const std::int16_t *table, int tableStride, int groups, int consistentCount, const double *inverse,
                     double *out, int scoreStride)
{
    constexpr int kLastIndex = kNumberCount - 1;
    const double consistentWin = 1.0 / consistentCount;
    const __m512d win = _mm512_set1_pd(consistentWin);
    const __m512d oneMinusWin = _mm512_set1_pd(1.0 - consistentWin);
    const __m512i count = _mm512_set1_epi64(consistentCount);
    const __m512i one = _mm512_set1_epi64(1);
    __mmask8 noClass = 0;
    for (int s = 0; s < groups * 8; s += 8) {
        __m512i largest = _mm512_setzero_si512();
        __m512i smallest = _mm512_set1_epi64(kLastIndex);
        __m512i classes = _mm512_setzero_si512();
        __m512i total = _mm512_setzero_si512();
        __m512d inverses = _mm512_setzero_pd();
        // 1 / largest and 1 / smallest are the least and the largest of the classes'
        // inverses: taken from them where dividing would cost two more divisions.
        __m512d leastInverse = _mm512_set1_pd(1.0);
        __m512d mostInverse = _mm512_setzero_pd();
        for (int k = 0; k < kSignCodeCount; ++k) {  // in code-table order
            const __m512i m =
                _mm512_maskz_cvtepu16_epi64(0xFF, _mm_loadu_si128(reinterpret_cast<const __m128i *>(
                                                      table + static_cast<std::ptrdiff_t>(k) * tableStride + s)));
            // An empty class adds +0 to the sum, which changes nothing.
            const __mmask8 nonEmpty = _mm512_test_epi64_mask(m, m);
            largest = _mm512_maskz_max_epu64(0xFF, largest, m);
            smallest = _mm512_mask_min_epu64(smallest, nonEmpty, smallest, m);
            classes = _mm512_mask_add_epi64(classes, nonEmpty, classes, one);
            total = _mm512_add_epi64(total, m);
            const __m512d inverseM = inverseOf<kBelow16>(inverse, m);
            inverses = _mm512_add_pd(inverses, inverseM);
            if constexpr (!kBelow16) {
                leastInverse = _mm512_mask_min_pd(leastInverse, nonEmpty, leastInverse, inverseM);
                mostInverse = _mm512_maskz_max_pd(0xFF, mostInverse, inverseM);
            }
        }
        noClass |= static_cast<__mmask8>(~_mm512_test_epi64_mask(classes, classes));
        // Not consistent: the classes hold every consistent number, no chance to win.
        const __mmask8 notConsistent = _mm512_cmpeq_epi64_mask(total, count);
        const __m512d quotient = _mm512_div_pd(inverses, _mm512_cvtepi64_pd(classes));
        const __m512d winLane = _mm512_mask_mov_pd(win, notConsistent, _mm512_setzero_pd());
        const __m512d mean =
            _mm512_mask_mov_pd(meanWhenConsistent(win, oneMinusWin, quotient), notConsistent, quotient);
        const __m512d inverseLargest = kBelow16 ? inverseOf<true>(inverse, largest) : leastInverse;
        const __m512d inverseSmallest = kBelow16 ? inverseOf<true>(inverse, smallest) : mostInverse;
        const __m512d combined = combinedScoreOf(inverseLargest, mean, winLane, inverseSmallest);
        double *at = out + s;
        _mm512_storeu_pd(at, winLane);
        _mm512_storeu_pd(at + scoreStride, mean);
        _mm512_storeu_pd(at + 2 * static_cast<std::ptrdiff_t>(scoreStride), _mm512_cvtepi64_pd(largest));
        _mm512_storeu_pd(at + 3 * static_cast<std::ptrdiff_t>(scoreStride), _mm512_cvtepi64_pd(smallest));
        _mm512_storeu_pd(at + 4 * static_cast<std::ptrdiff_t>(scoreStride), combined);
    }
    return noClass;
}

}  // namespace

bool scores(const std::int16_t *table, int tableStride, int poolCount, int consistentCount, const double *inverse,
            double *out, int scoreStride)
{
    const int groups = poolCount / 8;
    // Below 16 consistent numbers every class is below 16 (inverseOf).
    const __mmask8 noClass =
        consistentCount < 16
            ? scoreGroups<true>(table, tableStride, groups, consistentCount, inverse, out, scoreStride)
            : scoreGroups<false>(table, tableStride, groups, consistentCount, inverse, out, scoreStride);
    bool everyEntrySplits = noClass == 0;
    const int whole = groups * 8;
    if (whole < poolCount)
        everyEntrySplits = scoresPlain(table + whole, tableStride, poolCount - whole, consistentCount, inverse,
                                       out + whole, scoreStride)
                           && everyEntrySplits;
    return everyEntrySplits;
}

#elif TARVIK_KERNEL_BITS == 256

namespace {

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
            // A quarter of the inverses divided in place (the table's correctly rounded
            // values, 0 where empty), the rest looked up: the divider and the loads work
            // side by side. (Half and half, and all looked up, were slower; the divider
            // also serves the means and the largest and smallest classes.)
            const std::int16_t *row = table + static_cast<std::ptrdiff_t>(k) * tableStride + s;
            {
                const __m256d d = _mm256_cvtepi32_pd(_mm_cvtepu16_epi32(_mm256_castsi256_si128(m)));
                const __m256d q = _mm256_and_pd(_mm256_div_pd(one, d), _mm256_cmp_pd(d, zeroD, _CMP_NEQ_OQ));
                inverses[0] = _mm256_add_pd(inverses[0], q);
            }
            for (int g = 1; g < 4; ++g) {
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
            const __m256d mean =
                _mm256_blendv_pd(meanWhenConsistent(win, oneMinusWin, quotient), quotient, notConsistent);
            const int e = 4 * g;
            const __m256d largestD = _mm256_cvtepi32_pd(_mm_cvtepi16_epi32(quarter(lpart)));
            const __m256d smallestD = _mm256_cvtepi32_pd(_mm_cvtepi16_epi32(quarter(spart)));
            // Divided in place: the table's values (0 for a largest class of 0; the
            // smallest is never 0).
            const __m256d largestInv =
                _mm256_and_pd(_mm256_div_pd(one, largestD), _mm256_cmp_pd(largestD, zeroD, _CMP_NEQ_OQ));
            const __m256d smallestInv = _mm256_div_pd(one, smallestD);
            const __m256d combined = combinedScoreOf(largestInv, mean, winLane, smallestInv);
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
}  // namespace

// Sixteen entries a step, the last few by the plain loop.
bool scores(const std::int16_t *table, int tableStride, int poolCount, int consistentCount, const double *inverse,
            double *out, int scoreStride)
{
    bool everyEntrySplits = true;
    const int s = scores16(table, tableStride, poolCount, consistentCount, inverse, out, scoreStride, everyEntrySplits);
    if (s < poolCount)
        everyEntrySplits =
            scoresPlain(table + s, tableStride, poolCount - s, consistentCount, inverse, out + s, scoreStride)
            && everyEntrySplits;
    return everyEntrySplits;
}

#endif

#if TARVIK_KERNEL_BITS == 512
// The largest score, four registers side by side (the maximum is exact in any order);
// then eight entries compared at a time, the indices of those equal to it in order.
int best(const double *scores, int poolCount, std::int16_t *list)
{
    __m512d lanes[4] = {_mm512_setzero_pd(), _mm512_setzero_pd(), _mm512_setzero_pd(), _mm512_setzero_pd()};
    int s = 0;
    for (; s + 32 <= poolCount; s += 32)
        for (int r = 0; r < 4; ++r)
            lanes[r] = _mm512_maskz_max_pd(0xFF, lanes[r], _mm512_loadu_pd(scores + s + 8 * r));
    double most = 0.0;
    for (const __m512d &lane : lanes)
        for (int l = 0; l < 8; ++l)
            most = lane[l] > most ? lane[l] : most;
    for (; s < poolCount; ++s)
        most = scores[s] > most ? scores[s] : most;
    const __m512d mostLanes = _mm512_set1_pd(most);
    int count = 0;
    int v = 0;
    for (; v + 8 <= poolCount; v += 8)
        for (unsigned equal = _mm512_cmp_pd_mask(_mm512_loadu_pd(scores + v), mostLanes, _CMP_EQ_OQ); equal != 0;
             equal &= equal - 1)
            list[count++] = static_cast<std::int16_t>(v + __builtin_ctz(equal));
    for (; v < poolCount; ++v)
        if (scores[v] == most)
            list[count++] = static_cast<std::int16_t>(v);
    return count;
}
#else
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
        const PairMask any = (pairAt(v) == mostPair) | (pairAt(v + 2) == mostPair) | (pairAt(v + 4) == mostPair)
                             | (pairAt(v + 6) == mostPair);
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
#endif

const char *instructions()
{
    return TARVIK_INSTRUCTION_SET;
}

}  // namespace tarvik::engine::detail::TARVIK_KERNEL_NS
