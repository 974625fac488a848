// The heap of a long session on the real main window, game after game: each game ends
// with the inconsistent-answers message (three numbers, "0 +" "0 -" twice, then OK),
// as a player would play it by mouse. Run it on a real display (or under Xvfb): the
// offscreen platform puts no icons on dialog keys and so hides what a desktop caches.

#include "board/board.h"
#include "ui/mainwindow.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

using tarvik::board::ControlId;

// A control's widget's object name, from the layout table.
const char *controlName(ControlId id)
{
    return tarvik::board::control(id).name.data();
}
QString qControlName(ControlId id)
{
    return QString::fromLatin1(controlName(id));
}

tarvik::ui::MainWindow *window = nullptr;
tarvik::board::Board *board = nullptr;  // the window's
int gamesPlayed = 0;

[[noreturn]] void stop(const char *what)
{
    std::fprintf(stderr, "session_memory: %s (game %d, phase %d, guess '%s', status '%s')\n", what, gamesPlayed + 1,
                 static_cast<int>(board->controller().phase()),
                 qPrintable(window->findChild<QLabel *>(qControlName(ControlId::ComputerDisplay))->text()),
                 qPrintable(window->findChild<QLabel *>(qControlName(ControlId::Status))->text()));
    std::exit(1);
}

QAbstractButton *key(const char *name)
{
    auto *found = window->findChild<QAbstractButton *>(QString::fromLatin1(name));
    if (!found)
        stop(name);
    return found;
}

template <typename Condition>
bool waitFor(Condition condition)
{
    const QDeadlineTimer deadline(60000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

void typeNumber(const char *digits)
{
    static const char *const digitKey[10] = {controlName(ControlId::Digit0), controlName(ControlId::Digit1),
                                             controlName(ControlId::Digit2), controlName(ControlId::Digit3),
                                             controlName(ControlId::Digit4), controlName(ControlId::Digit5),
                                             controlName(ControlId::Digit6), controlName(ControlId::Digit7),
                                             controlName(ControlId::Digit8), controlName(ControlId::Digit9)};
    for (const char *d = digits; *d; ++d)
        QTest::mouseClick(key(digitKey[*d - '0']), Qt::LeftButton);
    QTest::mouseClick(key(controlName(ControlId::ConfirmNumber)), Qt::LeftButton);
}

// The visible outcome dialog of those named, if any.
QWidget *outcomeShown(std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        auto *dialog = window->findChild<QWidget *>(QString::fromLatin1(name));
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The player's numbers are fixed and the computer's secret is drawn, so now and then
// one of them is the secret (three numbers in 4536 a game): the player has won once
// the computer's last chance is answered, and that game ends there with YES.
bool endedByPlayersWin()
{
    QWidget *won = outcomeShown({"frmUwin"});
    if (!won)
        return false;
    QTest::mouseClick(won->findChild<QAbstractButton *>(QStringLiteral("Command1")), Qt::LeftButton);  // YES
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ++gamesPlayed;
    return true;
}

void answerNothingInCommon()
{
    auto *guess = window->findChild<QLabel *>(qControlName(ControlId::ComputerDisplay));
    if (!waitFor([&] {
            return (key(controlName(ControlId::ConfirmSigns))->isEnabled() && !guess->text().isEmpty())
                   || outcomeShown({"frmUwin"});
        }))
        stop("the computer's guess did not come");
    if (outcomeShown({"frmUwin"}))
        return;
    QTest::mouseClick(key(controlName(ControlId::Plus0)), Qt::LeftButton);         // 0 +
    QTest::mouseClick(key(controlName(ControlId::Minus0)), Qt::LeftButton);        // 0 -
    QTest::mouseClick(key(controlName(ControlId::ConfirmSigns)), Qt::LeftButton);  // Confirm Signs
}

void playOneGame()
{
    typeNumber("1234");
    answerNothingInCommon();
    if (endedByPlayersWin())
        return;
    typeNumber("5678");
    answerNothingInCommon();
    if (endedByPlayersWin())
        return;
    typeNumber("9012");  // two answers of nothing left two digits: no number fits
    if (waitFor([] { return outcomeShown({"frmUwin", "inconsistentAnswers"}) != nullptr; }) && endedByPlayersWin())
        return;
    QMessageBox *box = nullptr;
    if (!waitFor([&] {
            box = window->findChild<QMessageBox *>(QStringLiteral("inconsistentAnswers"));
            return box && box->isVisible();
        }))
        stop("the inconsistent-answers message did not come");
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);  // a new game starts
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ++gamesPlayed;
}

// The player's first number, then "4 +" to the computer's first guess: the lost dialog,
// and YES (the draw dialog when the number was the computer's secret: "4 +" then
// answers the computer's last chance).
void playOneLostGame()
{
    typeNumber("1234");
    auto *guess = window->findChild<QLabel *>(qControlName(ControlId::ComputerDisplay));
    if (!waitFor([&] { return key(controlName(ControlId::ConfirmSigns))->isEnabled() && !guess->text().isEmpty(); }))
        stop("the computer's guess did not come");
    QTest::mouseClick(key(controlName(ControlId::Plus4)), Qt::LeftButton);   // 4 +
    QTest::mouseClick(key(controlName(ControlId::Minus0)), Qt::LeftButton);  // 0 -
    QTest::mouseClick(key(controlName(ControlId::ConfirmSigns)), Qt::LeftButton);
    QWidget *dialog = nullptr;
    if (!waitFor([&] { return (dialog = outcomeShown({"frmUlost", "MMdraw"})) != nullptr; }))
        stop("the lost dialog did not come");
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("Command1")), Qt::LeftButton);  // YES
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lets the event loop run as it would between a player's clicks, so that the window
// system's events are handled, not queued up.
void settle()
{
    QTest::qWait(2);
}

template <void (*Game)()>
void BM_Session(benchmark::State &state)
{
    for (int i = 0; i < 200; ++i) {  // past the toolkit's one-time caches
        Game();
        settle();
    }
    const std::size_t before = mallinfo2().uordblks;
    for (auto _ : state) {
        Game();
        settle();
    }
    const std::size_t after = mallinfo2().uordblks;
    state.counters["heap_growth_bytes_per_game"] =
        (static_cast<double>(after) - static_cast<double>(before)) / static_cast<double>(state.iterations());
    state.counters["heap_bytes"] = static_cast<double>(after);
}
BENCHMARK(BM_Session<playOneGame>)->Name("InconsistentAnswersGame")->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Session<playOneLostGame>)->Name("LostGame")->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    tarvik::gameflow::ClockRandom random;
    tarvik::ui::MainWindow main([&random](tarvik::board::Screen &screen) {
        auto made = std::make_unique<tarvik::board::Board>(screen, random);
        board = made.get();
        return made;
    });
    window = &main;
    main.show();
    window->findChild<QAction *>(QStringLiteral("newgame"))->trigger();

    benchmark::AddCustomContext("platform", QGuiApplication::platformName().toStdString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
