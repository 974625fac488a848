#pragma once
// The score of a pool entry from its sums over the classes, written once: the plain
// loop (kernel.cpp) calls it with doubles, the vector kernels (kernel_impl.h) with
// registers of doubles, lane by lane the same operations in the same order, so the
// scores tie exactly where the plain loop's do. Internal to the engine.
//
// In an unnamed namespace: every kernel's file gets its own copy, built for its own
// instruction set, and the linker never swaps one for another.

namespace tarvik::engine::detail {
namespace {

// meanInverse: the mean of 1 / class size over the non-empty classes, raised by the
// chance that the entry is itself the secret (win = 1 / consistentCount) when it is
// consistent. D is a double or a vector of doubles; the caller picks the lane's form.
template <class D>
[[gnu::always_inline]] inline D meanWhenConsistent(D win, D oneMinusWin, D quotient)
{
    return win + oneMinusWin * quotient;
}

// combinedScore, left to right as the rules state it.
template <class D>
[[gnu::always_inline]] inline D combinedScoreOf(D inverseLargest, D mean, D win, D inverseSmallest)
{
    return inverseLargest * 1000.0 + mean * 100.0 + win * 10.0 + inverseSmallest;
}

}  // namespace
}  // namespace tarvik::engine::detail
