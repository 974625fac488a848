#pragma once
// TARVIK_INSTRUCTION_SET: the instruction sets the file that expands it is compiled for,
// as a string ("x86-64 popcnt avx2 ..."). A macro, not a function: each kernel's file is
// built with flags of its own, and a shared function would report only one of them.

#if defined(__x86_64__) || defined(_M_X64)
#define TARVIK_ISA_BASE "x86-64"
#else
#define TARVIK_ISA_BASE "generic"
#endif
#if defined(__POPCNT__)
#define TARVIK_ISA_POPCNT " popcnt"
#else
#define TARVIK_ISA_POPCNT ""
#endif
#if defined(__AVX2__)
#define TARVIK_ISA_AVX2 " avx2"
#else
#define TARVIK_ISA_AVX2 ""
#endif
#if defined(__FMA__)
#define TARVIK_ISA_FMA " fma"
#else
#define TARVIK_ISA_FMA ""
#endif
#if defined(__AVX512F__)
#define TARVIK_ISA_AVX512F " avx512f"
#else
#define TARVIK_ISA_AVX512F ""
#endif
#if defined(__AVX512BW__) && defined(__AVX512VL__) && defined(__AVX512DQ__)
#define TARVIK_ISA_AVX512BWVLDQ " avx512bw avx512vl avx512dq"
#else
#define TARVIK_ISA_AVX512BWVLDQ ""
#endif
#if defined(__AVX512VPOPCNTDQ__)
#define TARVIK_ISA_AVX512VPOPCNTDQ " avx512vpopcntdq"
#else
#define TARVIK_ISA_AVX512VPOPCNTDQ ""
#endif
#if defined(__AVX512VBMI__) || defined(__AVX512IFMA__) || defined(__AVX512BITALG__)
#define TARVIK_ISA_AVX512MORE " avx512(more)"
#else
#define TARVIK_ISA_AVX512MORE ""
#endif

#define TARVIK_INSTRUCTION_SET                                                                                         \
    TARVIK_ISA_BASE TARVIK_ISA_POPCNT TARVIK_ISA_AVX2 TARVIK_ISA_FMA TARVIK_ISA_AVX512F TARVIK_ISA_AVX512BWVLDQ        \
        TARVIK_ISA_AVX512VPOPCNTDQ TARVIK_ISA_AVX512MORE
