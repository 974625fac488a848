// The opening rule for the second guess.
#include "support.h"

#include "engine/opening.h"

#include <QtTest/QTest>

#include <random>
#include <set>

using namespace tarvik::engine;
using namespace tarvik::engine::test;

namespace {

// A fresh game whose first guess `first` has been answered `code`, turn still 0.
void answerFirstGuess(CodebreakerProbe &engine, int first, int code)
{
    // The turn is deliberately not advanced: the rule prepares a guess only at turn 0, so callers
    // must run openingguess before advanceTurn.
    engine.newGame();
    engine.takeGuess(number(first));
    engine.recordAnswer(static_cast<SignCode>(code));
}

// Used as a membership test through count(). The digits of a valid number are distinct, so the set
// then holds four.
std::set<int> digitsOf(const Candidate &c)
{
    return {c.digits[0], c.digits[1], c.digits[2], c.digits[3]};
}

}  // namespace

// The rule is checked with scripted draws for exact results, through the normal turn sequence, and
// with seeded random draws for properties that hold whatever is drawn.
class OpeningTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs each _data slot first and then calls the slot of the same name once per row;
    // everyFirstGuess has no rows and loops by itself.
    void recipes_data();
    void recipes();
    void otherAnswersPrepareNothing_data();
    void otherAnswersPrepareNothing();
    void onlyAfterTheFirstGuess();
    void turnAfterTheFirstAnswer_data();
    void turnAfterTheFirstAnswer();
    void everyFirstGuess();
    void shapes_data();
    void shapes();
};

void OpeningTests::recipes_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("answer");
    // The length of a list matters as much as its values: recipes() demands that the rule use up
    // exactly these draws, so a row with an extra value proves that a digit was drawn again.
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<int>("prepared");  // 0: nothing prepared
    // With 0 this covers both ends of a draw's range, where a wrong scaling would step outside the
    // digits on offer.
    const double A = kAlmostOne;
    QTest::newRow("no 0, answered 1, all u = 0") << 1234 << 1 << QList<double>{0, 0, 0, 0} << 1067;
    QTest::newRow("no 0, answered 1, all u just below 1") << 1234 << 1 << QList<double>{A, A, A, A} << 1980;
    QTest::newRow("0 at 2, answered 1, u = 0") << 1023 << 1 << QList<double>{0, 0, 0, 0} << 4067;
    QTest::newRow("0 at 2, answered 1, u just below 1") << 1023 << 1 << QList<double>{A, A, A, A} << 9076;
    // Compare with the next row: 1426 keeps 1 and 2 of 1023 in place, 1983 keeps 1 and 3. Either
    // way the 0 gives way to a new digit, here after a fifth draw.
    QTest::newRow("0 at 2, answered 2, position 2 drawn again") << 1023 << 2 << QList<double>{0, 0, 0, 0, 0.5} << 1426;
    QTest::newRow("0 at 2, answered 2, u just below 1") << 1023 << 2 << QList<double>{A, A, A, A} << 1983;
    QTest::newRow("0 at 4, answered 2") << 5670 << 2 << QList<double>{0, 0, 0, 0} << 5623;
    QTest::newRow("0 at 2, answered 11, position 2 drawn again") << 1023 << 11 << QList<double>{0, A, 0, 0, 0} << 3450;
    QTest::newRow("0 at 2, answered 11, position 3") << 1023 << 11 << QList<double>{0.5, A, A, A} << 2907;
    QTest::newRow("0 at 4, answered 11, position 4 drawn again") << 9870 << 11 << QList<double>{A, 0, 0, 0, 0} << 8023;
    // A number cannot start with 0, so this outcome is dropped rather than repaired. All six draws
    // are still consumed.
    QTest::newRow("0 at 2, answered 10, 0 put first: nothing") << 1023 << 10 << QList<double>{0, 0, 0, 0, 0, 0} << 0;
    QTest::newRow("0 at 2, answered 10, 2 put last") << 1023 << 10 << QList<double>{0, 0, 0, 0, A, 0.5} << 4562;
    QTest::newRow("0 at 2, answered 10, q = p drawn again")
        << 1023 << 10 << QList<double>{0, 0, 0, 0, 0.5, 0.5, 0} << 2567;
    // 1064 keeps 1 and 4 of 1234 in place and adds a 0 and the new digit 6; the next row's 1280
    // keeps 1 and 2 instead.
    QTest::newRow("no 0, answered 2, q = p drawn again") << 1234 << 2 << QList<double>{0, 0, 0, 0, 0, A} << 1064;
    QTest::newRow("no 0, answered 2, u just below 1") << 1234 << 2 << QList<double>{A, A, A, A, 0} << 1280;
    QTest::newRow("no 0, answered 11, r = p = s drawn again")
        << 1234 << 11 << QList<double>{0, 0, 0, 0, 0, 0, 0.5} << 2017;
    // The 1 lands on the place meant for the 0, so 3561 has no 0 at all. This is why shapes()
    // accepts zero or one 0 for this answer.
    QTest::newRow("no 0, answered 11, 1 replaces the 0") << 1234 << 11 << QList<double>{0.5, 0, 0, 0, A, A} << 3561;
    // r is drawn again only when it equals p and s at once, never for one of them alone.
    QTest::newRow("no 0, answered 11, r = s but not p is kept")
        << 1234 << 11 << QList<double>{0, 0, 0, 0, 0.5, 0} << 2107;
    QTest::newRow("no 0, answered 10, u = 0 then 0 last") << 1234 << 10 << QList<double>{0, 0, 0, 0, A} << 2560;
    QTest::newRow("no 0, answered 10, u just below 1") << 1234 << 10 << QList<double>{A, A, A, A, 0} << 4087;
}

