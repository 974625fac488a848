// The random source and the three ways the computer chooses its guess.
#include "support.h"

#include <QtTest/QTest>

#include <algorithm>
#include <set>

using namespace tarvik::engine;
using namespace tarvik::engine::test;

namespace {

// Copies all 4536 slots, not just the poolSize() active ones, so a comparison also notices a
// change behind the active part. The copy is by value and stays as it was while the engine
// reorders its pool.
std::vector<Candidate> poolSnapshot(const Codebreaker &engine)
{
    std::vector<Candidate> pool;
    for (int s = 0; s < 4536; ++s)
        pool.push_back(engine.poolEntry(s));
    return pool;
}

}  // namespace

// Scripted draws make the choices predictable: a test brings the engine to a known turn, hands
// chooseGuess a fixed u and works out which entry must come back. The flag passed to chooseGuess
// separates the normal choice (false) from the last chance (true). A normal guess leaves the pool
// and the last active entry fills its slot, whereas a last chance leaves the pool as it is, so the
// tests check the pool as well as the number.
class ChoiceTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void uniformIndex_data();
    void uniformIndex();
    void clockRandomStaysBelowOne();
    void seededRandomRepeats();
    void firstGuessFromTheWholePool_data();
    void firstGuessFromTheWholePool();
    void everyNumberCanComeFirst();
    void fromTheBestList_data();
    void fromTheBestList();
    void singleBestEntryIsFixed();
    void preparedOpeningIsUsed();
    void lastChanceDrawsAConsistentNumber();
    void lastChanceOnTheFirstNumber_data();
    void lastChanceOnTheFirstNumber();
    void lastChanceAfterPreparedOpening();
    void winCheckAfterAMissedLastChance_data();
    void winCheckAfterAMissedLastChance();
};

// The index is u * n rounded down and kept within 0 to n - 1. For example, 1.0 * 6 gives 6, which
// becomes 5, and -0.25 * 6 gives -1.5, which becomes 0.
void ChoiceTests::uniformIndex_data()
{
    QTest::addColumn<double>("u");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("index");
    QTest::newRow("u = 0 gives the first") << 0.0 << 4536 << 0;
    QTest::newRow("u just below 1 gives the last") << kAlmostOne << 4536 << 4535;
    QTest::newRow("just below 1 among 3") << kAlmostOne << 3 << 2;
    QTest::newRow("a third among 3") << 1.0 / 3 << 3 << 1;
    // Half a step past the boundary, so rounding in the division cannot tip the result into a
    // neighbouring entry.
    QTest::newRow("middle of entry 2336") << (2336.5 / 4536) << 4536 << 2336;
    QTest::newRow("one entry") << kAlmostOne << 1 << 0;
    QTest::newRow("out-of-range 1.0 is clamped") << 1.0 << 6 << 5;
    QTest::newRow("negative is clamped") << -0.25 << 6 << 0;
}

void ChoiceTests::uniformIndex()
{
    QFETCH(double, u);
    QFETCH(int, n);
    QFETCH(int, index);
    ScriptedRandom random{u};
    // The full qualification is needed: inside this class the plain name finds the test slot, not
    // the engine's function.
    QCOMPARE(tarvik::engine::uniformIndex(random, n), index);
    // One choice costs one draw, even with a single entry, so scripted sequences stay in step.
    QCOMPARE(random.draws, 1);
}

void ChoiceTests::clockRandomStaysBelowOne()
{
    ClockRandom random;
    random.reseed();
    double smallest = 1.0;
    double largest = 0.0;
    for (int i = 0; i < 200000; ++i) {
        const double u = random.next();
        QVERIFY(u >= 0.0 && u < 1.0);
        // Scaling by 2^53 is exact, so a value with at most 53 fractional bits becomes a whole
        // number, as 0.5 becomes 2^52.
        QCOMPARE(std::ldexp(u, 53), std::floor(std::ldexp(u, 53)));  // 53 bits at most
        smallest = std::min(smallest, u);
        largest = std::max(largest, u);
    }
    // With 200000 even draws, missing either outer thousandth has a chance of about e^-200, so a
    // failure points to the generator and not to bad luck.
    QVERIFY(smallest < 0.001 && largest > 0.999);
}

void ChoiceTests::seededRandomRepeats()
{
    SeededRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const double u = a.next();
        QCOMPARE(u, b.next());
        QVERIFY(u >= 0.0 && u < 1.0);
        // Once a difference is seen, the short circuit stops drawing from c. One differing value
        // is enough.
        differs = differs || u != c.next();
    }
    QVERIFY(differs);
}

