// The partition table, the scores and the best list.
#include "support.h"

#include <QtTest/QTest>

#include <cstdio>
#include <map>
#include <random>
#include <tuple>

namespace {

// A score as its exact bits, in a form a failure prints readably: QCOMPARE on
// doubles is fuzzy and would take 366.99999999999994 for 367.
QByteArray exact(double score)
{
    char bits[32];
    std::snprintf(bits, sizeof bits, "%a", score);
    // Seventeen significant digits are enough to tell two different doubles apart, and the
    // hexadecimal form beside them shows the bits themselves. Comparing these strings therefore
    // fails on a difference in the last bit.
    return QByteArray::number(score, 'g', 17) + " (" + bits + ")";
}

}  // namespace

using namespace tarvik::engine;
using namespace tarvik::engine::test;
using enum tarvik::engine::Measure;

// Each test builds its own CodebreakerProbe, so no pool, table or score carries over from one test
// function to the next.
class EvaluationTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fastPartitionMatchesReference_data();
    void fastPartitionMatchesReference();
    void classesAddUp();
    void handMadeTwoNumbers();
    void bestAfter1234Answered4();
    void bestAfter1234Answered0();
    void sameClassesSameConsistencyTie();
    void nothingWhileOpeningPrepared();
};

// The figure in brackets is the number of consistent numbers the history leaves. The rows vary
// that size and the pool's order, since both decide how the partition loops run.
void EvaluationTests::fastPartitionMatchesReference_data()
{
    QTest::addColumn<History>("history");
    QTest::addColumn<bool>("wholeDomain");  // consistent list replaced by all 4536 numbers
    QTest::newRow("1234 answered 0 (300)") << History{{1234, 0}} << false;
    QTest::newRow("1234 answered 3 (253)") << History{{1234, 3}} << false;
    QTest::newRow("1023 answered 10 (480)") << History{{1023, 10}} << false;
    // This answer leaves 1260 numbers, so a class can outgrow what a byte counter holds.
    QTest::newRow("1234 answered 1: over 255 per lane") << History{{1234, 1}} << false;
    QTest::newRow("1234 answered 4 (9)") << History{{1234, 4}} << false;
    QTest::newRow("after 9876: last entry guessed") << History{{9876, 2}} << false;
    QTest::newRow("three guesses shuffle the pool") << History{{1234, 1}, {5067, 10}, {8102, 2}} << false;
    QTest::newRow("two left") << History{{1234, 0}, {5678, 30}, {5670, 21}} << false;
    QTest::newRow("all 4536 numbers against the pool") << History{{2345, 1}} << true;
}

// Runs the pair-by-pair loop and the fast step on the same pool and consistent list, then compares
// their tables cell by cell. The reference goes first and is copied out, because the later steps
// write to the engine's table again.
void EvaluationTests::fastPartitionMatchesReference()
{
    QFETCH(History, history);
    QFETCH(bool, wholeDomain);
    CodebreakerProbe engine;
    QVERIFY(playHistory(engine, history));
    if (wholeDomain)
        engine.setConsistentList(allValidNumbers());
    else
        QVERIFY(engine.filternumbers() >= 2);
    engine.partitionstepReference();
    const auto span = engine.partitionTable();
    const std::vector<std::int16_t> reference(span.begin(), span.end());
    // Garbage first, so a cell the fast step forgets to write shows up.
    engine.setConsistentList(std::vector<Candidate>(1000, number(1234)));
    // Every copy of 1234 gives the same code against a given pool entry, so the column of an entry
    // other than 1234 gets one large count and zeros elsewhere, unlike the real table.
    engine.partitionstepReference();
    // The garbage list replaced the consistent numbers, so they must be rebuilt the same way as
    // for the reference before the fast step runs.
    if (wholeDomain)
        engine.setConsistentList(allValidNumbers());
    else
        engine.filternumbers();
    engine.partitionstep();
    const auto span2 = engine.partitionTable();
    const std::vector<std::int16_t> fast(span2.begin(), span2.end());

    for (int k = 0; k < kSignCodeCount; ++k) {
        for (int s = 0; s < engine.poolSize(); ++s) {
            // Rows are codes and have the fixed width kTableColumns, not poolSize(). Just the
            // columns of active pool entries are compared; what lies beyond them in a row is not
            // checked.
            const int at = k * CodebreakerProbe::kTableColumns + s;
            if (fast[at] != reference[at])
                QFAIL(qPrintable(QStringLiteral("code index %1, pool entry %2 (%3): fast %4, reference %5")
                                     .arg(k)
                                     .arg(s)
                                     .arg(engine.poolEntry(s).value())
                                     .arg(fast[at])
                                     .arg(reference[at])));
        }
    }
}