void OpeningTests::recipes()
{
    QFETCH(int, first);
    QFETCH(int, answer);
    QFETCH(QList<double>, draws);
    QFETCH(int, prepared);
    CodebreakerProbe engine;
    answerFirstGuess(engine, first, answer);
    // Looked up before the rule runs, because afterwards the prepared number is no longer in its
    // slot.
    const int index = prepared ? poolIndexOf(engine, prepared) : -1;
    // One guess out of 4536 numbers leaves 4535 live entries, so index 4534 is the last of them.
    const Candidate last = engine.poolEntry(4534);
    ScriptedRandom random(std::vector<double>(draws.begin(), draws.end()));
    engine.openingguess(random);
    // Together these two checks pin the number of draws: a missing redraw leaves values over, a
    // surplus one overruns the script.
    QCOMPARE(random.remaining(), 0);
    QCOMPARE(random.overruns, 0);
    // The rule alone builds the same number from the same draws, and nothing else.
    ScriptedRandom again(std::vector<double>(draws.begin(), draws.end()));
    const std::optional<Candidate> built = openingguess(number(first), static_cast<SignCode>(answer), again);
    QCOMPARE(built.has_value(), prepared != 0);
    if (built)
        QCOMPARE(built->value(), prepared);
    QCOMPARE(again.draws, random.draws);
    QCOMPARE(engine.openingPrepared(), prepared != 0);
    // Preparing a guess must not end the turn; it is stored ahead as guess 1, the second guess
    // counting from 0.
    QCOMPARE(engine.computerTurn(), 0);
    if (prepared) {
        QCOMPARE(engine.guess(1).value(), prepared);
        // The pool closes the gap by moving its last entry into it. Should the prepared number
        // itself be the last entry, the check still holds.
        QCOMPARE(engine.poolEntry(index), last);  // entry 4534 over it
        engine.advanceTurn();
        // 4536 less the first guess and the prepared one. Neither may be found in the pool any
        // more.
        QCOMPARE(engine.poolSize(), 4534);
        QCOMPARE(poolIndexOf(engine, prepared), -1);
        QCOMPARE(poolIndexOf(engine, first), -1);
    } else {
        QCOMPARE(engine.poolEntry(4534), last);
    }
}

void OpeningTests::otherAnswersPrepareNothing_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("answer");
    for (int first : {1234, 1023}) {
        // With 1, 2, 10 and 11, which have recipes, these are all the answers short of a full hit.
        // 31 is absent because with three digits in place the fourth cannot be elsewhere.
        for (int answer : {0, 3, 4, 12, 13, 20, 21, 22, 30}) {
            const QByteArray name = QByteArray::number(first) + " answered " + QByteArray::number(answer);
            QTest::newRow(name.constData()) << first << answer;
        }
    }
}

