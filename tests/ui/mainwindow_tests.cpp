// The main window through its widgets: layout, keypad rules, the numeric keypad,
// keylock, the sign counters and whole games played from the keyboard.

#include "engine/candidate.h"
#include "engine/random.h"
#include "gameflow/gamestate.h"
#include "support/boardmaker.h"
#include "support/keyscript.h"
#include "support/mainwindowkeys.h"
#include "support/namedchild.h"
#include "support/scriptedrandom.h"
#include "support/smallwindows.h"
#include "ui/mainwindow.h"
#include "ui/progresspanel.h"
#include "ui/smallwindow.h"
#include "ui/spinningtop.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <QTimer>

#include <memory>

using tarvik::board::ControlId;
using tarvik::testing::controlName;
using tarvik::testing::qControlName;

using namespace Qt::StringLiterals;

using tarvik::ui::MainWindow;
using tarvik::ui::ProgressPanel;

namespace {

using namespace tarvik::testing;

// With no script every draw is 0: the secret is the first pool entry, 1023, and so
// is the computer's first guess.
using ZeroRandom = ScriptedRandom;

// These names are only swept for accessible names in windowIsFixedAndNamed, so their order carries
// no meaning. Code that needs the key of a given digit indexes kDigitKeyNames instead.
const char *const digitSideKeys[] = {
    controlName(ControlId::Digit1),  controlName(ControlId::Digit2), controlName(ControlId::Digit3),
    controlName(ControlId::Digit4),  controlName(ControlId::Digit5), controlName(ControlId::Digit6),
    controlName(ControlId::Digit7),  controlName(ControlId::Digit8), controlName(ControlId::Digit9),
    controlName(ControlId::Digit0),  controlName(ControlId::Delete), controlName(ControlId::ConfirmNumber),
    controlName(ControlId::ClearAll)};
// Plus and minus keys are mixed here and the counts do not run in order, so a position in this
// table is not a count. Look up a count through kPlusKeyNames or kMinusKeyNames.
const char *const signSideKeys[] = {
    controlName(ControlId::Plus1),  controlName(ControlId::Minus1),      controlName(ControlId::Minus2),
    controlName(ControlId::Plus2),  controlName(ControlId::Minus3),      controlName(ControlId::Plus3),
    controlName(ControlId::Minus4), controlName(ControlId::Plus4),       controlName(ControlId::Minus0),
    controlName(ControlId::Plus0),  controlName(ControlId::ConfirmSigns)};

// Reads the colour the window assigned, not painted pixels, so the style's shading cannot disturb
// a comparison. It depends on the window putting a key's state colour in the Button role.
QColor keyColour(const QPushButton *key)
{
    return key->palette().color(QPalette::Button);
}

// The counterpart of keyColour for labels: a label's background is its Window role, so Button
// would give an unrelated colour here.
QColor displayColour(const QLabel *display)
{
    return display->palette().color(QPalette::Window);
}

}  // namespace

