// The statistics in words: what the window shows, a reader hears and --statistics prints.

#include "recordingscreen.h"
#include "support/scriptedrandom.h"
#include "support/statisticsgames.h"
#include "support/validnumbers.h"

#include "board/board.h"
#include "board/statistics.h"

#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

using namespace tarvik;
using namespace Qt::StringLiterals;

namespace {

// With QString on both sides QCOMPARE prints the two texts when they differ.
QString qt(const std::string &s)
{
    return QString::fromStdString(s);
}

// Gives the first part of that name, or null if there is none. The pointer leads into the model's
// own list, so it holds only while that model lives unchanged.
const board::WindowPart *partNamed(const board::WindowModel &model, const std::string &name)
{
    for (const board::WindowPart &part : model.parts)
        if (part.name == name)
            return &part;
    return nullptr;
}

}  // namespace

class StatisticsTextTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The ending travels as an int, which spares the enum a metatype declaration; streak() casts
    // it back.
    void streak_data()
    {
        QTest::addColumn<int>("ending");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("text");
        // The length decides before the ending does: a streak of 0 reads "none", not "0 wins".
        QTest::newRow("no streak") << int(stats::Ending::Won) << 0 << u"none"_s;
        QTest::newRow("one win") << int(stats::Ending::Won) << 1 << u"1 win"_s;
        QTest::newRow("three wins") << int(stats::Ending::Won) << 3 << u"3 wins"_s;
        QTest::newRow("one loss") << int(stats::Ending::Lost) << 1 << u"1 loss"_s;
        QTest::newRow("two losses") << int(stats::Ending::Lost) << 2 << u"2 losses"_s;
        QTest::newRow("two draws") << int(stats::Ending::Draw) << 2 << u"2 draws"_s;
    }
    void streak()
    {
        QFETCH(int, ending);
        QFETCH(int, length);
        QFETCH(QString, text);
        QCOMPARE(qt(board::streakText({stats::Ending(ending), length})), text);
    }

    // The found column decides between words and a number: with nothing found the text is "none
    // yet", not "0.0".
    void mean_data()
    {
        QTest::addColumn<int>("found");
        QTest::addColumn<double>("mean");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing found yet") << 0 << 0.0 << u"none yet"_s;
        // 16.0 keeps the division in floating point: 16.0 / 3 is 5.33, shown as 5.3, where whole
        // numbers would give 5.
        QTest::newRow("one decimal") << 3 << 16.0 / 3 << u"5.3"_s;
        QTest::newRow("a whole number keeps its decimal") << 2 << 5.0 << u"5.0"_s;
        // 4.25 is exact in binary, so this is a true tie and goes to the even digit, 4.2. Rounding
        // half up would give 4.3.
        QTest::newRow("an exact half rounds to even") << 4 << 4.25 << u"4.2"_s;
    }
    void mean()
    {
        QFETCH(int, found);
        QFETCH(double, mean);
        QFETCH(QString, text);
        stats::SideFigures side;
        side.found = found;
        side.meanGuesses = mean;
        QCOMPARE(qt(board::meanText(side)), text);
    }

    // The summary is filled by hand, so this checks the wording alone and not how the figures are
    // counted.
    void summaryAsText()
    {
        stats::Summary s;
        s.played = 4;
        s.won = 3;
        s.wonShare = 75;
        s.abandoned = 1;
        s.current = {stats::Ending::Won, 2};
        s.bestWinningStreak = 2;
        // Bar i stands for i + 1 guesses: index 3 is the row "4", and index 9 is the last row,
        // "10+".
        s.computer.bars[3] = 2;
        s.player.bars[9] = 3;
        s.unreadable = 2;
        // value() gives an empty string past the end, so a text that comes out too short fails the
        // comparison instead of stopping the program.
        const QStringList lines = qt(board::statisticsText(s)).split(u'\n');
        QCOMPARE(lines.value(0), u"Games played: 4"_s);
        QCOMPARE(lines.value(1), u"Won: 3 (75%)"_s);
        QCOMPARE(lines.value(6), u"Current streak: 2 wins"_s);
        // The chart: the computer's column first, as its half is on the left.
        QVERIFY(lines.contains(u"      4      2      0"_s));
        // Each of the three columns is seven characters wide and set to the right, so "10+" has
        // two spaces fewer before it than "4".
        QVERIFY(lines.contains(u"    10+      0      3"_s));
        QVERIFY(lines.contains(u"Lines of the file that could not be read, left out: 2"_s));
        // The second argument is the bar's index, not the number of guesses.
        QCOMPARE(qt(board::chartRowName(s, 3)), u"4 guesses: 2 of my games, 0 of yours"_s);
        // One guess is a guess; "10+" counts as ten.
        QCOMPARE(qt(board::chartRowName(s, 0)), u"1 guess: 0 of my games, 0 of yours"_s);
        QCOMPARE(qt(board::chartRowName(s, 9)), u"10+ guesses: 0 of my games, 3 of yours"_s);
    }

    void problems_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        using K = stats::Problem::Kind;
        QTest::newRow("read") << int(K::Read) << u"Cannot read /p/statistics.jsonl: Permission denied"_s;
        QTest::newRow("write names the path and keeps the games")
            << int(K::Write)
            << u"Cannot write /p/statistics.jsonl: Permission denied. The games of this session are kept and written "
               u"with the next game that can be."_s;
        // This message leaves out the path, although problems() puts one in the Problem for every
        // kind.
        QTest::newRow("no place") << int(K::NoPlace)
                                  << u"There is no place to keep the statistics: Permission denied"_s;
    }
    // The window through the board, as Game > Statistics opens it: the figures of the
    // file, the bars, a game the board plays recorded, and Reset after its question.
    void theWindowShowsTheFile()
    {
        // The directory and what is in it go when this object does, so the reset below touches no
        // real statistics.
        QTemporaryDir dir;
        const std::filesystem::path file = dir.filePath(u"statistics.jsonl"_s).toStdString();
        const stats::Store store(file);
        // append() gives something that tests false when it succeeds. The two wins count as 5
        // guesses of the player, the loss as 4 of the computer; the bars below rest on these
        // numbers.
        QVERIFY(!store.append({stats::encodeLine(testing::storedGame(stats::Ending::Won, 5, 0)),
                               stats::encodeLine(testing::storedGame(stats::Ending::Won, 5, 0)),
                               stats::encodeLine(testing::storedGame(stats::Ending::Lost, 0, 4))}));
        // The board gets the recorder by pointer and the screen and random source at construction.
        // All three are declared before it, so they outlive it.
        stats::Recorder recorder(store, "1.0.0");
        testing::ScriptedRandom random{testing::drawOf(9876)};
        testing::RecordingScreen screen;
        board::Board board(screen, random);
        board.setRecorder(&recorder);
        board.start();
        // The recording screen only queues what the board leaves for later. Draining the queue
        // after each action lets the checks see the finished result.
        auto act = [&](board::Action action, int value = 0) {
            board.act({action, value});
            screen.runPending();
        };

        act(board::Action::Statistics);
        QCOMPARE(screen.opened.back(), std::string("statistics"));
        // A copy, because the next window opened replaces lastWindow and would leave the part
        // pointers below dangling.
        const board::WindowModel first = *screen.lastWindow;
        QCOMPARE(qt(partNamed(first, "figure0")->text), u"Games played: 3"_s);
        // 2 of 3 is 66.7 percent, shown as 67.
        QCOMPARE(qt(partNamed(first, "figure1")->text), u"Won: 2 (67%)"_s);
        // The loss was appended last, so it ends the run of two wins.
        QCOMPARE(qt(partNamed(first, "figure6")->text), u"Current streak: 1 loss"_s);
        const board::WindowPart *tallest = partNamed(first, "playerBar5");
        const board::WindowPart *computer = partNamed(first, "computerBar4");
        const board::WindowPart *empty = partNamed(first, "computerBar5");
        QCOMPARE(qt(tallest->accessibleName), u"Your games that needed 5 guesses: 2"_s);
        // One game against two, so half the height. Doubling the smaller one avoids a division
        // that could round.
        QCOMPARE(computer->place.height * 2, tallest->place.height);  // heights in proportion
        QCOMPARE(empty->place.y + empty->place.height, tallest->place.y + tallest->place.height);  // one base line
        // A bar for no games still has some height, but less than the bar for one game.
        QVERIFY(empty->place.height > 0 && empty->place.height < computer->place.height);
        QVERIFY(computer->place.x < tallest->place.x);  // the computer's side on the left
        // focusOrder holds indexes into parts, and its first entry is where the focus starts.
        QCOMPARE(first.parts[std::size_t(first.focusOrder.front())].name, std::string("close"));
        QVERIFY(first.escape && first.escape->action == board::Action::CloseWindow);

        // A game left after its first number is recorded as abandoned.
        act(board::Action::NewGame);
        for (int digit : {1, 2, 3, 4})
            act(board::Action::Digit, digit);
        act(board::Action::ConfirmNumber);
        // This second New Game abandons the game. The first one, chosen before any number was
        // entered, adds nothing to the count.
        act(board::Action::NewGame);
        act(board::Action::Statistics);
        QCOMPARE(qt(partNamed(*screen.lastWindow, "figure5")->text), u"Abandoned: 1"_s);

        // Reset asks first; Cancel leaves the file.
        act(board::Action::ResetStatistics);
        QCOMPARE(screen.opened.back(), std::string("resetStatistics"));
        // Sends the command the window itself carries for escape, so the test also covers that
        // this command cancels and does not reset.
        board.act(*screen.lastWindow->escape);
        QVERIFY(std::filesystem::exists(file));
        // Cancel ended the first question, so it has to be asked again before it can be confirmed.
        act(board::Action::ResetStatistics);
        act(board::Action::ConfirmReset);
        QVERIFY(!screen.open.contains(board::WindowId::ResetStatistics));
        QVERIFY(!std::filesystem::exists(file));
        // lastWindow changes only when a window opens, so a figure of 0 here means the board
        // opened the statistics again after the reset.
        QCOMPARE(qt(partNamed(*screen.lastWindow, "figure0")->text), u"Games played: 0"_s);
        const QString note = qt(partNamed(*screen.lastWindow, "note")->text);
        QVERIFY2(note.contains(u"statistics-"_s) && note.contains(dir.path()), qPrintable(note));
        // Counts the old files set aside. "statistics.jsonl" has a dot where the prefix has a dash
        // and is not counted; exactly one also shows that the cancelled reset set nothing aside.
        int kept = 0;
        for (const auto &entry : std::filesystem::directory_iterator(dir.path().toStdString()))
            kept += entry.path().filename().string().starts_with("statistics-") ? 1 : 0;
        QCOMPARE(kept, 1);
    }

    // The path and reason are the same for every row; only the kind changes the sentence.
    void problems()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        const stats::Problem problem{stats::Problem::Kind(kind), "/p/statistics.jsonl", "Permission denied"};
        QCOMPARE(qt(board::problemText(problem)), text);
    }
};

QTEST_GUILESS_MAIN(StatisticsTextTests)
#include "statistics_tests.moc"
