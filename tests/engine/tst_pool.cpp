// The pool with its removal rule, the consistency filter and the verdicts of analyse.
#include "support.h"

#include <QtTest/QTest>

#include <algorithm>
#include <random>
#include <set>

using namespace tarvik::engine;
using namespace tarvik::engine::test;

namespace {

// Active pool entries as values, sorted.
std::vector<int> activeValues(const Codebreaker &engine)
{
    // Places below poolSize() are the active ones. A removal puts the last active entry into the
    // gap, so the pool loses its ascending order and the values are sorted before they are
    // compared with allValuesBut().
    std::vector<int> values;
    for (int s = 0; s < engine.poolSize(); ++s)
        values.push_back(engine.poolEntry(s).value());
    std::sort(values.begin(), values.end());
    return values;
}

// Relies on allValidNumbers() being ascending: nothing is sorted here, yet the result is compared
// element by element with the sorted activeValues().
std::vector<int> allValuesBut(std::set<int> gone)
{
    std::vector<int> values;
    for (const Candidate &c : allValidNumbers())
        if (!gone.count(c.value()))
            values.push_back(c.value());
    return values;
}

}  // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the slot named
// without it. Each test builds its own engine, so none depends on what another left behind.
class PoolTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void removalCopiesTheLastActiveEntry();
    void guessesLeaveThePoolForGood();
    void consistentCount_data();
    void consistentCount();
    void verdicts_data();
    void verdicts();
    void honestAnswersKeepTheSecret();
    void newGameRebuildsTablesAndKeepsTheConsistentList();
    void historyGrowsBeyondTenTurns();
};

void PoolTests::removalCopiesTheLastActiveEntry()
{
    CodebreakerProbe engine;
    std::vector<Candidate> before;
    for (int s = 0; s < 4536; ++s)
        before.push_back(engine.poolEntry(s));
    // Looked up before takeGuess(), because afterwards this place holds another number.
    const int index = poolIndexOf(engine, 1234);
    QVERIFY(engine.takeGuess(number(1234)));
    // Entry 4535 (9876) is copied over the guess; nothing else moves.
    for (int s = 0; s < 4536; ++s)
        QCOMPARE(engine.poolEntry(s), s == index ? before[4535] : before[s]);
    // The answer has no influence on which entry leaves the pool. Recording it and advancing
    // completes the turn, and the size then shows one entry less.
    engine.recordAnswer(0);
    engine.advanceTurn();
    QCOMPARE(engine.poolSize(), 4535);
    QCOMPARE(activeValues(engine), allValuesBut({1234}));

    // The second guess is replaced by entry 4534, which then drops off.
    const Candidate lastActive = engine.poolEntry(4534);
    // 5678 still stands at index 2336, since the first removal moved nothing but 9876. Entry 4534
    // is 9875, so that is what lands here.
    const int second = poolIndexOf(engine, 5678);
    QVERIFY(engine.takeGuess(number(5678)));
    QCOMPARE(engine.poolEntry(second), lastActive);
    engine.recordAnswer(0);
    engine.advanceTurn();
    QCOMPARE(activeValues(engine), allValuesBut({1234, 5678}));
}

void PoolTests::guessesLeaveThePoolForGood()
{
    // The guessed entry being the last active one is the edge of the rule.
    CodebreakerProbe engine;
    std::set<int> gone;
    // 9876 stands last, so it is copied onto itself and simply drops off. 1023 then stands first
    // and is overwritten by 9875.
    for (int value : {9876, 1023, 9865, 5678, 1234}) {
        QVERIFY(engine.takeGuess(number(value)));
        gone.insert(value);
        engine.recordAnswer(1);
        engine.advanceTurn();
        QVERIFY(!engine.takeGuess(number(value)));  // never again
        // Checked after the refused second attempt as well, so a refusal that still altered the
        // pool would show.
        QCOMPARE(activeValues(engine), allValuesBut(gone));
    }
    // A number compared with itself gives 40, not the recorded 1, and the guesses are out of the
    // pool besides, so the filter must list none of them.
    engine.filternumbers();
    for (int value : gone)
        QVERIFY(!isConsistent(engine, number(value)));
}

