#pragma once
// Helpers shared by the engine tests.

#include "engine/codebreakerprobe.h"
#include "engine/random.h"
#include "support/scriptedrandom.h"
#include "support/seed.h"
#include "support/validnumbers.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>

#include <cmath>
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

using testing::allValidNumbers;
using testing::ScriptedRandom;

inline Candidate number(int value)
{
    return Candidate::fromValue(value);
}

using History = std::vector<std::pair<int, int>>;  // guess value, answer code

// A fresh game with the given guesses taken from the pool and answered; no opening rule.
inline bool playHistory(CodebreakerProbe &engine, const History &history)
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
