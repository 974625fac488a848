// Whole games played against a recording front end: every visible effect, in order.

#include "support/recordingfrontend.h"
#include "support/seed.h"
#include "support/validnumbers.h"

#include "engine/candidate.h"
#include "gameflow/controller.h"
#include "gameflow/entry.h"
#include "gameflow/gamestate.h"

#include <QtTest>

#include <climits>
#include <random>
#include <set>

using namespace tarvik;
using gameflow::Controller;
using gameflow::Phase;
using testing::drawOf;
using testing::RecordingFrontEnd;
using testing::ScriptedRandom;
using namespace Qt::StringLiterals;

// Phase is used as a column type in the data tables below, and QTest carries column values through
// the meta-type system. The declaration stands outside the anonymous namespace and before the
// first table that uses it.
Q_DECLARE_METATYPE(gameflow::Phase)

namespace {

// Plus signs are written together and each minus sign gets its own leading space, so 2 and 2 give
// "++ - -". With no plus signs the result starts with a space: 0 and 2 give " - -", which is why a
// panel line for that answer has two spaces after its number.
QString signsText(int plus, int minus)
{
    return QString(plus, QLatin1Char('+')) + QStringLiteral(" -").repeated(minus);
}

// ---- the expected effects of each step, as the recording front end writes them

QStringList newGame()
{
    // The reseed is written to the same log as the display effects, so its place between the
    // cleared status and the digit keypad is checked too. Any start of a game appends exactly
    // these five entries, which makes one start too many show up as a longer log.
    return {u"reset"_s, u"keypads:off"_s, u"status:"_s, u"reseed"_s, u"keypads:digit"_s};
}
QStringList numberTaken(const QString &line)
{
    // The line must carry its leading space and its signs as the panel shows them, for example "
    // 5087 ++ - -", or " 1234 " with the trailing space when no sign was earned.
    return {u"line:Player:"_s + line, u"clearEntry"_s, u"keypads:sign"_s};
}
QStringList guessShown(const QString &guess)
{
    // The beep comes before the guess and the answer keypad opens last. EagerFrontEnd relies on
    // this order to try a move from inside the beep, before the step is complete.
    return {u"beep"_s, u"guess:"_s + guess, u"keypads:answer"_s};
}
QStringList thinking()
{
    // Only the status and the scheduling are visible at this point. The analysis itself waits
    // until the scheduled step is run, so a row that ends here leaves the game in Phase::Thinking.
    return {u"status:Thinking..."_s, u"runWhenShown"_s};
}
// The analysis went on: one more pass of the event loop, then the next guess.
QStringList thought(const QString &guess)
{
    return QStringList{u"runWhenShown"_s, u"status:"_s} + guessShown(guess);
}
QStringList answerTaken(const QString &line)
{
    // The empty guess clears the shown number once its answer is in the panel. Code that needs the
    // guess afterwards has to copy it before confirming the signs.
    return {u"line:Computer:"_s + line, u"guess:"_s};
}
QStringList backToNumbers()
{
    return {u"keypads:digit"_s};
}
QStringList deduced(const QString &number)
{
    // A deduced number is displayed like a guess but without a beep or an answer keypad, since
    // there is nothing left to answer. It adds no line to the computer's panel, and an outcome
    // follows in the same step.
    return {u"status:"_s, u"guess:"_s + number};
}
QStringList outcome(const QString &what)
{
    // The text after the outcome's name is the secret when the player lost, as in
    // "outcome:Lost:5078", and empty otherwise, hence "Draw:" and "Won:" with nothing behind the
    // colon.
    return {u"keypads:off"_s, u"outcome:"_s + what, u"beep"_s};
}
QStringList lost(const QString &secret)
{
    return outcome(u"Lost:"_s + secret);
}
QStringList repeated()
{
    // A refused repetition gives this one entry and no keypad change, because the game stays in
    // the phase it was in and takes another number.
    return {u"repeated"_s};
}
QStringList inconsistent()
{
    // The status is not cleared here, so after an analysis "Thinking..." stands until the new game
    // that follows the acknowledgement clears it.
    return {u"keypads:sign"_s, u"inconsistent"_s};
}

// Plays actions written as text against a controller.
//   new | yes | ack | run (all scheduled steps) | step (one) | number TEXT | signs P M
//   signs unique: the answer that leaves exactly one number fitting everything the
//   player has answered so far (the test works that out itself from the panels).
struct Table {
    // The front end and the random source are declared before the controller because it is built
    // on them. Members are destroyed in reverse order, so the controller goes first, while both
    // still exist; eachGameIsReportedOnce depends on that destruction to get the last report.
    RecordingFrontEnd frontEnd;
    ScriptedRandom random;
    Controller game{frontEnd, random};
    // Both strings stay empty until answerUniquely finds an answer, so {u} and {us} resolve to
    // nothing in a row that never plays "signs unique". A second unique answer in the same game
    // would replace the first for the whole expected log.
    QString uniqueNumber;  // bound by "signs unique", expected as {u}
    QString uniqueSigns;   // its signs, expected as {us}

    Table() { testing::logReseeds(random, frontEnd.log); }

    // Returns false only when the action cannot be played: an unknown verb, signs without two
    // values, or no unique answer. A move the controller ignores still returns true, so refusals
    // have to be checked through the log and the state.
    bool act(const QString &action)
    {
        const QStringList words = action.split(QLatin1Char(' '));
        const QString &verb = words.front();
        if (verb == u"new"_s)
            game.startgame();
        else if (verb == u"yes"_s)
            game.playAgain();
        else if (verb == u"ack"_s)
            game.inconsistentAcknowledged();
        else if (verb == u"run"_s)
            frontEnd.runPending();
        else if (verb == u"step"_s)
            frontEnd.runOne();
        else if (verb == u"number"_s)
            game.confirmNumber(action.mid(7).toStdString());
        else if (verb == u"signs"_s && words.value(1) == u"unique"_s)
            return answerUniquely();
        else if (verb == u"signs"_s && words.size() == 3)
            game.confirmSigns(words[1].toInt(), words[2].toInt());
        else
            return false;
        return true;
    }

