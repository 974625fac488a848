// The Statistics window as a player meets it, on a private Xvfb with real keys
// (xdotool): a statistics file of known games in a data folder of the test's own,
// the window opened from the menu by its access letters, its figures and bars read
// from the window's own controls, Tab and Escape, and a reset that keeps the old
// file under a dated name.

#include "support/boardmaker.h"
#include "support/scriptedrandom.h"
#include "support/statisticsgames.h"

#include "board/texts.h"
#include "stats/recorder.h"
#include "stats/store.h"
#include "ui/looks.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace tarvik;
using namespace Qt::StringLiterals;

namespace {

// The limit of a wait, not a delay: the QTRY macros go on as soon as their condition holds, so
// only a failing test takes this long.
constexpr int kGenerousMs = 30000;

using testing::accessLetter;

stats::GameRecord game(stats::Ending ending, int playerFoundOn, int computerFoundOn)
{
    return testing::storedGame(ending, playerFoundOn, computerFoundOn);
}

// Waits for xdotool to exit, but not for the window to react: the key arrives through the X server
// and is handled when the event loop next runs. Callers therefore wait for the effect before they
// press the next key.
bool press(const QString &keys)
{
    return QProcess::execute(u"xdotool"_s, {u"key"_s, u"--delay"_s, u"50"_s, keys}) == 0;
}

// Empty while no widget of the application has the focus, so it can be polled while the focus
// moves between windows.
QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

}  // namespace

// The data folder, the file and the recorder are set up once and serve all tests, while each test
// row gets its own main window and random source. QtTest runs the slots in the order of their
// declaration, and those that check figures and bars need the six stored games as initTestCase()
// wrote them.
class StatisticsX11Test : public QObject {
    Q_OBJECT

    QTemporaryDir data_;
    QString file_;
    std::unique_ptr<stats::Recorder> recorder_;
    std::unique_ptr<testing::ScriptedRandom> random_;
    // Declared after the recorder and the random source lent to it, so it is destroyed before
    // them.
    std::unique_ptr<ui::MainWindow> window_;
    board::Board *board_ = nullptr;  // the window's

