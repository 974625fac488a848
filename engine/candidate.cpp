/*
 * Converts four-digit numbers between value, text and digits, checks them, and computes the answer
 * one gives another. Parsing accepts only valid numbers, whereas conversion from a value does not
 * check, so its callers must test validity themselves when they need it.
 */
#include "engine/candidate.h"

namespace tarvik::engine {

int Candidate::value() const
{
    return digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
}

std::string Candidate::text() const
{
    return std::to_string(value());
}

bool Candidate::isValid() const
{
    for (int i = 0; i < 4; ++i) {
        if (digits[i] < 0 || digits[i] > 9)
            return false;
        for (int j = 0; j < i; ++j)
            if (digits[i] == digits[j])
                return false;
    }
    return digits[0] != 0;
}

// Peels digits off from the right, so 231 becomes 0, 2, 3, 1, which isn't valid. Values out of
// range give all zeros, also invalid.
Candidate Candidate::fromValue(int value)
{
    Candidate c;
    if (value < 0 || value > 9999)
        return c;
    for (int i = 3; i >= 0; --i) {
        c.digits[i] = static_cast<std::int16_t>(value % 10);
        value /= 10;
    }
    return c;
}

std::optional<Candidate> Candidate::parse(std::string_view text)
{
    if (text.size() != 4)
        return std::nullopt;
    Candidate c;
    for (int i = 0; i < 4; ++i) {
        const char ch = text[i];
        if (ch < '0' || ch > '9')
            return std::nullopt;
        c.digits[i] = static_cast<std::int16_t>(ch - '0');
    }
    if (!c.isValid())
        return std::nullopt;
    return c;
}

// Guess 1325 against 1234 scores 10 for the 1, then 1 each for the 3 and the 2: 12. Repeated
// digits can count in both loops: 1123 against itself gives 42, not 40.
SignCode sign(const Candidate &guess, const Candidate &other)
{
    int code = 0;
    for (int i = 0; i < 4; ++i)
        if (guess.digits[i] == other.digits[i])
            code += 10;
    for (int i = 0; i < 4; ++i) {
        bool elsewhere = false;
        for (int j = 0; j < 4; ++j)
            if (j != i && guess.digits[i] == other.digits[j])
                elsewhere = true;
        if (elsewhere)
            code += 1;
    }
    return static_cast<SignCode>(code);
}

// Built at compile time, so a table that came out longer or shorter stops the build.
static_assert(buildsigncodes() == SignCodeTable{0, 1, 2, 3, 4, 10, 11, 12, 13, 20, 21, 22, 30});

}  // namespace tarvik::engine