    // The numbers that fit every answered line of "My progress", the shown guess
    // excluded (the computer never guesses a number twice).
    std::vector<engine::Candidate> fitting() const
    {
        std::vector<std::pair<engine::Candidate, engine::SignCode>> answered;
        for (const QString &line : frontEnd.computerPanel) {
            // A line such as " 1243 + - -" has a space at index 0, the number at 1 to 4, another
            // space at 5 and the signs from 6. The parsed number is dereferenced directly, so each
            // panel line must hold a valid number at that place.
            const auto number = engine::Candidate::parse(line.mid(1, 4).toStdString());
            const int plus = static_cast<int>(line.count(QLatin1Char('+')));
            const int minus = static_cast<int>(line.mid(6).count(QLatin1Char('-')));
            answered.emplace_back(*number, engine::signCodeOf(plus, minus));
        }
        std::vector<engine::Candidate> result;
        for (const auto &c : testing::allValidNumbers()) {
            bool fits = true;
            // An answered guess is ruled out by itself, even if its code were 40, and a candidate
            // must give the same code as the answer for each line. With an empty panel the loop
            // does nothing and the whole pool fits.
            for (const auto &[guess, code] : answered)
                fits = fits && !(guess == c) && engine::sign(guess, c) == code;
            if (fits)
                result.push_back(c);
        }
        return result;
    }

    // Tries the possible answers to the shown guess in the order of buildsigncodes and plays the
    // first that leaves a single candidate. The next analysis can then deduce that number. It
    // returns false, playing nothing, when no guess is shown or no answer isolates one number.
    bool answerUniquely()
    {
        const auto guess = engine::Candidate::parse(frontEnd.computerGuess.toStdString());
        if (!guess)
            return false;
        // Computed once, before any answer is confirmed: confirming adds the current guess to the
        // panel, which would change what fitting returns.
        const auto candidates = fitting();
        for (engine::SignCode code : engine::buildsigncodes()) {
            std::vector<engine::Candidate> left;
            for (const auto &c : candidates) {
                // The shown guess is not in the panel yet, so it has to be excluded here. For
                // example, 1234 answered 22 leaves 1243, 1324, 1432, 2134, 3214 and 4231. If 1243
                // were shown, code 13 would leave four numbers and code 4 only 2134, so the answer
                // would be no plus and four minus signs.
                if (!(c == *guess) && engine::sign(*guess, c) == code)
                    left.push_back(c);
            }
            if (left.size() == 1) {
                // The number and signs are stored before confirmSigns, since the candidates are
                // about to be narrowed. The code holds the plus signs in its tens and the minus
                // signs in its units, so 12 means one plus and two minus signs.
                uniqueNumber = testing::text(left.front().text());
                uniqueSigns = signsText(code / 10, code % 10);
                game.confirmSigns(code / 10, code % 10);
                return true;
            }
        }
        return false;
    }
};

// Fills in the placeholders of an expected log: {g} takes the value of the guess the
// actual log shows at that place, {u} and {us} the number and signs of "signs unique".
QStringList resolve(const QStringList &expected, const QStringList &actual, const Table &table)
{
    // Expected and actual entries are matched by index, so a log that gained or lost an entry
    // binds {g} from the wrong place and the comparison fails. The comparison still reports the
    // lengths and the first difference.
    QStringList resolved;
    QString guess;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QString entry = expected[i];
        // Only a valid number in the actual log binds {g}; otherwise the previous value stays,
        // empty at first, and the entry does not match. Once bound, the guess is kept for later
        // entries, so the panel line that answers it must repeat the same number.
        if (entry == u"guess:{g}"_s && i < actual.size() && actual[i].startsWith(u"guess:"_s)
            && engine::Candidate::parse(actual[i].mid(6).toStdString()))
            guess = actual[i].mid(6);
        entry.replace(u"{g}"_s, guess);
        entry.replace(u"{us}"_s, table.uniqueSigns);
        entry.replace(u"{u}"_s, table.uniqueNumber);
        resolved << entry;
    }
    return resolved;
}

}  // namespace

// Each slot with a _data partner runs once per row of that table. The whole-game and refusal slots
// play a row on a fresh Table, so no draw, log entry or pending step carries over, while
// honestPlayerSweep deliberately keeps one controller through all its games. The judging and entry
// slots call the rules directly without a controller.
class GameflowTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void judgingByTextSearch_data();
    void judgingByTextSearch();
    void judgingAgreesWithTheSignFunction();
    void entryRule_data();
    void entryRule();
    void completeEntriesAreTheValidNumbers();
    void secretIsDrawnFromThePool_data();
    void secretIsDrawnFromThePool();
    void wholeGame_data();
    void wholeGame();
    void eachGameIsReportedOnce_data();
    void eachGameIsReportedOnce();
    void actionInTheWrongPhase_data();
    void actionInTheWrongPhase();
    void refusedValues_data();
    void refusedValues();
    void callsBackFromTheFrontEndWaitForTheStep();
    void abandonedControllerStepDoesNothing();
    void honestPlayerSweep();
};

// ---- the judging of the player's numbers ------------------------------------

void GameflowTests::judgingByTextSearch_data()
{
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("plus");
    QTest::addColumn<int>("minus");
    QTest::newRow("two in place, two swapped") << u"1234"_s << u"1243"_s << 2 << 2;
    QTest::newRow("nothing in common") << u"1234"_s << u"5678"_s << 0 << 0;
    QTest::newRow("found") << u"1234"_s << u"1234"_s << 4 << 0;
    QTest::newRow("all four elsewhere") << u"1234"_s << u"4321"_s << 0 << 4;
    QTest::newRow("zero in place") << u"5078"_s << u"5087"_s << 2 << 2;
    // For 1023 against 3012 the 0 is in the second place of both and counts as a plus, while 1, 2
    // and 3 occur elsewhere, giving 1 and 3.
    QTest::newRow("one in place, three elsewhere") << u"3012"_s << u"1023"_s << 1 << 3;
    QTest::newRow("worked example of the help") << u"1234"_s << u"6241"_s << 1 << 2;
}

void GameflowTests::judgingByTextSearch()
{
    QFETCH(QString, secret);
    QFETCH(QString, entry);
    QFETCH(int, plus);
    QFETCH(int, minus);
    // The entry is the first argument and the secret the second, the order the whole-pool
    // comparison below uses as well.
    const auto j = gameflow::judgeNumber(entry.toStdString(), secret.toStdString());
    QCOMPARE(j.plus, plus);
    QCOMPARE(j.minus, minus);
}

void GameflowTests::judgingAgreesWithTheSignFunction()
{
    // The player is judged by text search, the computer by the sign function: for
    // valid numbers the two must never disagree.
    const auto &all = testing::allValidNumbers();
    // The texts are made once per number, because the loops below visit all 4536 * 4536 pairs,
    // over 20 million, and would otherwise build two strings for each.
    std::vector<std::string> texts;
    for (const auto &c : all)
        texts.push_back(c.text());
    for (std::size_t s = 0; s < all.size(); ++s) {
        for (std::size_t e = 0; e < all.size(); ++e) {
            const auto j = gameflow::judgeNumber(texts[e], texts[s]);
            // A plain comparison stands in the inner loop, so the message is built only for a pair
            // that differs. QFAIL then leaves the slot at the first disagreement and names both
            // numbers.
            if (engine::signCodeOf(j.plus, j.minus) != engine::sign(all[e], all[s]))
                QFAIL(qPrintable(u"%1 against %2"_s.arg(testing::text(texts[e]), testing::text(texts[s]))));
        }
    }
}