    // The window named `name` that is on the screen now (one closed earlier may still
    // wait to be deleted).
    QWidget *shown(const QString &name) const
    {
        // Searches below the main window, so a window is found only if it descends from that one.
        // isWindow() passes over an ordinary control of the same name.
        for (QWidget *widget : window_->findChildren<QWidget *>(name))
            if (widget->isWindow() && widget->isVisible())
                return widget;
        return nullptr;
    }
    template <typename T>
    T *part(const QString &window, const char *name) const
    {
        QWidget *found = shown(window);
        return found ? found->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    // Gives an empty text when the window or the label is missing, so a comparison fails with a
    // message and no null pointer is used.
    QString figure(int line) const
    {
        auto *label = part<QLabel>(u"statistics"_s, ("figure" + std::to_string(line)).c_str());
        return label ? label->text() : QString();
    }
    // The first key opens the menu, the second picks the entry by its letter. Real keys go to the
    // window that has the focus, so the new window must be active, with Close focused, before a
    // caller presses Tab.
    void openStatistics()
    {
        QVERIFY(press(u"alt+"_s + accessLetter(board::TextId::MenuGame)));
        QVERIFY(press(accessLetter(board::TextId::MenuStatistics)));
        QTRY_VERIFY_WITH_TIMEOUT(shown(u"statistics"_s) && shown(u"statistics"_s)->isActiveWindow(), kGenerousMs);
        QTRY_COMPARE_WITH_TIMEOUT(focusName(), u"close"_s, kGenerousMs);
    }
    // Statistics, then Tab to Reset and Enter: the question, in front.
    void openResetQuestion()
    {
        openStatistics();
        QVERIFY(press(u"Tab"_s));
        // Without this wait, Return could arrive while Close still has the focus.
        QTRY_COMPARE_WITH_TIMEOUT(focusName(), u"reset"_s, kGenerousMs);
        QVERIFY(press(u"Return"_s));
        QTRY_VERIFY_WITH_TIMEOUT(shown(u"resetStatistics"_s) && shown(u"resetStatistics"_s)->isActiveWindow(),
                                 kGenerousMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        ui::setUpApplicationLooks();
        QVERIFY2(QProcess::execute(u"xdotool"_s, {u"version"_s}) == 0, "xdotool is needed to press keys");
        QVERIFY(data_.isValid());
        // Must come before atDefaultPlace(), which takes its folder from this variable; the
        // comparison of paths below confirms that before anything is written.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data_.path()));
        stats::Store store = stats::Store::atDefaultPlace();
        file_ = QString::fromStdString(stats::pathText(store.file()));
        QCOMPARE(file_, data_.filePath(u"tarvik/statistics.jsonl"_s));
        using stats::Ending;
        // A 0 stands for a side that did not find the number and stays out of the means expected
        // below. The order matters too, since the streaks depend on it.
        std::vector<std::string> lines;
        for (const stats::GameRecord &record :
             {game(Ending::Lost, 0, 5), game(Ending::Won, 4, 0), game(Ending::Draw, 6, 6),
              game(Ending::Abandoned, 0, 0), game(Ending::Won, 12, 0), game(Ending::Won, 4, 0)})
            lines.push_back(stats::encodeLine(record));
        QVERIFY(!store.append(lines));
        // The store is moved from here, so its path was copied to file_ earlier.
        recorder_ = std::make_unique<stats::Recorder>(std::move(store), "test");
    }
    void init()
    {
        random_ = std::make_unique<testing::ScriptedRandom>();
        window_ = std::make_unique<ui::MainWindow>(testing::boardMaker(*random_, board_));
        window_->recordGamesWith(*recorder_);
        window_->show();
        window_->activateWindow();
        // xdotool types into whichever window has the focus, so no test may start before this one
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    // The window goes first, so init() can replace the random source while no board made with it
    // is left.
    void cleanup() { window_.reset(); }

    void figuresMatchTheStoredGames_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("played, abandoned counted") << 0 << u"Games played: 6"_s;
        QTest::newRow("won") << 1 << u"Won: 3 (50%)"_s;
        // One game of six is 16.7%, shown as 17%.
        QTest::newRow("drawn, share rounded") << 2 << u"Drawn: 1 (17%)"_s;
        QTest::newRow("lost") << 3 << u"Lost: 1 (17%)"_s;
        QTest::newRow("inconsistent") << 4 << u"Inconsistent answers: 0"_s;
        QTest::newRow("abandoned") << 5 << u"Abandoned: 1"_s;
        QTest::newRow("current streak") << 6 << u"Current streak: 2 wins"_s;
        // A draw and the abandoned game lie between the first win and the last two, so the best
        // run is 2, not 3.
        QTest::newRow("best streak, broken by the abandoned game") << 7 << u"Best winning streak: 2"_s;
        // The player found the number on guesses 4, 6, 12 and 4: 26 / 4 = 6.5.
        QTest::newRow("player's mean") << 8 << u"Your guesses to find my number, on average: 6.5"_s;
        // The computer found it on guesses 5 and 6: 11 / 2 = 5.5.
        QTest::newRow("computer's mean") << 9 << u"My guesses to find your number, on average: 5.5"_s;
    }
    void figuresMatchTheStoredGames()
    {
        QFETCH(int, line);
        QFETCH(QString, expected);
        openStatistics();
        QCOMPARE(figure(line), expected);
    }

    void barsMatchTheStoredGames_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("count");
        QTest::newRow("player, 4 guesses: the tallest") << u"playerBar4"_s << 2;
        QTest::newRow("player, 6 guesses") << u"playerBar6"_s << 1;
        // The game won on guess 12 is counted here, as the last bar takes 10 and above.
        QTest::newRow("player, more than 10 in the last") << u"playerBar10"_s << 1;
        QTest::newRow("player, 5 guesses: none") << u"playerBar5"_s << 0;
        QTest::newRow("computer, 5 guesses") << u"computerBar5"_s << 1;
        QTest::newRow("computer, 6 guesses") << u"computerBar6"_s << 1;
        QTest::newRow("computer, 4 guesses: none") << u"computerBar4"_s << 0;
        QTest::newRow("computer, 10 or more: none") << u"computerBar10"_s << 0;
    }
    void barsMatchTheStoredGames()
    {
        QFETCH(QString, bar);
        QFETCH(int, count);
        openStatistics();
        auto *widget = part<QWidget>(u"statistics"_s, bar.toLatin1().constData());
        // The computer's bars are measured against this one as well, so both charts must share one
        // scale.
        auto *tallest = part<QWidget>(u"statistics"_s, "playerBar4");
        QVERIFY(widget && tallest);
        const bool computer = bar.startsWith(u"computer"_s);
        // "playerBar10" has "Bar" at index 6, so the text from index 9 on, "10", is the number of
        // guesses.
        const QString guesses = bar.mid(bar.indexOf(u"Bar"_s) + 3);
        const QString last = guesses == u"10"_s ? u"10+"_s : guesses;
        const QString needed = guesses == u"1"_s ? u"guess"_s : u"guesses"_s;
        QCOMPARE(widget->accessibleName(),
                 (computer ? u"My games that needed %1 %2: %3"_s : u"Your games that needed %1 %2: %3"_s)
                     .arg(last, needed)
                     .arg(count));
        // Drawn to scale on one base line, the tallest counting 2 games; an empty bar
        // is a pixel high, marking its place.
        QVERIFY(tallest->height() > 1);
        // If the tallest bar is 120 pixels high, a count of 1 needs 60; the integer division drops
        // the half pixel of an odd height.
        QCOMPARE(widget->height(), count == 0 ? 1 : tallest->height() * count / 2);
        QCOMPARE(widget->geometry().bottom(), tallest->geometry().bottom());
    }

    // Tab goes round just two stops, from Close to Reset and back.
    void tabReachesResetAndCloseEscapeCloses()
    {
        openStatistics();
        QVERIFY(press(u"Tab"_s));
        QTRY_COMPARE_WITH_TIMEOUT(focusName(), u"reset"_s, kGenerousMs);
        QVERIFY(press(u"Tab"_s));
        QTRY_COMPARE_WITH_TIMEOUT(focusName(), u"close"_s, kGenerousMs);
        QVERIFY(press(u"Escape"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!shown(u"statistics"_s), kGenerousMs);
    }

    // The question belongs to the Statistics window, not to the main one: a window
    // manager gives the focus back to a closed window's owner (here, with none, the
    // focus falls to the root), and the player goes on from Reset where they left.
    void questionGivesTheStatisticsWindowBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Cancel") << u"Return"_s;
        QTest::newRow("Escape") << u"Escape"_s;
    }
    void questionGivesTheStatisticsWindowBack()
    {
        QFETCH(QString, key);
        openResetQuestion();
        QWidget *question = shown(u"resetStatistics"_s);
        QWidget *statistics = shown(u"statistics"_s);
        // A widget has no window handle until its native window exists, and the owner is read from
        // the handles.
        QVERIFY(question->windowHandle() && statistics->windowHandle());
        QCOMPARE(question->windowHandle()->transientParent(), statistics->windowHandle());
        QTRY_COMPARE_WITH_TIMEOUT(focusName(), u"cancel"_s, kGenerousMs);
        QVERIFY(press(key));
        QTRY_VERIFY_WITH_TIMEOUT(!shown(u"resetStatistics"_s), kGenerousMs);
        QVERIFY(QFile::exists(file_));
        QCOMPARE(shown(u"statistics"_s), statistics);
        // Asks the window for its own focus widget, which it remembers even while inactive;
        // focusName() would be empty if no window had the focus.
        QCOMPARE(statistics->focusWidget()->objectName(), u"reset"_s);
    }

    // Last: it empties the statistics.
    void resetAsksThenMovesTheFileAside()
    {
        QFile original(file_);
        QVERIFY(original.open(QIODevice::ReadOnly));
        // Kept to show at the end that the file was moved with its bytes unchanged.
        const QByteArray before = original.readAll();
        original.close();

        openResetQuestion();
        // It asks with Cancel ready: Enter alone changes nothing.
        QTRY_COMPARE_WITH_TIMEOUT(focusName(), u"cancel"_s, kGenerousMs);
        QVERIFY(QFile::exists(file_));
        QVERIFY(press(u"Tab"_s));
        QTRY_COMPARE_WITH_TIMEOUT(focusName(), u"confirm"_s, kGenerousMs);
        QVERIFY(press(u"Return"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!shown(u"resetStatistics"_s), kGenerousMs);
        QTRY_COMPARE_WITH_TIMEOUT(figure(0), u"Games played: 0"_s, kGenerousMs);
        for (int line = 1; line <= 3; ++line)
            QVERIFY2(figure(line).endsWith(u": 0 (0%)"_s), qPrintable(figure(line)));
        for (const char *bar : {"playerBar4", "computerBar5"})
            QCOMPARE(part<QWidget>(u"statistics"_s, bar)->height(), 1);

        QVERIFY(!QFile::exists(file_));
        // The pattern needs the hyphen, so it cannot match statistics.jsonl itself. Exactly one
        // match is required before aside[0] is used.
        const QStringList aside = QDir(data_.filePath(u"tarvik"_s)).entryList({u"statistics-*.jsonl"_s}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY2(QRegularExpression(u"^statistics-\\d{8}-\\d{6}\\.jsonl$"_s).match(aside[0]).hasMatch(),
                 qPrintable(aside[0]));
        QFile kept(data_.filePath(u"tarvik/"_s + aside[0]));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), before);
        auto *note = part<QLabel>(u"statistics"_s, "note");
        QVERIFY(note);
        // The window must tell the player the name under which the old file was kept.
        QVERIFY2(note->text().contains(aside[0]), qPrintable(note->text()));
    }
};

// Supplies main() with a QApplication; the moc file is included below because the Q_OBJECT class
// is defined in a .cpp file.
QTEST_MAIN(StatisticsX11Test)
#include "statistics_x11_test.moc"
