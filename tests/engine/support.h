#pragma once
// Helpers shared by the engine tests.

#include "engine/codebreaker.h"
#include "engine/random.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>

#include <cmath>
#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

namespace tarvik::engine {

// Readable failure messages in QCOMPARE.
inline char *toString(const Candidate &c)
{
    return qstrdup(c.text().c_str());
}

}  // namespace tarvik::engine

namespace tarvik::engine::test {

// The largest value a draw may take, just below 1.
inline const double kAlmostOne = std::nextafter(1.0, 0.0);

// Hands out the given values in order; counts draws beyond the script.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> values) : values_(values) {}
    explicit ScriptedRandom(const std::vector<double> &values) : values_(values.begin(), values.end()) {}

    void reseed() override { ++reseeds; }
    double next() override
    {
        ++draws;
        if (values_.empty()) {
            ++overruns;
            return 0.0;
        }
        const double u = values_.front();
        values_.pop_front();
        return u;
    }
    int remaining() const { return static_cast<int>(values_.size()); }

    int draws = 0;
    int overruns = 0;
    int reseeds = 0;

private:
    std::deque<double> values_;
};

// Every valid number in ascending order.
inline std::vector<Candidate> allValidNumbers()
{
    std::vector<Candidate> numbers;
    for (int value = 1000; value <= 9999; ++value)
        if (Candidate::fromValue(value).isValid())
            numbers.push_back(Candidate::fromValue(value));
    return numbers;
}

inline Candidate number(int value) { return Candidate::fromValue(value); }

using History = std::vector<std::pair<int, int>>;  // guess value, answer code

// A fresh game with the given guesses taken from the pool and answered; no opening rule.
inline bool playHistory(Codebreaker &engine, const History &history)
{
    engine.newGame();
    for (const auto &[value, code] : history) {
        if (!engine.takeGuess(number(value)))
            return false;
        engine.recordAnswer(static_cast<SignCode>(code));
        engine.advanceTurn();
    }
    return true;
}

// Active pool index of value, or -1.
inline int poolIndexOf(const Codebreaker &engine, int value)
{
    for (int s = 0; s < engine.poolSize(); ++s)
        if (engine.poolEntry(s).value() == value)
            return s;
    return -1;
}

inline bool isConsistent(const Codebreaker &engine, const Candidate &c)
{
    for (int i = 0; i < engine.consistentCount(); ++i)
        if (engine.consistentEntry(i) == c)
            return true;
    return false;
}

}  // namespace tarvik::engine::test

Q_DECLARE_METATYPE(tarvik::engine::test::History)