// ---- the entry rule of the digit keypad -------------------------------------------

void GameflowTests::entryRule_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("digit");
    QTest::addColumn<bool>("mayFollow");
    QTest::newRow("any digit but 0 starts a number") << u""_s << u"7"_s << true;
    QTest::newRow("0 never starts a number") << u""_s << u"0"_s << false;
    QTest::newRow("0 may come second") << u"1"_s << u"0"_s << true;
    QTest::newRow("0 may come last") << u"123"_s << u"0"_s << true;
    QTest::newRow("a digit the entry holds is refused") << u"12"_s << u"2"_s << false;
    QTest::newRow("the first digit again is refused") << u"120"_s << u"1"_s << false;
    QTest::newRow("a fourth digit fits") << u"120"_s << u"9"_s << true;
    QTest::newRow("a fifth digit is refused") << u"1234"_s << u"5"_s << false;
    QTest::newRow("a sign is no digit") << u"12"_s << u"+"_s << false;
    QTest::newRow("a space is no digit") << u""_s << u" "_s << false;
    QTest::newRow("a letter is no digit") << u"1"_s << u"a"_s << false;
}

void GameflowTests::entryRule()
{
    QFETCH(QString, entry);
    QFETCH(QString, digit);
    QFETCH(bool, mayFollow);
    // The controller's keypad rule is asked about one character, so each row's digit must be
    // non-empty for front() to be valid.
    QCOMPARE(gameflow::mayFollow(entry.toStdString(), digit.toLatin1().front()), mayFollow);
    // What may follow makes a longer entry that could be typed, and nothing else does.
    QVERIFY(gameflow::isEntryPrefix(entry.toStdString()));
    QCOMPARE(gameflow::isEntryPrefix((entry + digit).toStdString()), mayFollow);
}

void GameflowTests::completeEntriesAreTheValidNumbers()
{
    // Every four characters of digits: the keypad lets exactly the valid numbers through.
    for (int value = 0; value <= 9999; ++value) {
        // The value is padded to four characters, so numbers with a leading zero are covered too:
        // 123 becomes "0123", which must be refused. At full length, being a possible entry and
        // being a valid number have to mean the same.
        const std::string entry = QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0')).toStdString();
        const bool valid = engine::Candidate::parse(entry).has_value();
        if (gameflow::isEntryPrefix(entry) != valid)
            QFAIL(entry.c_str());
    }
    // The loop only sees entries of four characters, so the two lengths outside that range that
    // matter to typing, none and five, are checked separately.
    QVERIFY(gameflow::isEntryPrefix(""));
    QVERIFY(!gameflow::isEntryPrefix("12345"));
}

void GameflowTests::secretIsDrawnFromThePool_data()
{
    QTest::addColumn<double>("u");
    QTest::addColumn<QString>("secret");
    // The rows agree with taking the entry at floor(u * 4536) in the ascending pool. The largest
    // double below 1 multiplied by 4536 still rounds to a value below 4536, so it gives index 4535
    // and not one past the end. The 0.5 in 2336.5 keeps that row away from a boundary, where
    // rounding in the division could change the entry.
    QTest::newRow("u = 0 gives the first entry") << 0.0 << u"1023"_s;
    QTest::newRow("the largest u below 1 gives the last entry") << (1.0 - 0x1.0p-53) << u"9876"_s;
    QTest::newRow("entry 2336") << (2336.5 / 4536) << u"5678"_s;
    QTest::newRow("entry 1") << (1.0 / 4536) << u"1024"_s;
}

void GameflowTests::secretIsDrawnFromThePool()
{
    QFETCH(double, u);
    QFETCH(QString, secret);
    Table t;
    // The script must be set before startgame, which draws the secret at once.
    t.random.script = {u};
    t.game.startgame();
    QCOMPARE(testing::text(t.game.state().secretNumber), secret);
    // The secret stays in the pool: the player may well have chosen the same number.
    QCOMPARE(t.game.engine().poolSize(), engine::kNumberCount);
    // Nothing was played before, so the log must consist of the opening of one game alone. The
    // secret itself must not appear in it.
    QCOMPARE(t.frontEnd.log, newGame());
    QCOMPARE(t.game.phase(), Phase::FirstNumber);
}

// ---- whole games ----------------------------------------------------------------

