// The analyses by class of histories (engine/symmetry.h): the class key against the
// relabellings it must see through, and an analysis found by class against the direct
// computation of the same state.
#include "support.h"

#include "engine/symmetry.h"

#include <QtTest/QTest>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <random>
#include <set>

using namespace tarvik::engine;
using namespace tarvik::engine::test;
namespace detail = tarvik::engine::detail;

namespace {

// g = (sigma, P): (g x)[j] = sigma(x[P[j]]), sigma keeps 0, P keeps the first position.
struct Relabelling {
    std::array<int, 10> sigma;
    std::array<int, 4> position;

    int apply(int value) const
    {
        const Candidate x = number(value);
        Candidate y;
        for (int j = 0; j < 4; ++j)
            y.digits[j] = static_cast<std::int16_t>(sigma[x.digits[position[j]]]);
        return y.value();
    }
    History apply(const History &history) const
    {
        History out;
        for (const auto &[value, code] : history)
            out.emplace_back(apply(value), code);
        return out;
    }
};

Relabelling randomRelabelling(std::mt19937_64 &generator)
{
    Relabelling g;
    std::iota(g.sigma.begin(), g.sigma.end(), 0);
    std::shuffle(g.sigma.begin() + 1, g.sigma.end(), generator);
    g.position = {0, 1, 2, 3};
    std::shuffle(g.position.begin() + 1, g.position.end(), generator);
    return g;
}

detail::HistoryClass classOf(const History &history)
{
    std::vector<Candidate> guesses;
    std::vector<SignCode> answers;
    for (const auto &[value, code] : history) {
        guesses.push_back(number(value));
        answers.push_back(static_cast<SignCode>(code));
    }
    return detail::canonicalOf(guesses.data(), answers.data(), static_cast<int>(history.size()));
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The states the engine's tests and benchmarks analyse, and a few of three and four
// answers.
void addStates()
{
    QTest::addColumn<History>("history");
    QTest::newRow("1234 answered 4") << History{{1234, 4}};
    QTest::newRow("1234 answered 0") << History{{1234, 0}};
    QTest::newRow("1234 answered 3") << History{{1234, 3}};
    QTest::newRow("1023 answered 10, the heaviest") << History{{1023, 10}};
    QTest::newRow("4567 answered 2") << History{{4567, 2}};
    QTest::newRow("1234 0, 5678 2") << History{{1234, 0}, {5678, 2}};
    QTest::newRow("1234 3, 2135 12") << History{{1234, 3}, {2135, 12}};
    QTest::newRow("1234 11, 2143 2") << History{{1234, 11}, {2143, 2}};
    QTest::newRow("1023 10, 4056 1") << History{{1023, 10}, {4056, 1}};
    QTest::newRow("1234 1, 5678 1, 9012 11") << History{{1234, 1}, {5678, 1}, {9012, 11}};
    QTest::newRow("1234 2, 3456 2, 5601 2") << History{{1234, 2}, {3456, 2}, {5601, 2}};
    QTest::newRow("1234 1, 5670 2, 8092 1") << History{{1234, 1}, {5670, 2}, {8092, 1}};
    QTest::newRow("1234 1, 5678 1, 9012 3, 3456 1") << History{{1234, 1}, {5678, 1}, {9012, 3}, {3456, 1}};
    QTest::newRow("1234 0, 5678 3, 9012 10, 3456 1") << History{{1234, 0}, {5678, 3}, {9012, 10}, {3456, 1}};
}

}  // namespace

class SymmetryTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneGuessFallsInTwoClassesPerAnswer();
    void relabelledHistoriesShareTheirClass_data() { addStates(); }
    void relabelledHistoriesShareTheirClass();
    void answersAndOrderTellClassesApart();
    void analysisByClassIsTheDirectOne_data() { addStates(); }
    void analysisByClassIsTheDirectOne();
};

