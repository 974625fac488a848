// Every window opens entirely inside the screen's available area, at any scale and on
// a small screen; the help window shrinks to fit and scrolls what no longer fits.
// CTest runs this on screens of several sizes and scales (see CMakeLists.txt).
#include "board/statistics.h"
#include "support/smallwindows.h"
#include "ui/looks.h"
#include "ui/mainwindow.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>

using namespace tarvik::ui;
using namespace Qt::StringLiterals;

namespace {

using WindowFactory = std::function<QWidget *(QWidget *mainWindow)>;

// Writes the corner first and then the size, so QRect(10, 20, 300, 200) reads "10,20 300x200".
// Each arg() fills the lowest marker still left, so the calls have to keep this order.
QString describe(const QRect &r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

// QTest stores a column's values through Qt's meta-type system, which has to know the factory
// type. The macro belongs at global scope, so it stands after the unnamed namespace closes.
Q_DECLARE_METATYPE(WindowFactory)

class PlacementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // Qt Test finds the rows by the _data suffix; the two names have to change together.
    void windowOpensInsideTheScreen_data();
    void windowOpensInsideTheScreen();
    void helpKeepsItsSizeOrScrollsWhatDoesNotFit();
};

// Runs once before the other tests, so the looks are in place before the first window is built.
void PlacementTest::initTestCase()
{
    setUpApplicationLooks();
    const QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    qInfo("screen %s available, device pixel ratio %.2f", qPrintable(describe(screen->availableGeometry())),
          screen->devicePixelRatio());
}

// The rows hold factories, not widgets: each window is built inside the test, once the main window
// it opens over is on the screen.
void PlacementTest::windowOpensInsideTheScreen_data()
{
    QTest::addColumn<WindowFactory>("factory");
    // Hands back the main window itself, which the test recognises by its address.
    QTest::newRow("main window") << WindowFactory([](QWidget *main) { return main; });
    QTest::newRow("help window, 901 x 546 at full size") << WindowFactory(
        [](QWidget *main) { return tarvik::testing::smallWindow(tarvik::board::helpWindowModel(), main); });
    QTest::newRow("About box") << WindowFactory(
        [](QWidget *main) { return tarvik::testing::smallWindow(tarvik::board::aboutWindow(), main); });
    QTest::newRow("lost dialog") << WindowFactory(
        [](QWidget *main) { return tarvik::testing::outcomeDialog(tarvik::gameflow::Outcome::Lost, main); });
    QTest::newRow("won dialog") << WindowFactory(
        [](QWidget *main) { return tarvik::testing::outcomeDialog(tarvik::gameflow::Outcome::Won, main); });
    QTest::newRow("draw dialog, a sizable window") << WindowFactory(
        [](QWidget *main) { return tarvik::testing::outcomeDialog(tarvik::gameflow::Outcome::Draw, main); });
    QTest::newRow("Statistics window, with a note") << WindowFactory([](QWidget *main) {
        tarvik::stats::Summary summary;
        // 1000 of 1234 games is 81.04 percent, hence the share of 81 below; the three values are
        // set by hand and have to agree.
        summary.played = 1234;
        summary.won = 1000;
        summary.wonShare = 81;
        return tarvik::testing::smallWindow(
            tarvik::board::statisticsWindow(
                summary, tarvik::board::problemText({tarvik::stats::Problem::Kind::Write,
                                                     "/home/player/.local/share/tarvik/statistics.jsonl",
                                                     "No space left on device"})),
            main);
    });
    QTest::newRow("reset question") << WindowFactory(
        [](QWidget *main) { return tarvik::testing::smallWindow(tarvik::board::resetStatisticsWindow(), main); });
}

void PlacementTest::windowOpensInsideTheScreen()
{
    QFETCH(WindowFactory, factory);
    MainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Called only after the main window is exposed, because the centring check below compares
    // against that window's real frame.
    QWidget *window = factory(&main);
    showInFront(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // The window's own screen is asked, not the primary one. The available area leaves out
    // taskbars and the like, while the frame includes title bar and borders.
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(describe(frame) + u" is not inside "_s + describe(area)));
    if (window != &main) {
        // Centred on the screen or over the main window, never off to a side.
        const QPoint offset = frame.center() - area.center();
        // Whole pixels make one pixel of difference legitimate: a 901 wide frame in a 1000 wide
        // area starts at 49 or 50, and its centre is then 499 or 500 against the area's 499.
        const bool onScreen = std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1;
        QVERIFY2(onScreen || frame.center() == main.frameGeometry().center(),
                 qPrintable(describe(frame) + u" is centred neither on the screen nor on the main window"_s));
        window->close();
    }
}

void PlacementTest::helpKeepsItsSizeOrScrollsWhatDoesNotFit()
{
    // The size at which the help picture needs no scrolling, the same as in the row name above.
    const QSize fullSize(901, 546);
    auto *help = tarvik::testing::smallWindow(tarvik::board::helpWindowModel());
    showInFront(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    auto *scroll = help->findChild<QScrollArea *>(u"pageScroll"_s);
    QVERIFY(scroll);
    // The picture keeps its full size on every screen; only the viewport around it may shrink.
    QCOMPARE(scroll->widget()->size(), fullSize);

    const QSize room = roomOnScreen(help);
    // Both directions have to fit. Room for 1000 x 500 takes the other branch although the width
    // is enough.
    if (room.width() >= fullSize.width() && room.height() >= fullSize.height()) {
        // As it always looked: the whole picture, no scroll bar.
        QCOMPARE(help->size(), fullSize);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        // No margin or border pushes the picture away from the window's corner.
        QCOMPARE(scroll->widget()->mapTo(help, QPoint(0, 0)), QPoint(0, 0));
    } else {
        QVERIFY(help->width() <= room.width() && help->height() <= room.height());
        // Equal limits mean that the user cannot resize the shrunken window.
        QCOMPARE(help->minimumSize(), help->maximumSize());
        // A scroll bar only along what does not fit, where the other way still fits.
        QScrollBar *across = scroll->horizontalScrollBar();
        QScrollBar *down = scroll->verticalScrollBar();
        // A bar along one direction takes its thickness from the other. If it is 15 thick, the
        // vertical bar must be absent only from a room height of 561; between 546 and 560 nothing
        // is demanded.
        const int bar = across->sizeHint().height();
        if (room.height() >= fullSize.height() + bar)
            QVERIFY(!down->isVisible());
        if (room.width() >= fullSize.width() + down->sizeHint().width())
            QVERIFY(!across->isVisible());
        // Scrolled to its ends, the viewport reaches every edge of the picture.
        QCOMPARE(across->maximum() + scroll->viewport()->width(), fullSize.width());
        // With a viewport 500 high the range has to end at 46, since 46 + 500 = 546. A smaller
        // maximum would leave part of the picture out of reach.
        QCOMPARE(down->maximum() + scroll->viewport()->height(), fullSize.height());
        across->setValue(across->maximum());
        down->setValue(down->maximum());
        // The point lies just past the last pixel, so at full scroll it has to land just past the
        // viewport's last pixel too.
        const QPoint corner = scroll->widget()->mapTo(scroll->viewport(), QPoint(fullSize.width(), fullSize.height()));
        QCOMPARE(corner, QPoint(scroll->viewport()->width(), scroll->viewport()->height()));
    }
    help->close();
}

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