void GameflowTests::wholeGame_data()
{
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<Phase>("phase");

    // drawOf gives the draw that selects a certain number. In the rows the first draw is a game's
    // secret and the next its opening guess, so a row that starts a second game needs a further
    // secret in its place. Later guesses are not fixed by the script and are written as {g}.
    const double s9876 = drawOf(9876);
    const double g1234 = drawOf(1234);
    // Numbers that have nothing in common with 9876.
    const QString n1234 = u" 1234 "_s, n1235 = u" 1235 "_s, n1230 = u" 1230 "_s;

    // 5087 has two digits of 5078 in place and two swapped, so the player misses in the round in
    // which the computer's 1234 is answered with four plus signs. The third draw is the secret of
    // the game that YES starts.
    QTest::newRow("lost by four plus signs, then YES starts the next game")
        << QList<double>{drawOf(5078), g1234, s9876}
        << QStringList{u"new"_s, u"number 5087"_s, u"signs 4 0"_s, u"yes"_s}
        << newGame() + numberTaken(u" 5087 ++ - -"_s) + guessShown(u"1234"_s) + answerTaken(u" 1234 ++++"_s)
               + lost(u"5078"_s) + newGame()
        << Phase::FirstNumber;

    // In the third round the computer makes no guess: 1230 misses, the analysis finds one number
    // left, and the game is lost although that number never gets a panel line. The next deduction
    // row differs only in the player's third number, 9876, which turns the same position into a
    // draw.
    QTest::newRow("lost by deduction: the computer shows the one number left")
        << QList<double>{s9876, g1234} << QStringList{u"new"_s, u"number 1234"_s,  u"signs 2 2"_s,   u"number 1235"_s,
                                                      u"run"_s, u"signs unique"_s, u"number 1230"_s, u"run"_s}
        << newGame() + numberTaken(n1234) + guessShown(u"1234"_s) + answerTaken(u" 1234 ++ - -"_s) + backToNumbers()
               + numberTaken(n1235) + thinking() + thought(u"{g}"_s) + answerTaken(u" {g} {us}"_s) + backToNumbers()
               + numberTaken(n1230) + thinking() + deduced(u"{u}"_s) + lost(u"9876"_s)
        << Phase::GameOver;

    // The player moves first in a round, so finding the secret does not end the game. The computer
    // still analyses and makes one guess, and four plus signs for it make a draw.
    QTest::newRow("draw by four plus signs: the last chance hits")
        << QList<double>{s9876, g1234}
        << QStringList{u"new"_s, u"number 1234"_s, u"signs 0 0"_s, u"number 9876"_s, u"run"_s, u"signs 4 0"_s}
        << newGame() + numberTaken(n1234) + guessShown(u"1234"_s) + answerTaken(n1234) + backToNumbers()
               + numberTaken(u" 9876 ++++"_s) + thinking() + thought(u"{g}"_s) + answerTaken(u" {g} ++++"_s)
               + outcome(u"Draw:"_s)
        << Phase::GameOver;

    QTest::newRow("draw by deduction: both found in the same round")
        << QList<double>{s9876, g1234} << QStringList{u"new"_s, u"number 1234"_s,  u"signs 2 2"_s,   u"number 1235"_s,
                                                      u"run"_s, u"signs unique"_s, u"number 9876"_s, u"run"_s}
        << newGame() + numberTaken(n1234) + guessShown(u"1234"_s) + answerTaken(u" 1234 ++ - -"_s) + backToNumbers()
               + numberTaken(n1235) + thinking() + thought(u"{g}"_s) + answerTaken(u" {g} {us}"_s) + backToNumbers()
               + numberTaken(u" 9876 ++++"_s) + thinking() + deduced(u"{u}"_s) + outcome(u"Draw:"_s)
        << Phase::GameOver;

    // No plus and two minus signs are possible here: candidates after 1234 answered 0 use the
    // digits 0 and 5 to 9, so two digits of the guess can join the two it does not use. The
    // answers hold and the win stands.
    QTest::newRow("won: the last chance misses and the answers hold")
        << QList<double>{s9876, g1234}
        << QStringList{u"new"_s, u"number 1234"_s, u"signs 0 0"_s, u"number 9876"_s, u"run"_s, u"signs 0 2"_s}
        << newGame() + numberTaken(n1234) + guessShown(u"1234"_s) + answerTaken(n1234) + backToNumbers()
               + numberTaken(u" 9876 ++++"_s) + thinking() + thought(u"{g}"_s) + answerTaken(u" {g}  - -"_s)
               + outcome(u"Won:"_s)
        << Phase::GameOver;

    // After 1234 answered 0 every candidate is made of 0 and 5-9; a second guess of
    // those digits answered 0 as well leaves two digits for four places.
    QTest::newRow("inconsistent answers found by the analysis, then a new game")
        << QList<double>{s9876, g1234, s9876}
        << QStringList{u"new"_s,       u"number 1234"_s, u"signs 0 0"_s, u"number 1235"_s, u"run"_s,
                       u"signs 0 0"_s, u"number 1230"_s, u"run"_s,       u"ack"_s}
        << newGame() + numberTaken(n1234) + guessShown(u"1234"_s) + answerTaken(n1234) + backToNumbers()
               + numberTaken(n1235) + thinking() + thought(u"{g}"_s) + answerTaken(u" {g} "_s) + backToNumbers()
               + numberTaken(n1230) + thinking() + inconsistent() + newGame()
        << Phase::FirstNumber;

    // After the player's hit there is no next number to wait for, so the contradiction is reported
    // directly from the confirmed signs, with no thinking entries between the panel line and the
    // message.
    QTest::newRow("inconsistent answers found after the player has won")
        << QList<double>{s9876, g1234, s9876}
        << QStringList{u"new"_s, u"number 1234"_s, u"signs 0 0"_s, u"number 9876"_s, u"run"_s, u"signs 0 0"_s, u"ack"_s}
        << newGame() + numberTaken(n1234) + guessShown(u"1234"_s) + answerTaken(n1234) + backToNumbers()
               + numberTaken(u" 9876 ++++"_s) + thinking() + thought(u"{g}"_s) + answerTaken(u" {g} "_s)
               + inconsistent() + newGame()
        << Phase::FirstNumber;

    // The reply to a first number is shown without a thinking phase, even when that number hits.
    // No draw is scripted for it, so the row takes the guess from the log.
    QTest::newRow("secret found with the first number: the computer's one chance misses")
        << QList<double>{s9876} << QStringList{u"new"_s, u"number 9876"_s, u"signs 0 1"_s}
        << newGame() + numberTaken(u" 9876 ++++"_s) + guessShown(u"{g}"_s) + answerTaken(u" {g}  -"_s)
               + outcome(u"Won:"_s)
        << Phase::GameOver;

    QTest::newRow("secret found with the first number: the computer's one chance hits")
        << QList<double>{s9876} << QStringList{u"new"_s, u"number 9876"_s, u"signs 4 0"_s}
        << newGame() + numberTaken(u" 9876 ++++"_s) + guessShown(u"{g}"_s) + answerTaken(u" {g} ++++"_s)
               + outcome(u"Draw:"_s)
        << Phase::GameOver;

    // 1234 answered 10, all further draws 0: "2", then 5, 6, 7, then 0 at place 2.
    QTest::newRow("prepared opening guess: thinking only for a moment")
        << QList<double>{s9876, g1234}
        << QStringList{u"new"_s, u"number 1234"_s, u"signs 1 0"_s, u"number 1235"_s, u"run"_s}
        << newGame() + numberTaken(n1234) + guessShown(u"1234"_s) + answerTaken(u" 1234 +"_s) + backToNumbers()
               + numberTaken(n1235) + thinking() + thought(u"2067"_s)
        << Phase::Answer;

    // The second 1234 adds no panel line and starts no analysis; 1235 is then accepted as if
    // nothing had come between.
    QTest::newRow("repeated number refused, the game goes on")
        << QList<double>{s9876, g1234}
        << QStringList{u"new"_s, u"number 1234"_s, u"signs 0 0"_s, u"number 1234"_s, u"number 1235"_s}
        << newGame() + numberTaken(n1234) + guessShown(u"1234"_s) + answerTaken(n1234) + backToNumbers() + repeated()
               + numberTaken(n1235) + thinking()
        << Phase::Thinking;

    QTest::newRow("Game > New before the first number")
        << QList<double>{s9876, s9876, g1234} << QStringList{u"new"_s, u"new"_s, u"number 1234"_s}
        << newGame() + newGame() + numberTaken(n1234) + guessShown(u"1234"_s) << Phase::Answer;

    // After the restart the signs are ignored, since the new game waits for its first number. The
    // repeated 1234 must then be accepted, which shows that the numbers of the earlier game were
    // forgotten.
    QTest::newRow("Game > New while answering; numbers of the old game do not count")
        << QList<double>{s9876, g1234, s9876, g1234}
        << QStringList{u"new"_s, u"number 1234"_s, u"new"_s, u"signs 0 0"_s, u"number 1234"_s}
        << newGame() + numberTaken(n1234) + guessShown(u"1234"_s) + newGame() + numberTaken(n1234)
               + guessShown(u"1234"_s)
        << Phase::Answer;

    QTest::newRow("Game > New while waiting for the next number")
        << QList<double>{s9876, g1234, s9876, g1234}
        << QStringList{u"new"_s, u"number 1234"_s, u"signs 0 0"_s, u"new"_s, u"number 1234"_s}
        << newGame() + numberTaken(n1234) + guessShown(u"1234"_s) + answerTaken(n1234) + backToNumbers() + newGame()
               + numberTaken(n1234) + guessShown(u"1234"_s)
        << Phase::Answer;

    // The step scheduled by the first game is still pending when the second begins. Running it
    // must leave no entry in the log and must not disturb the new game.
    QTest::newRow("Game > New while thinking: the analysis of the old game never runs")
        << QList<double>{s9876, g1234, s9876, g1234}
        << QStringList{u"new"_s, u"number 1234"_s, u"signs 0 0"_s,   u"number 1235"_s,
                       u"new"_s, u"run"_s,         u"number 1234"_s, u"run"_s}
        << newGame() + numberTaken(n1234) + guessShown(u"1234"_s) + answerTaken(n1234) + backToNumbers()
               + numberTaken(n1235) + thinking() + newGame() + numberTaken(n1234) + guessShown(u"1234"_s)
        << Phase::Answer;

    // "step" runs only the analysis, which schedules a second step, hence the single extra
    // runWhenShown. The restart falls between the two, and the leftover second step must not show
    // a guess in the new game.
    QTest::newRow("Game > New between the analysis and the next guess")
        << QList<double>{s9876, g1234, s9876}
        << QStringList{u"new"_s, u"number 1234"_s, u"signs 0 0"_s, u"number 1235"_s, u"step"_s, u"new"_s, u"run"_s}
        << newGame() + numberTaken(n1234) + guessShown(u"1234"_s) + answerTaken(n1234) + backToNumbers()
               + numberTaken(n1235) + thinking() + QStringList{u"runWhenShown"_s} + newGame()
        << Phase::FirstNumber;

    QTest::newRow("Game > New while an outcome is shown; a late YES does nothing")
        << QList<double>{drawOf(5078), g1234, s9876}
        << QStringList{u"new"_s, u"number 1234"_s, u"signs 4 0"_s, u"new"_s, u"yes"_s}
        << newGame() + numberTaken(n1234) + guessShown(u"1234"_s) + answerTaken(u" 1234 ++++"_s) + lost(u"5078"_s)
               + newGame()
        << Phase::FirstNumber;

    // The restart closes the matter by itself. The late acknowledgement must not start another
    // game, which would add a second newGame sequence.
    QTest::newRow("Game > New while the inconsistent-answers message is open")
        << QList<double>{s9876, g1234, s9876}
        << QStringList{u"new"_s, u"number 1234"_s, u"signs 0 0"_s, u"number 9876"_s,
                       u"run"_s, u"signs 0 0"_s,   u"new"_s,       u"ack"_s}
        << newGame() + numberTaken(n1234) + guessShown(u"1234"_s) + answerTaken(n1234) + backToNumbers()
               + numberTaken(u" 9876 ++++"_s) + thinking() + thought(u"{g}"_s) + answerTaken(u" {g} "_s)
               + inconsistent() + newGame()
        << Phase::FirstNumber;
}