void OpeningTests::otherAnswersPrepareNothing()
{
    QFETCH(int, first);
    QFETCH(int, answer);
    CodebreakerProbe engine;
    answerFirstGuess(engine, first, answer);
    // A copy of the whole array, so a swap anywhere in it would show, not just a change of the
    // last entry.
    std::vector<Candidate> before;
    for (int s = 0; s < 4536; ++s)
        before.push_back(engine.poolEntry(s));
    // Seven values are as many as the longest recipe row uses, so a recipe run by mistake would
    // find draws to take and be caught by the count.
    ScriptedRandom random{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    engine.openingguess(random);
    QVERIFY(!engine.openingPrepared());
    QCOMPARE(random.draws, 0);
    for (int s = 0; s < 4536; ++s)
        QCOMPARE(engine.poolEntry(s), before[s]);
    // The slot for the second guess must still be blank.
    QCOMPARE(engine.guess(1), Candidate{});
}

void OpeningTests::onlyAfterTheFirstGuess()
{
    CodebreakerProbe engine;
    ScriptedRandom random{0, 0, 0, 0, 0, 0, 0, 0};
    engine.openingguess(random);  // no guess yet
    QVERIFY(!engine.openingPrepared());
    // This history moves the game to turn 1. The answer 1 given next has a recipe at turn 0, so
    // only the turn can hold the rule back.
    QVERIFY(playHistory(engine, {{1234, 0}}));
    QVERIFY(engine.takeGuess(number(5678)));
    engine.recordAnswer(1);  // second answer 1: turn 1, not the opening
    engine.openingguess(random);
    QVERIFY(!engine.openingPrepared());
    QCOMPARE(random.draws, 0);
}

void OpeningTests::turnAfterTheFirstAnswer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<int>("prepared");  // 0: nothing prepared
    QTest::newRow("answered 1: prepared") << 1 << QList<double>{0, 0, 0, 0} << 4067;
    QTest::newRow("answered 11: prepared") << 11 << QList<double>{0.5, kAlmostOne, kAlmostOne, kAlmostOne} << 2907;
    QTest::newRow("answered 10, 0 put first: nothing") << 10 << QList<double>{0, 0, 0, 0, 0, 0} << 0;
    // With an empty script a single draw would already count as an overrun.
    QTest::newRow("answered 0: no recipe, no draw") << 0 << QList<double>{} << 0;
    QTest::newRow("answered 3: no recipe, no draw") << 3 << QList<double>{} << 0;
    QTest::newRow("answered 12: no recipe, no draw") << 12 << QList<double>{} << 0;
}

// A game played by turns: the opening rule runs when the first answered turn ends, and
// the prepared guess is the next one; later turns never run it.
void OpeningTests::turnAfterTheFirstAnswer()
{
    QFETCH(int, answer);
    QFETCH(QList<double>, draws);
    QFETCH(int, prepared);
    CodebreakerProbe engine;
    // A draw of 0 picks 1023, so the rows above expect the same numbers as the 1023 rows of
    // recipes_data.
    ScriptedRandom firstDraw{0.0};
    QCOMPARE(engine.chooseGuess(firstDraw, false).value(), 1023);
    engine.recordAnswer(static_cast<SignCode>(answer));
    ScriptedRandom random(std::vector<double>(draws.begin(), draws.end()));
    // Runs the rule while the turn is still 0 and then advances, hence turn 1 below.
    engine.nextTurn(random);
    QCOMPARE(random.remaining(), 0);
    QCOMPARE(random.overruns, 0);
    QCOMPARE(engine.computerTurn(), 1);
    QCOMPARE(engine.openingPrepared(), prepared != 0);
    // The rest follows a prepared guess to its end, which the other rows do not have.
    if (!prepared)
        return;
    const int bestCount = engine.bestCount();
    QCOMPARE(int(engine.think().verdict), int(Verdict::GoOn));
    QCOMPARE(engine.bestCount(), bestCount);  // no analysis ran
    // An empty source for both calls below: playing the prepared guess needs no draw, and neither
    // does ending the second turn.
    ScriptedRandom none;
    QCOMPARE(engine.chooseGuess(none, false).value(), prepared);
    // 1 has a recipe after a first guess, so zero draws here show that the turn, not the answer,
    // keeps the rule from running again.
    engine.recordAnswer(1);
    engine.nextTurn(none);
    QCOMPARE(none.draws, 0);
    QCOMPARE(engine.computerTurn(), 2);
    QVERIFY(!engine.openingPrepared());
    // Still 4534: the prepared guess left the pool when it was prepared and must not be removed a
    // second time when played.
    QCOMPARE(engine.poolSize(), 4534);
}

