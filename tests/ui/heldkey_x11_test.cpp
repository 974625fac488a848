// A held key is one press, as the X server sends it: Enter held past the keyboard's
// repeat delay confirms the number once, and its repeats neither answer the
// computer's guess nor confirm anything later. Runs on a private Xvfb; the key is
// held through the XTEST extension, as a player's finger would hold it.

#include "support/boardmaker.h"
#include "support/namedchild.h"
#include "support/scriptedrandom.h"

#include "gameflow/controller.h"
#include "ui/looks.h"
#include "ui/mainwindow.h"
#include "ui/progresspanel.h"

#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "support/mainwindowkeys.h"
#include <memory>

using tarvik::board::ControlId;
using tarvik::testing::controlName;
using tarvik::testing::qControlName;

using namespace tarvik;
using namespace Qt::StringLiterals;

class HeldKeyX11Test : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ScriptedRandom> random_;
    std::unique_ptr<ui::MainWindow> window_;
    board::Board *board_ = nullptr;  // the window's

    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return testing::namedChild<T>(window_.get(), name);
    }
    // Holds the key with X keycode `keycode` down for `seconds`, the event loop running.
    void hold(int keycode, double seconds)
    {
        QProcess holder;
        holder.start(u"sh"_s, {u"-c"_s, u"xdotool keydown %1; sleep %2; xdotool keyup %1"_s.arg(keycode).arg(seconds)});
        QVERIFY(holder.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(holder.state() == QProcess::NotRunning, 10000);
        QCOMPARE(holder.exitCode(), 0);
        QTest::qWait(200);  // the last repeats are handled
    }
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }

private Q_SLOTS:
    void initTestCase()
    {
        ui::setUpApplicationLooks();
        QVERIFY2(QProcess::execute(u"xdotool"_s, {u"version"_s}) == 0, "xdotool is needed to hold a key");
    }
    void init()
    {
        random_ = std::make_unique<testing::ScriptedRandom>();
        window_ = std::make_unique<ui::MainWindow>(testing::boardMaker(*random_, board_));
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        child<QAction>("newgame")->trigger();
    }
    void cleanup() { window_.reset(); }

    void heldEnterConfirmsTheNumberOnce_data()
    {
        QTest::addColumn<int>("keycode");
        QTest::newRow("keypad Enter") << 104;
        QTest::newRow("main Enter") << 36;
    }
    void heldEnterConfirmsTheNumberOnce()
    {
        QFETCH(int, keycode);
        for (const char *key : {controlName(ControlId::Digit1), controlName(ControlId::Digit2),
                                controlName(ControlId::Digit3), controlName(ControlId::Digit4)})
            click(key);
        QCOMPARE(QApplication::focusWidget(), child(controlName(ControlId::ConfirmNumber)));
        hold(keycode, 1.2);  // twice Xvfb's repeat delay
        QCOMPARE(child<ui::ProgressPanel>(controlName(ControlId::PlayerPanel))->lines().size(), 1);
        QCOMPARE(board_->controller().phase(), gameflow::Phase::Answer);
        QVERIFY(child<ui::ProgressPanel>(controlName(ControlId::ComputerPanel))
                    ->lines()
                    .isEmpty());  // no answer given by the repeats
        QVERIFY(!child<QLabel>(controlName(ControlId::ComputerDisplay))->text().isEmpty());
    }
    void heldEnterAnswersOnce()
    {
        for (const char *key : {controlName(ControlId::Digit5), controlName(ControlId::Digit6),
                                controlName(ControlId::Digit7), controlName(ControlId::Digit8)})
            click(key);
        QTest::keyClick(child(controlName(ControlId::ConfirmNumber)), Qt::Key_Enter);
        QCOMPARE(board_->controller().phase(), gameflow::Phase::Answer);
        click(controlName(ControlId::Plus1));  // 1 +
        child(controlName(ControlId::ConfirmSigns))->setFocus();
        hold(104, 1.2);
        QCOMPARE(child<ui::ProgressPanel>(controlName(ControlId::ComputerPanel))->lines().size(), 1);
        QVERIFY(child<ui::ProgressPanel>(controlName(ControlId::ComputerPanel))->lines().front().startsWith(u' '));
        QCOMPARE(board_->controller().phase(), gameflow::Phase::NextNumber);
        QCOMPARE(child<ui::ProgressPanel>(controlName(ControlId::PlayerPanel))->lines().size(),
                 1);  // nothing confirmed after it
    }
};

QTEST_MAIN(HeldKeyX11Test)
#include "heldkey_x11_test.moc"