void GameflowTests::wholeGame()
{
    QFETCH(QList<double>, draws);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, expected);
    QFETCH(Phase, phase);

    Table t;
    t.random.script.assign(draws.begin(), draws.end());
    for (const QString &action : actions)
        QVERIFY2(t.act(action), qPrintable(u"cannot play \"%1\""_s.arg(action)));
    // The placeholders can be filled in only after the whole row has been played, because they
    // take their values from the log and from "signs unique".
    QCOMPARE(t.frontEnd.log, resolve(expected, t.frontEnd.log, t));
    QCOMPARE(t.game.phase(), phase);
}

// ---- what the game reports to its record -----------------------------------------

namespace {

// Writes down each report as "started" or "ENDING rR pP cC[ deduced]".
struct ReportLog final : gameflow::GameObserver {
    QStringList lines;
    void gameStarted() override { lines << u"started"_s; }
    void gameEnded(const gameflow::GameReport &r) override
    {
        // The names are indexed by the numeric value of the ending, so their order must follow
        // that enumeration. A value added or moved there needs the same change here.
        static const char *const names[] = {"Lost", "Won", "Draw", "Inconsistent", "Abandoned"};
        lines << u"%1 r%2 p%3 c%4%5"_s.arg(QLatin1String(names[int(r.ending)]))
                     .arg(r.rounds)
                     .arg(r.playerFoundOn)
                     .arg(r.computerFoundOn)
                     .arg(r.computerDeduced ? u" deduced"_s : QString());
    }
};

}  // namespace