// For every first guess: after 1, 2 and 11 a guess is always prepared, after 10 always
// when the first guess has no 0; the guess is valid, new, and has left the pool.
void OpeningTests::everyFirstGuess()
{
    // The seed is part of the failure message so that a failing run can be repeated.
    const unsigned seed = tarvik::testing::testSeed();
    SeededRandom random(seed);
    CodebreakerProbe engine;
    int zeroFirst = 0;
    const auto all = allValidNumbers();
    for (const Candidate &first : all) {
        const bool hasZero = digitsOf(first).count(0) > 0;
        for (int answer : {1, 2, 10, 11}) {
            answerFirstGuess(engine, first.value(), answer);
            engine.openingguess(random);
            if (!engine.openingPrepared()) {
                // The one permitted failure: the recipe for 10 may move the 0 to the front. Any
                // other empty result fails the test.
                if (answer == 10 && hasZero) {
                    ++zeroFirst;
                    continue;
                }
                QFAIL(qPrintable(QStringLiteral("%1 answered %2: nothing prepared (seed %3)")
                                     .arg(first.value())
                                     .arg(answer)
                                     .arg(seed)));
            }
            const Candidate prepared = engine.guess(1);
            QVERIFY(prepared.isValid());
            QVERIFY(!(prepared == first));
            engine.advanceTurn();
            // Each of the other 4534 numbers exactly once.
            std::vector<char> seen(10000, 0);
            for (int s = 0; s < engine.poolSize(); ++s)
                ++seen[engine.poolEntry(s).value()];
            QCOMPARE(engine.poolSize(), 4534);
            // The first and the prepared number must occur 0 times, the others once. As these
            // counts add up to the pool size of 4534, no invalid number can hide in the pool
            // either.
            for (const Candidate &c : all)
                if (seen[c.value()] != (c == first || c == prepared ? 0 : 1))
                    QFAIL(qPrintable(QStringLiteral("%1 answered %2: pool holds %3 %4 times")
                                         .arg(first.value())
                                         .arg(answer)
                                         .arg(c.value())
                                         .arg(int(seen[c.value()]))));
        }
    }
    // Makes sure the exception above was really met, not merely allowed.
    QVERIFY(zeroFirst > 0);  // about a quarter of the 10-recipes of first guesses with 0
}

void OpeningTests::shapes_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("answer");
    QTest::newRow("1234 answered 1: 1, a 0 at 2-4, two of 5-9") << 1234 << 1;
    QTest::newRow("1023 answered 1: four of 4-9, 0 at position 2") << 1023 << 1;
    QTest::newRow("1023 answered 2: 1 first, 2 or 3 in its place") << 1023 << 2;
    QTest::newRow("1234 answered 2: 1 first, a 0 and an own digit in place") << 1234 << 2;
    QTest::newRow("1234 answered 11: 2, 3 or 4 first, 1 at 2-4") << 1234 << 11;
}

void OpeningTests::shapes()
{
    QFETCH(int, first);
    QFETCH(int, answer);
    const unsigned seed = tarvik::testing::testSeed();
    SeededRandom random(seed);
    CodebreakerProbe engine;
    const Candidate guess = number(first);
    // The draws are random, so each round restarts the game and checks only what every outcome
    // shares.
    for (int round = 0; round < 300; ++round) {
        answerFirstGuess(engine, first, answer);
        engine.openingguess(random);
        QVERIFY(engine.openingPrepared());
        const auto d = engine.guess(1).digits;
        // 0 is left out because it is counted separately, also when the first guess has no 0.
        const auto fresh = [&](int digit) { return !digitsOf(guess).count(digit) && digit != 0; };
        int own = 0;  // digits of the first guess in their own place
        int zeros = 0;
        int freshCount = 0;
        for (int i = 0; i < 4; ++i) {
            // A 0 that stays in place is not counted as own: 4067 after 1023 gives own 0, zeros 1
            // and freshCount 3.
            own += d[i] == guess.digits[i] && d[i] != 0;
            zeros += d[i] == 0;
            freshCount += fresh(d[i]);
        }
        if (first == 1234 && answer == 1) {
            QCOMPARE(int(d[0]), 1);
            QCOMPARE(zeros, 1);
            QCOMPARE(freshCount, 2);
        } else if (first == 1023 && answer == 1) {
            QCOMPARE(int(d[1]), 0);
            QCOMPARE(freshCount, 3);
        } else if (first == 1023 && answer == 2) {
            QCOMPARE(int(d[0]), 1);
            // At least one of the two stays, and own == 2 rules out both, since the leading 1 is
            // already one of the two. 1426 gives own 2 and freshCount 2.
            QVERIFY(d[2] == 2 || d[3] == 3);
            QCOMPARE(own, 2);
            QCOMPARE(freshCount, 2);
        } else if (first == 1234 && answer == 2) {
            // For example 1064: 1 and 4 are own, one 0, and 6 is new.
            QCOMPARE(int(d[0]), 1);
            QCOMPARE(zeros, 1);
            QCOMPARE(own, 2);
            QCOMPARE(freshCount, 1);
        } else if (first == 1234 && answer == 11) {
            // The number of new digits is not fixed here: 2017 has one and a 0, 3561 has two and
            // no 0.
            QVERIFY(d[0] >= 2 && d[0] <= 4);
            QVERIFY(d[1] == 1 || d[2] == 1 || d[3] == 1);
            QVERIFY(zeros <= 1);
        }
    }
}

QTEST_GUILESS_MAIN(OpeningTests)

#include "tst_opening.moc"