void PoolTests::consistentCount_data()
{
    QTest::addColumn<History>("history");
    QTest::addColumn<int>("count");
    // The digits left are 0 and 5 to 9, and 0 cannot come first: 5 * 5 * 4 * 3 = 300.
    QTest::newRow("1234 answered 0") << History{{1234, 0}} << 300;
    // Here the digits left are 4 to 9, without a zero: 6 * 5 * 4 * 3 = 360.
    QTest::newRow("1023 answered 0") << History{{1023, 0}} << 360;
    QTest::newRow("1234 answered 4") << History{{1234, 4}} << 9;
    // The digit 1 can move to three places with 5 * 5 * 4 fillings each, 300 in all. 2, 3 and 4
    // each give 120 in first place and 100 in two others, 320 each: 300 + 960 = 1260.
    QTest::newRow("1234 answered 1") << History{{1234, 1}} << 1260;
    QTest::newRow("1023 answered 10") << History{{1023, 10}} << 480;
    QTest::newRow("no answer yet: every number") << History{} << 4536;
    // With three digits in place, the fourth has no other place to be in.
    QTest::newRow("answered 31 fits nothing") << History{{1234, 31}} << 0;
    QTest::newRow("answered 5, five minus, fits nothing") << History{{1234, 5}} << 0;
    QTest::newRow("answered 14 fits nothing") << History{{1234, 14}} << 0;
    QTest::newRow("answered 40: the guess has left the pool") << History{{1234, 40}} << 0;
    QTest::newRow("answered -1 fits nothing") << History{{1234, -1}} << 0;
}

void PoolTests::consistentCount()
{
    QFETCH(History, history);
    QFETCH(int, count);
    CodebreakerProbe engine;
    QVERIFY(playHistory(engine, history));
    // filternumbers() returns the count and keeps the list that consistentCount() and
    // consistentEntry() read afterwards.
    QCOMPARE(engine.filternumbers(), count);
    QCOMPARE(engine.consistentCount(), count);
    // Every listed number fits every answer, in ascending pool order.
    int previous = -1;
    for (int i = 0; i < count; ++i) {
        const Candidate c = engine.consistentEntry(i);
        for (int t = 0; t < engine.computerTurn(); ++t)
            QCOMPARE(tarvik::engine::sign(engine.guess(t), c), engine.answer(t));
        // The order is that of places, not of values: once 1234 is guessed, 9876 sits in its place
        // and is listed ahead of 5067.
        const int index = poolIndexOf(engine, c.value());
        QVERIFY(index > previous);
        previous = index;
    }
    if (history == History{{1234, 0}}) {
        for (int i = 0; i < count; ++i)
            for (std::int16_t d : engine.consistentEntry(i).digits)
                QVERIFY(d == 0 || d >= 5);
    }
}

void PoolTests::verdicts_data()
{
    QTest::addColumn<History>("history");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("deduced");
    // The first answer demands the digits 1 to 4, the second forbids them.
    QTest::newRow("contradiction: 4 then 0 for the reverse")
        << History{{1234, 4}, {4321, 0}} << int(Verdict::Inconsistent) << 0 << 0;
    // Seven numbers fit the first two answers: 9678, 5078, 5978, 5608, 5698, 5670 and 5679. Of
    // these only 5679 shares three places with 5670.
    QTest::newRow("one number left is deduced")
        << History{{1234, 0}, {5678, 30}, {5670, 30}} << int(Verdict::Deduced) << 1 << 5679;
    QTest::newRow("another deduction") << History{{1234, 0}, {5678, 30}, {5089, 2}} << int(Verdict::Deduced) << 1
                                       << 9678;
    // 5078 and 5608 remain: each has two digits of 5670 in place and its 0 elsewhere.
    QTest::newRow("two left go on") << History{{1234, 0}, {5678, 30}, {5670, 21}} << int(Verdict::GoOn) << 2 << 0;
    QTest::newRow("seven left go on") << History{{1234, 0}, {5678, 30}} << int(Verdict::GoOn) << 7 << 0;
}

void PoolTests::verdicts()
{
    QFETCH(History, history);
    QFETCH(int, verdict);
    QFETCH(int, count);
    QFETCH(int, deduced);
    CodebreakerProbe engine;
    QVERIFY(playHistory(engine, history));
    const Analysis result = engine.analyse();
    QCOMPARE(int(result.verdict), verdict);
    QCOMPARE(engine.consistentCount(), count);
    // The other rows carry 0 as a filler that is not compared.
    if (result.verdict == Verdict::Deduced)
        QCOMPARE(result.deduced.value(), deduced);
}