// The pool starts in ascending order, from 1023 to 9876. Entry 2336 is 5678: 2016 numbers start
// with 1 to 4, 280 with 50 to 54, 35 with 560 to 564, and 5 more precede it in 567x.
void ChoiceTests::firstGuessFromTheWholePool_data()
{
    QTest::addColumn<double>("u");
    QTest::addColumn<int>("guess");
    QTest::newRow("u = 0: entry 0") << 0.0 << 1023;
    QTest::newRow("u just below 1: entry 4535") << kAlmostOne << 9876;
    QTest::newRow("entry 2336") << (2336.5 / 4536) << 5678;
}

void ChoiceTests::firstGuessFromTheWholePool()
{
    QFETCH(double, u);
    QFETCH(int, guess);
    CodebreakerProbe engine;
    const auto before = poolSnapshot(engine);
    // Looked up before the choice, because afterwards this slot holds another number.
    const int index = poolIndexOf(engine, guess);
    ScriptedRandom random{u};
    QCOMPARE(engine.chooseGuess(random, false).value(), guess);
    QCOMPARE(random.draws, 1);
    QCOMPARE(engine.guess(0).value(), guess);
    // The last entry fills the gap. When the guess is 9876 itself, the slot is already the last
    // one and keeps its content.
    QCOMPARE(engine.poolEntry(index), before[4535]);
    engine.recordAnswer(0);
    engine.advanceTurn();
    QCOMPARE(poolIndexOf(engine, guess), -1);
}

// Each of the 4536 numbers is the first guess for its own slice of u, in pool order.
void ChoiceTests::everyNumberCanComeFirst()
{
    CodebreakerProbe engine;
    const auto all = allValidNumbers();
    for (int i = 0; i < 4536; ++i) {
        // Without a new game the previous guess would be missing and the pool out of order, so i
        // would no longer match all[i].
        engine.newGame();
        ScriptedRandom random{(i + 0.5) / 4536};
        QCOMPARE(engine.chooseGuess(random, false), all[i]);
    }
}

void ChoiceTests::fromTheBestList_data()
{
    QTest::addColumn<double>("u");
    QTest::addColumn<int>("entry");  // position in the best list; -1: the last
    QTest::newRow("u = 0: first of the best list") << 0.0 << 0;
    QTest::newRow("u just below 1: last of the best list") << kAlmostOne << -1;
    // 0.5 * 180 is 90.
    QTest::newRow("middle") << 0.5 << 90;
}

void ChoiceTests::fromTheBestList()
{
    QFETCH(double, u);
    QFETCH(int, entry);
    CodebreakerProbe engine;
    QVERIFY(playHistory(engine, {{1234, 0}}));
    engine.think();
    QCOMPARE(engine.bestCount(), 180);
    // The end of the list is known only after think(), so -1 is resolved here, to 179.
    const int position = entry < 0 ? engine.bestCount() - 1 : entry;
    const int index = engine.bestList()[position];
    const Candidate expected = engine.poolEntry(index);
    // The first guess left 4535 active entries, so the last of them is at 4534.
    const Candidate last = engine.poolEntry(4535 - 1);
    ScriptedRandom random{u};
    QCOMPARE(engine.chooseGuess(random, false), expected);
    QCOMPARE(engine.guess(1), expected);
    QCOMPARE(engine.poolEntry(index), last);
    // The value of this answer does not matter here, but advanceTurn() needs one to be recorded.
    engine.recordAnswer(1);
    engine.advanceTurn();
    QCOMPARE(poolIndexOf(engine, expected.value()), -1);
    QCOMPARE(engine.poolSize(), 4534);
}

// With one entry in the best list, every u leads to index 0. The number 2013 also fits both
// answers: it shares 1, 2 and 3 with 1234, all misplaced (3), and with 2135 it has the 2 in place
// and 1 and 3 misplaced (12).
void ChoiceTests::singleBestEntryIsFixed()
{
    for (double u : {0.0, 0.5, kAlmostOne}) {
        CodebreakerProbe engine;
        QVERIFY(playHistory(engine, {{1234, 3}, {2135, 12}}));
        engine.think();
        QCOMPARE(engine.bestCount(), 1);
        ScriptedRandom random{u};
        QCOMPARE(engine.chooseGuess(random, false).value(), 2013);
    }
}

