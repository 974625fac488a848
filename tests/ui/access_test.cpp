// What a player who cannot tell the colours apart, or cannot see the screen, is
// given: a focus that can be seen on every key colour, and the accessible texts,
// states and events a screen reader reads.

#include "support/keyscript.h"
#include "support/namedchild.h"
#include "support/scriptedrandom.h"
#include "support/smallwindows.h"
#include "ui/accessibility.h"
#include "ui/looks.h"
#include "ui/mainwindow.h"
#include "ui/progresspanel.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "support/mainwindowkeys.h"
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using tarvik::board::ControlId;
using tarvik::testing::controlName;
using tarvik::testing::qControlName;

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::function<QWidget *()>)

namespace {

double relativeLuminance(QRgb rgb)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrastRatio(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The first two draws are 0: the secret is 1023, and so is the computer's first
// guess. Later draws walk the golden-ratio sequence, so that a rule that draws until
// a number suits it always finds one.
std::vector<double> openingDraws()
{
    std::vector<double> draws{0.0, 0.0};
    for (int n = 2; n < 2000; ++n)
        draws.push_back(std::fmod(n * 0.6180339887498949, 1.0));
    return draws;
}

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// What a screen reader's text commands read: the whole accessible text, or nothing.
QString readableText(QObject *object)
{
    QAccessibleTextInterface *text = accessible(object)->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
}

// Everything a reader can get from a window's tree: names, values, descriptions, texts.
QStringList spokenTexts(QAccessibleInterface *iface)
{
    QStringList found;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description}) {
        if (const QString text = iface->text(t); !text.isEmpty())
            found << text;
    }
    if (QAccessibleTextInterface *text = iface->textInterface())
        found << text->text(0, text->characterCount());
    for (int i = 0; i < iface->childCount(); ++i)
        found << spokenTexts(iface->child(i));
    return found;
}

// The events raised while recording, as "type object text", with the events that
// tell a reader of a change: text inserted or removed, a state, a dialog or alert,
// and the focus (as "focus window object").
QStringList *recorded = nullptr;

void recordEvent(QAccessibleEvent *event)
{
    if (!recorded)
        return;
    const QString object = event->object() ? event->object()->objectName() : QString();
    switch (event->type()) {
    case QAccessible::TextInserted:
        recorded->append(u"inserted %1 %2 at %3"_s.arg(
            object, static_cast<QAccessibleTextInsertEvent *>(event)->textInserted(),
            QString::number(static_cast<QAccessibleTextInsertEvent *>(event)->changePosition())));
        break;
    case QAccessible::TextRemoved:
        recorded->append(u"removed %1 %2 at %3"_s.arg(
            object, static_cast<QAccessibleTextRemoveEvent *>(event)->textRemoved(),
            QString::number(static_cast<QAccessibleTextRemoveEvent *>(event)->changePosition())));
        break;
    case QAccessible::StateChanged:
        if (static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked)
            recorded->append(
                u"checked %1 %2"_s.arg(object, event->accessibleInterface()->state().checked ? u"on"_s : u"off"_s));
        break;
    case QAccessible::ObjectShow:
        if (object == u"announcer")
            recorded->append(u"told %1"_s.arg(event->accessibleInterface()->text(QAccessible::Name)));
        break;
    case QAccessible::DialogStart:
        recorded->append(u"dialog %1"_s.arg(object));
        break;
    case QAccessible::Focus:
        if (auto *widget = qobject_cast<QWidget *>(event->object()))
            recorded->append(u"focus %1 %2"_s.arg(widget->window()->objectName(), object));
        break;
    case QAccessible::Alert:
        recorded->append(u"alert %1"_s.arg(object));
        break;
    default:
        break;
    }
}

}  // namespace

class AccessTest : public QObject {
    Q_OBJECT