// A round is counted for each number the player gets accepted, and p or c is 0 when that side did
// not find its number. A game without any confirmed number gives no ending at all, which is why
// rows that finish on a new game end with "started" only.
void GameflowTests::eachGameIsReportedOnce_data()
{
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("reports");  // after the controller is gone

    const double s9876 = drawOf(9876), g1234 = drawOf(1234);
    const QString started = u"started"_s;
    QTest::newRow("lost by four plus signs, then YES")
        << QList<double>{drawOf(5078), g1234, s9876}
        << QStringList{u"new"_s, u"number 5087"_s, u"signs 4 0"_s, u"yes"_s}
        << QStringList{started, u"Lost r1 p0 c1"_s, started};
    // The report counts the deduction as a find in round 3, although the computer answered only
    // two guesses before it.
    QTest::newRow("lost by deduction") << QList<double>{s9876, g1234}
                                       << QStringList{u"new"_s,         u"number 1234"_s, u"signs 2 2"_s,
                                                      u"number 1235"_s, u"run"_s,         u"signs unique"_s,
                                                      u"number 1230"_s, u"run"_s,         u"new"_s}
                                       << QStringList{started, u"Lost r3 p0 c3 deduced"_s, started};
    QTest::newRow("draw by deduction") << QList<double>{s9876, g1234}
                                       << QStringList{u"new"_s, u"number 1234"_s,  u"signs 2 2"_s,   u"number 1235"_s,
                                                      u"run"_s, u"signs unique"_s, u"number 9876"_s, u"run"_s}
                                       << QStringList{started, u"Draw r3 p3 c3 deduced"_s};
    QTest::newRow("draw: the last chance hits")
        << QList<double>{s9876} << QStringList{u"new"_s, u"number 9876"_s, u"signs 4 0"_s}
        << QStringList{started, u"Draw r1 p1 c1"_s};
    QTest::newRow("won") << QList<double>{s9876, g1234}
                         << QStringList{u"new"_s,         u"number 1234"_s, u"signs 0 0"_s,
                                        u"number 9876"_s, u"run"_s,         u"signs 0 2"_s}
                         << QStringList{started, u"Won r2 p2 c0"_s};
    QTest::newRow("inconsistent answers after the player has won, then the new game")
        << QList<double>{s9876, g1234, s9876}
        << QStringList{u"new"_s, u"number 1234"_s, u"signs 0 0"_s, u"number 9876"_s, u"run"_s, u"signs 0 0"_s, u"ack"_s}
        << QStringList{started, u"Inconsistent r2 p2 c0"_s, started};
    QTest::newRow("Game > New while thinking abandons the game")
        << QList<double>{s9876, g1234, s9876}
        << QStringList{u"new"_s, u"number 1234"_s, u"signs 0 0"_s, u"number 1235"_s, u"new"_s, u"run"_s}
        << QStringList{started, u"Abandoned r2 p0 c0"_s, started};
    QTest::newRow("the program ends during the computer's last chance")
        << QList<double>{s9876} << QStringList{u"new"_s, u"number 9876"_s}
        << QStringList{started, u"Abandoned r1 p1 c0"_s};
    QTest::newRow("no number confirmed: nothing to record")
        << QList<double>{s9876, s9876} << QStringList{u"new"_s, u"new"_s} << QStringList{started, started};
    QTest::newRow("a refused number is not a round")
        << QList<double>{s9876, g1234} << QStringList{u"new"_s, u"number 1234"_s, u"signs 0 0"_s, u"number 1234"_s}
        << QStringList{started, u"Abandoned r1 p0 c0"_s};
    QTest::newRow("Game > New over an outcome records nothing more")
        << QList<double>{drawOf(5078), g1234, s9876}
        << QStringList{u"new"_s, u"number 1234"_s, u"signs 4 0"_s, u"new"_s}
        << QStringList{started, u"Lost r1 p0 c1"_s, started};
}

void GameflowTests::eachGameIsReportedOnce()
{
    QFETCH(QList<double>, draws);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, reports);

    // The log lives outside the inner block because the controller reports an unfinished game
    // while it is being destroyed and must still find its observer then.
    ReportLog log;
    {
        Table t;
        // The observer is set before the first action, or the first "started" would be lost.
        t.game.setObserver(&log);
        t.random.script.assign(draws.begin(), draws.end());
        for (const QString &action : actions)
            QVERIFY2(t.act(action), qPrintable(u"cannot play \"%1\""_s.arg(action)));
    }  // the controller goes as it does when the program ends
    QCOMPARE(log.lines, reports);
}

// ---- input the phase does not accept, and values no move can have ----------------

namespace {

// A phase together with the shortest way to it. Both Thinking entries have the same phase but
// differ in what is pending: before the analysis, and between it and the display of the guess.
struct PhaseSetup {
    const char *name;
    Phase phase;
    QStringList actions;
    QStringList accepted;  // verbs the phase acts on (besides "new")
};

QList<PhaseSetup> phaseSetups()
{
    // The order matters: refusedValues_data takes the answer phase by its index, 2. The actions
    // assume the draws set in checkRefused, secret 9876 and opening guess 1234, so that 9876
    // counts as the player's hit in the last setup.
    return {
        {"no game yet", Phase::NoGame, {}, {}},
        {"first number", Phase::FirstNumber, {u"new"_s}, {u"number"_s}},
        {"answer", Phase::Answer, {u"new"_s, u"number 1234"_s}, {u"signs"_s}},
        {"next number", Phase::NextNumber, {u"new"_s, u"number 1234"_s, u"signs 0 0"_s}, {u"number"_s}},
        {"thinking", Phase::Thinking, {u"new"_s, u"number 1234"_s, u"signs 0 0"_s, u"number 1235"_s}, {}},
        {"thinking, analysis done",
         Phase::Thinking,
         {u"new"_s, u"number 1234"_s, u"signs 0 0"_s, u"number 1235"_s, u"step"_s},
         {}},
        {"game over", Phase::GameOver, {u"new"_s, u"number 1234"_s, u"signs 4 0"_s}, {u"yes"_s}},
        {"inconsistent message",
         Phase::Inconsistent,
         {u"new"_s, u"number 1234"_s, u"signs 0 0"_s, u"number 9876"_s, u"run"_s, u"signs 0 0"_s},
         {u"ack"_s}},
    };
}

void addRefusalColumns()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<QString>("action");
}

// Plays the setup, then the action, and checks that the action changed nothing.
void checkRefused(const QStringList &setup, Phase phase, const QString &action)
{
    Table t;
    t.random.script = {drawOf(9876), drawOf(1234)};
    for (const QString &a : setup)
        QVERIFY(t.act(a));
    // Confirms that the setup really reached its phase; otherwise an ignored action would prove
    // nothing about it.
    QCOMPARE(t.game.phase(), phase);
    const QStringList log = t.frontEnd.log;
    // The state is copied, not referenced, since the action could change the controller's own
    // object and the comparison would then hold trivially. The log is copied for the same reason.
    const gameflow::GameState before = t.game.state();
    const int computerTurn = t.game.engine().computerTurn();
    const int poolSize = t.game.engine().poolSize();
    const std::size_t pending = t.frontEnd.pending.size();

    QVERIFY(t.act(action));

    // An unchanged log and phase would miss a silent effect, so the turn counters, the player's
    // numbers, the pool size and the scheduled steps are compared as well. A number stored without
    // any display, for instance, would be noticed here.
    QCOMPARE(t.frontEnd.log, log);
    QCOMPARE(t.game.phase(), phase);
    QCOMPARE(t.game.state().playerTurn, before.playerTurn);
    QCOMPARE(t.game.state().playerGuesses, before.playerGuesses);
    QCOMPARE(t.game.state().playerFoundSecret, before.playerFoundSecret);
    QCOMPARE(t.game.engine().computerTurn(), computerTurn);
    QCOMPARE(t.game.engine().poolSize(), poolSize);
    QCOMPARE(t.frontEnd.pending.size(), pending);
}

}  // namespace