void ChoiceTests::preparedOpeningIsUsed()
{
    CodebreakerProbe engine;
    ScriptedRandom first{0.0};
    QCOMPARE(engine.chooseGuess(first, false).value(), 1023);
    engine.recordAnswer(1);
    ScriptedRandom recipe{0, 0, 0, 0};
    engine.openingguess(recipe);
    QVERIFY(engine.openingPrepared());
    // openingguess() stores its number for the coming turn, so it can be read before
    // advanceTurn().
    const Candidate prepared = engine.guess(1);
    engine.advanceTurn();
    const auto before = poolSnapshot(engine);
    ScriptedRandom none;
    QCOMPARE(engine.chooseGuess(none, false), prepared);
    // The number was settled when the opening was prepared; drawing again would shift every later
    // scripted choice.
    QCOMPARE(none.draws, 0);
    QVERIFY(!engine.openingPrepared());
    // The prepared number had already been taken from the pool, so playing it must not take out a
    // second one.
    QCOMPARE(poolSnapshot(engine), before);
    engine.recordAnswer(2);
    engine.advanceTurn();
    QCOMPARE(engine.poolSize(), 4534);
    std::set<int> active;
    for (int s = 0; s < engine.poolSize(); ++s)
        active.insert(engine.poolEntry(s).value());
    // As many distinct values as active slots means that no number appears twice after the swaps.
    QCOMPARE(static_cast<int>(active.size()), 4534);
    QVERIFY(!active.count(1023) && !active.count(prepared.value()));
}

void ChoiceTests::lastChanceDrawsAConsistentNumber()
{
    for (double u : {0.0, 0.5, kAlmostOne}) {
        CodebreakerProbe engine;
        QVERIFY(playHistory(engine, {{1234, 0}, {5678, 30}}));
        engine.think();
        const auto before = poolSnapshot(engine);
        const int count = engine.consistentCount();
        ScriptedRandom random{u};
        const Candidate pick = engine.chooseGuess(random, true);
        // A second source with the same u repeats the draw, which gives the expected index without
        // relying on the pick itself.
        ScriptedRandom again{u};
        QCOMPARE(pick, engine.consistentEntry(tarvik::engine::uniformIndex(again, count)));
        QVERIFY(isConsistent(engine, pick));
        QCOMPARE(engine.guess(2), pick);
        // Unlike a normal guess, the last chance stays in the pool, and the consistent list is
        // kept too.
        QCOMPARE(poolSnapshot(engine), before);
        QCOMPARE(engine.consistentCount(), count);
    }
}

void ChoiceTests::lastChanceOnTheFirstNumber_data()
{
    QTest::addColumn<bool>("earlierGame");  // an earlier game left its consistent list
    QTest::addColumn<double>("u");
    QTest::addColumn<int>("guess");
    QTest::newRow("program start, u = 0") << false << 0.0 << 1023;
    QTest::newRow("program start, u just below 1") << false << kAlmostOne << 9876;
    QTest::newRow("after a game, u = 0") << true << 0.0 << 1023;
    QTest::newRow("after a game, u just below 1") << true << kAlmostOne << 9876;
}

// No answer yet: every valid number fits; never 0000, never the last game's list.
void ChoiceTests::lastChanceOnTheFirstNumber()
{
    QFETCH(bool, earlierGame);
    QFETCH(double, u);
    QFETCH(int, guess);
    CodebreakerProbe engine;
    if (earlierGame) {
        QVERIFY(playHistory(engine, {{1234, 0}, {5678, 30}}));
        // Fills the consistent list of the earlier game, so that a leftover list would show up in
        // the count and the pick below.
        engine.analyse();
        engine.newGame();
    }
    ScriptedRandom random{u};
    QCOMPARE(engine.chooseGuess(random, true).value(), guess);
    QCOMPARE(engine.consistentCount(), 4536);
    QCOMPARE(engine.poolSize(), 4536);
    // The guess is still in its original slot: 0 for 1023, 4535 for 9876.
    QCOMPARE(poolIndexOf(engine, guess), guess == 1023 ? 0 : 4535);
}

