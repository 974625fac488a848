// The computer's last chance against every secret: the player finds the computer's
// number after 0, 1, 2 or 3 answered rounds and answers every guess honestly. A missed
// last chance must end in a win with the player's secret still among the consistent
// numbers, a hit in a draw; honest answers are never called inconsistent.

#include "support/recordingfrontend.h"
#include "support/seed.h"
#include "support/validnumbers.h"

#include "engine/candidate.h"
#include "gameflow/controller.h"

#include <QtTest>

#include <random>
#include <set>

using namespace tarvik;
using gameflow::Controller;
using gameflow::Phase;
using namespace Qt::StringLiterals;

namespace {

// The numbers the computer has not guessed that fit every answer, by brute force.
std::set<int> untriedAndFitting(const engine::Codebreaker &engine, const std::vector<engine::Candidate> &all)
{
    std::set<int> numbers;
    for (const engine::Candidate &c : all) {
        bool fits = true;
        for (int k = 0; k < engine.computerTurn() && fits; ++k)
            fits = !(engine.guess(k) == c) && engine::sign(engine.guess(k), c) == engine.answer(k);
        if (fits)
            numbers.insert(c.value());
    }
    return numbers;
}

std::set<int> consistentNumbers(const engine::Codebreaker &engine)
{
    std::set<int> numbers;
    for (int i = 0; i < engine.consistentCount(); ++i)
        numbers.insert(engine.consistentEntry(i).value());
    return numbers;
}

}  // namespace

class LastChanceSweep : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everySecret_data();
    void everySecret();
};

void LastChanceSweep::everySecret_data()
{
    QTest::addColumn<int>("answeredRounds");
    QTest::newRow("found with the first number") << 0;
    QTest::newRow("found after one answered round") << 1;
    QTest::newRow("found after two answered rounds") << 2;
    QTest::newRow("found after three answered rounds") << 3;
}

void LastChanceSweep::everySecret()
{
    QFETCH(int, answeredRounds);
    const std::uint32_t seed = testing::testSeed();
    engine::SeededRandom random(seed);
    std::mt19937_64 player(seed);
    testing::RecordingFrontEnd frontEnd;
    Controller game(frontEnd, random);
    const auto &all = testing::allValidNumbers();
    std::uniform_int_distribution<std::size_t> anyNumber(0, all.size() - 1);
    int won = 0, drawn = 0, lost = 0;

    for (const engine::Candidate &mine : all) {
        game.startgame();
        const std::string secret = game.state().secretNumber;
        std::set<std::string> tried;
        int numbers = 0;
        while (game.phase() != Phase::GameOver && game.phase() != Phase::Inconsistent) {
            switch (game.phase()) {
            case Phase::FirstNumber:
            case Phase::NextNumber: {
                std::string number = secret;
                while (numbers != answeredRounds && (number == secret || tried.count(number) != 0))
                    number = all[anyNumber(player)].text();
                tried.insert(number);
                game.confirmNumber(number);
                ++numbers;
                break;
            }
            case Phase::Answer: {
                const auto guess = engine::Candidate::parse(frontEnd.computerGuess.toStdString());
                QVERIFY(guess);
                const engine::SignCode code = engine::sign(*guess, mine);
                game.confirmSigns(code / 10, code % 10);
                break;
            }
            case Phase::Thinking:
                frontEnd.runPending();
                break;
            default:
                QFAIL("the game stopped in a phase that waits for nobody");
            }
        }

        const QString where = u"secret %1, seed %2"_s.arg(testing::text(mine.text())).arg(seed);
        QVERIFY2(!frontEnd.inconsistentShown, qPrintable(where + u": honest answers called inconsistent"_s));
        const QString myText = testing::text(mine.text());
        const bool hit =
            !frontEnd.computerPanel.isEmpty() && frontEnd.computerPanel.last() == u" "_s + myText + u" ++++"_s;
        const bool deduced = !hit && frontEnd.computerGuess == myText;
        if (numbers <= answeredRounds) {
            // The computer found or deduced the secret before the player found its number.
            QVERIFY2(frontEnd.outcome == u"Lost"_s && (hit || deduced), qPrintable(where));
            ++lost;
        } else if (hit || deduced) {
            // Found in the last chance, or deduced in the round the player found its number.
            QVERIFY2(frontEnd.outcome == u"Draw"_s, qPrintable(where));
            ++drawn;
        } else {
            QVERIFY2(frontEnd.outcome == u"Won"_s, qPrintable(where));
            const std::set<int> consistent = consistentNumbers(game.engine());
            QVERIFY2(consistent.count(mine.value()), qPrintable(where + u": secret not consistent"_s));
            QVERIFY2(consistent == untriedAndFitting(game.engine(), all),
                     qPrintable(where + u": the win check did not read every untried number"_s));
            ++won;
        }
    }
    qInfo("won %d, drawn %d, lost %d", won, drawn, lost);
    QCOMPARE(won + drawn + lost, static_cast<int>(all.size()));
    QVERIFY(won > 0);
}

QTEST_GUILESS_MAIN(LastChanceSweep)
#include "lastchance_sweep.moc"
