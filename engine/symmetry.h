#pragma once
// The game's symmetry, which lets the early analyses be computed once per class of
// histories instead of once per history.
//
// A relabelling g = (sigma, P) acts on a number x by (g x)[j] = sigma(x[P[j]]): sigma
// permutes the digits 1..9 and keeps 0, P permutes the last three positions and keeps
// the first. g maps the valid numbers onto themselves (the first digit stays non-zero,
// the digits stay different) and keeps every answer: a digit of x is in place in y at
// position P[j] exactly when its image is in place at position j, and x and y share a
// digit exactly when their images share its image, so sign(g x, g y) = sign(x, y).
//
// Take a history h of answered guesses, the pool V \ {its guesses} (every guess has left
// the pool) and the consistent numbers C(h) (the pool entries that give every answer).
// Then g maps the pool of h onto the pool of g h and C(h) onto C(g h), and the partition
// column of entry s under h equals that of g s under g h: the same consistent numbers,
// mapped, give it the same codes. The five scores are formed from the column alone, class
// by class in code order, and from whether s is consistent and |C(h)| = |C(g h)|, so they
// are the same doubles, and the best entries of g h are exactly the images of those of h,
// with the same best score. Only their order differs: the best list is in pool order,
// which is not the same for the two histories, so it is sorted again by the pool of the
// history at hand.
//
// So two histories of one class (h' = g h for some g) have the same analysis up to g:
// canonicalOf names the class by its least member c (first guesses first, digit by
// digit) and gives one g with c = g h; the best numbers of c, stored once, become those
// of any member h by g^-1. Two members may have several such g (c may have symmetries of
// its own), and any of them gives the same set, since a symmetry of c maps the best
// numbers of c onto themselves.

#include "engine/candidate.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvik::engine::detail {

// Histories of up to this many answered guesses have a class key.
inline constexpr int kMostClassAnswers = 4;

// The least member's guesses (four bits a digit, in order, the first digit highest),
// and its answers' table rows (four bits each) with their count: equal keys, equal
// classes.
struct ClassKey {
    std::uint64_t digits = 0;
    std::uint32_t answers = 0;
    friend bool operator==(const ClassKey &, const ClassKey &) = default;
};
struct ClassKeyHash {
    std::size_t operator()(const ClassKey &k) const
    {
        return static_cast<std::size_t>((k.digits ^ (std::uint64_t{k.answers} << 40)) * 0x9E3779B97F4A7C15ull >> 16);
    }
};

struct Relabelling {
    std::array<std::int8_t, 4> position{};  // canonical position j holds real position position[j]
    std::array<std::int8_t, 10> label{};    // real digit -> canonical digit (0 -> 0)
    std::array<std::int8_t, 10> digit{};    // canonical digit -> real digit

    Candidate toCanonical(const Candidate &x) const
    {
        Candidate c;
        for (int j = 0; j < 4; ++j)
            c.digits[j] = label[x.digits[position[j]]];
        return c;
    }
    Candidate fromCanonical(const Candidate &c) const
    {
        Candidate x;
        for (int j = 0; j < 4; ++j)
            x.digits[position[j]] = digit[c.digits[j]];
        return x;
    }
};

struct HistoryClass {
    ClassKey key;
    Relabelling toClass;  // the member at hand -> the least member
};

// The class of the history guesses[0..answered) with its answers, 1 <= answered <=
// kMostClassAnswers; guesses are valid numbers.
HistoryClass canonicalOf(const Candidate *guesses, const SignCode *answers, int answered);

}  // namespace tarvik::engine::detail