void EvaluationTests::classesAddUp()
{
    CodebreakerProbe engine;
    QVERIFY(playHistory(engine, {{1234, 0}}));
    QCOMPARE(int(engine.analyse().verdict), int(Verdict::GoOn));
    for (int s = 0; s < engine.poolSize(); ++s) {
        int total = 0;
        for (int k = 0; k < kSignCodeCount; ++k)
            total += engine.partition(k, s);
        // An entry that is itself consistent is not counted in its own column. With 300 consistent
        // numbers, 5067 is one of them and its classes add up to 299, while an entry that
        // contradicts the answer reaches 300.
        QCOMPARE(total, engine.consistentCount() - (isConsistent(engine, engine.poolEntry(s)) ? 1 : 0));
    }
}

void EvaluationTests::handMadeTwoNumbers()
{
    CodebreakerProbe engine;
    QVERIFY(playHistory(engine, {{9876, 0}}));  // the last entry: the rest keeps ascending order
    const std::vector<Candidate> two{number(1234), number(5678)};
    // The hand-made list takes the place of the filter's result, so filternumbers() must not run
    // after this; the three steps below then work on exactly two numbers.
    engine.setConsistentList(two);
    engine.partitionstep();
    engine.scorenumbers();
    engine.pickbest();

    const int at1234 = poolIndexOf(engine, 1234);
    QCOMPARE(engine.partition(0, at1234), 1);  // code 0 from 5678
    QCOMPARE(exact(engine.score(largestClass, at1234)), exact(1.0));
    QCOMPARE(exact(engine.score(smallestClass, at1234)), exact(1.0));
    QCOMPARE(exact(engine.score(winChance, at1234)), exact(0.5));
    QCOMPARE(exact(engine.score(meanInverse, at1234)), exact(1.0));
    // The combined score is 1000 / largest class + 100 * mean inverse + 10 * win chance + 1 /
    // smallest class. Here that is 1000 + 100 + 5 + 1 = 1106. 1567 also splits the two but cannot
    // win, so it loses the 5; 9015 leaves both in one class and gets 500 + 50 + 0 + 0.5.
    QCOMPARE(exact(engine.score(combinedScore, at1234)), exact(1106.0));
    QCOMPARE(exact(engine.score(combinedScore, poolIndexOf(engine, 5678))), exact(1106.0));
    // 1567 answers 10 to 1234 and 3 to 5678; 9015 answers 1 to both.
    QCOMPARE(exact(engine.score(combinedScore, poolIndexOf(engine, 1567))), exact(1101.0));
    QCOMPARE(exact(engine.score(winChance, poolIndexOf(engine, 1567))), exact(0.0));
    QCOMPARE(exact(engine.score(combinedScore, poolIndexOf(engine, 9015))), exact(550.5));
    QCOMPARE(exact(engine.score(largestClass, poolIndexOf(engine, 9015))), exact(2.0));

    // The two consistent numbers tie at 1106 and beat 1101, the score of a splitting guess that
    // cannot win. The best list follows pool order, so 1234 comes before 5678.
    QCOMPARE(engine.bestCount(), 2);
    QCOMPARE(int(engine.bestList()[0]), at1234);
    QCOMPARE(int(engine.bestList()[1]), poolIndexOf(engine, 5678));
}

void EvaluationTests::bestAfter1234Answered4()
{
    CodebreakerProbe engine;
    QVERIFY(playHistory(engine, {{1234, 4}}));
    QCOMPARE(int(engine.think().verdict), int(Verdict::GoOn));
    QCOMPARE(engine.consistentCount(), 9);
    QCOMPARE(engine.bestCount(), 54);
    const double third = 1.0 / 3;
    // The terms are added in the same order as the engine adds them. Another order, or a single
    // division in place of the three thirds, may round differently and fail the exact comparison.
    const double expected = third * 1000 + ((third + third + third) / 3) * 100 + 0.0 * 10 + third;
    int previous = -1;
    for (std::int16_t s : engine.bestList()) {
        // Strictly rising indices also rule out duplicates in the best list.
        QVERIFY(s > previous);
        previous = s;
        QCOMPARE(exact(engine.score(combinedScore, s)), exact(expected));
        QVERIFY(!isConsistent(engine, engine.poolEntry(s)));
        int classesOfThree = 0;
        for (int k = 0; k < kSignCodeCount; ++k)
            classesOfThree += engine.partition(k, s) == 3;
        // Three classes of three account for all nine consistent numbers, so the other classes are
        // empty. This works because the entry is not consistent itself; a consistent one would
        // have just eight numbers to split.
        QCOMPARE(classesOfThree, 3);
    }
    // The figure worked out by hand is 367, a third of 1000, of 100 and of 1; summed
    // in the rules' order it is the double just below.
    QCOMPARE(exact(engine.score(combinedScore, engine.bestList()[0])), exact(366.99999999999994));
}

