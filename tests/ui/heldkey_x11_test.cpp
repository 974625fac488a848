// A held key is one press, as the X server sends it: a key held past the keyboard's
// repeat delay acts once, and its repeats neither answer the computer's guess nor
// confirm, count or type anything more. Runs on a private Xvfb; the key is held
// through the XTEST extension, as a player's finger would hold it. Every hold is
// repeated TARVIK_HELD_KEY_ROUNDS times (default 1); the run beside busy loops on
// every core holds each key several times, since a busy machine is where the
// toolkit's own guess fails.

#include "support/boardmaker.h"
#include "support/mainwindowkeys.h"
#include "support/namedchild.h"
#include "support/scriptedrandom.h"

#include "gameflow/controller.h"
#include "ui/looks.h"
#include "ui/mainwindow.h"
#include "ui/progresspanel.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <xcb/xcb.h>

#include <memory>

using tarvik::board::ControlId;
using tarvik::testing::controlName;

using namespace tarvik;
using namespace Qt::StringLiterals;

namespace {

// X keycodes (evdev) of the keys held, and of the key that marks the end of a hold.
constexpr int kKeypadEnter = 104;
constexpr int kMainEnter = 36;
constexpr int kKeypadPlus = 86;
constexpr int kKeypad5 = 84;
constexpr int kKeypadDecimal = 91;
constexpr int kNumLock = 77;
constexpr int kShift = 50;

constexpr int kGenerousMs = 30000;  // a saturated machine may take seconds per step

enum class Scene { ConfirmNumber, Answer, Plus, Digit, Decimal };

// Counts the releases of one key that reach the application from the X server.
class ReleaseCounter : public QObject {
public:
    explicit ReleaseCounter(int keycode) : keycode_(keycode) { qApp->installEventFilter(this); }
    ~ReleaseCounter() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease && event->spontaneous()
            && static_cast<QKeyEvent *>(event)->nativeScanCode() == quint32(keycode_))
            ++count;
        return false;
    }

private:
    int keycode_;
};

bool numLockOn()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_query_pointer_reply_t *reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    const bool on = reply && (reply->mask & XCB_MOD_MASK_2);
    free(reply);
    return on;
}

}  // namespace

Q_DECLARE_METATYPE(Scene)

