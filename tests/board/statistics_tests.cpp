// The statistics in words: what the window shows, a reader hears and --statistics prints.

#include "board/statistics.h"

#include <QtTest>

using namespace tarvik;
using namespace Qt::StringLiterals;

namespace {

QString qt(const std::string &s)
{
    return QString::fromStdString(s);
}

}  // namespace

class StatisticsTextTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void streak_data()
    {
        QTest::addColumn<int>("ending");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("text");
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

    void mean_data()
    {
        QTest::addColumn<int>("found");
        QTest::addColumn<double>("mean");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing found yet") << 0 << 0.0 << u"none yet"_s;
        QTest::newRow("one decimal") << 3 << 16.0 / 3 << u"5.3"_s;
        QTest::newRow("a whole number keeps its decimal") << 2 << 5.0 << u"5.0"_s;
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

    void summaryAsText()
    {
        stats::Summary s;
        s.played = 4;
        s.won = 3;
        s.wonShare = 75;
        s.abandoned = 1;
        s.current = {stats::Ending::Won, 2};
        s.bestWinningStreak = 2;
        s.computer.bars[3] = 2;
        s.player.bars[9] = 3;
        s.unreadable = 2;
        const QStringList lines = qt(board::statisticsText(s)).split(u'\n');
        QCOMPARE(lines.value(0), u"Games played: 4"_s);
        QCOMPARE(lines.value(1), u"Won: 3 (75%)"_s);
        QCOMPARE(lines.value(6), u"Current streak: 2 wins"_s);
        // The chart: the computer's column first, as its half is on the left.
        QVERIFY(lines.contains(u"      4      2      0"_s));
        QVERIFY(lines.contains(u"    10+      0      3"_s));
        QVERIFY(lines.contains(u"Lines of the file that could not be read, left out: 2"_s));
        QCOMPARE(qt(board::chartRowName(s, 3)), u"4 guesses: 2 of my games, 0 of yours"_s);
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
        QTest::newRow("no place") << int(K::NoPlace)
                                  << u"There is no place to keep the statistics: Permission denied"_s;
    }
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