void EvaluationTests::bestAfter1234Answered0()
{
    CodebreakerProbe engine;
    QVERIFY(playHistory(engine, {{1234, 0}}));
    QCOMPARE(int(engine.think().verdict), int(Verdict::GoOn));
    QCOMPARE(engine.consistentCount(), 300);
    QCOMPARE(engine.bestCount(), 180);
    bool has5067 = false;
    for (std::int16_t s : engine.bestList()) {
        QVERIFY(isConsistent(engine, engine.poolEntry(s)));
        QCOMPARE(exact(engine.score(largestClass, s)), exact(70.0));
        QCOMPARE(exact(engine.score(smallestClass, s)), exact(5.0));
        // The entry is one of the 300 consistent numbers, so its chance of being the secret is
        // 1/300, which adds 10/300 to the combined score.
        QCOMPARE(exact(engine.score(winChance, s)), exact(1.0 / 300));
        has5067 = has5067 || engine.poolEntry(s).value() == 5067;
    }
    QVERIFY(has5067);
    const double best = engine.score(combinedScore, engine.bestList()[0]);
    QCOMPARE(exact(best), exact(23.383373015873016));
    // No tolerance here: an entry above the best by even the last bit should have been the best
    // list's score.
    for (int s = 0; s < engine.poolSize(); ++s)
        QVERIFY(engine.score(combinedScore, s) <= best);
}

// Equal class sizes at equal table positions and equal consistency give exactly
// equal scores, so such entries always tie.
void EvaluationTests::sameClassesSameConsistencyTie()
{
    CodebreakerProbe engine;
    QVERIFY(playHistory(engine, {{1234, 0}, {5678, 2}}));
    QCOMPARE(int(engine.think().verdict), int(Verdict::GoOn));
    std::map<std::vector<int>, double> seen;
    int tied = 0;
    for (int s = 0; s < engine.poolSize(); ++s) {
        // Consistency leads the key because it decides the win chance: two entries with equal
        // classes still score differently if just one of them can be the secret. The class sizes
        // follow in code order, as the order of summing affects rounding.
        std::vector<int> key{isConsistent(engine, engine.poolEntry(s)) ? 1 : 0};
        for (int k = 0; k < kSignCodeCount; ++k)
            key.push_back(engine.partition(k, s));
        const double score = engine.score(combinedScore, s);
        // When the key is already present, emplace keeps the first score and returns its position,
        // so each later entry is compared with the first of its group.
        const auto [at, fresh] = seen.emplace(key, score);
        if (!fresh) {
            QCOMPARE(score, at->second);
            ++tied;
        }
    }
    // Without at least one repeated key the loop would have compared nothing.
    QVERIFY(tied > 0);
}

// Once openingguess() has prepared the next guess, the analysis steps must report GoOn and leave
// the lists as they were. The rule runs after the answer is recorded and before the turn advances.
void EvaluationTests::nothingWhileOpeningPrepared()
{
    CodebreakerProbe engine;
    QVERIFY(engine.takeGuess(number(1234)));
    engine.recordAnswer(1);
    ScriptedRandom random{0, 0, 0, 0};
    engine.openingguess(random);
    QVERIFY(engine.openingPrepared());
    engine.advanceTurn();
    // The counts are taken after the turn advances, so a filter or a new best list in the calls
    // below would show as a change.
    const int count = engine.consistentCount();
    const int bestCount = engine.bestCount();
    QCOMPARE(int(engine.analyse().verdict), int(Verdict::GoOn));
    engine.scorenumbers();
    engine.pickbest();
    QCOMPARE(engine.consistentCount(), count);
    QCOMPARE(engine.bestCount(), bestCount);
    // The whole analysis of the turn does nothing either.
    QCOMPARE(int(engine.think().verdict), int(Verdict::GoOn));
    QCOMPARE(engine.consistentCount(), count);
    QCOMPARE(engine.bestCount(), bestCount);
}

QTEST_GUILESS_MAIN(EvaluationTests)

#include "tst_evaluation.moc"