void GameflowTests::actionInTheWrongPhase_data()
{
    addRefusalColumns();
    // 1236 is a valid number that none of the setups has played, so only the phase can be the
    // reason for refusing it. Both an ordinary and a winning answer are tried, as the latter would
    // otherwise end the game.
    const QStringList actions{u"number 1236"_s, u"signs 0 0"_s, u"signs 4 0"_s, u"yes"_s, u"ack"_s};
    for (const PhaseSetup &p : phaseSetups()) {
        for (const QString &action : actions) {
            // section takes the verb alone, so accepting "signs" drops both sign rows. The Answer
            // setup is thus left with three rows, and each Thinking setup keeps all five.
            if (p.accepted.contains(action.section(QLatin1Char(' '), 0, 0)))
                continue;
            QTest::addRow("%s ignores \"%s\"", p.name, qPrintable(action)) << p.actions << p.phase << action;
        }
    }
}

void GameflowTests::actionInTheWrongPhase()
{
    QFETCH(QStringList, setup);
    QFETCH(Phase, phase);
    QFETCH(QString, action);
    checkRefused(setup, phase, action);
}

void GameflowTests::refusedValues_data()
{
    addRefusalColumns();
    const auto setups = phaseSetups();
    // The entries fail for different reasons: length, a leading zero, a repeated digit, or a
    // character that is no digit. The two Arabic-Indic digits near the end take four bytes in
    // UTF-8, so a check of the byte length alone would let them pass.
    const QStringList entries{u""_s,
                              u"1"_s,
                              u"123"_s,
                              u"12345"_s,
                              u"0123"_s,
                              u"1123"_s,
                              u"1231"_s,
                              u"12a4"_s,
                              u"-123"_s,
                              u" 123"_s,
                              u"1234 "_s,
                              u"+123"_s,
                              QString::fromUtf8("\u0661\u0662"),
                              QString::fromUtf8("\u0661\u0662\u0663\u0664")};
    for (const PhaseSetup &p : setups) {
        // Only these two phases take a number at all; in the others the entry would be refused for
        // its phase and its value would not be examined.
        if (p.phase != Phase::FirstNumber && p.phase != Phase::NextNumber)
            continue;
        for (const QString &entry : entries)
            QTest::addRow("%s ignores the entry \"%s\"", p.name, qPrintable(entry))
                << p.actions << p.phase << u"number "_s + entry;
    }
    // "3 1" adds up to four but cannot occur: with three digits in place, a fourth common digit
    // has only its own place left. "1 -1" adds up to 0, so a check of the sum alone is not enough.
    // The limits of int would overflow if they were added or scaled before each value is checked
    // against its range.
    const QStringList answers{u"4 1"_s,           u"3 1"_s,          u"5 0"_s,  u"0 5"_s,  u"2 3"_s,
                              u"4 4"_s,           u"-1 0"_s,         u"0 -1"_s, u"1 -1"_s, u"2147483647 2147483647"_s,
                              u"-2147483648 4"_s, u"4 -2147483648"_s};
    const PhaseSetup &answer = setups[2];
    for (const QString &a : answers)
        QTest::addRow("answer ignores %s", qPrintable(a)) << answer.actions << answer.phase << u"signs "_s + a;
}

void GameflowTests::refusedValues()
{
    QFETCH(QStringList, setup);
    QFETCH(Phase, phase);
    QFETCH(QString, action);
    checkRefused(setup, phase, action);
}

// ---- a front end that calls back into the game from inside its calls ------------

namespace {

// Runs steps at once, acknowledges messages and says YES at once, and tries to play
// in the middle of every beep.
class EagerFrontEnd final : public RecordingFrontEnd {
public:
    Controller *game = nullptr;

    // The base call comes first, so the beep is in the log before the moves are tried. Both an
    // answer and a number are attempted, so that one of them would fit if the phase had already
    // changed in the middle of the step.
    void beep() override
    {
        RecordingFrontEnd::beep();
        game->confirmSigns(0, 0);
        game->confirmNumber("5678");
    }
    void runWhenShown(std::function<void()> step) override
    {
        // The entry is written before the step runs, because the step appends its own entries and
        // may itself schedule another. Nothing is added to the pending list, so no runPending is
        // needed with this front end.
        log << u"runWhenShown"_s;
        step();
    }
    void showInconsistentAnswers() override
    {
        RecordingFrontEnd::showInconsistentAnswers();
        game->inconsistentAcknowledged();
    }
    void showOutcome(gameflow::Outcome o, std::string_view computerNumber) override
    {
        RecordingFrontEnd::showOutcome(o, computerNumber);
        // Two requests for a new game are made from one outcome. The expected log has a single
        // newGame after it, and that only after the beep, so the first request must wait for the
        // step to finish and the second must not start another game.
        game->playAgain();
        game->startgame();
    }
};

}  // namespace

void GameflowTests::callsBackFromTheFrontEndWaitForTheStep()
{
    EagerFrontEnd frontEnd;
    ScriptedRandom random;
    testing::logReseeds(random, frontEnd.log);
    Controller game{frontEnd, random};
    // The callbacks use this pointer, so it has to be set before startgame can cause the first of
    // them.
    frontEnd.game = &game;
    // Secret and first guess of two games (the second guess of the first is 0.0), then a secret.
    random.script = {drawOf(9876), drawOf(1234), 0.0, drawOf(9876), drawOf(1234), drawOf(5078)};

    game.startgame();
    game.confirmNumber("1234");
    game.confirmSigns(0, 0);
    game.confirmNumber("1235");  // the analysis runs inside, the next guess is shown
    QCOMPARE(game.phase(), Phase::Answer);
    // Copied while it is shown, since confirming the signs clears the display. This guess depends
    // on the analysis and is therefore taken from the front end for the expected log.
    const QString second = frontEnd.computerGuess;
    game.confirmSigns(0, 0);
    game.confirmNumber("1230");  // inconsistent: acknowledged inside, a new game follows
    QCOMPARE(game.phase(), Phase::FirstNumber);
    game.confirmNumber("1234");
    game.confirmSigns(4, 0);  // lost: YES inside, a new game follows

    const QString n1234 = u" 1234 "_s;
    // The 5678 and the signs tried inside every beep appear nowhere here. They are dropped rather
    // than kept for later; otherwise the new game after the loss would already hold a number.
    const QStringList expected = newGame() + numberTaken(n1234) + guessShown(u"1234"_s) + answerTaken(n1234)
                                 + backToNumbers() + numberTaken(u" 1235 "_s) + thinking() + thought(second)
                                 + answerTaken(u" "_s + second + u" "_s) + backToNumbers() + numberTaken(u" 1230 "_s)
                                 + thinking() + inconsistent() + newGame() + numberTaken(n1234) + guessShown(u"1234"_s)
                                 + answerTaken(u" 1234 ++++"_s) + lost(u"9876"_s) + newGame();
    QCOMPARE(frontEnd.log, expected);
    QCOMPARE(game.phase(), Phase::FirstNumber);
    // The sixth draw is the secret of the third game, which shows that the six draws were used in
    // the listed order and that no further game was started.
    QCOMPARE(testing::text(game.state().secretNumber), u"5078"_s);
}

