#include "engine/opening.h"

#include "engine/check.h"

#include <algorithm>
#include <array>
#include <string>

namespace tarvik::engine {

namespace {

// The scratch state of one recipe (digitSlots, zeroSlot, openingText) and its building
// blocks. Positions are 1-based, as
// the recipes count them.
class Builder {
public:
    Builder(const Candidate &first, RandomSource &random) : random_(random)
    {
        digitSlots_[0] = "0123456789";
        for (int i = 1; i <= 4; ++i) {
            const char digit = static_cast<char>('0' + first.digits[i - 1]);
            digitSlots_[i] = std::string(1, digit);
            drop(digit);
            if (digit == '0')
                zeroSlot_ = i;
        }
    }

    // Position (2..4) of the first guess's 0, or 0 when it has none.
    int zeroSlot() const { return zeroSlot_; }
    // The first guess's digit at position i (1..4).
    char D(int i) const { return digitSlots_[i][0]; }

    void start(char digit) { openingText_ = std::string(1, digit); }
    // "0" is no longer available to the draws.
    void dropZero() { drop('0'); }
    // Appends `count` digits drawn from the available ones, each leaving them. At most
    // four are drawn from the five or six available: the slot never runs empty.
    void drawDigits(int count)
    {
        std::string &available = digitSlots_[0];
        for (int i = 0; i < count; ++i) {
            const int p = uniformIndex(random_, static_cast<int>(available.size()));
            openingText_ += available[p];
            available.erase(p, 1);
        }
    }
    int position2to4() { return uniformIndex(random_, 3) + 2; }
    int position1to4() { return uniformIndex(random_, 4) + 1; }
    // A position from 2 to 4, drawn again and again until it is not `excluded`.
    int position2to4Except(int excluded)
    {
        int p;
        do
            p = position2to4();
        while (p == excluded);
        return p;
    }
    // Puts x at position p: the character there is replaced wherever it occurs; the
    // characters all differ whenever a recipe does this, so only position p changes.
    void put(char x, int p) { std::replace(openingText_.begin(), openingText_.end(), openingText_[p - 1], x); }

    std::optional<Candidate> result() const
    {
        TARVIK_CHECK(openingText_.size() == 4, "every opening recipe builds four digits");
        Candidate built;
        for (int i = 0; i < 4; ++i)
            built.digits[i] = static_cast<std::int16_t>(openingText_[i] - '0');
        if (!built.isValid())
            return std::nullopt;
        return built;
    }

private:
    void drop(char digit)
    {
        std::string &available = digitSlots_[0];
        const auto at = available.find(digit);
        if (at != std::string::npos)
            available.erase(at, 1);
    }

    RandomSource &random_;
    // Slot 0: the digits still available to the draws; slots 1-4: the first guess's digits.
    std::array<std::string, 5> digitSlots_;
    int zeroSlot_ = 0;
    std::string openingText_;
};

// The recipes, by whether the first guess has a 0 and by its answer. Each names the
// shape of the guess it builds.

// Four new digits, with 0 kept at its own place.
void withZeroAnswered1(Builder &b)
{
    b.drawDigits(4);
    b.put('0', b.zeroSlot());
}

// The first digit kept, one more digit (not the 0) kept at its own place, new digits elsewhere.
void withZeroAnswered2(Builder &b)
{
    b.start(b.D(1));
    b.drawDigits(3);
    const int p = b.position2to4Except(b.zeroSlot());
    b.put(b.D(p), p);
}

// A digit (not the 0) moved to the front, the 0 put where that digit stood, new digits elsewhere.
void withZeroAnswered11(Builder &b)
{
    const int p = b.position2to4Except(b.zeroSlot());
    b.start(b.D(p));
    b.drawDigits(3);
    b.put('0', p);
}

// Four new digits, one of them replaced by a digit of positions 2-4 at another place;
// that digit may be the 0, and put first it builds no number.
void withZeroAnswered10(Builder &b)
{
    b.drawDigits(4);
    int q = b.position1to4();
    const int p = b.position2to4();
    while (q == p)
        q = b.position1to4();
    b.put(b.D(p), q);
}

// The first digit kept, a 0 at one of positions 2-4, new digits elsewhere.
void withoutZeroAnswered1(Builder &b)
{
    b.start(b.D(1));
    b.dropZero();
    b.drawDigits(3);
    b.put('0', b.position2to4());
}

// The first digit kept, a 0 at one of positions 2-4 and another digit kept at its own place.
void withoutZeroAnswered2(Builder &b)
{
    b.start(b.D(1));
    b.dropZero();
    b.drawDigits(3);
    const int p = b.position2to4();
    const int q = b.position2to4Except(p);
    b.put('0', p);
    b.put(b.D(q), q);
}

// A digit of positions 2-4 moved to the front, a 0 at one of positions 2-4, and the first
// digit moved to one of positions 2-4.
void withoutZeroAnswered11(Builder &b)
{
    b.dropZero();
    const int s = b.position2to4();
    b.start(b.D(s));
    b.drawDigits(3);
    const int p = b.position2to4();
    b.put('0', p);
    // r is drawn again only while it equals both p and s, not either: the `&&` is the
    // rule, not a slip for `||`. With r = p alone the 1 replaces the 0 (a guess without
    // a 0); with r = s alone the 1 goes where the moved digit stood. Which guesses the
    // rule makes, and how many draws it takes, depend on it.
    int r;
    do
        r = b.position2to4();
    while (r == p && r == s);
    b.put(b.D(1), r);
}

// A digit of positions 2-4 moved to the front, a 0 at one of positions 2-4, new digits elsewhere.
void withoutZeroAnswered10(Builder &b)
{
    b.dropZero();
    const int p = b.position2to4();
    b.start(b.D(p));
    b.drawDigits(3);
    b.put('0', b.position2to4());
}

}  // namespace

std::optional<Candidate> openingguess(const Candidate &first, SignCode firstAnswer, RandomSource &random)
{
    TARVIK_CHECK(first.isValid(), "the opening rule starts from a valid first guess");
    Builder builder(first, random);
    const bool hasZero = builder.zeroSlot() != 0;
    switch (firstAnswer) {
    case 1:
        hasZero ? withZeroAnswered1(builder) : withoutZeroAnswered1(builder);
        break;
    case 2:
        hasZero ? withZeroAnswered2(builder) : withoutZeroAnswered2(builder);
        break;
    case 10:
        hasZero ? withZeroAnswered10(builder) : withoutZeroAnswered10(builder);
        break;
    case 11:
        hasZero ? withZeroAnswered11(builder) : withoutZeroAnswered11(builder);
        break;
    default:
        return std::nullopt;  // no recipe, no draw
    }
    return builder.result();
}

}  // namespace tarvik::engine
