// Soak test of the real main window: a seeded random player (soakplayer.h) clicks
// and types for thousands of events over hundreds of games, and after every event
// the checks (soakchecks.h) look at what a player relies on.
//
//   TARVIK_TEST_SEED=n    replays a run (the seed is printed at the start)
//   TARVIK_SOAK_EVENTS=n  events to play (default 20000)

#include "soakchecks.h"
#include "soakplayer.h"
#include "soakwindow.h"

#include "engine/random.h"
#include "support/boardmaker.h"
#include "support/seed.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdint>
#include <random>

using namespace tarvik;
using gameflow::Phase;
using soak::Ending;

namespace {

// Plays `events` events, checking after each; stops at the first failure.
void play(soak::SoakWindow &w, soak::SoakPlayer &player, soak::SoakChecks &checks, long events)
{
    checks.check(soak::Event{});
    for (w.event = 1; w.event <= events && w.failure().isEmpty(); ++w.event) {
        const bool thinking = w.controller().phase() == Phase::Thinking;
        const QString before = w.snapshot();
        const soak::Event &event = player.act();
        // Input while the computer thinks is ignored: nothing on the window moves.
        if (thinking && w.controller().phase() == Phase::Thinking && event.starter == soak::Starter::None
            && w.snapshot() != before)
            w.fail(QStringLiteral("input while the computer thinks changed the window"));
        player.pause();
        checks.check(event);
    }
    --w.event;  // the last game is left as it stands
}

QString summary(const soak::SoakWindow &w, const soak::SoakPlayer &player, const soak::SoakChecks &checks)
{
    return QStringLiteral("%1 events (and %8 queued while thinking), %2 games: %3 lost, %4 won, %5 drawn, "
                          "%6 inconsistent, %7 abandoned")
        .arg(w.event)
        .arg(w.game)
        .arg(checks.endings(Ending::Lost))
        .arg(checks.endings(Ending::Won))
        .arg(checks.endings(Ending::Draw))
        .arg(checks.endings(Ending::Inconsistent))
        .arg(checks.abandoned())
        .arg(player.queued());
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void randomPlayer();
};

void SoakTest::randomPlayer()
{
    const std::uint32_t seed = testing::testSeed();
    const long events = static_cast<long>(testing::environmentNumber("TARVIK_SOAK_EVENTS", 20000));
    qInfo("%ld events", events);

    engine::SeededRandom windowRandom(seed);  // the window's own draws, replayable from the seed
    board::Board *board = nullptr;
    ui::MainWindow window(testing::boardMaker(windowRandom, board));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    soak::SoakWindow w(window, *board);
    std::mt19937 random(seed);
    soak::SoakPlayer player(w, random);
    soak::SoakChecks checks(w, [&player] { return player.startGame(); });
    QElapsedTimer clock;
    clock.start();
    play(w, player, checks, events);
    const QString result = summary(w, player, checks);
    qInfo("soak seed %u: %s in %.1f s", seed, qPrintable(result), clock.elapsed() / 1000.0);

    QVERIFY2(w.failure().isEmpty(), qPrintable(QStringLiteral("seed %1, %2").arg(seed).arg(w.failure())));
    // A full run covers hundreds of games and every ending.
    if (events >= 20000) {
        QVERIFY2(w.game >= 100, qPrintable(result));
        for (Ending ending : {Ending::Lost, Ending::Won, Ending::Draw, Ending::Inconsistent})
            QVERIFY2(checks.endings(ending) > 0, qPrintable(result));
    }

    // Nothing is left open that the player did not leave open.
    for (QWidget *widget : QApplication::topLevelWidgets())
        widget->close();
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