void GameflowTests::abandonedControllerStepDoesNothing()
{
    RecordingFrontEnd frontEnd;
    ScriptedRandom random;
    testing::logReseeds(random, frontEnd.log);
    random.script = {drawOf(9876), drawOf(1234)};
    {
        Controller game{frontEnd, random};
        game.startgame();
        game.confirmNumber("1234");
        game.confirmSigns(0, 0);
        game.confirmNumber("1235");
        // Makes sure that a step is really waiting; with an empty list the check after the block
        // would hold for no reason.
        QCOMPARE(frontEnd.pending.size(), std::size_t{1});
    }
    const QStringList log = frontEnd.log;
    frontEnd.runPending();  // the window's timer fires after the game has gone
    QCOMPARE(frontEnd.log, log);
}

// ---- an honest player against every secret ---------------------------------------

void GameflowTests::honestPlayerSweep()
{
    const auto seed = testing::testSeed();
    engine::SeededRandom random(seed);
    // The player's choices come from a generator of their own, so they do not shift the draws that
    // the controller takes. The seed is part of the failure messages, which lets a failing sweep
    // be repeated.
    std::mt19937 player(seed);
    RecordingFrontEnd frontEnd;
    // One controller and one front end serve all 4536 games, so anything a game left behind would
    // show up in the following ones.
    Controller game(frontEnd, random);
    const auto &all = testing::allValidNumbers();
    std::uniform_int_distribution<std::size_t> anyNumber(0, all.size() - 1);
    std::uniform_int_distribution<int> findAt(0, 9);  // beyond the game's length: never
    int lostCount = 0, wonCount = 0, drawCount = 0;

    for (const engine::Candidate &mine : all) {
        const QString myText = testing::text(mine.text());
        game.startgame();
        // The secret is copied for the whole game, because it is needed both to hit it in the
        // chosen round and to avoid it before.
        const std::string secret = game.state().secretNumber;
        QVERIFY2(engine::Candidate::parse(secret), secret.c_str());
        const int foundAt = findAt(player);
        std::set<std::string> tried;
        int numbers = 0;
        for (;;) {
            const Phase phase = game.phase();
            if (phase == Phase::FirstNumber || phase == Phase::NextNumber) {
                std::string number = secret;
                // In round foundAt, counted from 0, the loop is skipped and the secret is played:
                // with foundAt 2, the third number hits. In other rounds it draws until the number
                // is neither the secret nor one already tried, since a repetition would be refused
                // and the count in numbers would no longer match the rounds.
                while (numbers != foundAt && (number == secret || tried.count(number) != 0))
                    number = all[anyNumber(player)].text();
                tried.insert(number);
                game.confirmNumber(number);
                ++numbers;
            } else if (phase == Phase::Answer) {
                const auto guess = engine::Candidate::parse(frontEnd.computerGuess.toStdString());
                QVERIFY2(guess, qPrintable(frontEnd.computerGuess));
                // The answer is always the true one for the number the player has in mind, so the
                // controller must never report inconsistent answers in this sweep.
                const engine::SignCode code = engine::sign(*guess, mine);
                game.confirmSigns(code / 10, code % 10);
            } else if (phase == Phase::Thinking) {
                frontEnd.runPending();
            } else {
                // Reached in any phase in which the player has nothing to do. Whether this is a
                // proper end is decided below, where only GameOver is accepted.
                break;
            }
            // Besides limiting the length of a game, this ends the loop if the controller stops
            // making progress while numbers are still being entered.
            QVERIFY2(numbers <= 10, qPrintable(u"secret %1: more than ten rounds"_s.arg(myText)));
        }

        const QString where = u"secret %1, seed %2"_s.arg(myText).arg(seed);
        QVERIFY2(game.phase() == Phase::GameOver, qPrintable(where));
        QVERIFY2(!frontEnd.inconsistentShown, qPrintable(where));
        QVERIFY2(frontEnd.status.isEmpty(), qPrintable(where));
        const QStringList &computer = frontEnd.computerPanel;
        const QStringList &mineLines = frontEnd.playerPanel;
        std::set<QString> guesses;
        for (const QString &line : computer)
            guesses.insert(line.mid(1, 4));
        // A set drops duplicates, so equal sizes mean that the computer asked no number twice.
        QVERIFY2(guesses.size() == static_cast<std::size_t>(computer.size()), qPrintable(where));
        const bool playerFound = mineLines.last().endsWith(u"++++"_s);
        const bool computerHit = !computer.isEmpty() && computer.last() == u" "_s + myText + u" ++++"_s;
        // Answering a guess clears the display, so the player's number can still stand there at
        // the end only if it was deduced. The hit is excluded first to keep the two cases apart.
        const bool computerDeduced = !computerHit && frontEnd.computerGuess == myText;
        if (frontEnd.outcome == u"Won"_s) {
            ++wonCount;
            QVERIFY2(playerFound && !computerHit && !computerDeduced, qPrintable(where));
            // Before a win the computer has used its last chance, so both panels have the same
            // number of lines.
            QVERIFY2(computer.size() == mineLines.size(), qPrintable(where));
        } else {
            frontEnd.outcome == u"Draw"_s ? ++drawCount : ++lostCount;
            QVERIFY2(computerHit || computerDeduced, qPrintable(where));
            QCOMPARE(frontEnd.outcome == u"Draw"_s, playerFound);
            // A deduction ends the round without a computer line, so the player is one line ahead:
            // three numbers against two answered guesses, for example. After a hit by four plus
            // signs the panels are equal.
            QCOMPARE(mineLines.size(), computer.size() + (computerDeduced ? 1 : 0));
        }
    }
    qInfo("lost %d, won %d, draw %d", lostCount, wonCount, drawCount);
}

// Runs the slots without a GUI application, which is enough because the front ends here only
// record and the tests run the scheduled steps themselves. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(GameflowTests)
#include "gameflow_tests.moc"