// The player finds the secret with the second number after the opening rule prepared
// the second guess: that guess will never be played, so it goes back into the pool, and
// the list is built from the first answer over every number still untried.
void ChoiceTests::lastChanceAfterPreparedOpening()
{
    for (double u : {0.0, kAlmostOne}) {
        CodebreakerProbe engine;
        QVERIFY(engine.takeGuess(number(1234)));
        // Copied before the opening rule takes its number out, as the state the pool must return
        // to.
        const std::vector<Candidate> before(engine.activePool().begin(), engine.activePool().end());
        engine.recordAnswer(1);
        ScriptedRandom recipe{0, 0, 0, 0};
        engine.openingguess(recipe);
        QVERIFY(engine.openingPrepared());
        engine.advanceTurn();

        // Built from the sign rule alone, so it includes the prepared number if that fits. 1234
        // drops out by itself, since it would answer 40.
        std::set<int> expected;
        for (const Candidate &c : allValidNumbers())
            if (tarvik::engine::sign(number(1234), c) == 1)
                expected.insert(c.value());

        ScriptedRandom random{u};
        const Candidate pick = engine.chooseGuess(random, true);
        QCOMPARE(tarvik::engine::sign(number(1234), pick), SignCode{1});
        std::set<int> listed;
        // insert() reports false for a value already present, which would reveal a prepared number
        // put back twice.
        for (int i = 0; i < engine.consistentCount(); ++i)
            QVERIFY(listed.insert(engine.consistentEntry(i).value()).second);  // no entry twice
        QCOMPARE(listed, expected);
        // The pick replaces the prepared number as the guess of this turn.
        QCOMPARE(engine.guess(1), pick);
        QVERIFY(!engine.openingPrepared());
        // The pool is again exactly what the first guess left.
        QCOMPARE(engine.poolSize(), 4535);
        // Compares slot by slot, so the order has to be restored as well as the membership.
        for (int s = 0; s < engine.poolSize(); ++s)
            QCOMPARE(engine.poolEntry(s), before[static_cast<std::size_t>(s)]);
    }
}

// The player's secret sits at the end of the pool; the last chance misses it and the win
// check must still find it among the untried numbers, whatever the answers before.
void ChoiceTests::winCheckAfterAMissedLastChance_data()
{
    QTest::addColumn<History>("history");
    QTest::addColumn<int>("secret");
    QTest::addColumn<int>("lastChance");
    // 1075 has 7 and 5 in the places of 9875, hence 20. The missed 8975 then gets 22, with 8 and 9
    // swapped.
    QTest::newRow("9875 after 1075 answered + +, last chance 8975") << History{{1075, 20}} << 9875 << 8975;
    QTest::newRow("9876 found with the first number, last chance 1023") << History{} << 9876 << 1023;
    // Against 9874, 1234 has the 4 in place (10), and 5678 has the 7 in place and the 8 misplaced
    // (11).
    QTest::newRow("9874 after two answered rounds, last chance 1058")
        << History{{1234, 10}, {5678, 11}} << 9874 << 1058;
    QTest::newRow("9873 after three answered rounds, last chance 2697")
        << History{{1234, 1}, {5678, 11}, {6789, 3}} << 9873 << 2697;
}

void ChoiceTests::winCheckAfterAMissedLastChance()
{
    QFETCH(History, history);
    QFETCH(int, secret);
    QFETCH(int, lastChance);
    CodebreakerProbe engine;
    QVERIFY(playHistory(engine, history));
    // Checks the row itself: a mistyped answer would rule out the secret and make the later checks
    // meaningless.
    for (const auto &[value, code] : history)
        QCOMPARE(int(tarvik::engine::sign(number(value), number(secret))), code);
    // Kept before advanceTurn() moves on; it is the index of the last chance among the guesses.
    const int turn = engine.computerTurn();

    // The draw that makes the last chance the row's number.
    engine.filternumbers();
    int at = -1;
    for (int i = 0; i < engine.consistentCount(); ++i)
        if (engine.consistentEntry(i).value() == lastChance)
            at = i;
    QVERIFY2(at >= 0, "the row's last chance must fit the answers");
    // Reverses uniformIndex: position 2 of 10 gives u = 0.25, and 0.25 * 10 = 2.5 rounds down to
    // 2.
    ScriptedRandom random{(at + 0.5) / engine.consistentCount()};
    QCOMPARE(engine.chooseGuess(random, true).value(), lastChance);

    engine.recordAnswer(tarvik::engine::sign(number(lastChance), number(secret)));
    engine.advanceTurn();
    // The list has to be rebuilt after the turn has advanced, so that the answer to the last
    // chance counts as well.
    QVERIFY(engine.filternumbers() >= 1);
    QVERIFY(isConsistent(engine, number(secret)));
    // Exactly the untried numbers that fit every answer, the last chance's too.
    std::set<int> expected;
    for (const Candidate &c : allValidNumbers()) {
        bool fits = !(c == number(lastChance));
        // Runs up to and including turn, so the last chance's answer filters the numbers like the
        // earlier ones.
        for (int k = 0; k <= turn; ++k)
            fits = fits && !(engine.guess(k) == c) && tarvik::engine::sign(engine.guess(k), c) == engine.answer(k);
        if (fits)
            expected.insert(c.value());
    }
    std::set<int> listed;
    for (int i = 0; i < engine.consistentCount(); ++i)
        listed.insert(engine.consistentEntry(i).value());
    QCOMPARE(listed, expected);
}

QTEST_GUILESS_MAIN(ChoiceTests)

#include "tst_choice.moc"
