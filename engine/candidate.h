#pragma once
// Numbers of four different digits with a non-zero first digit, and the answers
// ("sign codes") one number gives another. Plain C++: no Qt here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik::engine {

inline constexpr int kNumberCount = 4536;  // 9 * 9 * 8 * 7 valid numbers
inline constexpr int kSignCodeCount = 13;  // possible answers short of a full hit

// 10 * plus + minus; 40 is a full hit.
using SignCode = std::int16_t;
inline constexpr SignCode kFullHit = 40;

struct Candidate {
    std::array<std::int16_t, 4> digits{};  // each 0..9, position order

    int value() const;         // d1*1000 + d2*100 + d3*10 + d4
    std::string text() const;  // value in decimal ("1023"; "0" for all zeros)
    bool isValid() const;      // four different digits, first not 0

    static Candidate fromValue(int value);  // 0..9999, digits as written
    // Exactly four characters '0'..'9' forming a valid number, else nothing.
    static std::optional<Candidate> parse(std::string_view text);

    // Digit by digit, which the compiler turns into one comparison; the defaulted one
    // called memcmp, which showed in every search of the pool.
    friend bool operator==(const Candidate &a, const Candidate &b)
    {
        return a.digits[0] == b.digits[0] && a.digits[1] == b.digits[1] && a.digits[2] == b.digits[2]
               && a.digits[3] == b.digits[3];
    }
};

// The answer of `other` to `guess`: +10 per digit in place, +1 per digit of the
// guess found elsewhere in `other`. Symmetric for valid numbers.
SignCode sign(const Candidate &guess, const Candidate &other);

constexpr SignCode signCodeOf(int plus, int minus)
{
    return static_cast<SignCode>(10 * plus + minus);
}

// An answer a player may give: counts 0..4, at most four signs, never 3 plus with 1 minus.
constexpr bool isPossibleAnswer(int plus, int minus)
{
    return plus >= 0 && plus <= 4 && minus >= 0 && minus <= 4 && plus + minus <= 4 && !(plus == 3 && minus == 1);
}

// The 13 codes in their fixed order: 0 1 2 3 4 10 11 12 13 20 21 22 30. The loops also
// reach 31, which no two valid numbers give (three digits in place leave the fourth in
// place or absent); it is left out as an impossible answer, not by the table running full.
using SignCodeTable = std::array<SignCode, kSignCodeCount>;
constexpr SignCodeTable buildsigncodes()
{
    SignCodeTable table{};
    int stored = 0;  // a fourteenth code would index past the table and fail to compile below
    for (int plus = 0; plus <= 3; ++plus)
        for (int minus = 0; minus <= 4 - plus; ++minus)
            if (isPossibleAnswer(plus, minus))
                table[stored++] = signCodeOf(plus, minus);
    return table;
}

}  // namespace tarvik::engine