// Over the whole domain: honest answers to a few random guesses never filter out the
// secret, and the list holds exactly the untried numbers that fit, in pool order.
void PoolTests::honestAnswersKeepTheSecret()
{
    const unsigned seed = tarvik::testing::testSeed();
    std::mt19937 generator(seed);
    const auto all = allValidNumbers();
    std::uniform_int_distribution<int> pick(0, 4535);
    CodebreakerProbe engine;
    for (const Candidate &secret : all) {
        engine.newGame();
        std::set<int> guessed;
        const int guesses = 1 + static_cast<int>(generator() % 4);
        while (static_cast<int>(guessed.size()) < guesses) {
            const Candidate g = all[pick(generator)];
            // The secret is skipped because a guess leaves the pool and could not be listed later;
            // a repeat is skipped because takeGuess() would refuse it.
            if (g == secret || !guessed.insert(g.value()).second)
                continue;
            QVERIFY(engine.takeGuess(g));
            engine.recordAnswer(tarvik::engine::sign(g, secret));
            engine.advanceTurn();
        }
        const int count = engine.filternumbers();
        if (!isConsistent(engine, secret))
            QFAIL(qPrintable(QStringLiteral("secret %1 filtered out (seed %2)").arg(secret.value()).arg(seed)));
        // The list, entry by entry, is what the plain loop over the pool gives.
        std::vector<Candidate> expected;
        for (int v = 0; v < engine.poolSize(); ++v) {
            const Candidate c = engine.poolEntry(v);
            bool fits = true;
            for (int t = 0; t < engine.computerTurn() && fits; ++t)
                fits = tarvik::engine::sign(engine.guess(t), c) == engine.answer(t);
            if (fits)
                expected.push_back(c);
        }
        // The sizes are compared first, which keeps expected[i] within bounds below.
        QCOMPARE(count, static_cast<int>(expected.size()));
        for (int i = 0; i < count; ++i)
            QCOMPARE(engine.consistentEntry(i), expected[i]);
    }
}

void PoolTests::newGameRebuildsTablesAndKeepsTheConsistentList()
{
    CodebreakerProbe engine;
    QVERIFY(playHistory(engine, {{1234, 0}, {5678, 30}}));
    QCOMPARE(int(engine.think().verdict), int(Verdict::GoOn));
    // newGame() refills the pool but leaves this list as it was, so after it the list says nothing
    // about the new game until the filter runs again.
    const int kept = engine.consistentCount();
    const Candidate first = engine.consistentEntry(0);

    engine.newGame();
    QCOMPARE(engine.computerTurn(), 0);
    QVERIFY(!engine.openingPrepared());
    QCOMPARE(engine.bestCount(), 4536);
    QCOMPARE(engine.poolSize(), 4536);
    QCOMPARE(activeValues(engine), allValuesBut({}));
    QCOMPARE(engine.poolEntry(2336).value(), 5678);
    QCOMPARE(engine.consistentCount(), kept);
    QCOMPARE(engine.consistentEntry(0), first);
    QCOMPARE(engine.guess(0), Candidate{});
}

void PoolTests::historyGrowsBeyondTenTurns()
{
    CodebreakerProbe engine;
    const auto all = allValidNumbers();
    for (int t = 0; t < 14; ++t) {
        // The steps of seven give 14 different numbers, none of them 9876, so no guess is refused
        // and the secret stays listed.
        QVERIFY(engine.takeGuess(all[t * 7]));
        engine.recordAnswer(static_cast<SignCode>(tarvik::engine::sign(all[t * 7], number(9876))));
        engine.advanceTurn();
    }
    QCOMPARE(engine.computerTurn(), 14);
    QCOMPARE(engine.guess(13), all[13 * 7]);
    QCOMPARE(engine.answer(13), tarvik::engine::sign(all[13 * 7], number(9876)));
    // Reads past the history give a blank number and 0. As 0 is also a real answer, computerTurn()
    // has to mark the end.
    QCOMPARE(engine.guess(14), Candidate{});
    QCOMPARE(engine.answer(99), SignCode{0});
    QCOMPARE(engine.poolSize(), 4536 - 14);
    QVERIFY(engine.filternumbers() >= 1);
    QVERIFY(isConsistent(engine, number(9876)));
}

QTEST_GUILESS_MAIN(PoolTests)

#include "tst_pool.moc"