// Each test, and each data row of a test, gets its own window from init and drives it by keys,
// clicks or menu actions. It then reads the outcome back from the widgets, or from board_ where
// the widgets are compared with the model. Helpers that contain QVERIFY or QCOMPARE return void,
// because those macros leave the function with a plain return.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Handed by reference to the board maker, so it has to outlive window_. Declaring it first
    // keeps that true on destruction as well, since members are destroyed in reverse order.
    std::unique_ptr<ZeroRandom> random_;
    std::unique_ptr<MainWindow> window_;
    // Passed to boardMaker in init and not owned here. cleanup leaves the pointer as it is, so it
    // must not be used once window_ has been reset.
    tarvik::board::Board *board_ = nullptr;  // the window's

    // Searches whatever window_ holds at the time of the call, so a widget pointer fetched in one
    // test must not be kept for the next. Menu actions are found the same way, with T given as
    // QAction.
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return tarvik::testing::namedChild<T>(window_.get(), name);
    }
    QPushButton *key(const char *name) const { return child<QPushButton>(name); }
    QLabel *label(const char *name) const { return child<QLabel>(name); }
    ProgressPanel *panel(const char *name) const { return child<ProgressPanel>(name); }

    // Triggers the action itself instead of opening the menu. The effect is complete on return:
    // callers type or check the focus straight afterwards without waiting.
    void newGame() { child<QAction>("newgame")->trigger(); }

    // A key press where the player's keyboard would deliver it: the focused control.
    void press(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::KeypadModifier)
    {
        // The keypad modifier is the default because the game tells keypad keys from main-row ones
        // by it: Key_7 with it types 7, without it nothing.
        KeyScript(window_.get()).press(k, modifiers);
    }
    // A key as the X server delivers it under other keyboard layouts: with its X
    // keycode and text, and often without the keypad modifier. QTest cannot give a
    // native scan code, so the event is sent as the window system would.
    void pressNative(int k, Qt::KeyboardModifiers modifiers, quint32 scanCode, const QString &text)
    {
        // Null when no control has the focus; the event then goes to the window itself.
        QWidget *target = QApplication::focusWidget();
        QKeyEvent event(QEvent::KeyPress, k, modifiers, scanCode, 0, 0, text);
        // Qt marks only events from the window system as spontaneous, and a hand-made one starts
        // out unmarked. This sets the mark, so code that asks sees a real key press.
        QSpontaneKeyEvent::setSpontaneous(&event);
        // notify delivers at once, without the event queue, so the key has been handled when this
        // returns. That also makes it correct for the event to live on the stack.
        QApplication::instance()->notify(target ? target : window_.get(), &event);
    }
    void typeOnKeypad(const QString &number) { KeyScript(window_.get()).type(number); }
    // A repeat of a held key, as the window system sends it while the key stays down.
    void pressRepeated(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::KeypadModifier)
    {
        QWidget *target = QApplication::focusWidget();
        // For the printable keys used here the Qt key code equals the character code, so Key_Plus
        // gives "+" and Key_Space a blank. Enter and Return have codes outside that range and need
        // their carriage return spelled out.
        const QString text = k == Qt::Key_Enter || k == Qt::Key_Return ? u"\r"_s : QString(QChar(k));
        // Return and Space sit on the main keyboard, so they go without the keypad modifier
        // whatever the caller passed. The final true is the auto-repeat flag, which is the whole
        // point of this event.
        QKeyEvent event(QEvent::KeyPress, k, k == Qt::Key_Return || k == Qt::Key_Space ? Qt::NoModifier : modifiers,
                        text, true);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(target ? target : window_.get(), &event);
    }
    // Decimal point, then the counted plus and minus presses, then Enter.
    void answerOnKeypad(int plus, int minus) { KeyScript(window_.get()).answer(plus, minus); }
    // Gives the count whose key is lit in one column, from 0 to 4. With no key lit the result is
    // -1 and with several it is -2, so a comparison with an expected count fails in both cases.
    int highlighted(const std::array<const char *, 5> &names) const
    {
        int found = -1;
        for (int count = 0; count < 5; ++count) {
            if (keyColour(key(names[count])) == kSignSelected) {
                if (found != -1)
                    return -2;  // two highlighted keys in one column
                found = count;
            }
        }
        return found;
    }
    QString entry() const { return label(controlName(ControlId::EntryDisplay))->text(); }
    // Lists digits in ascending order, not in the order typed: after 9 then 0 the result is "09".
    // A key in neither of the two known colours adds "?", so a wrong colour shows up in the
    // comparison instead of passing for unused.
    QString usedDigits() const
    {
        QString used;
        for (int digit = 0; digit < 10; ++digit) {
            const QColor colour = keyColour(key(kDigitKeyNames[digit]));
            if (colour == kDigitUsed)
                used += QChar(u'0' + digit);
            else if (colour != kDigitNormal)
                used += u'?';
        }
        return used;
    }
    // Types a first number and confirms it: the computer's guess is then shown.
    void reachAnswerPhase()
    {
        // The number shares no digit with 1023, so confirming it cannot win the game by accident.
        // A failed check in here leaves only this helper; the calling test carries on to its next
        // line.
        newGame();
        typeOnKeypad(QStringLiteral("5678"));
        press(Qt::Key_Enter);
        // The guess may come from a later turn of the event loop, so this polls. Checking the
        // display straight after Enter would depend on timing.
        QTRY_VERIFY(key(controlName(ControlId::ConfirmSigns))->isEnabled());
        QCOMPARE(label(controlName(ControlId::ComputerDisplay))->text(), QStringLiteral("1023"));
    }
    // Finds whichever of the three outcome windows is open. Visibility matters because a window
    // already closed can still be among the top-level widgets until it is deleted.
    QWidget *outcomeDialog() const
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            const QString name = w->objectName();
            if (w->isVisible() && (name == u"frmUlost" || name == u"frmUwin" || name == u"MMdraw"))
                return w;
        }
        return nullptr;
    }
    // Looks through the whole application, not just under window_, and returns the first visible
    // box. Null means that no message is being shown, which callers use both to wait for one and
    // to wait for it to go.
    QMessageBox *messageBox() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                return box;
        return nullptr;
    }

    // Plays my numbers from the numeric keypad, answering every computer guess
    // honestly for `secret`, until an outcome dialog opens.
    void playHonestly(const tarvik::engine::Candidate &secret, const QStringList &myNumbers, QWidget *&ended)
    {
        // Cleared first so that null on return means the numbers ran out, or a check failed,
        // before any dialog opened. The result travels through a parameter because the checks
        // below need a void function.
        ended = nullptr;
        int rounds = 0;
        for (const QString &number : myNumbers) {
            typeOnKeypad(number);
            QCOMPARE(entry(), number);
            press(Qt::Key_Enter);
            // The assignment inside the condition is deliberate: the macro evaluates it again on
            // each poll, so ended holds the dialog as soon as one appears. Otherwise the wait is
            // over when a guess is displayed.
            QTRY_VERIFY((ended = outcomeDialog()) || !label(controlName(ControlId::ComputerDisplay))->text().isEmpty());
            if (ended)
                break;  // the computer deduced my number while it thought
            // answerOnKeypad sends its keys to the focused control and finishes with Enter, so the
            // focus has to be on Confirm Signs before it starts.
            QCOMPARE(QApplication::focusWidget(), key(controlName(ControlId::ConfirmSigns)));

            const QString shown = label(controlName(ControlId::ComputerDisplay))->text();
            const auto guess = tarvik::engine::Candidate::parse(shown.toStdString());
            QVERIFY2(guess, qPrintable(shown));
            // The result packs both counts into one number, plus signs in the tens and minus signs
            // in the units: 12 would be answered with one plus and two minuses.
            const int code = tarvik::engine::sign(*guess, secret);
            answerOnKeypad(code / 10, code % 10);
            ++rounds;
            // One answer must add exactly one line, so the panel's length keeps pace with the
            // rounds answered.
            QCOMPARE(panel(controlName(ControlId::ComputerPanel))->lines().size(), rounds);
            // The expected text comes from the board's own formatter, so this checks which guess
            // and counts were recorded, not the layout of the line.
            // confirmSignsRecordsTheSelection pins that layout with literal text.
            QCOMPARE(panel(controlName(ControlId::ComputerPanel))->lines().back(),
                     QString::fromStdString(tarvik::board::historyLine({shown.toStdString(), code / 10, code % 10})));
            // There is no polling here: an answer that ends the game has to open its dialog while
            // the final Enter is being handled.
            if ((ended = outcomeDialog()))
                break;
            QVERIFY(key(controlName(ControlId::ConfirmNumber))->isEnabled());
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Fixing the style and its own palette keeps the colour checks independent of the desktop
        // the tests run on. It comes before the first window, which is built in init.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void init()
    {
        // The generator has to exist before the window, whose board maker takes a reference to it.
        random_ = std::make_unique<ZeroRandom>();
        window_ = std::make_unique<MainWindow>(tarvik::testing::boardMaker(*random_, board_));
        window_->show();
        window_->activateWindow();
        // Key presses go to QApplication::focusWidget(), which stays null until the window is
        // active. Without this wait the first keys of a test could miss their control.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void cleanup()
    {
        // The window goes first because its board was built with a reference to the generator.
        // Swapping the two lines would leave that reference dangling while the window is
        // destroyed.
        window_.reset();
        random_.reset();
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");  // pixels, in the client area

        QTest::newRow("computer panel border") << qControlName(ControlId::ComputerBorder) << QRect(0, 0, 105, 161);
        QTest::newRow("player row numbers") << qControlName(ControlId::PlayerRows) << QRect(120, 8, 19, 133);
        QTest::newRow("player progress panel") << qControlName(ControlId::PlayerPanel) << QRect(144, 8, 65, 133);
        QTest::newRow("player's frame") << qControlName(ControlId::PlayerFrame) << QRect(112, 168, 105, 217);
        QTest::newRow("computer display inside its frame")
            << qControlName(ControlId::ComputerDisplay) << QRect(8, 184, 89, 33);
        // The row names give the conversion: 15 twips make a pixel and the result is rounded to
        // the nearest. 3738 / 15 is 249.2 and becomes 249; 4116 / 15 is 274.4 and becomes 274;
        // 4494 / 15 is 299.6 and becomes 300. Truncating would put the last one at 299.
        QTest::newRow("3 - rounds 3738 twips to 249 px") << qControlName(ControlId::Minus3) << QRect(56, 249, 41, 20);
        QTest::newRow("2 + rounds 4116 twips to 274 px") << qControlName(ControlId::Plus2) << QRect(8, 274, 41, 20);
        QTest::newRow("1 + rounds 4494 twips to 300 px") << qControlName(ControlId::Plus1) << QRect(8, 300, 41, 20);
        QTest::newRow("0 -") << qControlName(ControlId::Minus0) << QRect(56, 325, 41, 20);
        QTest::newRow("Confirm Signs") << qControlName(ControlId::ConfirmSigns) << QRect(8, 352, 89, 25);
        QTest::newRow("digit 9") << qControlName(ControlId::Digit9) << QRect(184, 224, 25, 25);
        QTest::newRow("digit 0") << qControlName(ControlId::Digit0) << QRect(120, 320, 25, 25);
        QTest::newRow("CA") << qControlName(ControlId::ClearAll) << QRect(184, 320, 25, 25);
        QTest::newRow("Confirm Number") << qControlName(ControlId::ConfirmNumber) << QRect(120, 352, 89, 25);
        QTest::newRow("status line") << qControlName(ControlId::Status) << QRect(0, 387, 50, 13);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QWidget *client = window_->centralWidget();
        // The size fits the rows above: the player's frame starts at 112 and is 105 wide, which
        // ends exactly at 217.
        QCOMPARE(client->size(), QSize(217, 401));
        QWidget *control = window_->findChild<QWidget *>(name);
        QVERIFY(control);
        // Mapped to the client area because some controls sit inside a frame, and geometry() would
        // then be relative to that frame instead of the window.
        QCOMPARE(QRect(control->mapTo(client, QPoint(0, 0)), control->size()), place);
    }

    void windowIsFixedAndNamed()
    {
        QCOMPARE(window_->objectName(), QStringLiteral("Form1"));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Tarvik"));
        QVERIFY(!window_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // Equal limits are what make the window fixed: the user has no range left to resize in.
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        // QRect::bottom() is the last row inside the rectangle, so one more is the first row below
        // the menu. The client area must start there, with neither a gap nor an overlap.
        QCOMPARE(window_->centralWidget()->geometry().top(), window_->menuWidget()->geometry().bottom() + 1);

        // Every key can be found by a screen reader under the role it plays.
        for (const char *name : digitSideKeys)
            QVERIFY2(!key(name)->accessibleName().isEmpty(), name);
        for (const char *name : signSideKeys)
            QVERIFY2(!key(name)->accessibleName().isEmpty(), name);
        QCOMPARE(key(controlName(ControlId::Digit7))->accessibleName(), QStringLiteral("7"));
        QCOMPARE(key(controlName(ControlId::Plus2))->accessibleName(), QStringLiteral("2 plus signs"));
        QCOMPARE(key(controlName(ControlId::Minus0))->accessibleName(), QStringLiteral("0 minus signs"));
        QCOMPARE(label(controlName(ControlId::EntryDisplay))->accessibleName(), QStringLiteral("Your guess is"));
        QCOMPARE(key(controlName(ControlId::ConfirmNumber))->text(), QStringLiteral("Confirm Number"));
        QCOMPARE(child<QGroupBox>(controlName(ControlId::ComputerFrame))->title(), QStringLiteral("My guess is"));
        QCOMPARE(label(controlName(ControlId::ComputerRows))->text(),
                 QStringLiteral("   1   2   3   4   5   6   7   8   9 10"));

        // Fonts in pixels, whatever the screen's logical resolution.
        QCOMPARE(key(controlName(ControlId::Digit7))->font().pixelSize(), 13);
        QVERIFY(key(controlName(ControlId::Digit7))->font().bold());
        QCOMPARE(key(controlName(ControlId::Delete))->font().pixelSize(), 11);
        QCOMPARE(label(controlName(ControlId::EntryDisplay))->font().pixelSize(), 24);
        QCOMPARE(panel(controlName(ControlId::PlayerPanel))->font().pixelSize(), 11);

        // The menu and its access letters.
        QCOMPARE(child<QAction>("newgame")->text(), QStringLiteral("&New"));
        QCOMPARE(child<QAction>("exitgame")->text(), QStringLiteral("E&xit"));
        QCOMPARE(child<QAction>("help")->text(), QStringLiteral("&Help"));
        QCOMPARE(child<QAction>("about")->text(), QStringLiteral("&About"));
    }

    // Each key's click reaches the board as the key's intent: the rules of what it
    // does are the board's tests'.
    void clicksReachTheBoard_data()
    {
        QTest::addColumn<QString>("keys");  // captions, clicked one after another
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("used");  // digits whose keys show the used colour

        QTest::newRow("every digit key") << u"1 2 3 4"_s << u"1234"_s << u"1234"_s;
        QTest::newRow("the other digit keys") << u"5 6 7 8"_s << u"5678"_s << u"5678"_s;
        // The two expectations differ on purpose: the display keeps the typing order, while
        // usedDigits reports in digit order.
        QTest::newRow("9 and 0") << u"9 0"_s << u"90"_s << u"09"_s;
        QTest::newRow("C") << u"1 0 C"_s << u"1"_s << u"1"_s;
        QTest::newRow("CA") << u"9 8 CA"_s << u""_s << u""_s;
    }

    void clicksReachTheBoard()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QFETCH(QString, used);
        newGame();
        for (const QString &caption : keys.split(u' ')) {
            QPushButton *target = nullptr;
            // The letter captions must be sorted out before the conversion below: toInt() gives 0
            // for text that is no number, so "C" would click the 0 key.
            if (caption == u"C")
                target = key(controlName(ControlId::Delete));
            else if (caption == u"CA")
                target = key(controlName(ControlId::ClearAll));
            else
                target = key(kDigitKeyNames[caption.toInt()]);
            QTest::mouseClick(target, Qt::LeftButton);
        }
        QCOMPARE(entry(), display);
        QCOMPARE(usedDigits(), used);
    }

    void acceptedDigitMovesFocusToConfirmNumber()
    {
        newGame();
        QTest::mouseClick(key(controlName(ControlId::Digit3)), Qt::LeftButton);
        // The focus moves on after a digit, so a player can type and then press Enter without
        // reaching for the mouse.
        QCOMPARE(QApplication::focusWidget(), key(controlName(ControlId::ConfirmNumber)));
        // A refused digit changes neither the entry nor the used keys.
        QTest::mouseClick(key(controlName(ControlId::Digit3)), Qt::LeftButton);
        QCOMPARE(entry(), QStringLiteral("3"));
        QCOMPARE(usedDigits(), QStringLiteral("3"));
    }

    void enterThatNoKeyTookConfirmsTheNumber()
    {
        newGame();
        typeOnKeypad(QStringLiteral("4096"));
        // With the focus on a key, Enter would press that key and the test would show nothing new.
        // Clearing it forces the window's own handling of Enter.
        QApplication::focusWidget()->clearFocus();
        QVERIFY(!QApplication::focusWidget());
        QTest::keyClick(window_.get(), Qt::Key_Return);
        // Nothing here waits for the event loop, so the number must have been recorded by the time
        // the key press returns.
        QCOMPARE(panel(controlName(ControlId::PlayerPanel))->lines().size(), 1);
        QVERIFY(panel(controlName(ControlId::PlayerPanel))->lines().front().startsWith(QStringLiteral(" 4096 ")));
        QVERIFY(key(controlName(ControlId::ConfirmSigns))->isEnabled());
    }

    void darkDesktopPaletteLeavesTheWindowLight()
    {
        // Serves twice: as the expected colours of the light window and as the palette to put back
        // at the end.
        const QPalette standard = QApplication::palette();
        QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
        // Declared before the second window so that it is destroyed after it, the same order that
        // cleanup keeps for the members.
        ZeroRandom random;
        // Built only now, because the question is what a window picks up from a dark palette
        // already in force when it is created.
        MainWindow other(random);
        const QPalette::ColorRole roles[] = {QPalette::Window, QPalette::WindowText, QPalette::Button};
        for (QPalette::ColorRole role : roles) {
            QCOMPARE(other.centralWidget()->palette().color(role), standard.color(role));
            QCOMPARE(other.menuBar()->palette().color(role), standard.color(role));
            QCOMPARE(other.findChild<QMenu *>(QStringLiteral("game"))->palette().color(role), standard.color(role));
        }
        // The title has a text colour of its own, so it is checked against that value and not
        // against the standard palette.
        QCOMPARE(
            other.findChild<QLabel *>(qControlName(ControlId::ComputerTitle))->palette().color(QPalette::WindowText),
            QColor(0x80, 0x00, 0x00));
        // The palette belongs to the whole application, and the tests that follow compare colours
        // too.
        QApplication::setPalette(standard);
    }

    void numericKeypad_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<quint32>("scanCode");  // 0: sent by QTest without one
        QTest::addColumn<QString>("text");      // of an event with a scan code
        QTest::addColumn<QString>("display");   // after typing 12 first

        const int keypad = int(Qt::KeypadModifier);
        QTest::newRow("keypad 7 types 7") << int(Qt::Key_7) << keypad << 0u << u""_s << u"127"_s;
        QTest::newRow("main-row 7 types nothing") << int(Qt::Key_7) << 0 << 0u << u""_s << u"12"_s;
        QTest::newRow("keypad 0 types 0") << int(Qt::Key_0) << keypad << 0u << u""_s << u"120"_s;
        QTest::newRow("keypad decimal point deletes") << int(Qt::Key_Period) << keypad << 0u << u""_s << u"1"_s;
        QTest::newRow("keypad decimal comma deletes") << int(Qt::Key_Comma) << keypad << 0u << u""_s << u"1"_s;
        // Neither the key code nor the text tells this comma from the main row's in the next row;
        // only the keycode does, 91 here against 59 there.
        QTest::newRow("comma layout: keypad key 91 deletes") << int(Qt::Key_Comma) << 0 << 91u << u","_s << u"1"_s;
        QTest::newRow("main-row comma does nothing") << int(Qt::Key_Comma) << 0 << 59u << u","_s << u"12"_s;
        QTest::newRow("main-row period does nothing") << int(Qt::Key_Period) << 0 << 0u << u""_s << u"12"_s;
        // Signs count only while a guess is being answered, so plus must leave a half-typed number
        // alone.
        QTest::newRow("keypad plus does nothing here") << int(Qt::Key_Plus) << keypad << 0u << u""_s << u"12"_s;
        QTest::newRow("kpdl:dotoss: plain period from keypad key 91 deletes")
            << int(Qt::Key_Period) << 0 << 91u << u"."_s << u"1"_s;
        QTest::newRow("kpdl:momayyezoss: momayyez from keypad key 91 deletes")
            << 0x066B << 0 << 91u << u"\u066B"_s << u"1"_s;
        QTest::newRow("ara digits_KP: Arabic-Indic 7 from keypad key 79 types 7")
            << int(Qt::Key_7) << 0 << 79u << u"\u0667"_s << u"127"_s;
        QTest::newRow("ara digits_KP: Arabic-Indic 0 from keypad key 90 types 0")
            << int(Qt::Key_0) << 0 << 90u << u"\u0660"_s << u"120"_s;
        QTest::newRow("ara digits: main-row Arabic-Indic 7 types nothing")
            << int(Qt::Key_7) << 0 << 16u << u"\u0667"_s << u"12"_s;
    }

    void numericKeypad()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(quint32, scanCode);
        QFETCH(QString, text);
        QFETCH(QString, display);
        newGame();
        typeOnKeypad(QStringLiteral("12"));
        QCOMPARE(entry(), QStringLiteral("12"));
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        // QTest's own key click cannot carry a keycode, so the rows that depend on one take the
        // other path. The text column is used on that path only.
        if (scanCode == 0)
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        else
            pressNative(key, Qt::KeyboardModifiers(modifiers), scanCode, text);
        QCOMPARE(entry(), display);
        // The keypad's digits colour their keys as clicks do.
        QCOMPARE(keyColour(this->key(controlName(ControlId::Digit1))), kDigitUsed);
        // Deleting must also release the digit's key. When "12" becomes "1", the 2 key returns to
        // its normal colour, while 1 is still in the entry in each row and keeps the used colour.
        QCOMPARE(keyColour(this->key(controlName(ControlId::Digit2))),
                 display.contains(u'2') ? kDigitUsed : kDigitNormal);
    }

    void keysDoNothingBeforeTheFirstGame()
    {
        // init shows a window but starts no game, so both ways of entering a digit are tried
        // against a board that is not yet accepting any.
        press(Qt::Key_7);
        QTest::mouseClick(key(controlName(ControlId::Digit7)), Qt::LeftButton);
        QCOMPARE(entry(), QString());
        QCOMPARE(usedDigits(), QString());
    }

    // Game > New from the menu, at the start and in the middle of an answer: Confirm
    // Number takes the focus, as after YES, so the keyboard (and a screen reader) has
    // a place in the window.
    void newGameGivesConfirmNumberTheFocus()
    {
        newGame();
        QCOMPARE(QApplication::focusWidget(), key(controlName(ControlId::ConfirmNumber)));
        // This starts another game on its own before typing, so the first half of the test leaves
        // nothing behind for the second.
        reachAnswerPhase();
        QCOMPARE(QApplication::focusWidget(), key(controlName(ControlId::ConfirmSigns)));
        newGame();
        QCOMPARE(QApplication::focusWidget(), key(controlName(ControlId::ConfirmNumber)));
        // Having the focus is not enough; the keys sent to it must also reach the entry.
        typeOnKeypad(u"12"_s);
        QCOMPARE(entry(), u"12"_s);
    }

    // What the board's view says of each control is what its widget shows: on or
    // off, and the colour of its state.
    void theViewReachesTheWidgets_data()
    {
        QTest::addColumn<int>("stage");  // 0 start, 1 after New, 2 after a number, 3 after a digit
        QTest::newRow("right after start") << 0;
        QTest::newRow("after Game > New") << 1;
        QTest::newRow("answering") << 2;
        QTest::newRow("typing the next number") << 3;
    }

    void theViewReachesTheWidgets()
    {
        QFETCH(int, stage);
        // The stages add up: stage 3 runs the steps of 1 and 2 as well. reachAnswerPhase starts a
        // game itself, so from stage 2 on a new game is begun twice, which does no harm.
        if (stage >= 1)
            newGame();
        if (stage >= 2)
            reachAnswerPhase();
        if (stage >= 3) {
            answerOnKeypad(0, 0);
            typeOnKeypad(u"9"_s);
        }
        // Walks the board's own table instead of a list kept here, so a control added to the model
        // is covered without changing this test, and fails if the window has no widget for it.
        for (const tarvik::board::Control &row : tarvik::board::mainWindow().controls) {
            const tarvik::board::ControlState &state = board_->view()[row.id];
            auto *widget = child<QWidget>(controlName(row.id));
            QVERIFY2(widget->isEnabled() == state.enabled, controlName(row.id));
            if (auto *button = qobject_cast<QPushButton *>(widget)) {
                QCOMPARE(button->text(), QString::fromStdString(state.text));
                // The expected colour is worked out by the board from the control and its state,
                // so this checks the copying into the palette and not the choice of colour.
                QCOMPARE(keyColour(button),
                         QColor(qRgb(tarvik::board::background(row, state).r, tarvik::board::background(row, state).g,
                                     tarvik::board::background(row, state).b)));
            } else if (row.kind == tarvik::board::Kind::Display) {
                // The cast is unchecked, so it relies on the window making a label for each
                // control of the Display kind.
                QCOMPARE(static_cast<QLabel *>(widget)->text(), QString::fromStdString(state.text));
                QCOMPARE(displayColour(static_cast<QLabel *>(widget)),
                         state.active ? kDisplayActive : kDisplayInactive);
            }
        }
    }

    void signCounters_data()
    {
        // Keypad "+", "-", "." and digits; P<n>/M<n> are mouse clicks on "n +"/"n -".
        // From other layouts, without the keypad modifier: "+86" a plain plus from the
        // keypad's plus key and "\u2212" the minus sign from its minus key (keypad:future),
        // "\u066B" the momayyez from its decimal key, "\u0663" an Arabic-Indic 3.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("plus");  // highlighted key of the plus column
        QTest::addColumn<int>("minus");

        // How the keys count is the board's; here, that each form of the keys reaches it.
        QTest::newRow("answer phase starts at 0 + and 0 -") << u""_s << 0 << 0;
        QTest::newRow("plus twice and minus once") << u"+ + -"_s << 2 << 1;
        QTest::newRow("the decimal point") << u"+ + - ."_s << 0 << 0;
        QTest::newRow("clicks on 3 + and 4 -") << u"P3 M4"_s << 3 << 4;
        QTest::newRow("keypad:future: plain plus and the minus sign count") << u"+86 +86 \u2212"_s << 2 << 1;
        QTest::newRow("kpdl:momayyezoss: the momayyez starts the answer again") << u"+ - \u066B"_s << 0 << 0;
        // Keypad counting and mouse selection are separate here. Plus sets the count to 1, the
        // click lights 3 +, and the digit brings the counted value back, so 1 is lit at the end
        // and not 3, although the digit itself is a 3.
        QTest::newRow("ara digits_KP: an Arabic-Indic digit re-applies the count") << u"+ P3 \u0663"_s << 1 << 0;
    }

    void signCounters()
    {
        QFETCH(QString, keys);
        QFETCH(int, plus);
        QFETCH(int, minus);
        reachAnswerPhase();
        // Skipping empty parts matters for the row with no keys: a plain split would give one
        // empty string, which converts to 0 and would press the keypad's 0.
        for (const QString &k : keys.split(u' ', Qt::SkipEmptyParts)) {
            // These are comparisons of the whole string, so "+86" does not match here and reaches
            // its own branch below.
            if (k == u"+")
                press(Qt::Key_Plus);
            else if (k == u"-")
                press(Qt::Key_Minus);
            else if (k == u".")
                press(Qt::Key_Period);
            else if (k == u"+86")
                pressNative(Qt::Key_Plus, Qt::NoModifier, 86, u"+"_s);
            else if (k == u"\u2212")
                pressNative(0x2212, Qt::NoModifier, 82, k);
            else if (k == u"\u066B")
                pressNative(0x066B, Qt::NoModifier, 91, k);
            else if (k == u"\u0663")
                pressNative(Qt::Key_3, Qt::NoModifier, 89, k);
            else if (k.startsWith(u'P'))
                QTest::mouseClick(key(kPlusKeyNames[k.mid(1).toInt()]), Qt::LeftButton);
            else if (k.startsWith(u'M'))
                QTest::mouseClick(key(kMinusKeyNames[k.mid(1).toInt()]), Qt::LeftButton);
            else
                press(Qt::Key(Qt::Key_0 + k.toInt()));
        }
        QCOMPARE(highlighted(kPlusKeyNames), plus);
        QCOMPARE(highlighted(kMinusKeyNames), minus);
        // A stray digit in this phase could otherwise turn up in the player's next number.
        QCOMPARE(entry(), QString());  // the digits type nothing in this phase
    }

    void confirmSignsRecordsTheSelection()
    {
        reachAnswerPhase();
        QCOMPARE(QApplication::focusWidget(), key(controlName(ControlId::ConfirmSigns)));
        answerOnKeypad(2, 1);
        // Each counted sign is written out, pluses first, with a blank between the two groups: 2
        // and 1 become "++ -".
        QCOMPARE(panel(controlName(ControlId::ComputerPanel))->lines(), QStringList{QStringLiteral(" 1023 ++ -")});
        QCOMPARE(label(controlName(ControlId::ComputerDisplay))->text(), QString());
        // Zero would be wrong here: outside the answer phase no sign key is lit at all, not even 0
        // + and 0 -.
        QCOMPARE(highlighted(kPlusKeyNames), -1);
        QCOMPARE(highlighted(kMinusKeyNames), -1);
        QVERIFY(key(controlName(ControlId::ConfirmNumber))->isEnabled());
        QVERIFY(!key(controlName(ControlId::ConfirmSigns))->isEnabled());
        // A second Enter must not press whatever key the focus fell to.
        QCOMPARE(QApplication::focusWidget(), key(controlName(ControlId::ConfirmNumber)));
        // Confirming an empty entry must be refused, so the player's panel keeps the single line
        // from reachAnswerPhase.
        press(Qt::Key_Enter);
        QCOMPARE(entry(), QString());
        QCOMPARE(panel(controlName(ControlId::PlayerPanel))->lines().size(), 1);
    }

    void repeatedNumberIsRefusedWithAMessage()
    {
        reachAnswerPhase();
        // The answer hands the turn back to the player; only then can the same number be entered a
        // second time.
        answerOnKeypad(0, 0);
        typeOnKeypad(QStringLiteral("5678"));
        press(Qt::Key_Enter);
        QTRY_VERIFY(messageBox());
        QMessageBox *box = messageBox();
        QCOMPARE(box->windowTitle(), QStringLiteral("Tarvik"));
        QCOMPARE(box->text(), QStringLiteral("You have tried that number before!"));
        // Window-modal blocks the game window alone while the message is up.
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QTest::keyClick(box, Qt::Key_Enter);  // OK
        QTRY_VERIFY(!messageBox());
        // The refused number stays in the entry, so the player can change one digit instead of
        // typing all four again.
        QCOMPARE(entry(), QStringLiteral("5678"));
        QCOMPARE(panel(controlName(ControlId::PlayerPanel))->lines().size(), 1);
        QVERIFY(key(controlName(ControlId::ConfirmNumber))->isEnabled());
    }

    void everyMessageComesInTheSameBox()
    {
        // A box made anew per message would leave what the style cached for it behind
        // in Qt's pixmap cache, so a long session would grow game after game.
        reachAnswerPhase();
        answerOnKeypad(0, 0);
        QPointer<QMessageBox> first;
        for (int message = 0; message < 3; ++message) {
            // The refused number is still in the entry after each message, and its digits count as
            // used, so it has to be cleared before it can be typed again.
            QTest::mouseClick(key(controlName(ControlId::ClearAll)), Qt::LeftButton);  // CA
            typeOnKeypad(QStringLiteral("5678"));
            press(Qt::Key_Enter);
            QTRY_VERIFY(messageBox());
            QCOMPARE(messageBox()->text(), QStringLiteral("You have tried that number before!"));
            if (!first)
                first = messageBox();
            // Compares addresses, not text: the later messages must appear in the very box that
            // showed the first.
            QCOMPARE(messageBox(), first.data());
            QTest::keyClick(messageBox(), Qt::Key_Enter);
            QTRY_VERIFY(!messageBox());
        }
        // findChildren also returns hidden widgets, so spare boxes that were closed but kept would
        // be counted here.
        QCOMPARE(window_->findChildren<QMessageBox *>().size(), 1);
    }

    void newGameInTheMiddleClearsTheWindow()
    {
        reachAnswerPhase();
        // Moves the selection off its starting value, so that the cleared columns below are the
        // work of the new game and not simply an untouched state.
        press(Qt::Key_Plus);
        press(Qt::Key_Plus);
        newGame();
        QCOMPARE(label(controlName(ControlId::ComputerDisplay))->text(), QString());
        QVERIFY(panel(controlName(ControlId::PlayerPanel))->lines().isEmpty());
        QVERIFY(panel(controlName(ControlId::ComputerPanel))->lines().isEmpty());
        QCOMPARE(highlighted(kPlusKeyNames), -1);
        QVERIFY(key(controlName(ControlId::ConfirmNumber))->isEnabled());
        QVERIFY(!key(controlName(ControlId::ConfirmSigns))->isEnabled());
        // The second half restarts in the other phase, with a number half typed, where the entry
        // and the used colours are what has to be cleared.
        typeOnKeypad(QStringLiteral("98"));
        newGame();
        QCOMPARE(entry(), QString());
        QCOMPARE(usedDigits(), QString());
    }

    void thinkingShowsWholeAndInputWaits()
    {
        reachAnswerPhase();
        answerOnKeypad(0, 0);
        typeOnKeypad(QStringLiteral("4567"));
        press(Qt::Key_Enter);
        // The analysis has not run yet: the step waits for the event loop.
        QLabel *status = label(controlName(ControlId::Status));
        QCOMPARE(status->text(), QStringLiteral("Thinking..."));
        // The status line is only 50 pixels wide when idle, as layout_data states. It has to grow
        // for this text, yet stay inside the client area, or the word would be cut off on one side
        // or the other.
        QVERIFY(status->width() >= status->fontMetrics().horizontalAdvance(status->text()));
        QVERIFY(status->geometry().right() < window_->centralWidget()->width());
        QTRY_COMPARE(status->text(), QString());
        QVERIFY(!label(controlName(ControlId::ComputerDisplay))->text().isEmpty());
        // Once the thinking ends, the window must be ready for the next answer, with both columns
        // back at zero.
        QCOMPARE(highlighted(kPlusKeyNames), 0);
        QCOMPARE(highlighted(kMinusKeyNames), 0);
    }

    void wholeGameOnTheNumericKeypad_data()
    {
        QTest::addColumn<QString>("mySecret");
        QTest::addColumn<QStringList>("myNumbers");
        QTest::addColumn<QString>("dialog");

        // None of these shares a digit with the computer's secret 1023.
        QTest::newRow("the computer finds my number first")
            << u"4567"_s << QStringList{u"9876"_s, u"9875"_s, u"9874"_s, u"9865"_s, u"9864"_s,
                                        u"9854"_s, u"8765"_s, u"8764"_s, u"8754"_s, u"7654"_s}
            << u"frmUlost"_s;
        QTest::newRow("I find the computer's number first")
            << u"5678"_s << QStringList{u"9876"_s, u"1023"_s} << u"frmUwin"_s;
    }

    void wholeGameOnTheNumericKeypad()
    {
        QFETCH(QString, mySecret);
        QFETCH(QStringList, myNumbers);
        QFETCH(QString, dialog);
        const auto secret = tarvik::engine::Candidate::parse(mySecret.toStdString());
        QVERIFY(secret);

        newGame();
        QWidget *ended = nullptr;
        playHonestly(*secret, myNumbers, ended);
        // A failed check inside playHonestly leaves only that function. Without this test the code
        // below would go on and report a second, misleading failure.
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(ended, "the game did not end");
        const QString computerSecret = QString::fromStdString(board_->controller().state().secretNumber);
        QCOMPARE(computerSecret, QStringLiteral("1023"));
        QCOMPARE(ended->objectName(), dialog);
        // The leading blank is part of the title and must stay in the comparison.
        if (dialog == u"frmUlost")
            QCOMPARE(ended->windowTitle(), QStringLiteral(" You have lost! My number was : 1023"));
        // "Your progress" lists my numbers in the order I confirmed them.
        const QStringList mine = panel(controlName(ControlId::PlayerPanel))->lines();
        // The panel may hold fewer lines than the list has numbers, since the game can end early;
        // the loop below therefore runs over the panel.
        QVERIFY(!mine.isEmpty() && mine.size() <= myNumbers.size());
        for (qsizetype i = 0; i < mine.size(); ++i)
            QVERIFY2(mine.at(i).startsWith(u' ' + myNumbers.at(i) + u' '), qPrintable(mine.at(i)));

        // YES, by Enter on the dialog's default key, starts the next game.
        ended->activateWindow();
        // Until the dialog is active, focusWidget() would not be its default key, and the Enter
        // below could go somewhere else.
        QVERIFY(QTest::qWaitForWindowActive(ended));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ended, Qt::Key_Enter,
                        Qt::KeypadModifier);
        // Polled because the dialog may go away only after the key press has returned. Once it has
        // gone, the window must already show a fresh game.
        QTRY_VERIFY(!outcomeDialog());
        QVERIFY(panel(controlName(ControlId::PlayerPanel))->lines().isEmpty());
        QVERIFY(panel(controlName(ControlId::ComputerPanel))->lines().isEmpty());
        QCOMPARE(label(controlName(ControlId::ComputerDisplay))->text(), QString());
        QVERIFY(key(controlName(ControlId::ConfirmNumber))->isEnabled());
        QVERIFY(!key(controlName(ControlId::ConfirmSigns))->isEnabled());
    }

    void inconsistentAnswersStartANewGame()
    {
        // The first answer says the secret is a rearrangement of 1023's digits;
        // every later answer then claims a different number of those digits.
        newGame();
        // None of these numbers contains 0, 1, 2 or 3, so none can be the computer's secret 1023
        // and the game cannot end in a win before the contradiction is found.
        const QStringList myNumbers{u"9876"_s, u"9875"_s, u"9874"_s, u"9865"_s, u"9864"_s};
        QMessageBox *box = nullptr;
        bool first = true;
        for (const QString &number : myNumbers) {
            typeOnKeypad(number);
            press(Qt::Key_Enter);
            // Finding the contradiction takes the place of a next guess, so this waits for
            // whichever comes: the message box, or a number in the display.
            QTRY_VERIFY((box = messageBox()) || !label(controlName(ControlId::ComputerDisplay))->text().isEmpty());
            if (box)
                break;
            const auto guess =
                tarvik::engine::Candidate::parse(label(controlName(ControlId::ComputerDisplay))->text().toStdString());
            QVERIFY(guess);
            int shared = 0;
            // Counts the digits from 0 to 3, which are exactly those of 1023. A guess of 1023
            // gives 4, and one such as 4567 gives 0.
            for (auto d : guess->digits)
                shared += (d <= 3);
            // Four minuses say that all of 1023's digits are in the secret, each in another place.
            // A later guess sharing some of them is then answered with nothing, and one sharing
            // none with one minus; either contradicts the first answer.
            if (first)
                answerOnKeypad(0, 4);
            else
                answerOnKeypad(0, shared == 0 ? 1 : 0);
            first = false;
            // Leaves time for the answer to be processed: either the message is up, or the
            // player's turn has come and the next number can be typed.
            QTRY_VERIFY((box = messageBox()) || key(controlName(ControlId::ConfirmNumber))->isEnabled());
            if (box)
                break;
        }
        QVERIFY2(box, "the contradiction was not found");
        QCOMPARE(box->windowTitle(), QStringLiteral("Tarvik"));
        QVERIFY(box->text().startsWith(QStringLiteral("No valid number matches the information you gave!")));
        QVERIFY(box->text().endsWith(QStringLiteral("Please be more careful next time.")));
        // Contradictory answers end the game without a winner, so none of the win, loss or draw
        // dialogs may open.
        QVERIFY(!outcomeDialog());
        QTest::keyClick(box, Qt::Key_Enter);
        QTRY_VERIFY(!messageBox());
        QVERIFY(panel(controlName(ControlId::PlayerPanel))->lines().isEmpty());
        QVERIFY(panel(controlName(ControlId::ComputerPanel))->lines().isEmpty());
        QVERIFY(key(controlName(ControlId::ConfirmNumber))->isEnabled());
    }

    void panelHoldsMoreThanTenLines()
    {
        ProgressPanel *player = panel(controlName(ControlId::PlayerPanel));
        const QRect place = player->geometry();
        // Ten rows fit in the panel beside their row numbers.
        QVERIFY(tarvik::ui::kProgressTop + 10 * tarvik::ui::progressRowPitch(player->font()) <= place.height());
        QVERIFY(tarvik::ui::kProgressTop
                    + 10 * tarvik::ui::progressRowPitch(label(controlName(ControlId::PlayerRows))->font())
                <= label(controlName(ControlId::PlayerRows))->height());
        // Two more lines than there are rows. They run from 1023 to 1034, so the last one lies
        // beyond the visible ten.
        for (int i = 0; i < 12; ++i)
            player->addLine(QStringLiteral(" %1 ++ -").arg(1023 + i));
        QCOMPARE(player->lines().size(), 12);
        QCOMPARE(player->geometry(), place);
        // The newest line must also be there for a screen reader, whatever part of the list is on
        // view.
        QVERIFY(player->accessibleDescription().contains(QStringLiteral("1034 ++ -")));
        // Grabbing renders the widget, which makes the painting code run with more lines than fit.
        QVERIFY(!player->grab().isNull());
        player->clear();
        QVERIFY(player->lines().isEmpty());
    }

    void iconSpins()
    {
        auto *timer = window_->findChild<QTimer *>(QStringLiteral("iconTimer"));
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 50);
        // The icon is one of the top's frames, and a later one after a while.
        const auto frameOf = [this] {
            const QList<QIcon> &frames = tarvik::ui::spinningTopFrames();
            for (qsizetype i = 0; i < frames.size(); ++i)
                if (frames[i].cacheKey() == window_->windowIcon().cacheKey())
                    return i;
            return qsizetype(-1);
        };
        const qsizetype start = frameOf();
        QVERIFY(start >= 0);
        QTRY_VERIFY(frameOf() != start);
        // The wait above would also be satisfied by -1, so this makes sure that the new icon is
        // still one of the top's frames.
        QVERIFY(frameOf() >= 0);
    }

    // Last: ending the program stops the application's event loop.
    void endingClosesEveryWindow_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("closing the main window") << false;
        QTest::newRow("Game > Exit") << true;
    }

    void endingClosesEveryWindow()
    {
        QFETCH(bool, byMenu);
        newGame();
        QWidget *ended = nullptr;
        playHonestly(*tarvik::engine::Candidate::parse("5678"), {u"9876"_s, u"1023"_s}, ended);
        QVERIFY(ended);
        // QPointer turns null when its widget is deleted, which lets the last check tell a deleted
        // window from one merely hidden.
        QPointer<QWidget> outcome = ended;
        // Both windows are opened while the outcome dialog is still up, so ending the program has
        // to deal with three extra windows at once.
        child<QAction>("help")->trigger();
        child<QAction>("about")->trigger();
        QTRY_VERIFY(window_->findChild<QWidget *>(windowName(tarvik::board::helpWindowModel())));
        QPointer<QWidget> help = window_->findChild<QWidget *>(windowName(tarvik::board::helpWindowModel()));
        QPointer<QWidget> about = window_->findChild<QWidget *>(QStringLiteral("frmAbout"));
        QVERIFY(help && help->isVisible());
        QVERIFY(about && about->isVisible());
        if (byMenu)
            child<QAction>("exitgame")->trigger();
        else
            window_->close();
        QVERIFY(!window_->isVisible());
        // Polled because the deletions may wait for the event loop, whereas the main window has to
        // be hidden at once.
        QTRY_VERIFY(!help && !about && !outcome);
    }

    // A held key sends repeats, each marked as such; none of them is a press. Enter
    // held after typing a number confirms it once and never answers the guess.
    void repeatsOfAHeldKeyDoNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("answering");
        QTest::newRow("keypad Enter on the computer's guess") << int(Qt::Key_Enter) << true;
        QTest::newRow("main Enter on the computer's guess") << int(Qt::Key_Return) << true;
        QTest::newRow("Space on the computer's guess") << int(Qt::Key_Space) << true;
        QTest::newRow("keypad plus on the computer's guess") << int(Qt::Key_Plus) << true;
        QTest::newRow("keypad Enter on a typed number") << int(Qt::Key_Enter) << false;
        QTest::newRow("the decimal point on a typed number") << int(Qt::Key_Period) << false;
    }
    void repeatsOfAHeldKeyDoNothing()
    {
        QFETCH(int, key);
        QFETCH(bool, answering);
        if (answering)
            reachAnswerPhase();
        else {
            newGame();
            typeOnKeypad(QStringLiteral("5678"));
        }
        const QString entryBefore = entry();
        // No ordinary press comes first, so whatever changes below could only have been caused by
        // a repeat.
        for (int i = 0; i < 3; ++i)
            pressRepeated(Qt::Key(key));
        QCOMPARE(entry(), entryBefore);
        // Had Enter been accepted, the game would have moved on: to the next number in the
        // answering rows, to the computer's guess in the others.
        QCOMPARE(board_->controller().phase(),
                 answering ? tarvik::gameflow::Phase::Answer : tarvik::gameflow::Phase::FirstNumber);
        QVERIFY(panel(controlName(ControlId::ComputerPanel))->lines().isEmpty());
        if (answering) {
            QCOMPARE(highlighted(kPlusKeyNames), 0);
            QCOMPARE(highlighted(kMinusKeyNames), 0);
        }
    }
    // The same in a dialog: a held Enter does not press YES for the player.
    void aRepeatDoesNotPressYes()
    {
        int yesCount = 0;
        // The callback stands in for the game: it adds one for each Yes and ignores other intents,
        // so the dialog is tested without starting a new game.
        QPointer<QWidget> dialog = tarvik::ui::buildWindow(
            tarvik::board::outcomeWindow(tarvik::gameflow::Outcome::Won, {}), window_.get(),
            [&yesCount](tarvik::board::Intent intent) { yesCount += intent.action == tarvik::board::Action::Yes; });
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
        QPushButton *yesKey = dialog->findChild<QPushButton *>(outcomeKeyName(tarvik::board::Action::Yes));
        yesKey->setFocus();
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, u"\r"_s, true);
        QSpontaneKeyEvent::setSpontaneous(&repeat);
        QApplication::instance()->notify(yesKey, &repeat);
        QCOMPARE(yesCount, 0);
        // The control experiment: an ordinary press of the same key on the same button does count,
        // so the zero above is due to the repeat flag and not to a dead button.
        QTest::keyClick(yesKey, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(yesCount, 1);
        // The dialog was given window_ as its parent, which would delete it later; deleting it
        // here first is fine, as a QObject takes itself off its parent's list.
        delete dialog.data();
    }
};

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_tests.moc"