class HeldKeyX11Test : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ScriptedRandom> random_;
    std::unique_ptr<ui::MainWindow> window_;
    board::Board *board_ = nullptr;  // the window's
    int rounds_ = 1;

    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return testing::namedChild<T>(window_.get(), name);
    }
    gameflow::Phase phase() const { return board_->controller().phase(); }
    QStringList lines(ControlId panel) const { return child<ui::ProgressPanel>(controlName(panel))->lines(); }
    QString entry() const { return child<QLabel>(controlName(ControlId::EntryDisplay))->text(); }
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    void type1234()
    {
        for (int digit : {1, 2, 3, 4})
            click(testing::kDigitKeyNames[std::size_t(digit)]);
    }
    int selectedPlus() const
    {
        int found = -1;
        for (int count = 0; count < 5; ++count)
            if (child<QPushButton>(testing::kPlusKeyNames[count])->palette().color(QPalette::Button)
                == testing::kSignSelected)
                found = found == -1 ? count : -2;
        return found;
    }

    // Holds the key with X keycode `keycode` down for `seconds` (twice Xvfb's repeat
    // delay), then taps Shift, and waits until that tap has reached the game: the X
    // server keeps the order, so every repeat of the held key has been handled by then.
    void hold(int keycode, double seconds = 1.2)
    {
        ReleaseCounter marker(kShift);
        QProcess holder;
        holder.start(
            u"sh"_s,
            {u"-c"_s, u"xdotool keydown %1; sleep %2; xdotool keyup %1; xdotool key %3"_s.arg(keycode).arg(seconds).arg(
                          kShift)});
        QVERIFY(holder.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(holder.state() == QProcess::NotRunning, kGenerousMs);
        QCOMPARE(holder.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(marker.count > 0, kGenerousMs);
    }
    void newGame()
    {
        child<QAction>("newgame")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(phase(), gameflow::Phase::FirstNumber, kGenerousMs);
    }
    void confirmFirstNumber()
    {
        type1234();
        click(testing::kConfirmNumberName);
        QTRY_COMPARE_WITH_TIMEOUT(phase(), gameflow::Phase::Answer, kGenerousMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        ui::setUpApplicationLooks();
        QVERIFY2(QProcess::execute(u"xdotool"_s, {u"version"_s}) == 0, "xdotool is needed to hold a key");
        if (!numLockOn())  // keypad digits are digits only with Num Lock on
            QCOMPARE(QProcess::execute(u"xdotool"_s, {u"key"_s, QString::number(kNumLock)}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(numLockOn(), kGenerousMs);
        bool ok = false;
        const int rounds = qEnvironmentVariableIntValue("TARVIK_HELD_KEY_ROUNDS", &ok);
        if (ok && rounds > 0)
            rounds_ = rounds;
    }
    void init()
    {
        random_ = std::make_unique<testing::ScriptedRandom>();
        window_ = std::make_unique<ui::MainWindow>(testing::boardMaker(*random_, board_));
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void heldKeyActsOnce_data()
    {
        QTest::addColumn<int>("keycode");
        QTest::addColumn<Scene>("scene");
        QTest::newRow("keypad Enter confirms the number once") << kKeypadEnter << Scene::ConfirmNumber;
        QTest::newRow("main Enter confirms the number once") << kMainEnter << Scene::ConfirmNumber;
        QTest::newRow("keypad Enter confirms the answer once") << kKeypadEnter << Scene::Answer;
        QTest::newRow("keypad plus counts one plus") << kKeypadPlus << Scene::Plus;
        QTest::newRow("keypad digit types one digit") << kKeypad5 << Scene::Digit;
        QTest::newRow("keypad decimal deletes one digit") << kKeypadDecimal << Scene::Decimal;
    }
    void heldKeyActsOnce()
    {
        QFETCH(int, keycode);
        QFETCH(Scene, scene);
        for (int round = 0; round < rounds_; ++round) {
            newGame();
            switch (scene) {
            case Scene::ConfirmNumber:
                type1234();
                QCOMPARE(QApplication::focusWidget(), child(testing::kConfirmNumberName));
                hold(keycode);
                QTRY_COMPARE_WITH_TIMEOUT(phase(), gameflow::Phase::Answer, kGenerousMs);
                QCOMPARE(lines(ControlId::PlayerPanel).size(), 1);
                QVERIFY(lines(ControlId::ComputerPanel).isEmpty());  // no answer given by the repeats
                QVERIFY(!child<QLabel>(controlName(ControlId::ComputerDisplay))->text().isEmpty());
                break;
            case Scene::Answer:
                confirmFirstNumber();
                click(testing::kPlusKeyNames[1]);
                child(testing::kConfirmSignsName)->setFocus();
                hold(keycode);
                QTRY_COMPARE_WITH_TIMEOUT(phase(), gameflow::Phase::NextNumber, kGenerousMs);
                QCOMPARE(lines(ControlId::ComputerPanel).size(), 1);
                QCOMPARE(lines(ControlId::PlayerPanel).size(), 1);  // nothing confirmed after it
                break;
            case Scene::Plus:
                confirmFirstNumber();
                hold(keycode);
                QCOMPARE(selectedPlus(), 1);
                QCOMPARE(phase(), gameflow::Phase::Answer);
                break;
            case Scene::Digit:
                hold(keycode);
                QCOMPARE(entry(), u"5"_s);
                break;
            case Scene::Decimal:
                type1234();
                hold(keycode);
                QCOMPARE(entry(), u"123"_s);
                break;
            }
        }
    }
};

QTEST_MAIN(HeldKeyX11Test)
#include "heldkey_x11_test.moc"