    std::unique_ptr<tarvik::testing::ScriptedRandom> random_;
    std::unique_ptr<tarvik::ui::MainWindow> window_;
    QStringList events_;

    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return tarvik::testing::namedChild<T>(window_.get(), name);
    }
    void newGame() { child<QAction>("newgame")->trigger(); }
    // The keyboard's keys, as the window system delivers them, or with
    // `throughReader_` as the toolkit hands them on while a screen reader listens.
    bool throughReader_ = false;
    tarvik::testing::KeyScript keys() const
    {
        tarvik::testing::KeyScript script(window_.get());
        script.throughReader = throughReader_;
        return script;
    }
    void press(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::KeypadModifier) { keys().press(k, modifiers); }
    void type(const QString &keys) { this->keys().type(keys); }
    void openWindow()
    {
        random_ = std::make_unique<tarvik::testing::ScriptedRandom>(openingDraws());
        window_ = std::make_unique<tarvik::ui::MainWindow>(*random_);
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    QAccessible::State state(const char *name) const { return accessible(child(name))->state(); }

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
        QApplication::setPalette(QApplication::style()->standardPalette());
        tarvik::ui::installAccessibility();
        // As when a screen reader listens: the toolkit raises its events only then.
        QAccessible::installUpdateHandler(recordEvent);
        QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }

    void cleanup()
    {
        recorded = nullptr;
        events_.clear();
        throughReader_ = false;
        window_.reset();
        random_.reset();
    }

    void displaysReadTheirNumberUnderTheirCaption()
    {
        openWindow();
        newGame();
        type(u"12"_s);
        QAccessibleInterface *entry = accessible(child(controlName(ControlId::EntryDisplay)));
        QCOMPARE(entry->text(QAccessible::Name), u"Your guess is"_s);
        QCOMPARE(entry->text(QAccessible::Value), u"12"_s);
        QCOMPARE(readableText(child(controlName(ControlId::EntryDisplay))), u"12"_s);

        type(u"34E"_s);  // 1234: the computer shows its guess
        QAccessibleInterface *guess = accessible(child(controlName(ControlId::ComputerDisplay)));
        QCOMPARE(guess->text(QAccessible::Name), u"My guess is"_s);
        QCOMPARE(guess->text(QAccessible::Value), u"1023"_s);
        QCOMPARE(readableText(child(controlName(ControlId::ComputerDisplay))), u"1023"_s);
        QCOMPARE(readableText(child(controlName(ControlId::EntryDisplay))), QString());
        QCOMPARE(accessible(child(controlName(ControlId::Status)))->text(QAccessible::Name), u"Status"_s);
    }

    void panelsReadTheirHistoryInOrder()
    {
        openWindow();
        newGame();
        // Twelve rounds, two past the panel's ten rows, answered as a miss each time.
        const QStringList mine = {u"1234"_s, u"5678"_s, u"1243"_s, u"2134"_s, u"3412"_s, u"4321"_s,
                                  u"1324"_s, u"1432"_s, u"2143"_s, u"3124"_s, u"4213"_s, u"2341"_s};
        auto *player = child<tarvik::ui::ProgressPanel>(controlName(ControlId::PlayerPanel));
        for (const QString &number : mine) {
            type(number + u'E');
            if (!child<QPushButton>(controlName(ControlId::ConfirmSigns))->isEnabled())
                break;  // the answers no longer fit a number
            type(u".E"_s);
        }
        QVERIFY(player->lines().size() >= 2);
        QCOMPARE(readableText(player), player->lines().join(u'\n'));
        QAccessibleInterface *panel = accessible(player);
        QCOMPARE(panel->text(QAccessible::Name), u"Your progress"_s);
        QCOMPARE(panel->role(), QAccessible::StaticText);
        QCOMPARE(readableText(child(controlName(ControlId::ComputerPanel))),
                 child<tarvik::ui::ProgressPanel>(controlName(ControlId::ComputerPanel))->lines().join(u'\n'));

        // Line by line, as a reader's line commands walk it.
        QAccessibleTextInterface *text = panel->textInterface();
        int start = 0, end = 0;
        QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end).trimmed(),
                 player->lines().at(0).trimmed());
        QCOMPARE(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end).trimmed(),
                 player->lines().at(1).trimmed());
    }

    void panelPastTenRowsReadsEveryLine()
    {
        tarvik::ui::ProgressPanel panel;
        QStringList lines;
        for (int i = 1; i <= 12; ++i) {
            lines << u" %1 +"_s.arg(1000 + i);
            panel.addLine(lines.back());
        }
        QCOMPARE(readableText(&panel), lines.join(u'\n'));
        panel.clear();
        QCOMPARE(readableText(&panel), QString());
    }

    void keysTellTheirHighlightAndAvailability()
    {
        openWindow();
        // No game: every key is off and says so.
        for (const char *name : {controlName(ControlId::Digit7), controlName(ControlId::ConfirmNumber),
                                 controlName(ControlId::Plus1), controlName(ControlId::ConfirmSigns)})
            QVERIFY2(state(name).disabled, name);

        newGame();
        type(u"12"_s);
        for (const char *name : {controlName(ControlId::Digit1), controlName(ControlId::Digit2)}) {
            QVERIFY2(state(name).checkable && state(name).checked, name);
            QCOMPARE(accessible(child(name))->text(QAccessible::Description), u"used"_s);
        }
        QVERIFY(state(controlName(ControlId::Digit3)).checkable && !state(controlName(ControlId::Digit3)).checked);
        QCOMPARE(accessible(child(controlName(ControlId::Digit3)))->text(QAccessible::Description), QString());
        QVERIFY(!state(controlName(ControlId::ConfirmNumber)).checkable);  // Confirm Number has no highlight
        QVERIFY(!state(controlName(ControlId::Digit1)).disabled);
        QVERIFY2(state(controlName(ControlId::Plus1)).disabled, "the sign keypad is off while a number is typed");

        press(Qt::Key_Period);  // deletes the 2
        QVERIFY(!state(controlName(ControlId::Digit2)).checked);
        QVERIFY(state(controlName(ControlId::Digit1)).checked);

        type(u"234E"_s);  // 1234 confirmed: the answer starts at 0 + and 0 -
        QVERIFY(state(controlName(ControlId::Plus0)).checked && state(controlName(ControlId::Minus0)).checked);
        QCOMPARE(accessible(child(controlName(ControlId::Plus0)))->text(QAccessible::Description), u"selected"_s);
        QVERIFY2(state(controlName(ControlId::Digit7)).disabled, "the digit keypad is off while an answer is given");
        QVERIFY2(!state(controlName(ControlId::Digit1)).checked, "the confirmed number's digits are no longer used");
        type(u"++-"_s);
        QVERIFY(state(controlName(ControlId::Plus2)).checked);   // 2 +
        QVERIFY(!state(controlName(ControlId::Plus0)).checked);  // 0 +
        QVERIFY(state(controlName(ControlId::Minus1)).checked);  // 1 -
        QVERIFY(accessible(child(controlName(ControlId::Plus2)))
                    ->actionInterface()
                    ->actionNames()
                    .contains(QAccessibleActionInterface::pressAction()));
        QCOMPARE(accessible(child(controlName(ControlId::Plus2)))->text(QAccessible::Name), u"2 plus signs"_s);
    }

    // A round as a screen reader is told it, event by event: each digit typed, the
    // key it marks, the number going under "Your progress", the computer's guess
    // and its answer's start at 0 + and 0 -, the answer, "Thinking..." and the next guess.
    void aRoundIsAnnouncedAsItHappens()
    {
        openWindow();
        newGame();
        recorded = &events_;
        // The notifications that sum each step up are the next test's; the focus, others'.
        auto withoutNotifications = [](QStringList events) {
            events.removeIf(
                [](const QString &event) { return event.startsWith(u"told "_s) || event.startsWith(u"focus "_s); });
            return events;
        };
        auto step = [&](const QString &keys) {
            events_.clear();
            type(keys);
            return withoutNotifications(events_);
        };
        QCOMPARE(step(u"12"_s), (QStringList{u"inserted Label10 1 at 0"_s, u"checked Command1 on"_s,
                                             u"inserted Label10 2 at 1"_s, u"checked Command2 on"_s}));
        QCOMPARE(step(u"."_s), (QStringList{u"checked Command2 off"_s, u"removed Label10 2 at 1"_s}));
        QCOMPARE(step(u"234"_s).mid(4), (QStringList{u"inserted Label10 4 at 3"_s, u"checked Command4 on"_s}));
        QCOMPARE(step(u"E"_s), (QStringList{
                                   u"inserted Picture1  1234 + - - at 0"_s,
                                   u"removed Label10 1234 at 0"_s,
                                   u"checked Command1 off"_s,
                                   u"checked Command2 off"_s,
                                   u"checked Command3 off"_s,
                                   u"checked Command4 off"_s,
                                   u"inserted Label8 1023 at 0"_s,
                                   u"checked Command22 on"_s,
                                   u"checked Command21 on"_s,
                               }));
        QCOMPARE(step(u"+-E"_s), (QStringList{
                                     u"checked Command22 off"_s,
                                     u"checked Command13 on"_s,
                                     u"checked Command21 off"_s,
                                     u"checked Command14 on"_s,
                                     u"inserted Picture2  1023 + - at 0"_s,
                                     u"removed Label8 1023 at 0"_s,
                                     u"checked Command13 off"_s,
                                     u"checked Command14 off"_s,
                                 }));
        step(u"5678E"_s);
        QTRY_VERIFY(!child<QLabel>(controlName(ControlId::ComputerDisplay))
                         ->text()
                         .isEmpty());  // the analysis runs from the event loop
        const QStringList thinking = withoutNotifications(events_).mid(8);
        QCOMPARE(thinking.mid(0, 6), (QStringList{
                                         u"inserted Picture1 \n 5678  at 11"_s,
                                         u"removed Label10 5678 at 0"_s,
                                         u"checked Command5 off"_s,
                                         u"checked Command6 off"_s,
                                         u"checked Command7 off"_s,
                                         u"checked Command8 off"_s,
                                     }));
        QCOMPARE(thinking.mid(6, 2),
                 (QStringList{u"inserted Label6 Thinking... at 0"_s, u"removed Label6 Thinking... at 0"_s}));
        QCOMPARE(thinking.size(), 11);
        QVERIFY2(thinking.at(8).startsWith(u"inserted Label8 "_s), qPrintable(thinking.at(8)));
        QCOMPARE(thinking.at(8),
                 u"inserted Label8 %1 at 0"_s.arg(child<QLabel>(controlName(ControlId::ComputerDisplay))->text()));
    }

    // A blind player types with a reader running; each key must act once, not
    // never and not at every widget it passes on its way up to the window.
    void keypadWorksWhileAReaderListens()
    {
        openWindow();
        newGame();
        throughReader_ = true;
        type(u"12.34"_s);
        QCOMPARE(readableText(child(controlName(ControlId::EntryDisplay))), u"134"_s);
        press(Qt::Key_5, Qt::NoModifier);  // the main keyboard row types nothing
        QCOMPARE(readableText(child(controlName(ControlId::EntryDisplay))), u"134"_s);
        QVERIFY(state(controlName(ControlId::Digit4)).checked && !state(controlName(ControlId::Digit2)).checked
                && !state(controlName(ControlId::Digit5)).checked);

        type(u"2E"_s);  // 1342 confirmed by Enter on Confirm Number: the computer guesses 1023
        QCOMPARE(readableText(child(controlName(ControlId::ComputerDisplay))), u"1023"_s);
        type(u"++-"_s);
        QVERIFY(state(controlName(ControlId::Plus2)).checked);   // 2 +, not 4 +
        QVERIFY(state(controlName(ControlId::Minus1)).checked);  // 1 -, not 2 -
        type(u".+E"_s);
        QVERIFY2(readableText(child(controlName(ControlId::ComputerPanel))).startsWith(u" 1023 +"_s),
                 qPrintable(readableText(child(controlName(ControlId::ComputerPanel)))));
        QVERIFY(!readableText(child(controlName(ControlId::ComputerPanel))).contains(u'-'));
    }

    // Readers speak a notification as it appears, but not text changing in a label
    // away from the focus: the news of each step comes as one notification, when the
    // game waits for the player again, so that no piece of it cuts off another.
    void newsIsToldAsOneNotificationPerStep()
    {
        openWindow();
        recorded = &events_;
        newGame();
        auto told = [this](const QString &keys) {
            type(keys);
            for (int pass = 0; pass < 10; ++pass)
                QCoreApplication::processEvents();
            const QStringList notifications = events_.filter(QRegularExpression(u"^told "_s));
            events_.clear();
            return notifications;
        };
        QCOMPARE(told({}), QStringList{u"told New game: type your number."_s});
        QCOMPARE(told(u"12"_s), QStringList{u"told Your guess is 12."_s});
        QCOMPARE(told(u"."_s), QStringList{u"told Your guess is 1."_s});
        QCOMPARE(told(u"5"_s), QStringList{u"told Your guess is 15."_s});
        // Refused: nothing changes on the screen, and a reader's user hears why.
        QCOMPARE(told(u"5"_s), QStringList{u"told 5 is used already."_s});
        told(u"..1234"_s);
        QCOMPARE(told(u"E"_s), QStringList{u"told Your progress: 1234, 1 plus, 2 minus. My guess is 1023."_s});
        QCOMPARE(told(u"+-"_s), QStringList{u"told Your answer: 1 plus, 1 minus."_s});
        QCOMPARE(told(u"."_s), QStringList{u"told Your answer: 0 plus, 0 minus."_s});
        told(u"+-"_s);
        QCOMPARE(told(u"E"_s), QStringList{u"told My progress: 1023, 1 plus, 1 minus."_s});
        told(u"5678"_s);
        // The computer thinks now: its guess comes with the line, not after it.
        const QStringList thinking = told(u"E"_s);
        QCOMPARE(thinking.size(), 1);
        QCOMPARE(thinking.front(), u"told Your progress: 5678, no signs. My guess is %1."_s.arg(
                                       child<QLabel>(controlName(ControlId::ComputerDisplay))->text()));
        QVERIFY(!child<QLabel>(controlName(ControlId::ComputerDisplay))->text().isEmpty());
    }

    void outcomeIsAnnouncedWithItsTexts()
    {
        openWindow();
        newGame();
        recorded = &events_;
        type(u"5678E"_s);
        type(u"++++E"_s);  // the computer found 1023: the player lost
        QWidget *lost = nullptr;
        QTRY_VERIFY((lost = window_->findChild<QWidget *>(u"frmUlost"_s)));
        QVERIFY2(events_.contains(u"dialog frmUlost"_s), qPrintable(events_.join(u"; "_s)));
        // The answer's line is told once the dialog is active and its YES key has the
        // focus, when a reader has turned to it: told before, a reader turning to the
        // dialog throws it away or cuts it off.
        const QRegularExpression lastLine(u"^told .*My progress: 1023, 4 plus\\.$"_s);
        QTRY_VERIFY2(events_.indexOf(lastLine) >= 0, qPrintable(events_.join(u"; "_s)));
        const auto yes = events_.indexOf(u"focus frmUlost Command1"_s);
        QVERIFY2(yes > events_.indexOf(u"dialog frmUlost"_s) && events_.indexOf(lastLine) > yes,
                 qPrintable(events_.join(u"; "_s)));
        QCOMPARE(events_.filter(QRegularExpression(u"^told "_s)).size(), 1);
        const QStringList texts = spokenTexts(accessible(lost));
        QVERIFY2(texts.contains(u"Play again?"_s), qPrintable(texts.join(u"; "_s)));
        QVERIFY(texts.contains(u"YES"_s) || texts.contains(u"Yes, play again"_s));
    }

    void repeatedNumberMessageIsAnnouncedWithItsText()
    {
        openWindow();
        newGame();
        type(u"1234E.E"_s);
        recorded = &events_;
        type(u"1234E"_s);
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = window_->findChild<QMessageBox *>(u"repeatedNumber"_s)));
        QVERIFY2(events_.contains(u"alert repeatedNumber"_s), qPrintable(events_.join(u"; "_s)));
        const QString texts = spokenTexts(accessible(box)).join(u'\n');
        QVERIFY2(texts.contains(box->text()), qPrintable(texts));
        box->done(QMessageBox::Ok);
    }

    void dialogsExposeTheirTexts_data()
    {
        using Factory = std::function<QWidget *()>;
        QTest::addColumn<Factory>("make");
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("won dialog") << Factory([] {
            return tarvik::testing::outcomeDialog(tarvik::gameflow::Outcome::Won);
        }) << QStringList{u"You Won!"_s, u"Congratulations!  Play again?"_s};
        QTest::newRow("lost dialog") << Factory([] {
            return tarvik::testing::outcomeDialog(tarvik::gameflow::Outcome::Lost);
        }) << QStringList{u" You have lost! My number was : 1234"_s, u"Play again?"_s};
        QTest::newRow("draw dialog") << Factory([] {
            return tarvik::testing::outcomeDialog(tarvik::gameflow::Outcome::Draw);
        }) << QStringList{u" Not bad at all!"_s, u" Play again?"_s};
        QTest::newRow("About box") << Factory([] {
            return tarvik::testing::smallWindow(tarvik::board::aboutWindow());
        }) << QStringList{u"QUORLAN 2.0 (the smarter version)"_s, u"Number Guessing Game."_s, u"tarvik@example.org"_s};
        QTest::newRow("message box") << Factory([] {
            auto *box = new QMessageBox(QMessageBox::NoIcon, u"Tarvik"_s, u"You have tried this number before!"_s,
                                        QMessageBox::Ok);
            box->setAttribute(Qt::WA_DeleteOnClose);
            return box;
        }) << QStringList{u"You have tried this number before!"_s};
    }

    void dialogsExposeTheirTexts()
    {
        QFETCH(std::function<QWidget *()>, make);
        QFETCH(QStringList, texts);
        QWidget *window = make();
        window->show();
        const QString all = spokenTexts(accessible(window)).join(u'\n');
        for (const QString &text : texts)
            QVERIFY2(all.contains(text), qPrintable(u"\"%1\" not in: %2"_s.arg(text, all)));
        window->close();
        delete window;
    }

    // Help to a reader: a dialog whose sections take the focus in the page's order,
    // down the left column and then the right, each read by its heading and then its
    // paragraphs as words, all in the name: Orca reads a focused label by its name
    // alone.
    void helpIsReadSectionBySection()
    {
        std::unique_ptr<QWidget> window(tarvik::testing::smallWindow(tarvik::board::helpWindowModel()));
        QWidget &help = *window;
        QCOMPARE(accessible(&help)->role(), QAccessible::Dialog);
        help.show();
        QVERIFY(QTest::qWaitForWindowActive(&help));
        const struct {
            const char *name;
            QString heading;
            QString says;
        } order[] = {
            {"helpGame", u"The game"_s, u"You win if you find the computer's number"_s},
            {"helpRules", u"The rules"_s, u"the guess 6241 gets one plus and two minus signs"_s},
            {"helpPlaying", u"Playing"_s, u"numeric keypad"_s},
            {"helpStrategy", u"Strategy"_s, u"4536 possible secret numbers"_s},
        };
        for (const auto &section : order) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            QCOMPARE(focused->objectName(), QString::fromLatin1(section.name));
            const QString name = accessible(focused)->text(QAccessible::Name);
            QVERIFY2(name.startsWith(section.heading + u". "_s), qPrintable(name));
            QVERIFY2(name.contains(section.says), qPrintable(name));
            QVERIFY2(!name.contains(u'<'), "the paragraphs are read as words, not markup");
            QVERIFY2(accessible(focused)->text(QAccessible::Description).isEmpty(), "the paragraphs are said once");
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        const QString text = readableText(help.findChild<QLabel *>(u"helpRules"_s));
        QVERIFY2(text.contains(u"1023, 9125 and 5678 are valid numbers"_s), qPrintable(text));
    }

    void focusIsSeenOnEveryKeyColour_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fontSize");  // pixels
        QTest::addColumn<bool>("bold");

        QTest::newRow("digit key") << QColor(0xC0, 0xC0, 0xFF) << u"7"_s << QSize(25, 25) << 13 << true;
        QTest::newRow("used digit key") << QColor(0x80, 0x80, 0xFF) << u"7"_s << QSize(25, 25) << 13 << true;
        QTest::newRow("Confirm Number") << QColor(0xC0, 0xC0, 0xFF) << u"Confirm Number"_s << QSize(89, 25) << 11
                                        << false;
        QTest::newRow("sign key") << QColor(0xFF, 0xC0, 0xC0) << u"4 +"_s << QSize(41, 20) << 13 << true;
        QTest::newRow("selected sign key") << QColor(0xFF, 0x80, 0x80) << u"0 -"_s << QSize(41, 20) << 13 << true;
        QTest::newRow("lost dialog, green") << QColor(0x00, 0xC0, 0x00) << u"YES"_s << QSize(97, 25) << 11 << true;
        QTest::newRow("won dialog, dark red") << QColor(0xC0, 0x00, 0x00) << u"NO"_s << QSize(81, 25) << 11 << true;
        QTest::newRow("draw dialog, olive") << QColor(0xC0, 0xC0, 0x00) << u"YES"_s << QSize(81, 25) << 11 << false;
        QTest::newRow("About, dark red") << QColor(0xC0, 0x00, 0x00) << u"OK"_s << QSize(195, 23) << 13 << true;
    }

    void focusIsSeenOnEveryKeyColour()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(int, fontSize);
        QFETCH(bool, bold);

        QWidget window;
        auto *other = new QPushButton(u"other"_s, &window);
        auto *key = new QPushButton(caption, &window);
        key->setFont(tarvik::ui::sansFont(fontSize, bold));
        key->setGeometry(QRect(QPoint(0, 30), size));
        tarvik::ui::setFlatColour(key, colour);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        other->setFocus(Qt::OtherFocusReason);
        const QImage plain = key->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The game moves the focus itself (to Confirm Number after a digit), not only Tab.
        key->setFocus(Qt::OtherFocusReason);
        QVERIFY(key->hasFocus());
        const QImage focused = key->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(focused.size(), plain.size());

        // Inside the border, the focused key differs in a ring of pixels that stand
        // out from the key's colour; within the ring nothing changes, so the caption
        // keeps its place and the key its colour (never the "used" or "selected" one).
        const QRgb face = colour.rgb();
        int ring = 0;
        for (int y = 1; y < plain.height() - 1; ++y) {
            for (int x = 1; x < plain.width() - 1; ++x) {
                const QRgb before = plain.pixel(x, y);
                const QRgb after = focused.pixel(x, y);
                const int inset = std::min({x, y, plain.width() - 1 - x, plain.height() - 1 - y});
                if (inset >= 4) {
                    QVERIFY2(before == after, qPrintable(u"pixel %1,%2 inside the ring changed"_s.arg(x).arg(y)));
                    continue;
                }
                if (before == after)
                    continue;
                QVERIFY2(before == face, qPrintable(u"focus drawn over a non-face pixel at %1,%2"_s.arg(x).arg(y)));
                QVERIFY2(contrastRatio(after, face) >= 3.0,
                         qPrintable(u"focus pixel %1,%2 is faint against the key"_s.arg(x).arg(y)));
                ++ring;
            }
        }
        // A dotted line: at least a quarter of the ring's perimeter is drawn.
        const int perimeter = 2 * (plain.width() + plain.height());
        QVERIFY2(ring >= perimeter / 4, qPrintable(u"only %1 focus pixels"_s.arg(ring)));
    }
};

QTEST_MAIN(AccessTest)
#include "access_test.moc"