// The relabellings leave a first guess only whether it has a 0 (in one of the last three
// positions, which they permute) or not.
void SymmetryTests::oneGuessFallsInTwoClassesPerAnswer()
{
    for (const SignCode answer : {SignCode(0), SignCode(13), SignCode(30)}) {
        std::set<std::pair<std::uint64_t, std::uint32_t>> keys;
        for (const Candidate &c : allValidNumbers())
            keys.insert(
                {detail::canonicalOf(&c, &answer, 1).key.digits, detail::canonicalOf(&c, &answer, 1).key.answers});
        QCOMPARE(keys.size(), std::size_t(2));
    }
}

// Every relabelling of a history has its key, and the relabelling found maps each onto
// the same least member.
void SymmetryTests::relabelledHistoriesShareTheirClass()
{
    QFETCH(History, history);
    std::mt19937_64 generator(20270101);
    const detail::HistoryClass original = classOf(history);
    for (int round = 0; round < 50; ++round) {
        const History moved = randomRelabelling(generator).apply(history);
        const detail::HistoryClass found = classOf(moved);
        QVERIFY(found.key == original.key);
        for (std::size_t k = 0; k < history.size(); ++k) {
            QCOMPARE(found.toClass.toCanonical(number(moved[k].first)),
                     original.toClass.toCanonical(number(history[k].first)));
            QCOMPARE(found.toClass.fromCanonical(found.toClass.toCanonical(number(moved[k].first))),
                     number(moved[k].first));
        }
    }
}

void SymmetryTests::answersAndOrderTellClassesApart()
{
    // Same guesses, another answer.
    QVERIFY(!(classOf({{1234, 0}, {5678, 2}}).key == classOf({{1234, 0}, {5678, 1}}).key));
    // A digit moved from the first position cannot be moved back by a relabelling.
    QVERIFY(!(classOf({{1234, 1}, {2567, 1}}).key == classOf({{1234, 1}, {5267, 1}}).key));
    // Another count of guesses.
    QVERIFY(!(classOf({{1234, 0}}).key == classOf({{1234, 0}, {5678, 0}}).key));
}

// A relabelled history analysed first leaves its class's best numbers; the history
// itself then takes them from there, mapped back, and must get exactly what the direct
// computation gets: the verdict, the consistent numbers, the best list in pool order
// and the best score, to the bit.
void SymmetryTests::analysisByClassIsTheDirectOne()
{
    QFETCH(History, history);
    std::mt19937_64 generator(7);
    CodebreakerProbe direct;
    direct.rememberClasses(false);
    QVERIFY(playHistory(direct, history));
    const Analysis want = direct.think();
    QCOMPARE(int(want.verdict), int(Verdict::GoOn));
    QCOMPARE(direct.rememberedClasses(), 0);

    for (int round = 0; round < 5; ++round) {
        CodebreakerProbe engine;
        QVERIFY(playHistory(engine, randomRelabelling(generator).apply(history)));
        engine.think();
        QCOMPARE(engine.rememberedClasses(), 1);
        QVERIFY(playHistory(engine, history));
        const Analysis got = engine.think();
        QCOMPARE(engine.rememberedClasses(), 1);  // found, not computed again
        QCOMPARE(int(got.verdict), int(want.verdict));
        QCOMPARE(engine.consistentCount(), direct.consistentCount());
        for (int i = 0; i < direct.consistentCount(); ++i)
            QCOMPARE(engine.consistentEntry(i), direct.consistentEntry(i));
        QCOMPARE(engine.bestCount(), direct.bestCount());
        QVERIFY(std::equal(engine.bestList().begin(), engine.bestList().end(), direct.bestList().begin()));
        QVERIFY(sameBits(engine.bestScore(), direct.bestScore()));
        QVERIFY(sameBits(direct.bestScore(), direct.score(Measure::combinedScore, direct.bestList().front())));
    }
}

QTEST_GUILESS_MAIN(SymmetryTests)
#include "tst_symmetry.moc"
